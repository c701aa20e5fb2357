// Invariant: every template file shipped under data/ reads whole and has the layout the
// library relies on (a file head naming the template, counting its records and framing them;
// inner heads that count their own members; the roles the quick-drawing tools look for), and
// every material it lists is a row of the shipped material library counted in that row's
// unit; a template that shares its name with an installation bill lists the bill's parts.
//
// With ZARN_PREVIEW_DIR set, every template is also drawn to "<dir>/<root>_<file>.png": the
// library preview on the left, the template at paper scale on the right.
#include "editing/editing_state.h"
#include "templates_fixture.h"

#include "common/database.h"
#include "common/material_library.h"
#include "common/material_list.h"
#include "common/material_units.h"
#include "common/quantity_expression.h"
#include "paint/painter.h"
#include "templates/library_panel.h"
#include "templates/library_preview.h"
#include "support/page_door.h"

#include <QDirIterator>
#include <QHash>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>

#include <map>

namespace {

// Loads the template files under the data folder and compares their records with each other and
// with databases built from the shipped SQL. The ShippedLibrary suite does both once, and its
// tests pick files by folder prefix and records by kind and role. Material codes found in a head's
// text are looked up in ShippedData, which also supplies the units and the bills. Throughout,
// record 1 is the file head and the members start at 2. The search test stands apart: it opens the
// real library panel on the same folder.
const QString kData = QStringLiteral(ZARN_SOURCE_DATA_DIR);

// One material row without its code, which is the key it is stored under; DW is the unit that
// decides how a quantity may be written.
struct Row {
    QString MC, GG, DW;
};

// The material library and the bills built from their shipped SQL, once for the suite.
struct ShippedData {
    // The databases are built in this temporary folder from copies of the SQL, so the data folder
    // gains no generated files.
    QTemporaryDir dir;
    QHash<QString, Row> byCode;
    QHash<QString, QString> codeOf;   // "MC|GG" -> BM
    QSet<QString> quotaCodes;
    std::map<QString, std::vector<std::pair<QString, double>>> bills;   // BH -> (code, quantity)

    ShippedData() {
        for (const char* rel : {"常用材料库/通用.pck.sql", "Tolm.mdb.sql", "DEK/国家能源局2009预算/dek.mdb.sql"}) {
            const QString r = QString::fromUtf8(rel);
            // QFile::copy does not create folders, so the target's folder has to exist first.
            QDir().mkpath(QFileInfo(dir.filePath(r)).absolutePath());
            QFile::copy(kData + u'/' + r, dir.filePath(r));
        }
        // A constructor cannot use the fatal ASSERT macros of GoogleTest, so a failed build is
        // reported here and construction goes on.
        EXPECT_EQ(ensureDatabases(dir.path()), QStringList());
        DatabaseConnection zck(dir.filePath(QStringLiteral("常用材料库/通用.pck")));
        for (const QVariantList& v : runQuery(zck, QStringLiteral("SELECT BM,MC,GG,DW FROM ZCK")).rows) {
            byCode.insert(v[0].toString(), {v[1].toString(), v[2].toString(), v[3].toString()});
            // The reverse lookup is needed because the bills name a part by MC and GG, not by
            // code. If two rows share both, the later one wins.
            codeOf.insert(v[1].toString() + u'|' + v[2].toString(), v[0].toString());
        }
        DatabaseConnection dek(dir.filePath(QStringLiteral("DEK/国家能源局2009预算/dek.mdb")));
        // A set is enough: the tests ask only whether a quota code exists.
        for (const QVariantList& v : runQuery(dek, QStringLiteral("SELECT BH FROM deb")).rows) quotaCodes.insert(v[0].toString());
        DatabaseConnection tolm(dir.filePath(QStringLiteral("Tolm.mdb")));
        // A part that matches no library row gets an empty code, and the bill test then looks for
        // that empty code in the template's list.
        for (const QVariantList& v : runQuery(tolm, QStringLiteral("SELECT BH,MC,GG,SL FROM CLB")).rows)
            bills[v[0].toString()].emplace_back(codeOf.value(v[1].toString() + u'|' + v[2].toString()), v[3].toDouble());
    }
};

struct ShippedTemplate {
    QString relative;   // under data/
    LoadedTemplate loaded;
};

std::vector<ShippedTemplate> shippedTemplates() {
    std::vector<ShippedTemplate> out;
    QDirIterator it(kData, {QStringLiteral("*.mx")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Cuts off the data folder and the slash after it, leaving for example "自动/标准10kV.mx". A
        // file that failed to load is kept as well, so that a test can name it with its error.
        out.push_back({path.mid(kData.size() + 1), LoadTemplateFile(path)});
    }
    // The directory iterator promises no order; sorting makes failures appear in the same order on
    // each run.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.relative < b.relative; });
    return out;
}

// Units counted in whole pieces. A quantity in a unit outside this list may have a fraction.
const QStringList kPieceUnits{QStringLiteral("根"), QStringLiteral("只"), QStringLiteral("块"), QStringLiteral("副"),
                              QStringLiteral("套"), QStringLiteral("台"), QStringLiteral("组"), QStringLiteral("片"),
                              QStringLiteral("支"), QStringLiteral("个"), QStringLiteral("张"), QStringLiteral("卷"),
                              QStringLiteral("基"), QStringLiteral("面")};

// GoogleTest makes a new fixture object for each test, so the loaded data sits in static pointers
// filled once for the suite. The tests share it and should treat it as read-only.
class ShippedLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data_ = new ShippedData;
        templates_ = new std::vector<ShippedTemplate>(shippedTemplates());
    }
    static void TearDownTestSuite() {
        delete data_;
        delete templates_;
    }
    static ShippedData* data_;
    static std::vector<ShippedTemplate>* templates_;

