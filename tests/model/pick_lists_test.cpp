// Invariant: "图标\主材.txt" round-trips through the four pick lists: lines land in the list of
// their kind and voltage, the flag marks the default, other lines are dropped, and edits the
// main-material editor saved while the window ran survive the write-back at exit.
#include "common/gbk.h"
#include "model/pick_lists.h"

#include <gtest/gtest.h>

namespace {
QByteArray gbk(const char* utf8) {
    return toGbk(QString::fromUtf8(utf8));
}
}  // namespace

TEST(PickListFile, LinesGoToTheListOfTheirKindAndVoltage) {
    const PickLists lists = ParsePickLists(gbk("\"杆塔\",\"10kV\",\"A\",\"B\",1\r\n"
                                               "\"杆塔\",\"400V\",\"C\",\"D\",\"1\"\r\n"
                                               "\"缆线\",\"10kV\",\"E\",\"F\",0\r\n"
                                               "\"缆线\",\"400V\",\"G\",\"H\",0\r\n"
                                               "\"其他\",\"10kV\",\"X\",\"Y\",0\r\n"
                                               "\"杆塔\",\"35kV\",\"X\",\"Y\",0\r\n"));
    ASSERT_EQ(lists.Grids[0].size(), 1u);
    EXPECT_EQ(lists.Grids[0][0].Cells, (QStringList{"杆塔", "10kV", "A", "B", "1"}));
    EXPECT_TRUE(lists.Grids[0][0].flagged());
    ASSERT_EQ(lists.Grids[1].size(), 1u);
    EXPECT_TRUE(lists.Grids[1][0].flagged()) << "a quoted flag counts too";
    EXPECT_EQ(lists.Grids[2][0].Cells[3], QStringLiteral("F"));
    EXPECT_FALSE(lists.Grids[2][0].flagged());
    EXPECT_EQ(lists.Grids[3][0].Cells[2], QStringLiteral("G"));
    EXPECT_EQ(PickGridIndex(QStringLiteral("缆线"), QStringLiteral("400V")), 3);
    EXPECT_EQ(PickGridIndex(QStringLiteral("其他"), QStringLiteral("10kV")), -1);
}

TEST(PickListFile, WriteBackKeepsTheFourListsAndDropsForeignLines) {
    const PickLists lists = ParsePickLists(gbk("\"缆线\",\"10kV\",\"JKLYJ-10/70\",\"JKLYJ-10/70\",0\r\n"
                                               "\"其他\",\"10kV\",\"X\",\"Y\",0\r\n"
                                               "\"杆塔\",\"10kV\",\"A\",\"B\",\"1\"\r\n"));
    EXPECT_EQ(EncodePickLists(lists), gbk("\"杆塔\",\"10kV\",\"A\",\"B\",1\r\n"
                                          "\"缆线\",\"10kV\",\"JKLYJ-10/70\",\"JKLYJ-10/70\",0\r\n"));
    EXPECT_EQ(ParsePickLists(EncodePickLists(lists)), lists);
}

TEST(PickListFile, EditsSavedByTheEditorSurviveTheExit) {
    const QByteArray loaded = gbk("\"杆塔\",\"10kV\",\"A\",\"Z-12\",1\r\n\"杆塔\",\"10kV\",\"A\",\"NJ-12\",0\r\n");
    PickLists shown = ParsePickLists(loaded);
    shown.Grids[0][0].Cells[4] = QStringLiteral("0");   // the user picked NJ-12 in the grid
    shown.Grids[0][1].Cells[4] = QStringLiteral("1");

    // Nothing changed on disk: the grids are written.
    EXPECT_EQ(PickListsForExit(shown, loaded, loaded), shown);

    // The editor added a row and removed none: its file wins, the user's pick is carried over.
    const QByteArray edited = gbk("\"杆塔\",\"10kV\",\"A\",\"Z-12\",1\r\n\"杆塔\",\"10kV\",\"A\",\"NJ-12\",0\r\n"
                                  "\"杆塔\",\"10kV\",\"A\",\"Z-15\",0\r\n");
    const PickLists out = PickListsForExit(shown, loaded, edited);
    ASSERT_EQ(out.Grids[0].size(), 3u);
    EXPECT_FALSE(out.Grids[0][0].flagged());
    EXPECT_TRUE(out.Grids[0][1].flagged());
    EXPECT_EQ(out.Grids[0][2].Cells[3], QStringLiteral("Z-15"));

    // The picked model was deleted by the editor: the editor's flags stay.
    const QByteArray removed = gbk("\"杆塔\",\"10kV\",\"A\",\"Z-12\",1\r\n");
    const PickLists out2 = PickListsForExit(shown, loaded, removed);
    ASSERT_EQ(out2.Grids[0].size(), 1u);
    EXPECT_TRUE(out2.Grids[0][0].flagged());
}
