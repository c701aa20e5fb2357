// Invariant: records written to the element-record text read back equal, byte for byte in
// GBK with CR LF line ends, and a damaged file stops the read at the first bad item with
// the complete records before it counted and described.
#include "common/element_record_text.h"
#include "common/vb_numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace {

QByteArray gbk(const char* utf8) { return toGbk(QString::fromUtf8(utf8)); }

// upper is the highest point index, not a count: -1 gives no points, and 3 gives the four points
// 0,0 10,-1 20,-2 30,-3. The loop writes by index, so setPointCount has to size Points first.
// params is a plain count: 3 gives 0.5, 1 and 1.5.
ElementRecord withPoints(int upper, int params = 0) {
    ElementRecord r;
    r.Kind = ElementKind::Line;
    r.setPointCount(upper);
    for (int i = 0; i <= upper; ++i) r.Points[size_t(i)] = {i * 10, -i};
    for (int k = 0; k < params; ++k) r.Params.push_back(0.5 * (k + 1));
    return r;
}

// The caller passes the state so it can set TemplateWriteMark before the write. The list counts
// from 1, so the single record sits at index 1, and the 1 given to the writer is the number of
// records to write.
QByteArray writeOne(ElementRecord r, RecordFileState& st) {
    ElementList list;
    list.append(std::move(r));
    QByteArray out;
    GbkCodec codec;
    WriteElementRecords(out, list, 1, st, codec);
    return out;
}

QByteArray writeOne(ElementRecord r) {
    RecordFileState st;
    return writeOne(std::move(r), st);
}

// The record is returned even when the read failed, so a caller that expects a good one passes
// error and checks it. The list starts empty and the reader fills index 1.
ElementRecord readOne(const QByteArray& bytes, int* error = nullptr) {
    ItemReader in(bytes);
    ElementList list;
    RecordFileState st;
    GbkCodec codec;
    const int e = ReadElementRecords(in, list, 1, st, codec);
    if (error) *error = e;
    return list[1];
}

// pointUpper is handed to withPoints, so -1 stands for no points. The name becomes part of the
// test's name, which googletest limits to letters, digits and underscores.
struct LayoutCase {
    const char* name;
    int pointUpper, params;
    QByteArray expected;
};

class RecordLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RecordLayoutTest, WritesExactLinesAndReadsBack) {
    const LayoutCase& c = GetParam();
    ElementRecord r = withPoints(c.pointUpper, c.params);
    const QByteArray bytes = writeOne(r);
    EXPECT_EQ(bytes, c.expected);
    // Starts at a value that no read returns, so a code that was never stored cannot pass for
    // None.
    int e = -1;
    EXPECT_EQ(readOne(bytes, &e), r);
    EXPECT_EQ(e, RecordReadError::None);
}

// The items shared by the records without params: group, subgroup, object code, role, a param
// count of 0, kind 1, an empty quoted text, an empty aux item, then fill style, line width, line
// style and the two colours. The highest point index and the four box sides follow. The
// params_only case spells its header out because its fifth item is 3.
const char* kHead = "0,0,0,0,0,1,\"\",,0,0,0,0,0,";

// The header holds the highest point index, so eight points are announced as 7. Eight points fill
// one line exactly and leave no empty line behind; the ninth, 80,-8, opens a second line. A record
// without points has no point line at all, and its params come straight after the header.
INSTANTIATE_TEST_SUITE_P(
    PointAndParamLines, RecordLayoutTest,
    ::testing::Values(
        LayoutCase{"no_points_no_params", -1, 0, QByteArray(kHead) + "-1,0,0,0,0\r\n"},
        LayoutCase{"four_points", 3, 0, QByteArray(kHead) + "3,0,0,0,0\r\n0,0,10,-1,20,-2,30,-3\r\n"},
        LayoutCase{"eight_points_one_line", 7, 0,
                   QByteArray(kHead) + "7,0,0,0,0\r\n0,0,10,-1,20,-2,30,-3,40,-4,50,-5,60,-6,70,-7\r\n"},
        LayoutCase{"nine_points_two_lines", 8, 0,
                   QByteArray(kHead) + "8,0,0,0,0\r\n0,0,10,-1,20,-2,30,-3,40,-4,50,-5,60,-6,70,-7\r\n80,-8\r\n"},
        LayoutCase{"params_only", -1, 3, QByteArray("0,0,0,0,3,1,\"\",,0,0,0,0,0,-1,0,0,0,0\r\n0.5,1,1.5\r\n")}),
    [](const auto& info) { return std::string(info.param.name); });