    // The added slash keeps a folder from matching a longer sibling name, and files in deeper
    // subfolders are included. The pointers lead into the shared vector, so they hold as long as
    // nothing is added to it.
    static std::vector<const ShippedTemplate*> under(const QString& folder) {
        std::vector<const ShippedTemplate*> out;
        for (const ShippedTemplate& t : *templates_)
            if (t.relative.startsWith(folder + u'/')) out.push_back(&t);
        return out;
    }
    // Starts at 2 to pass over the file head; the comparison adds 1 or 0.
    static int countOf(const ElementList& r, int kind, int role) {
        int n = 0;
        for (int i = 2; i <= r.Count; ++i) n += r[i].Kind == kind && r[i].Role == role;
        return n;
    }
    // Gives null when no member matches, so callers assert on the result before they read through
    // it.
    static const ElementRecord* firstOf(const ElementList& r, int kind, int role) {
        for (int i = 2; i <= r.Count; ++i)
            if (r[i].Kind == kind && r[i].Role == role) return &r[i];
        return nullptr;
    }
    // The quantity is counted as the row's unit allows: by span only in a length or a weighed
    // conductor, in whole pieces for pieces.
    static void checkQuantity(const std::string& where, const QString& code, const QuantityParts& q) {
        // Checked before the lookup because operator[] on a QHash would add an empty row for an
        // unknown code. The ASSERT leaves this helper only; the calling test carries on with its
        // next entry.
        ASSERT_TRUE(data_->byCode.contains(code)) << where << ": " << code.toStdString() << " is not in ZCK";
        const Row& row = data_->byCode[code];
        // An amount such as "3*LK" depends on the span, which makes sense for a length or a
        // weighed conductor but not for a piece.
        if (q.amount.contains(u'L', Qt::CaseInsensitive)) {
            EXPECT_TRUE(isSpanCountable(row.MC, row.GG, row.DW)) << where << ": " << code.toStdString() << " in "
                                                               << row.DW.toStdString();
            // The 50 is a trial value; what matters is that the expression can be worked out, not
            // its result.
            EXPECT_TRUE(EvaluateQuantity(q.amount, 50).ok) << where << ": " << q.amount.toStdString();
            return;
        }
        // Amounts containing L have returned above, so what is left must give a number by itself.
        const auto value = EvalQuantity(q.amount, 0);
        ASSERT_TRUE(value.has_value()) << where << ": " << q.amount.toStdString();
        EXPECT_GT(*value, 0) << where << ": " << code.toStdString();
        if (kPieceUnits.contains(row.DW)) {
            // Rounding leaves 2 unchanged but turns 2.5 into 3, so a fraction of a piece fails.
            EXPECT_EQ(*value, std::round(*value)) << where << ": " << code.toStdString() << " counted in " << row.DW.toStdString();
        }
    }
};
ShippedData* ShippedLibrary::data_ = nullptr;
std::vector<ShippedTemplate>* ShippedLibrary::templates_ = nullptr;

