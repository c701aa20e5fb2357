// Invariant: choosing a pole or line type swaps exactly that group of the span template for
// the library template of that name, in place of the old one (or, keeping the shape, only
// its list and model texts, the old main quantity kept); a name that would leave the
// library folder, or names no file, changes nothing.
#include "common/template_file.h"
#include "editing/editing_state.h"
#include "library/program_library.h"
#include "tools/quick_route_fixture.h"
#include "tools/quick_type_swap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct QuickTypeSwapTest : QuickRouteFixture {
    const QString dataDir = QStringLiteral(ZARN_SOURCE_DATA_DIR);
    QString last;

    QuickTypeSwapTest() { cx.library = ProgramLibrary(dataDir); }
    bool swap(SwapKind kind, const char* type, bool keep = false) {
        SwapRequest r;
        r.kind = kind;
        r.typeText = QString::fromUtf8(type);
        r.keepShape = keep;
        return SwapSpanTemplateType(cx, qs.placing.AssemblyBuffer, cx.library.folder(), r, last);
    }
    QStringList heads() const {
        QStringList out;
        const ElementList& a = qs.placing.AssemblyBuffer;
        for (int i = 1; i <= a.Count; ++i)
            if (a[i].Kind == ElementKind::TemplateHead) out << a[i].Text.section(u',', 0, 0);
        return out;
    }
};

TEST_F(QuickTypeSwapTest, APoleTypeReplacesThePoleGroupInPlace) {
    const WorldPoint anchor = qs.placing.AssemblyBuffer[1].Points[3];
    ASSERT_TRUE(swap(SwapKind::Pole, "10kV耐张杆NJ-15"));
    EXPECT_EQ(heads(), (QStringList{QStringLiteral("10kV耐张杆NJ-15"), QStringLiteral("JKLYJ-10/120")}));
    EXPECT_EQ(qs.placing.AssemblyBuffer[1].Points[3], anchor);
    EXPECT_EQ(last, QStringLiteral("10kV耐张杆NJ-15"));
    // The same type again reads nothing and changes nothing: in a library whose file of that
    // name holds another pole, a read would change the pole group.
    const ElementList a = qs.placing.AssemblyBuffer;
    QTemporaryDir other;
    const QString poles = other.filePath(QStringLiteral("元素/1.杆型/"));
    ASSERT_TRUE(QDir().mkpath(poles));
    ASSERT_TRUE(QFile::copy(dataDir + QStringLiteral("/元素/1.杆型/10kV直线杆Z-12.mx"),
                            poles + QStringLiteral("10kV耐张杆NJ-15.mx")));
    cx.library = ProgramLibrary(other.path());
    EXPECT_FALSE(swap(SwapKind::Pole, "10kV耐张杆NJ-15"));
    EXPECT_EQ(qs.placing.AssemblyBuffer.Items, a.Items);
    last.clear();
    ASSERT_TRUE(swap(SwapKind::Pole, "10kV耐张杆NJ-15")) << "the other library's file is read once asked for anew";
    EXPECT_EQ(heads(), (QStringList{QStringLiteral("10kV直线杆Z-12"), QStringLiteral("JKLYJ-10/120")}));
}

TEST_F(QuickTypeSwapTest, ALineTypeReplacesTheLineGroupAndKeepsTheWire) {
    const ElementRecord wire = qs.placing.AssemblyBuffer[6];
    ASSERT_TRUE(swap(SwapKind::Line, "JKLYJ-10/240"));
    EXPECT_EQ(heads(), (QStringList{QStringLiteral("10kV直线杆Z-12"), QStringLiteral("JKLYJ-10/240")}));
    const ElementList& a = qs.placing.AssemblyBuffer;
    int wires = 0;
    for (int i = 1; i <= a.Count; ++i)
        if (a[i].Role == ElementRole::ConnectingLine) {
            ++wires;
            EXPECT_EQ(a[i].Points, wire.Points);
        }
    EXPECT_EQ(wires, 1);
}

TEST_F(QuickTypeSwapTest, KeepingTheShapeChangesOnlyListAndModel) {
    ElementList& a = qs.placing.AssemblyBuffer;
    a[1].Text.replace(QStringLiteral(",GT007,1G,"), QStringLiteral(",GT007,Y1G,"));
    const ElementRecord circle = a[2];
    ASSERT_TRUE(swap(SwapKind::Pole, "10kV直线杆Z-15", true));
    EXPECT_TRUE(a[1].Text.startsWith(QStringLiteral("10kV直线杆Z-15,"))) << a[1].Text.toStdString();
    EXPECT_EQ(a[1].Text.section(u',', 4, 4), QStringLiteral("Y1G"));
    EXPECT_EQ(a[4].Text, QStringLiteral("10kV直线杆Z-15"));
    EXPECT_EQ(a[2], circle);
    EXPECT_TRUE(a[5].Text.startsWith(QStringLiteral("JKLYJ-10/120,")));
}

TEST_F(QuickTypeSwapTest, NamesOutsideTheLibraryOrMissingChangeNothing) {
    const ElementList a = qs.placing.AssemblyBuffer;
    for (const char* name : {"../1.杆型/10kV直线杆Z-15", "..", "没有这种杆", ""}) {
        EXPECT_FALSE(swap(SwapKind::Pole, name)) << name;
        EXPECT_TRUE(TypeFilePath(dataDir, SwapKind::Pole, QString::fromUtf8(name)).isEmpty()) << name;
    }
    EXPECT_EQ(qs.placing.AssemblyBuffer.Items, a.Items);
    EXPECT_TRUE(last.isEmpty());   // choosing a missing type again retries
}

TEST_F(QuickTypeSwapTest, MergedListKeepsTheOldMainQuantity) {
    EXPECT_EQ(MergedMaterialList(QStringLiteral("P2,s2,,C2,1G,0,Z[2G"), QStringLiteral("P1,s,,C1,Y1G,0,X[1G")),
              QStringLiteral("P2,s2,,C2,Y1G,0,Z[2G"));
    EXPECT_EQ(MergedMaterialList(QStringLiteral("P2,s2"), QStringLiteral("P1,s,,C1,Y1G,0")), QStringLiteral("P2,s2"));
}

TEST_F(QuickTypeSwapTest, DottedLineBox) {
    SetLineGroupDotted(qs.placing.AssemblyBuffer, 2, true);
    EXPECT_EQ(qs.placing.AssemblyBuffer[6].LineStyle, LineStyleCode::Dot);
    SetLineGroupDotted(qs.placing.AssemblyBuffer, 2, false);
    EXPECT_EQ(qs.placing.AssemblyBuffer[6].LineStyle, LineStyleCode::Solid);
}

}  // namespace