// The quotes alone tell a face name from a number: an empty value leaves nothing between the
// commas, a string is quoted, a number is bare. 1.0 is written as 1 and must still come back as a
// double.
TEST(RecordText, AuxValueKeepsItsKind) {
    struct Case { AuxVariant aux; QByteArray item; };
    const Case cases[] = {
        {std::monostate{}, ",,"},
        {QString::fromUtf8("宋体"), ",\"" + gbk("宋体") + "\","},
        {1.0, ",1,"},
        {2.5, ",2.5,"},
    };
    for (const Case& c : cases) {
        ElementRecord r = withPoints(-1);
        r.AuxValue = c.aux;
        const QByteArray bytes = writeOne(r);
        // The two quotes of the empty Text come right before the aux item, so searching for both
        // together keeps the match from landing on some other item.
        EXPECT_TRUE(bytes.contains("\"\"" + c.item)) << bytes.constData();
        EXPECT_EQ(readOne(bytes).AuxValue, c.aux);
    }
}

TEST(RecordText, TextIsGbkAndKeepsCrLfInside) {
    ElementRecord r = withPoints(-1);
    r.Kind = ElementKind::Text;
    r.Text = QString::fromUtf8("第一行\r\n第二行");
    const QByteArray bytes = writeOne(r);
    EXPECT_TRUE(bytes.contains("\"" + gbk("第一行") + "\r\n" + gbk("第二行") + "\""));
    // One CR LF lies inside the text and the other ends the header line. With no points and no
    // params there is no further line.
    EXPECT_EQ(bytes.count("\r\n"), 2);
    EXPECT_FALSE(bytes.contains('\n' + QByteArray("\n")));
    EXPECT_EQ(readOne(bytes), r);
}

TEST(RecordText, CharactersOutsideGbkNeverBecomeQuestionMarks) {
    ElementRecord r = withPoints(-1);
    r.Text = QString::fromUtf8("€ 😀 ①");   // not all of these are in GBK proper
    const QByteArray bytes = writeOne(r);
    // A question mark put in place of a character would lose it, and it is also the separator at
    // which template texts are cut.
    EXPECT_FALSE(bytes.contains('?'));
    EXPECT_EQ(readOne(bytes).Text, r.Text);
}

// A quote inside a text would end the item early and shift all that follows. The writer stores
// curly quotes instead, so the first record does not come back identical and is compared by text
// and points. The second record, compared whole, shows that the reader is still in step after it.
TEST(RecordText, DoubleQuotesCannotDesynchroniseTheFile) {
    ElementList list;
    ElementRecord a = withPoints(1);
    a.Text = QStringLiteral("say \"hi\" now");
    list.append(a);
    list.append(withPoints(2));
    QByteArray out;
    RecordFileState st;
    GbkCodec codec;
    WriteElementRecords(out, list, 2, st, codec);
    ItemReader in(out);
    ElementList back;
    ASSERT_EQ(ReadElementRecords(in, back, 2, st, codec), RecordReadError::None);
    EXPECT_EQ(back[1].Text, QString::fromUtf8("say “hi” now"));
    EXPECT_EQ(back[1].Points, a.Points);
    EXPECT_EQ(back[2], list[2]);
}

// With a mark set, the write cuts the text at its first question mark, in the bytes and in the
// caller's list too, then empties the mark. A later write with the same state therefore cuts
// nothing unless the mark is set again.
TEST(RecordText, TemplateMarkCutsCivilTextsAndReadRestoresSeparators) {
    ElementRecord r = withPoints(-1);
    r.Kind = ElementKind::TemplateHead;
    r.Text = QString::fromUtf8("人孔?1?2");
    ElementList list;
    list.append(r);
    RecordFileState st;
    st.TemplateWriteMark = QStringLiteral(".mx");
    QByteArray out;
    GbkCodec codec;
    WriteElementRecords(out, list, 1, st, codec);
    EXPECT_EQ(list[1].Text, QString::fromUtf8("人孔"));
    EXPECT_TRUE(st.TemplateWriteMark.isEmpty());
    EXPECT_TRUE(out.contains("\"" + gbk("人孔") + "\","));

    // What the reader appends depends on the param count: 13 params bring back six question marks,
    // 18 bring three, and 3 bring none. The text was already cut in list[1], so the suffix can
    // come only from the read.
    for (auto [params, suffix] : {std::pair{13, "??????"}, std::pair{18, "???"}, std::pair{3, ""}}) {
        ElementRecord civil = list[1];
        civil.Params.assign(size_t(params), 1.0);
        EXPECT_EQ(readOne(writeOne(civil)).Text, QString::fromUtf8("人孔") + QLatin1String(suffix)) << params;
    }
}