TEST_F(ShippedLibrary, EveryTemplateReadsWholeWithItsHeadLayout) {
    // Guards the loops below: with a wrong data path they would run over nothing and pass.
    ASSERT_GE(templates_->size(), 150u);
    for (const ShippedTemplate& t : *templates_) {
        const std::string where = t.relative.toStdString();
        // The records are indexed right after this, so the test stops at the first file that did
        // not load.
        ASSERT_TRUE(t.loaded.ok) << where << ": " << t.loaded.error.toStdString();
        const ElementList& r = t.loaded.records;
        const ElementRecord& head = r[1];
        EXPECT_TRUE(head.Kind == 0 || head.Kind == 30 || head.Kind == 40) << where;
        EXPECT_EQ(head.Text, TemplateDisplayName(QFileInfo(t.relative).fileName())) << where;
        EXPECT_EQ(head.LineWidth, 1) << where;
        ASSERT_GE(head.PointCount(), 3) << where;
        // The frame is stored twice, as the box and as points 1 and 2, and the two must agree:
        // left top first, then right bottom. Point 3, the insertion point, is why at least three
        // points are required.
        EXPECT_EQ(head.Points[1], (WorldPoint{head.Box.Left, head.Box.Top})) << where;
        EXPECT_EQ(head.Points[2], (WorldPoint{head.Box.Right, head.Box.Bottom})) << where;
        for (int i = 2; i <= r.Count; ++i) {
            // Y grows upwards here, so a member inside the frame has its top at or below the
            // frame's top and its bottom at or above the frame's bottom.
            const BoxRect& b = r[i].Box;
            EXPECT_TRUE(b.Left >= head.Box.Left && b.Right <= head.Box.Right && b.Top <= head.Box.Top &&
                        b.Bottom >= head.Box.Bottom)
                << where << " record " << i;
            EXPECT_EQ(r[i].GroupNo, 0) << where;
            if (r[i].Kind == ElementKind::TemplateHead || r[i].Kind == ElementKind::BlockHead) {
                EXPECT_GE(r[i].LineStyle, 1) << where;
                // LineStyle of an inner head counts the head itself. A head at record 2 with
                // LineStyle 7 ends at 2 + 7 - 1 = 8, so the file needs at least 8 records.
                EXPECT_LE(i + r[i].LineStyle - 1, r.Count) << where << " head " << i;
            }
        }
        // Drawing frames and the common symbols may start elsewhere; the other templates have
        // their left edge at 0.
        if (!t.relative.startsWith(QStringLiteral("图框")) && !t.relative.startsWith(QStringLiteral("符号/1.常用"))) {
            EXPECT_EQ(head.Box.Left, 0) << where;
        }
    }
}

TEST_F(ShippedLibrary, MaterialsAreLibraryRowsInTheirOwnUnits) {
    int lists = 0;
    for (const ShippedTemplate& t : *templates_) {
        const ElementList& r = t.loaded.records;
        for (int i = 2; i <= r.Count; ++i) {
            // Looks at all inner heads and not just record 2, since a quick template has one for
            // the pole and more for its lines.
            if (r[i].Kind != ElementKind::TemplateHead) continue;
            ++lists;
            const std::string where = t.relative.toStdString();
            const MaterialListText list = MaterialListText::parse(r[i].Text);
            ASSERT_TRUE(list.isComplete()) << where;
            EXPECT_TRUE(list.trailing.isEmpty()) << where;
            const QuantityParts main = QuantityParts::parse(list.mainQuantity);
            // The marker decides which table the main code belongs to: a quota code is looked up
            // in the quota table and any other in the material library.
            if (main.marker == QuantityMarker::Quota) {
                EXPECT_TRUE(data_->quotaCodes.contains(list.mainCode)) << where << ": " << list.mainCode.toStdString();
            } else {
                checkQuantity(where, list.mainCode, main);
            }
            for (const MaterialEntry& e : list.entries) {
                // For a quota entry only the code is checked; its amount has no ZCK unit to be
                // measured against.
                if (e.marker() == QuantityMarker::Quota) {
                    EXPECT_TRUE(data_->quotaCodes.contains(e.code)) << where << ": quota " << e.code.toStdString();
                    continue;
                }
                // A module entry is not allowed in a shipped list; without this line it would be
                // reported merely as a code absent from ZCK.
                EXPECT_NE(e.marker(), QuantityMarker::Module) << where;
                checkQuantity(where, e.code, e.parts());
            }
        }
    }
    EXPECT_GE(lists, 100);
}

