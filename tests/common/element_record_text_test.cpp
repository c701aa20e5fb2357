// Invariant: records written to the element-record text read back equal, byte for byte in
// GBK with CR LF line ends, and a damaged file stops the read at the first bad item with
// the complete records before it counted and described.
#include "common/element_record_text.h"

#include <gtest/gtest.h>

#include <random>

namespace {

QByteArray gbk(const char* utf8) { return toGbk(QString::fromUtf8(utf8)); }

ElementRecord withPoints(int upper, int params = 0) {
    ElementRecord r;
    r.Kind = ElementKind::Line;
    r.setPointCount(upper);
    for (int i = 0; i <= upper; ++i) r.Points[size_t(i)] = {i * 10, -i};
    for (int k = 0; k < params; ++k) r.Params.push_back(0.5 * (k + 1));
    return r;
}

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

ElementRecord readOne(const QByteArray& bytes, int* error = nullptr) {
    ItemReader in(bytes);
    ElementList list;
    RecordFileState st;
    GbkCodec codec;
    const int e = ReadElementRecords(in, list, 1, st, codec);
    if (error) *error = e;
    return list[1];
}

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
    int e = -1;
    EXPECT_EQ(readOne(bytes, &e), r);
    EXPECT_EQ(e, RecordReadError::None);
}

const char* kHead = "0,0,0,0,0,1,\"\",,0,0,0,0,0,";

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
    EXPECT_EQ(bytes.count("\r\n"), 2);
    EXPECT_FALSE(bytes.contains('\n' + QByteArray("\n")));
    EXPECT_EQ(readOne(bytes), r);
}

TEST(RecordText, CharactersOutsideGbkNeverBecomeQuestionMarks) {
    ElementRecord r = withPoints(-1);
    r.Text = QString::fromUtf8("€ 😀 ①");   // not all of these are in GBK proper
    const QByteArray bytes = writeOne(r);
    EXPECT_FALSE(bytes.contains('?'));
    EXPECT_EQ(readOne(bytes).Text, r.Text);
}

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
    ElementList tail;
    for (int i = 5; i <= 9; ++i) tail.append(list[i]);
    WriteElementRecords(rest, tail, 5, st, codec);
    // Cut in the middle of record 5's header line.
    const QByteArray cut = full + rest.left(15);
    ItemReader in(cut);
    ElementList back;
    EXPECT_EQ(ReadElementRecords(in, back, 9, st, codec), RecordReadError::EndOfFile);
    EXPECT_EQ(st.RecordsRead, 4);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(back[i], list[i]) << i;
    EXPECT_EQ(st.ReadDiagnostic, QString::fromUtf8("寻找区域:4,104,204,-4 最后元素序号:4 组号:12 分组号:4 主元素:元素4"));
    EXPECT_GT(fourEnd, 0);
}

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
    EXPECT_EQ(r.GroupNo, 2);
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
        for (auto& d : r.Params) d = coord(rng) / 7.0;
        r.GroupNo = i * 200;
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
    EXPECT_TRUE(in.atEnd());
}

TEST(RecordText, ArbitraryBytesNeverCrashOrOverrun) {
    std::mt19937 rng(11);
    const QByteArray alphabet = "0123456789,-.\"\r\n E?\xB0\xA1";
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        const int n = int(rng() % 300);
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

}  // namespace