TEST(RecordText, FileCutInsideRecordFiveStopsWithCode62) {
    ElementList list;
    for (int i = 1; i <= 9; ++i) {
        ElementRecord r = withPoints(i % 4);
        r.GroupNo = i * 3;
        r.SubGroupNo = std::int16_t(i);
        r.Text = QString::fromUtf8("元素%1").arg(i);
        r.Box = {i, 100 + i, 200 + i, -i};
        list.append(r);
    }
    QByteArray full;
    RecordFileState st;
    GbkCodec codec;
    WriteElementRecords(full, list, 4, st, codec);
    const qsizetype fourEnd = full.size();
    QByteArray rest;
    // A write begins at the list's first record, so records 5 to 9 go into a list of their own to
    // get bytes that start exactly at record 5.
    ElementList tail;
    for (int i = 5; i <= 9; ++i) tail.append(list[i]);
    WriteElementRecords(rest, tail, 5, st, codec);
    // Cut in the middle of record 5's header line.
    const QByteArray cut = full + rest.left(15);
    ItemReader in(cut);
    ElementList back;
    EXPECT_EQ(ReadElementRecords(in, back, 9, st, codec), RecordReadError::EndOfFile);
    // The two writes left their own counts in the same state, the last one 5, so the 4 has to come
    // from the read.
    EXPECT_EQ(st.RecordsRead, 4);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(back[i], list[i]) << i;
    // Built from the last complete record: its box is 4, 100+4, 200+4, -4, its group is 4*3 = 12
    // and its text is 元素4. Nothing of the broken record 5 shows.
    EXPECT_EQ(st.ReadDiagnostic, QString::fromUtf8("寻找区域:4,104,204,-4 最后元素序号:4 组号:12 分组号:4 主元素:元素4"));
    EXPECT_GT(fourEnd, 0);
}

// A number that is well formed but does not fit its field gives Overflow: 40000 is beyond 16 bits,
// and -2 lies below the lowest point index of -1. An item that is no number gives TypeMismatch,
// and a file that ends before the first item gives EndOfFile.
TEST(RecordText, BadNumbersStopTheRead) {
    struct Case { const char* name; QByteArray bytes; int code; };
    const Case cases[] = {
        {"sub_group_overflow", "0,40000,0,0,0,1,\"\",,0,0,0,0,0,-1,0,0,0,0\r\n", RecordReadError::Overflow},
        {"word_in_number", "0,0,0,0,0,abc,\"\",,0,0,0,0,0,-1,0,0,0,0\r\n", RecordReadError::TypeMismatch},
        {"point_count_below_minus_one", "0,0,0,0,0,1,\"\",,0,0,0,0,0,-2,0,0,0,0\r\n", RecordReadError::Overflow},
        {"empty_file", "", RecordReadError::EndOfFile},
    };
    for (const Case& c : cases) {
        int e = -1;
        readOne(c.bytes, &e);
        EXPECT_EQ(e, c.code) << c.name;
    }
}

TEST(RecordText, ReaderAcceptsOtherNumberForms) {
    // Leading-zero-less decimals, exponents, blanks, LF-only ends and rounded whole fields.
    const QByteArray bytes = " 1.5 ,2,0,0,2,7,\"x\",3,0,0,0,-1,255,-1,0,0,0,0\n.5,-1E-05\n";
    int e = -1;
    ElementRecord r = readOne(bytes, &e);
    ASSERT_EQ(e, RecordReadError::None);
    // The item is 1.5 with blanks around it; the blanks are dropped and the half goes to the even
    // neighbour, 2.
    EXPECT_EQ(r.GroupNo, 2);
    // Colours are stored as signed 32-bit numbers, so -1 stands for all bits set.
    EXPECT_EQ(r.LineColor, 0xFFFFFFFFu);
    EXPECT_EQ(r.AuxValue, AuxVariant(3.0));
    EXPECT_EQ(r.Params, (std::vector<double>{0.5, -1e-05}));
}