TEST_F(ShippedLibrary, TemplatesNamedAfterABillListItsParts) {
    int checked = 0;
    for (const ShippedTemplate& t : *templates_) {
        if (!t.relative.startsWith(QStringLiteral("元素/")) || t.relative.startsWith(QStringLiteral("元素/Z.安装图"))) continue;
        const QString name = t.loaded.records[1].Text;
        const auto bill = data_->bills.find(name);
        // Most checks of a template's name simply find no bill, which is no error; the counter at
        // the end makes sure that enough did match.
        if (bill == data_->bills.end()) continue;
        ++checked;
        const MaterialListText list = MaterialListText::parse(t.loaded.records[2].Text);
        std::map<QString, double> listed{{list.mainCode, *EvalQuantity(QuantityParts::parse(list.mainQuantity).amount, 0)}};
        // Adds up repeated codes, the main material included: a code listed once with 2 and again
        // with 1 is compared with the bill as 3.
        for (const MaterialEntry& e : list.entries) listed[e.code] += *EvalQuantity(e.amount(), 0);
        // The comparison goes one way. A template may list more than its bill does, but it may not
        // lack a part or differ in quantity.
        for (const auto& [code, qty] : bill->second) {
            ASSERT_TRUE(listed.count(code)) << name.toStdString() << " lacks " << code.toStdString();
            EXPECT_DOUBLE_EQ(listed[code], qty) << name.toStdString() << " " << code.toStdString();
        }
    }
    EXPECT_GE(checked, 10);
}

