// Invariant: the dimension tools read a template of the annotation library whole or not at
// all, and never a file outside the "标注" folder of the program folder, whatever folder or
// name they are given.
#include "library/program_library.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks which template files annotationTemplate reads, using a temporary program folder. SetUp
// fills it with two shipped templates inside the annotation library and a copy of one outside it.
// load then asks a library built on that folder for a folder and file name, an empty name standing
// for the first file. A refused or failed read shows as a list with Count 0, a good one as 7
// records indexed from 1.
class AnnotationLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        const QString shipped = QStringLiteral(ZARN_SOURCE_DATA_DIR) + QStringLiteral("/标注/平直标注/");
        // QFile::copy does not create folders, so the target folder has to exist first.
        QDir().mkpath(path("标注/平直标注"));
        for (const char* name : {"尺寸标注.mx", "尺寸标注c.mx"})
            ASSERT_TRUE(QFile::copy(shipped + QString::fromUtf8(name), path("标注/平直标注/") + QString::fromUtf8(name)));
        // A template outside the annotation library.
        QDir().mkpath(path("元素/1.杆型"));
        ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("尺寸标注.mx"), path("元素/1.杆型/外部.mx")));
    }
    QString path(const char* relative) const { return dir_.filePath(QString::fromUtf8(relative)); }
    ElementList load(const QString& folder, const QString& name) const {
        // The library is built anew for each call, so a file changed during a test is read as it
        // now stands.
        return ProgramLibrary(dir_.path()).annotationTemplate(folder, name);
    }
    QTemporaryDir dir_;
};

TEST_F(AnnotationLibraryTest, FirstFileOrTheNamedOne) {
    const ElementList first = load(QStringLiteral("标注/平直标注/"), QString());
    ASSERT_EQ(first.Count, 7);
    EXPECT_EQ(first[1].Kind, ElementKind::AnnotationHead);
    // The two names differ after their common part, where "." sorts before "c".
    EXPECT_EQ(first[1].Text, QStringLiteral("尺寸标注")) << "the plain one comes first by name";
    EXPECT_EQ(first[7].Text, QStringLiteral("a")) << "the value's place";
    const ElementList shortOne = load(QStringLiteral("标注/平直标注/"), QStringLiteral("尺寸标注c.mx"));
    ASSERT_EQ(shortOne.Count, 7);
    EXPECT_EQ(shortOne[1].Text, QStringLiteral("尺寸标注c"));
    EXPECT_EQ(load(QStringLiteral("标注/平直标注/"), QStringLiteral("尺寸标注C.MX")).Count, 7) << "any letter case";
}

struct OutsideCase {
    const char* name;
    const char* folder;
    const char* file;
};
// 外部.mx is a copy of a whole template, so a Count of 0 in its cases comes from where it lies and
// not from its contents.
class AnnotationLibraryOutside : public AnnotationLibraryTest, public ::testing::WithParamInterface<OutsideCase> {};
TEST_P(AnnotationLibraryOutside, ReadsNothing) {
    const OutsideCase& c = GetParam();
    EXPECT_EQ(load(QString::fromUtf8(c.folder), QString::fromUtf8(c.file)).Count, 0);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, AnnotationLibraryOutside,
    ::testing::Values(OutsideCase{"other_library", "元素/1.杆型/", "外部.mx"},
                      OutsideCase{"first_of_other_library", "元素/1.杆型/", ""},
                      OutsideCase{"climbing_out_by_folder", "标注/../元素/1.杆型/", "外部.mx"},
                      OutsideCase{"climbing_out_by_name", "标注/平直标注/", "../../元素/1.杆型/外部.mx"},
                      OutsideCase{"backslash_name", "标注/平直标注/", "..\\..\\元素\\1.杆型\\外部.mx"},
                      OutsideCase{"missing_file", "标注/平直标注/", "没有.mx"},
                      OutsideCase{"missing_folder", "标注/其他标注/", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnnotationLibraryTest, ALibraryOnNoFolderReadsNothing) {
    // Not even a folder "标注" beside the test's working directory.
    EXPECT_EQ(ProgramLibrary().annotationTemplate(QStringLiteral("标注/平直标注/"), QString()).Count, 0);
    // This absolute path names the folder that SetUp filled, so the library has to refuse it;
    // there is something to find.
    EXPECT_EQ(ProgramLibrary().annotationTemplate(dir_.filePath(QStringLiteral("标注/平直标注/")), QString()).Count, 0);
}

TEST_F(AnnotationLibraryTest, DamagedFileGivesNoPartOfATemplate) {
    QFile f(path("标注/平直标注/尺寸标注c.mx"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(whole.left(whole.size() / 2));   // the head still announces 7 records
    // Closing writes out the buffered bytes before load opens the file on its own.
    f.close();
    EXPECT_EQ(load(QStringLiteral("标注/平直标注/"), QStringLiteral("尺寸标注c.mx")).Count, 0);
}

}  // namespace