TEST(RecordText, RandomRecordsRoundTrip) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-2000000, 2000000), small(-5, 40);
    ElementList list;
    for (int i = 1; i <= 300; ++i) {
        ElementRecord r = withPoints(small(rng) % 20, std::abs(small(rng)) % 4);
        for (auto& p : r.Points) p = {coord(rng), coord(rng)};
        // Sevenths have no finite decimal form in general, so the equality below holds only if
        // enough digits are written to give back the same double.
        for (auto& d : r.Params) d = coord(rng) / 7.0;
        r.GroupNo = i * 200;
        // The cast wraps negative numbers, so -1 becomes 0xFFFFFFFD after the multiplication. Such
        // colours have the top bit set and are written as negative numbers.
        r.LineColor = std::uint32_t(coord(rng)) * 3u;
        r.Text = i % 3 ? QString::fromUtf8("杆%1号\r\n线").arg(i) : QString();
        r.AuxValue = i % 2 ? AuxVariant(QString::fromUtf8("黑体")) : AuxVariant(double(i));
        list.append(r);
    }
    QByteArray out;
    RecordFileState st;
    GbkCodec codec;
    WriteElementRecords(out, list, list.Count, st, codec);
    EXPECT_EQ(st.RecordsRead, 300);
    ItemReader in(out);
    ElementList back;
    ASSERT_EQ(ReadElementRecords(in, back, 300, st, codec), RecordReadError::None);
    for (int i = 1; i <= 300; ++i) ASSERT_EQ(back[i], list[i]) << i;
    // The reads end exactly where the writes ended; an item left over would mean that a record was
    // read too short.
    EXPECT_TRUE(in.atEnd());
}

// A list long enough to be written in parts on several threads gives the bytes a record by
// record write gives, with a template's texts cut at "?" in the list too, in every part.
TEST(RecordText, ALongListWrittenInPartsGivesTheBytesOfOneRecordAtATime) {
    constexpr int kRecords = 40000;
    for (const QString& mark : {QString(), QStringLiteral(".mx")}) {
        ElementList list;
        for (int i = 1; i <= kRecords; ++i) {
            ElementRecord r = withPoints(i % 7, i % 3);
            r.GroupNo = i;
            if (i % 4 == 0) {
                r.Kind = ElementKind::Text;
                r.Text = QString::fromUtf8("杆%1号?人孔参数").arg(i);
            }
            list.append(r);
        }
        ElementList copy = list;
        QByteArray byRecord;
        GbkCodec codec;
        for (int i = 1; i <= kRecords; ++i) {
            // A write empties the mark, so each record gets a new state. With one shared state
            // only the first record written would have its text cut.
            RecordFileState one;
            one.TemplateWriteMark = mark;
            byRecord.append(writeOne(copy[i], one));
        }
        RecordFileState st;
        st.TemplateWriteMark = mark;
        // The writer appends, so the bytes already there must survive when the parts are joined
        // behind them.
        QByteArray whole = "head,";
        WriteElementRecords(whole, list, kRecords, st, codec);
        EXPECT_EQ(whole, "head," + byRecord) << mark.toStdString();
        EXPECT_EQ(st.RecordsRead, kRecords);
        EXPECT_TRUE(st.TemplateWriteMark.isEmpty());
        // Records 4 and 40000 both carry a text, being multiples of 4, and lie at the two ends of
        // the list. The cut must reach the caller's records at both ends, not just the written
        // bytes.
        EXPECT_EQ(list[kRecords].Text, mark.isEmpty() ? QString::fromUtf8("杆40000号?人孔参数") : QString::fromUtf8("杆40000号"));
        EXPECT_EQ(list[4].Text, mark.isEmpty() ? QString::fromUtf8("杆4号?人孔参数") : QString::fromUtf8("杆4号"));
    }
}