TEST_F(ShippedLibrary, PoleAndLineTemplatesCarryTheRolesOfQuickDrawing) {
    ASSERT_GE(under(QStringLiteral("元素/1.杆型")).size(), 12u);
    for (const ShippedTemplate* t : under(QStringLiteral("元素/1.杆型"))) {
        const ElementList& r = t->loaded.records;
        const std::string where = t->relative.toStdString();
        ASSERT_EQ(r[2].Kind, ElementKind::TemplateHead) << where;
        EXPECT_EQ(r[2].Role, ElementRole::Ordinary) << where;
        // A single inner head covers everything after the file head, so with 8 records it must
        // count 7.
        EXPECT_EQ(r[2].LineStyle, r.Count - 1) << where;
        EXPECT_EQ(r[2].Points[3], r[1].Points[3]) << where;   // the pole centre
        EXPECT_EQ(r[2].SubGroupNo, r[1].Text.startsWith(QStringLiteral("400V")) ? 1000 : 0) << where;
        const ElementRecord* model = firstOf(r, ElementKind::Text, ElementRole::MainModel);
        ASSERT_NE(model, nullptr) << where;
        // The label repeats the template's name, which lets the quick template test find a pole in
        // the library by its label alone.
        EXPECT_EQ(model->Text, r[1].Text) << where;
        EXPECT_EQ(countOf(r, ElementKind::Text, ElementRole::Number), 1) << where;
        EXPECT_GE(countOf(r, ElementKind::Circle, ElementRole::Ordinary), 1) << where;
        const MaterialListText list = MaterialListText::parse(r[2].Text);
        // The name is stored a third time, at the start of the material list, and has to agree
        // there too.
        EXPECT_EQ(list.templateName, r[1].Text) << where;
        const QString pole = data_->byCode[list.mainCode].MC;
        EXPECT_TRUE(pole.contains(QStringLiteral("水泥杆")) || pole == QStringLiteral("钢管杆")) << where;
        // Joins the part names into one text, so a single contains() searches the whole list.
        const QString parts = [&] {
            QStringList names;
            for (const MaterialEntry& e : list.entries) names << data_->byCode[e.code].MC;
            return names.join(u',');
        }();
        // What holds the conductor: a crossarm with insulators, or the clamps of a bundled
        // conductor on a pole hoop; what holds the pole: a base plate, or a steel tube's bolts.
        const bool bundled = parts.contains(QStringLiteral("集束导线"));
        EXPECT_TRUE(bundled || (parts.contains(QStringLiteral("横担")) && parts.contains(QStringLiteral("绝缘子")))) << where;
        EXPECT_TRUE(parts.contains(pole == QStringLiteral("钢管杆") ? QStringLiteral("地脚螺栓") : QStringLiteral("底盘")))
            << where;
    }
    for (const ShippedTemplate* t : under(QStringLiteral("元素/2.线路"))) {
        const ElementList& r = t->loaded.records;
        const std::string where = t->relative.toStdString();
        ASSERT_EQ(r[2].Kind, ElementKind::TemplateHead) << where;
        EXPECT_EQ(r[2].Role, ElementRole::BetweenPoints) << where;
        const ElementRecord* wire = firstOf(r, ElementKind::Line, ElementRole::ConnectingLine);
        ASSERT_NE(wire, nullptr) << where;
        const bool low = MaterialListText::parse(r[2].Text).mainQuantity.endsWith(u'V');
        // Comparing two truth values binds both ways: a main quantity ending in V needs a wire
        // width below 21, and any other ending needs 21 or more.
        EXPECT_EQ(wire->LineWidth >= 21, !low) << where;
        ASSERT_NE(firstOf(r, ElementKind::Text, ElementRole::CentredMainModel), nullptr) << where;
        EXPECT_EQ(firstOf(r, ElementKind::Text, ElementRole::CentredMainModel)->Text, r[1].Text) << where;
        ASSERT_NE(firstOf(r, ElementKind::Text, ElementRole::Span), nullptr) << where;
        EXPECT_GT(firstOf(r, ElementKind::Text, ElementRole::Span)->Text.toDouble(), 0) << where;
        EXPECT_TRUE(MaterialListText::parse(r[2].Text).mainQuantity.contains(u'L')) << where;
    }
}

TEST_F(ShippedLibrary, QuickTemplatesAssembleLibraryPolesAndLines) {
    // The head texts of the library's poles and lines, against which the labels inside the quick
    // templates are checked.
    QSet<QString> poles, lines;
    for (const ShippedTemplate* t : under(QStringLiteral("元素/1.杆型"))) poles << t->loaded.records[1].Text;
    for (const ShippedTemplate* t : under(QStringLiteral("元素/2.线路"))) lines << t->loaded.records[1].Text;
    const auto quick = under(QStringLiteral("自动"));
    ASSERT_GE(quick.size(), 10u);
    for (const ShippedTemplate* t : quick) {
        const ElementList& r = t->loaded.records;
        const std::string where = t->relative.toStdString();
        ASSERT_EQ(r[2].Kind, ElementKind::TemplateHead) << where;
        EXPECT_EQ(r[2].Role, ElementRole::Ordinary) << where;
        // The template and its pole must share one insertion point, or the assembly would be
        // placed off the pole's centre.
        EXPECT_EQ(r[1].Points[3], r[2].Points[3]) << where;
        ASSERT_NE(firstOf(r, ElementKind::Text, ElementRole::MainModel), nullptr) << where;
        EXPECT_TRUE(poles.contains(firstOf(r, ElementKind::Text, ElementRole::MainModel)->Text)) << where;
        int centred = 0;
        for (int i = 2; i <= r.Count; ++i)
            if (r[i].Kind == ElementKind::Text && r[i].Role == ElementRole::CentredMainModel) {
                ++centred;
                EXPECT_TRUE(lines.contains(r[i].Text)) << where << " " << r[i].Text.toStdString();
            }
        EXPECT_GE(centred, 1) << where;
        // Wires and centred labels come in equal numbers while the span is written once: two line
        // types mean 2 labels, 2 wires and 1 span text.
        EXPECT_EQ(countOf(r, ElementKind::Line, ElementRole::ConnectingLine), centred) << where;
        EXPECT_EQ(countOf(r, ElementKind::Text, ElementRole::Span), 1) << where;
    }
    EXPECT_TRUE(QFileInfo::exists(kData + QStringLiteral("/自动/标准10kV.mx")));
}

TEST_F(ShippedLibrary, OtherRootsHoldTheirHeadKinds) {
    for (const ShippedTemplate* t : under(QStringLiteral("点"))) EXPECT_EQ(t->loaded.records[1].Kind, 40) << t->relative.toStdString();
    for (const ShippedTemplate* t : under(QStringLiteral("标注"))) EXPECT_EQ(t->loaded.records[1].Kind, 30) << t->relative.toStdString();
    const auto dims = under(QStringLiteral("标注/平直标注"));
    ASSERT_GE(dims.size(), 2u);
    for (const ShippedTemplate* t : dims) {
        const ElementList& r = t->loaded.records;
        ASSERT_EQ(r[1].PointCount(), 4) << t->relative.toStdString();
        // Points 3 and 4 share their Y, so the line through them is level.
        EXPECT_EQ(r[1].Points[4].Y, r[1].Points[3].Y) << t->relative.toStdString();
        EXPECT_NE(firstOf(r, ElementKind::Text, 0), nullptr);
        bool value = false;
        // Searches by text alone, whatever the role, for the label "a".
        for (int i = 2; i <= r.Count; ++i) value = value || (r[i].Kind == ElementKind::Text && r[i].Text == QStringLiteral("a"));
        EXPECT_TRUE(value) << t->relative.toStdString();
        // The short variant ("c") of every dimension template is there too.
        const QString name = r[1].Text;
        // A name that already ends in "c" is itself a short variant and is not asked for another
        // one.
        if (!name.endsWith(u'c')) {
            EXPECT_TRUE(QFileInfo::exists(kData + QStringLiteral("/标注/平直标注/") + name + QStringLiteral("c.mx")));
        }
    }
    for (const ShippedTemplate* t : under(QStringLiteral("元素/4.拉线"))) {
        const ElementList& r = t->loaded.records;
        if (!r[1].Text.startsWith(QStringLiteral("V型"))) continue;
        // Record 3 is the first one after the file head and record 2, so this fixes the order
        // inside the file as well as the number of points.
        EXPECT_EQ(r[3].PointCount(), 3) << "the legs come first";
    }
    // Tests just that the folders exist, so an empty one passes.
    for (const char* folder : {"元素/8.标注", "元素/9.其它", "元素/A.工程模块", "元素/T.照片", "元素/Z.安装图", "元素/3.设备",
                               "元素/4.拉线", "定额", "符号/1.常用", "dell"})
        EXPECT_TRUE(QDir(kData + u'/' + QString::fromUtf8(folder)).exists()) << folder;
    for (const char* frame : {"A3标准横放图框", "A3标准竖放图框", "A4标准横放图框", "A4标准竖放图框"})
        EXPECT_TRUE(QFileInfo::exists(kData + QStringLiteral("/符号/1.常用/") + QString::fromUtf8(frame) + QStringLiteral(".mx")));
}