// A whole-number item is read as the record's integer fields have always been read, whatever
// its form, and the reader goes on after its delimiter.
TEST(RecordText, WholeNumberItemsOfEveryForm) {
    constexpr long long kMin = std::numeric_limits<std::int32_t>::min(), kMax = std::numeric_limits<std::int32_t>::max();
    constexpr long long kWide = std::numeric_limits<long long>::max();
    // lo and hi are the inclusive limits of the field. after is the item that must come next: an
    // empty string means that none is left, and null marks a case that fails.
    struct Case { QByteArray bytes; long long lo, hi; int code; long long value; const char* after; };
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. An empty
    // item counts as 0, while blank lines up to the end of the file are EndOfFile. The 18 and 19
    // digit numbers must come out exact, which a detour through a double, exact only up to 2^53,
    // would not give.
    const Case cases[] = {
        {"12,5", kMin, kMax, RecordReadError::None, 12, "5"},
        {" 12 \t,5", kMin, kMax, RecordReadError::None, 12, "5"},
        {"-0,5", kMin, kMax, RecordReadError::None, 0, "5"},
        {"007\r\n5", kMin, kMax, RecordReadError::None, 7, "5"},
        {"-12\n5", kMin, kMax, RecordReadError::None, -12, "5"},
        {"\r\n  \r\n 7,5", kMin, kMax, RecordReadError::None, 7, "5"},
        {"+5,6", kMin, kMax, RecordReadError::None, 5, "6"},
        {"2.5,6", kMin, kMax, RecordReadError::None, 2, "6"},
        {"3.5,6", kMin, kMax, RecordReadError::None, 4, "6"},
        {"-2.5,6", kMin, kMax, RecordReadError::None, -2, "6"},
        {"1E3,6", kMin, kMax, RecordReadError::None, 1000, "6"},
        {"\"12\",6", kMin, kMax, RecordReadError::None, 12, "6"},
        {",6", kMin, kMax, RecordReadError::None, 0, "6"},
        {"2147483647,6", kMin, kMax, RecordReadError::None, kMax, "6"},
        {"-2147483648,6", kMin, kMax, RecordReadError::None, kMin, "6"},
        {"2147483648,6", kMin, kMax, RecordReadError::Overflow, 0, nullptr},
        {"-2147483649,6", kMin, kMax, RecordReadError::Overflow, 0, nullptr},
        {"123456789012345678,6", 0, kWide, RecordReadError::None, 123456789012345678LL, "6"},
        {"1234567890123456789,6", 0, kWide, RecordReadError::None, 1234567890123456789LL, "6"},
        {"-1234567890123456789,6", -kWide, kWide, RecordReadError::None, -1234567890123456789LL, "6"},
        {"99999999999999999999,6", kMin, kMax, RecordReadError::Overflow, 0, nullptr},
        {"40000,6", -32768, 32767, RecordReadError::Overflow, 0, nullptr},
        {"-2,6", -1, 32767, RecordReadError::Overflow, 0, nullptr},
        {"12a,6", kMin, kMax, RecordReadError::TypeMismatch, 0, nullptr},
        {"1 2,6", kMin, kMax, RecordReadError::TypeMismatch, 0, nullptr},
        {"-,6", kMin, kMax, RecordReadError::TypeMismatch, 0, nullptr},
        {"12", kMin, kMax, RecordReadError::None, 12, ""},
        {"  \r\n", kMin, kMax, RecordReadError::EndOfFile, 0, nullptr},
    };
    for (const Case& c : cases) {
        ItemReader in(c.bytes);
        long long v = -99;
        EXPECT_EQ(in.nextWhole(c.lo, c.hi, v), c.code) << c.bytes.constData();
        // Failing cases have a null after, so they must leave the loop before it is dereferenced
        // below. Their value and position are not checked.
        if (c.code != RecordReadError::None) continue;
        EXPECT_EQ(v, c.value) << c.bytes.constData();
        const auto next = in.next();
        if (*c.after) {
            ASSERT_TRUE(next) << c.bytes.constData();
            EXPECT_EQ(next->bytes, std::string_view(c.after)) << c.bytes.constData();
        } else {
            EXPECT_FALSE(next) << c.bytes.constData();
        }
    }
}