// A search by initials over the shipped library finds the straight poles.
TEST(ShippedLibrarySearch, ZxFindsTheStraightPoles) {
    painter_test::GuiAppScope app;
    QTemporaryDir dir;
    DocumentState doc;
    ViewState view;
    ImageSurface canvas(QSize(100, 100));
    PainterState painter;
    ScriptedPrompts prompts;
    EditingState ed;
    TransformState transforms;
    HeadlessServices editorServices;
    // Built by hand from locals, as this test has no fixture. They are declared earlier and
    // therefore outlive the context that works with them.
    EditorContext cx{doc, view, canvas, painter, prompts, ed, transforms, editorServices};
    QuickPlacing placing;
    TemplatesState ts{placing};
    // The panel works on the shipped folder itself and not on a copy, so nothing here should write
    // or delete.
    ts.AppDir = kData;
    tianjiayuansu(cx, ts);
    EXPECT_EQ(ts.library.Com1_1Text, QStringLiteral("1.杆型"));
    // The letters are the pinyin initials of 直线, zhi and xian.
    SearchLibrary(cx, ts, QStringLiteral("zx"));
    // The expected names are read from the disk, so a straight pole added later is covered without
    // a change here.
    const QStringList straight = QDir(kData + QStringLiteral("/元素/1.杆型")).entryList({QStringLiteral("*直线*.mx")});
    ASSERT_GE(straight.size(), 4);
    // Asks only that the straight poles are among the hits; other names with the same initials may
    // be found too.
    for (const QString& f : straight) EXPECT_TRUE(ts.library.filelist.contains(f)) << f.toStdString();
    // The visible list holds bare file names and LibraryListPaths the full paths; the same index
    // must mean the same file in both.
    EXPECT_EQ(ts.library.LibraryListPaths[0], kData + QStringLiteral("/元素/1.杆型/") + ts.library.filelist[0]);
    // The search must also load its first hit, so that the place buffer and the list start out in
    // step.
    EXPECT_EQ(ed.PlaceBuffer[1].Text, TemplateDisplayName(ts.library.filelist[0]));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ShippedLibrary, PreviewsAreDrawnWhenAskedFor) {
    const QString out = qEnvironmentVariable("ZARN_PREVIEW_DIR");
    // The skip ends the test here, before the application object and the output folder are made.
    if (out.isEmpty()) GTEST_SKIP() << "set ZARN_PREVIEW_DIR to draw the previews";
    painter_test::GuiAppScope app;
    QDir().mkpath(out);
    for (const ShippedTemplate& t : *templates_) {
        if (!t.loaded.ok) continue;
        ImageSurface preview(QSize(360, 270));
        PainterState previewState;
        PaintLibraryPreview(preview, previewState, t.loaded.records, t.loaded.count(), t.loaded.frame);
        // At paper scale, 8 units (0.08 mm) per pixel or less for large ones, the members as placed.
        const BoxRect f = t.loaded.frame;
        // A longer side of 4000 units would need 4.4 units per pixel, so the floor of 8 applies; a
        // side of 14400 gives 16 and still fits into 900 pixels.
        const float upp = std::max(8.0f, float(std::max(f.Right - f.Left, f.Top - f.Bottom)) / 900.0f);
        // The 40 extra pixels are for a margin: 4000 units at 8 per pixel make 500 + 40 = 540. The
        // lower limit of 120 keeps tiny symbols visible.
        ImageSurface paper(QSize(std::clamp(int((f.Right - f.Left) / upp) + 40, 120, 1000),
                                 std::clamp(int((f.Top - f.Bottom) / upp) + 40, 120, 1000)));
        DocumentState doc;
        // Begins at 2 because the file head describes the template and is not one of the members
        // placed on a page.
        for (int i = 2; i <= t.loaded.count(); ++i) TestPageRecords(doc).append(t.loaded.records[i]);
        // The page count is kept apart from the records, so appending to them directly means
        // setting it here.
        doc.PageCounts[0] = doc.PageElements.Count;
        ViewState view;
        view.ZoomFactor = 20;
        view.UnitsPerPixelX = view.UnitsPerPixelY = upp;
        // The window's left top corner lies 20 pixels outside the frame, 160 units at 8 per pixel.
        // The bottom is found by subtracting, as Y grows upwards.
        view.Window = {int(f.Left - 20 * upp), int(f.Top + 20 * upp), int(f.Left + paper.constImage().width() * upp),
                       int(f.Top - paper.constImage().height() * upp)};
        PainterState state;
        PaintContext pc{doc, view, paper, state};
        RedrawPage(pc);
        QImage both(preview.constImage().width() + paper.constImage().width() + 10,
                     std::max(preview.constImage().height(), paper.constImage().height()), QImage::Format_RGB32);
        both.fill(QColor(200, 200, 200));
        QPainter p(&both);
        p.drawImage(0, 0, preview.constImage());
        p.drawImage(preview.constImage().width() + 10, 0, paper.constImage());
        // The painter has to finish with the image before the image is saved.
        p.end();
        QString name = t.relative;
        // Turns the path into one flat file name, so templates of the same name in different
        // folders do not overwrite each other.
        name.replace(u'/', u'_');
        both.save(out + u'/' + name + QStringLiteral(".png"));
    }
}

}  // namespace