// The bytes of a record as its fields give them one by one: integers in decimal, numbers as
// numberText writes them, texts in GBK between quotes, points eight to a line.
QByteArray fieldByField(const ElementRecord& r) {
    QByteArray out;
    const auto item = [&](long long v) { out += QByteArray::number(v) + ','; };
    item(r.GroupNo);
    item(r.SubGroupNo);
    item(r.ObjectCode);
    item(r.Role);
    item(r.ParamCount());
    item(r.Kind);
    out += '"' + toGbk(r.Text) + "\",";
    // An empty aux value matches neither branch and leaves only the comma added after them.
    if (const auto* face = std::get_if<QString>(&r.AuxValue)) out += '"' + toGbk(*face) + '"';
    else if (const auto* d = std::get_if<double>(&r.AuxValue)) out += numberText(*d).toLatin1();
    out += ',';
    // The casts to signed turn 0xFFFFFFFF into -1 and 0x80000000 into -2147483648. The box's
    // bottom is left out of the loop because it ends the line instead of taking a comma.
    for (long long v : {(long long)r.FillStyle, (long long)r.LineWidth, (long long)r.LineStyle,
                        (long long)std::int32_t(r.LineColor), (long long)std::int32_t(r.FillColor),
                        (long long)r.PointCount(), (long long)r.Box.Left, (long long)r.Box.Top, (long long)r.Box.Right})
        item(v);
    out += QByteArray::number(r.Box.Bottom) + "\r\n";
    for (std::size_t i = 0; i < r.Points.size(); ++i) {
        out += QByteArray::number(r.Points[i].X) + ',' + QByteArray::number(r.Points[i].Y);
        // A line ends after each eighth point and after the last one. Ten points break after the
        // 8th and the 10th; with exactly eight both conditions meet on one point and give a single
        // break.
        out += (i + 1) % 8 == 0 || i + 1 == r.Points.size() ? "\r\n" : ",";
    }
    for (std::size_t k = 0; k < r.Params.size(); ++k) out += (k ? "," : "") + numberText(r.Params[k]).toLatin1();
    if (!r.Params.empty()) out += "\r\n";
    return out;
}

// Records at the edges of their fields' widths, numbers of every form, long point lists and
// texts, and neighbouring texts sharing a face (the same string, an equal one, another one)
// are written as their fields give them, after bytes already there and into room reserved
// or not.
TEST(RecordText, WrittenBytesAreTheFieldsOneByOne) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min(), kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int16_t kMin16 = std::numeric_limits<std::int16_t>::min(), kMax16 = std::numeric_limits<std::int16_t>::max();
    const QString song = QString::fromUtf8("宋体");
    std::vector<ElementRecord> records;
    {
        ElementRecord r = withPoints(3, 1);
        r.GroupNo = kMin;
        r.SubGroupNo = kMin16;
        r.ObjectCode = kMax16;
        r.Role = -1;
        r.FillStyle = kMin16;
        r.LineWidth = kMax16;
        r.LineStyle = -7;
        r.LineColor = 0xFFFFFFFFu;
        r.FillColor = 0x80000000u;
        r.Box = {kMin, kMax, kMax, kMin};
        r.Points[1] = {kMin, kMax};
        r.Points[2] = {kMax, kMin};
        r.Params = {0.0};
        records.push_back(r);
    }
    {
        ElementRecord r = withPoints(0, 0);
        const double inf = std::numeric_limits<double>::infinity();
        // The NaN never equals itself, so this record is compared by its bytes and not by value
        // after the read.
        r.Params = {-0.0, 0.1, -2.5e-7, 1e300, 5e-324, -1.7976931348623157e308, 123456789.125, 1.0 / 3,
                    std::numeric_limits<double>::quiet_NaN(), inf, -inf, 42, -3};
        r.AuxValue = -1.25e-10;
        records.push_back(r);
    }
    // These become records 3 to 8 of the list, so record 3 has the first face and record 6 the
    // fourth, as checked after the read. A writer or reader that keeps the last face for reuse
    // must notice both an equal string held elsewhere and a change back.
    for (int face = 0; face < 6; ++face) {
        ElementRecord r = withPoints(9);
        r.Kind = ElementKind::Text;
        r.Text = QString::fromUtf8("杆%1号").arg(face);
        // The same string twice, then an equal one made anew, then others, then the first again.
        const QString faces[] = {song, song, QString::fromUtf8("宋") + QString::fromUtf8("体"), QString::fromUtf8("黑体"),
                                 QStringLiteral("Arial"), song};
        r.AuxValue = faces[face];
        records.push_back(r);
    }
    {
        // Five thousand points of up to 11 characters per number and a text of 40000 GBK bytes
        // make one record far larger than its neighbours. The coordinates stay within 32 bits: the
        // lowest Y is the maximum less 14997.
        ElementRecord r = withPoints(4999);
        for (std::size_t i = 0; i < r.Points.size(); ++i) r.Points[i] = {kMin + int(i), kMax - int(i) * 3};
        r.Text = QString(20000, QChar(0x6746));   // 杆
        r.AuxValue = QString(3000, QLatin1Char('a'));
        records.push_back(r);
    }
    {
        ElementRecord r = withPoints(-1, 200);
        for (std::size_t k = 0; k < r.Params.size(); ++k) r.Params[k] = -1.0 / double(k + 3) * std::pow(10.0, double(k) - 100);
        records.push_back(r);
    }
    QByteArray expected;
    for (const ElementRecord& r : records) expected += fieldByField(r);
    // The first round makes the output grow during the write; the second has room for twice the
    // expected size.
    for (const bool reserved : {false, true}) {
        ElementList list;
        for (const ElementRecord& r : records) list.append(r);
        QByteArray out = "before,";
        if (reserved) out.reserve(qsizetype(expected.size()) * 2);
        RecordFileState st;
        GbkCodec codec;
        WriteElementRecords(out, list, list.Count, st, codec);
        // The 7 is the length of the prefix, which is also skipped before reading back.
        ASSERT_EQ(out.size(), expected.size() + 7) << "reserved " << reserved;
        EXPECT_EQ(out, "before," + expected) << "reserved " << reserved;
        ItemReader in(out.mid(7));
        ElementList back;
        ASSERT_EQ(ReadElementRecords(in, back, list.Count, st, codec), RecordReadError::None);
        EXPECT_EQ(back[3].AuxValue, AuxVariant(song));
        EXPECT_EQ(back[6].AuxValue, AuxVariant(QString::fromUtf8("黑体")));
        EXPECT_EQ(back[9], list[9]);
    }
}

// The reader is not judged by what it finds, only by returning a code that is not negative and
// staying within the bytes. The fixed seed makes a failure repeatable.
TEST(RecordText, ArbitraryBytesNeverCrashOrOverrun) {
    std::mt19937 rng(11);
    const QByteArray alphabet = "0123456789,-.\"\r\n E?\xB0\xA1";
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        const int n = int(rng() % 300);
        // Three bytes in four come from the alphabet of digits, delimiters and quotes, so that
        // many inputs get past the first items; the fourth can have any value.
        for (int i = 0; i < n; ++i)
            bytes.append(rng() % 4 ? alphabet[int(rng() % alphabet.size())] : char(rng()));
        ItemReader in(bytes);
        ElementList list;
        RecordFileState st;
        GbkCodec codec;
        const int e = ReadElementRecords(in, list, 1 + int(rng() % 50), st, codec);
        EXPECT_GE(e, 0);
        EXPECT_LE(in.position(), bytes.size());
    }
}

// A file of a few megabytes read in parts gives what the one-pass read gives, whatever the
// file holds: the join of the parts, a count met early or never, a damage in a later part,
// texts holding lines that look like a record's beginning.
struct PartsCase {
    const char* name;
    int count;                                  // records asked for; 0: every record, to the end
    // Left empty, it means that the file is read as written.
    std::function<void(QByteArray&)> damage;    // done to the written file
    const char* text = "10kV线路%1号杆";          // of every fifth record, %1 its number
};

// Googletest finds this by argument lookup and prints the case's name in its messages. Without it
// the parameter would be shown as raw bytes.
void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.name; }

class ReadInPartsTest : public ::testing::TestWithParam<PartsCase> {};

// Has to be large enough for the file to exceed the 1 MiB that the test demands before it reads in
// four parts. The cases derive their counts and damage positions from it.
constexpr int kPartsRecords = 12000;

// Records vary in length, with four or ten points and mostly 0 to 2 params, so that part
// boundaries fall at uneven places. Group numbers and shifted points differ from record to record,
// which makes one that is lost, doubled or out of order show up in the comparison.
QByteArray partsFile(const char* text) {
    ElementList list;
    for (int i = 1; i <= kPartsRecords; ++i) {
        ElementRecord r = withPoints(i % 5 == 0 ? 9 : 3, i % 97 == 0 ? 18 : (i % 89 == 0 ? 13 : i % 3));
        r.GroupNo = i;
        r.Kind = i % 5 == 0 ? ElementKind::Text : ElementKind::Line;
        if (r.Kind == ElementKind::Text) {
            r.Text = QString::fromUtf8(text).arg(i);
            r.AuxValue = QString::fromUtf8("宋体");
        }
        for (auto& p : r.Points) p = {p.X + i, p.Y - i};
        list.append(r);
    }
    QByteArray out;
    RecordFileState st;
    GbkCodec codec;
    WriteElementRecords(out, list, list.Count, st, codec);
    return out;
}

// Everything a caller can observe after a read. The position counts too, because whatever is read
// next from the same reader starts there.
struct ReadOutcome {
    int code;
    double recordsRead;
    QString diagnostic;
    qsizetype position;
    std::vector<ElementRecord> items;
};

// Each run gets its own reader, list, state and codec, so the second read cannot inherit anything
// from the first.
template <class Read>
ReadOutcome readWith(const QByteArray& bytes, int count, Read read) {
    ItemReader in(bytes);
    ElementList list;
    RecordFileState st;
    GbkCodec codec;
    const int code = read(in, list, count, st, codec);
    return {code, st.RecordsRead, st.ReadDiagnostic, in.position(), list.Items};
}

TEST_P(ReadInPartsTest, GivesWhatTheOnePassReadGives) {
    const PartsCase& c = GetParam();
    QByteArray bytes = partsFile(c.text);
    ASSERT_GT(bytes.size(), 4 * 256 * 1024) << "too small to be cut in four";
    // The damage is done once, before both reads, so they see the same bytes.
    if (c.damage) c.damage(bytes);
    const int count = c.count > 0 ? c.count : std::numeric_limits<int>::max();
    const ReadOutcome once = readWith(bytes, count, [](auto&... a) { return ReadElementRecords(a...); });
    // The last argument asks for four parts.
    const ReadOutcome parts = readWith(bytes, count, [](auto&... a) { return ReadElementRecordsInParts(a..., 4); });
    EXPECT_EQ(parts.code, once.code);
    EXPECT_EQ(parts.recordsRead, once.recordsRead);
    EXPECT_EQ(parts.diagnostic, once.diagnostic);
    EXPECT_EQ(parts.position, once.position);
    ASSERT_EQ(parts.items.size(), once.items.size());
    for (std::size_t i = 0; i < once.items.size(); ++i) ASSERT_EQ(parts.items[i], once.items[i]) << i;
}

// Where the record of group g begins in the file.
qsizetype recordOf(const QByteArray& bytes, int g) {
    return bytes.indexOf("\n" + QByteArray::number(g) + ",0,0,0,") + 1;
}

// An x before group 7200 spoils a number well into the file, and one before group 9000 lies past
// the 6000 records asked for, so it must not surface as an error. Cutting 7 bytes from the end
// leaves a lone minus sign of the last coordinate, -12009. In the last case a text's final line
// reads as six numbers and a quote, so a part started there would begin inside a quoted text.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadInPartsTest,
    ::testing::Values(
        PartsCase{"every_record", kPartsRecords, {}},
        PartsCase{"to_the_end", 0, {}},
        PartsCase{"count_met_in_the_first_part", 10, {}},
        PartsCase{"count_met_in_a_later_part", kPartsRecords * 2 / 3, {}},
        PartsCase{"more_asked_than_there_are", kPartsRecords + 5, {}},
        PartsCase{"blank_lines_and_a_blank_end", 0,
                  [](QByteArray& b) {
                      // The texts of this case hold no line break, so only real line ends gain a
                      // blank line, and a part boundary may fall next to one.
                      b.replace("\r\n", "\r\n\t\r\n");
                      // Blank lines after the last record must be treated alike by both reads when
                      // no count stops them earlier.
                      b += "  \r\n\r\n";
                  }},
        PartsCase{"bad_number_in_a_later_part", 0,
                  [](QByteArray& b) { b.insert(recordOf(b, kPartsRecords * 3 / 5), 'x'); }},
        PartsCase{"bad_number_after_the_count", kPartsRecords / 2,
                  [](QByteArray& b) { b.insert(recordOf(b, kPartsRecords * 3 / 4), 'x'); }},
        PartsCase{"cut_inside_the_last_record", 0, [](QByteArray& b) { b.chop(7); }},
        PartsCase{"cut_inside_a_record_asked_for", kPartsRecords, [](QByteArray& b) { b.chop(7); }},
        // Each text's last line, with the closing quote, looks like the beginning of a record.
        PartsCase{"texts_with_lines_like_a_record", 0, {},
                  "一行很长的文字一行很长的文字一行很长的文字一行很长的文字一行很长的文字一行很长的文字"
                  "一行很长的文字一行很长的文字一行很长的文字一行很长的文字一行很长的文字%1\r\n1,2,3,4,5,6,"}),
    [](const ::testing::TestParamInfo<PartsCase>& info) { return std::string(info.param.name); });

}  // namespace
