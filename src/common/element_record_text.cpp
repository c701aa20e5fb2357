#include "common/element_record_text.h"

#include "common/vb_numeric.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Parses a number the way the files have always been read: integers, decimals with or
// without a leading zero, and exponent forms. nullopt when the text is not a number.
std::optional<double> parseNumber(std::string_view s) {
    s = trimmed(s);
    if (s.empty()) return 0.0;
    if (s.front() == '+') s.remove_prefix(1);
    long long iv = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), iv);
    if (ec == std::errc() && p == s.data() + s.size()) return double(iv);
    std::string text(s);
    for (char& c : text)
        if (c == 'D' || c == 'd') c = 'E';  // the old double exponent letter
    double dv = 0;
    auto [q, ec2] = std::from_chars(text.data(), text.data() + text.size(), dv);
    if (ec2 == std::errc::result_out_of_range) return std::nullopt;
    if (ec2 != std::errc() || q != text.data() + text.size() || !std::isfinite(dv)) return std::nullopt;
    return dv;
}

// Whole-number fields take a rounded value (halves to even) and must fit their width.
int toWhole(std::string_view s, long long lo, long long hi, long long& out) {
    // Nearly every item is a plain integer: it is taken as it stands, without the way through
    // a double and its rounding, which give it back unchanged.
    long long whole = 0;
    if (const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), whole);
        ec == std::errc() && end == s.data() + s.size() && !s.empty()) {
        if (whole < lo || whole > hi) return RecordReadError::Overflow;
        out = whole;
        return RecordReadError::None;
    }
    auto v = parseNumber(s);
    if (!v) return RecordReadError::TypeMismatch;
    double r = std::nearbyint(*v);
    if (r < double(lo) || r > double(hi)) return RecordReadError::Overflow;
    out = static_cast<long long>(r);
    return RecordReadError::None;
}

}  // namespace

ItemReader::ItemReader(QByteArray data) : data_(std::move(data)) {
    begin_ = data_.constData();
    size_ = data_.size();
}

bool ItemReader::atEnd() const { return pos_ >= size_; }

void ItemReader::skipBlanks() {
    while (pos_ < size_ && (isBlank(begin_[pos_]) || isLineEnd(begin_[pos_]))) ++pos_;
}

std::optional<ItemReader::Item> ItemReader::next() {
    skipBlanks();
    if (pos_ >= size_) return std::nullopt;
    Item item;
    if (begin_[pos_] == '"') {
        const qsizetype start = ++pos_;
        while (pos_ < size_ && begin_[pos_] != '"') ++pos_;
        item.bytes = std::string_view(begin_ + start, size_t(pos_ - start));
        item.quoted = true;
        if (pos_ < size_) ++pos_;  // the closing quote
        // Whatever follows the closing quote up to the delimiter is not part of the item.
        while (pos_ < size_ && begin_[pos_] != ',' && !isLineEnd(begin_[pos_])) ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < size_ && begin_[pos_] != ',' && !isLineEnd(begin_[pos_])) ++pos_;
        item.bytes = trimmed(std::string_view(begin_ + start, size_t(pos_ - start)));
    }
    passDelimiter();
    return item;
}

void ItemReader::passDelimiter() {
    if (pos_ >= size_) return;
    if (begin_[pos_] == ',') {
        ++pos_;
    } else if (begin_[pos_] == '\r') {
        ++pos_;
        if (pos_ < size_ && begin_[pos_] == '\n') ++pos_;
    } else if (begin_[pos_] == '\n') {
        ++pos_;
    }
}

int ItemReader::nextWhole(long long lo, long long hi, long long& out) {
    skipBlanks();
    // Nearly every item of a record is a plain integer: its digits are taken as they are
    // passed over, where next() would pass them and then read them again. Anything else
    // (more digits than surely fit, a sign, a point, a quote) is read the general way.
    constexpr qsizetype kSureDigits = 18;
    qsizetype at = pos_;
    const bool negative = at < size_ && begin_[at] == '-';
    if (negative) ++at;
    const qsizetype first = at;
    long long v = 0;
    while (at < size_ && at - first < kSureDigits && unsigned(begin_[at] - '0') < 10u) v = v * 10 + (begin_[at++] - '0');
    if (at > first) {
        qsizetype end = at;
        while (end < size_ && isBlank(begin_[end])) ++end;
        if (end >= size_ || begin_[end] == ',' || isLineEnd(begin_[end])) {
            pos_ = end;
            passDelimiter();
            if (negative) v = -v;
            if (v < lo || v > hi) return RecordReadError::Overflow;
            out = v;
            return RecordReadError::None;
        }
    }
    const auto item = next();
    if (!item) return RecordReadError::EndOfFile;
    return toWhole(item->bytes, lo, hi, out);
}

qsizetype ItemReader::itemStart() {
    skipBlanks();
    return pos_;
}

std::optional<QByteArray> ItemReader::readLine() {
    if (pos_ >= size_) return std::nullopt;
    const qsizetype start = pos_;
    while (pos_ < size_ && !isLineEnd(begin_[pos_])) ++pos_;
    QByteArray line(begin_ + start, pos_ - start);
    if (pos_ < size_ && begin_[pos_] == '\r') ++pos_;
    if (pos_ < size_ && begin_[pos_] == '\n') ++pos_;
    return line;
}

std::optional<QString> ItemReader::nextString(GbkCodec& codec) {
    auto item = next();
    if (!item) return std::nullopt;
    return codec.decode(item->bytes);
}

QStringList ReadTextItems(const QByteArray& bytes, int limit) {
    ItemReader in(bytes);
    GbkCodec codec;
    QStringList items;
    while (items.size() < limit) {
        auto s = in.nextString(codec);
        if (!s) break;
        items << *s;
    }
    return items;
}

std::optional<long long> ItemReader::nextInteger(int* error) {
    auto item = next();
    if (!item) {
        if (error) *error = RecordReadError::EndOfFile;
        return std::nullopt;
    }
    long long v = 0;
    const int e = toWhole(item->bytes, std::numeric_limits<std::int32_t>::min(),
                          std::numeric_limits<std::uint32_t>::max(), v);
    if (error) *error = e;
    if (e != RecordReadError::None) return std::nullopt;
    return v;
}

std::optional<double> ItemReader::nextDouble(int* error) {
    auto item = next();
    if (!item) {
        if (error) *error = RecordReadError::EndOfFile;
        return std::nullopt;
    }
    auto v = parseNumber(item->bytes);
    if (error) *error = v ? RecordReadError::None : RecordReadError::TypeMismatch;
    return v;
}

namespace {

constexpr long long kI16Min = std::numeric_limits<std::int16_t>::min();
constexpr long long kI16Max = std::numeric_limits<std::int16_t>::max();
constexpr long long kI32Min = std::numeric_limits<std::int32_t>::min();
constexpr long long kI32Max = std::numeric_limits<std::int32_t>::max();
constexpr long long kU32Max = std::numeric_limits<std::uint32_t>::max();

// Reads the 18 header items; returns an error code or None.
int readHeader(ItemReader& in, ElementRecord& r, int& pointUpper, int& paramCount, GbkCodec& codec) {
    std::optional<ItemReader::Item> item;
    long long v = 0;
    auto whole = [&](long long lo, long long hi) -> int { return in.nextWhole(lo, hi, v); };
    int e;
    if ((e = whole(kI32Min, kI32Max))) return e;
    r.GroupNo = std::int32_t(v);
    if ((e = whole(kI16Min, kI16Max))) return e;
    r.SubGroupNo = std::int16_t(v);
    if ((e = whole(kI16Min, kI16Max))) return e;
    r.ObjectCode = std::int16_t(v);
    if ((e = whole(kI16Min, kI16Max))) return e;
    r.Role = std::int16_t(v);
    if ((e = whole(0, kI16Max))) return e;
    paramCount = int(v);
    if ((e = whole(kI16Min, kI16Max))) return e;
    r.Kind = std::int16_t(v);
    if (!(item = in.next())) return RecordReadError::EndOfFile;
    r.Text = codec.decode(item->bytes);
    if (!(item = in.next())) return RecordReadError::EndOfFile;
    if (item->quoted) {
        r.AuxValue = codec.decode(item->bytes);
    } else if (item->bytes.empty()) {
        r.AuxValue = std::monostate{};
    } else if (auto n = parseNumber(item->bytes)) {
        r.AuxValue = *n;
    } else {
        r.AuxValue = codec.decode(item->bytes);
    }
    if ((e = whole(kI16Min, kI16Max))) return e;
    r.FillStyle = std::int16_t(v);
    if ((e = whole(kI16Min, kI16Max))) return e;
    r.LineWidth = std::int16_t(v);
    if ((e = whole(kI16Min, kI16Max))) return e;
    r.LineStyle = std::int16_t(v);
    if ((e = whole(kI32Min, kU32Max))) return e;
    r.LineColor = std::uint32_t(v);
    if ((e = whole(kI32Min, kU32Max))) return e;
    r.FillColor = std::uint32_t(v);
    if ((e = whole(-1, kI16Max))) return e;
    pointUpper = int(v);
    std::int32_t* box[4] = {&r.Box.Left, &r.Box.Top, &r.Box.Right, &r.Box.Bottom};
    for (std::int32_t* b : box) {
        if ((e = whole(kI32Min, kI32Max))) return e;
        *b = std::int32_t(v);
    }
    return RecordReadError::None;
}

int readBody(ItemReader& in, ElementRecord& r, int pointUpper, int paramCount) {
    r.Points.assign(size_t(pointUpper + 1), WorldPoint{});
    r.Params.assign(size_t(paramCount), 0.0);
    long long v = 0;
    for (WorldPoint& p : r.Points) {
        for (std::int32_t* c : {&p.X, &p.Y}) {
            if (int e = in.nextWhole(kI32Min, kI32Max, v)) return e;
            *c = std::int32_t(v);
        }
    }
    for (double& d : r.Params) {
        auto item = in.next();
        if (!item) return RecordReadError::EndOfFile;
        auto n = parseNumber(item->bytes);
        if (!n) return RecordReadError::TypeMismatch;
        d = *n;
    }
    return RecordReadError::None;
}

}  // namespace

QString recordDiagnostic(const ElementRecord& r, int index) {
    return QStringLiteral("寻找区域:%1,%2,%3,%4 最后元素序号:%5 组号:%6 分组号:%7 主元素:%8")
        .arg(r.Box.Left).arg(r.Box.Top).arg(r.Box.Right).arg(r.Box.Bottom)
        .arg(index).arg(r.GroupNo).arg(r.SubGroupNo).arg(r.Text);
}

namespace {

int readRecord(ItemReader& in, ElementRecord& r, GbkCodec& codec) {
    int pointUpper = -1, paramCount = 0;
    int e = readHeader(in, r, pointUpper, paramCount, codec);
    if (!e) e = readBody(in, r, pointUpper, paramCount);
    if (e) return e;
    if (!r.Text.contains(QLatin1Char('?'))) {
        if (paramCount == 18) r.Text += QStringLiteral("???");
        else if (paramCount == 13) r.Text += QStringLiteral("??????");
    }
    return RecordReadError::None;
}

// Describes the last complete record once a read ends; building the text per record would
// cost more than reading the record.
int finishRead(const ElementList& list, int completed, int error, RecordFileState& state) {
    state.RecordsRead = completed;
    if (completed >= 1) state.ReadDiagnostic = recordDiagnostic(list[completed], completed);
    return error;
}

}  // namespace

int ReadElementRecords(ItemReader& in, ElementList& list, int count, RecordFileState& state, GbkCodec& codec) {
    state.RecordsRead = 0;
    // Items grow as records arrive rather than to count at once, so that a damaged count
    // in a file cannot make us allocate for records that are not there.
    for (int i = 1; i <= count; ++i) {
        list.ensureUpper(i);
        if (int e = readRecord(in, list[i], codec)) return finishRead(list, i - 1, e, state);
    }
    list.ensureUpper(count);
    return finishRead(list, count, RecordReadError::None, state);
}

namespace {

// A stretch of a file that one thread reads: the records whose first item lies in
// [start, end), read as the whole read would read them from start.
struct FilePart {
    qsizetype start = 0, end = 0;
    std::vector<ElementRecord> records;   // after `base` slots that are no records of this part
    std::size_t base = 0;
    std::size_t expected = 0;             // how many records the stretch likely holds
    std::vector<qsizetype> recordEnds;    // where the reader stood after each record
    qsizetype next = -1;                  // where the record after the last one begins
    int error = RecordReadError::None;

    std::size_t count() const { return records.size() - base; }
};

constexpr int kReadFailed = -1;

void readPart(const QByteArray& data, FilePart& part, std::size_t limit, GbkCodec& codec) {
    try {
        // Room for the records the stretch likely holds, made at once rather than by doubling
        // (each doubling moves every record read so far into memory never touched before).
        part.records.reserve(part.base + std::min(limit, part.expected));
        part.recordEnds.reserve(std::min(limit, part.expected));
        ItemReader in(data);
        in.seek(part.start);
        while (part.count() < limit) {
            const qsizetype at = in.itemStart();
            if (at >= part.end) break;
            part.records.emplace_back();
            if ((part.error = readRecord(in, part.records.back(), codec))) {
                part.records.pop_back();   // only complete records count
                return;
            }
            part.recordEnds.push_back(in.position());
        }
        part.next = in.itemStart();
    } catch (const std::exception&) {   // out of memory: the usual read says what it can
        part.error = kReadFailed;
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the line at pos begins like the header line of a record as the writer writes it:
// six whole numbers, then the quoted text. Only a guess: a text can hold such a line, which
// the join then finds out.
bool looksLikeRecordStart(const char* d, qsizetype pos, qsizetype size) {
    for (int item = 0; item < 6; ++item) {
        while (pos < size && isBlank(d[pos])) ++pos;
        if (pos < size && (d[pos] == '-' || d[pos] == '+')) ++pos;
        const qsizetype digits = pos;
        while (pos < size && isDigit(d[pos])) ++pos;
        if (pos == digits) return false;
        while (pos < size && isBlank(d[pos])) ++pos;
        if (pos >= size || d[pos] != ',') return false;
        ++pos;
    }
    while (pos < size && isBlank(d[pos])) ++pos;
    return pos < size && d[pos] == '"';
}

// The first item of the first line after `from` that looks like a record's beginning, looking
// no further than `to`; -1 when there is none.
qsizetype recordStartAfter(const QByteArray& data, qsizetype from, qsizetype to) {
    const char* d = data.constData();
    const qsizetype size = data.size();
    qsizetype pos = from;
    while (pos < to) {
        while (pos < size && !isLineEnd(d[pos])) ++pos;
        while (pos < size && (isLineEnd(d[pos]) || isBlank(d[pos]))) ++pos;
        if (pos >= to) break;
        if (looksLikeRecordStart(d, pos, size)) return pos;
    }
    return -1;
}

// Below this a stretch is not worth a thread of its own.
constexpr qsizetype kBytesPerPart = 256 * 1024;

}  // namespace

int DefaultReadParts() {
    // More threads gain little: the records' memory is handed out by one allocator.
    constexpr unsigned kMostParts = 4;
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, kMostParts));
}

int ReadElementRecordsInParts(ItemReader& in, ElementList& list, int count, RecordFileState& state,
                              GbkCodec& codec, int parts) {
    const QByteArray& data = in.data();
    const qsizetype from = in.position();
    const int wanted = int(std::min<qsizetype>(parts, (data.size() - from) / kBytesPerPart));
    if (wanted < 2 || count < 1 || list.Items.size() != 1) return ReadElementRecords(in, list, count, state, codec);

    std::vector<FilePart> stretches(1);
    stretches[0].start = from;
    for (int k = 1; k < wanted; ++k) {
        const qsizetype target = from + (data.size() - from) * k / wanted;
        const qsizetype lookUntil = from + (data.size() - from) * (k + 1) / wanted;
        const qsizetype start = recordStartAfter(data, target, lookUntil);
        if (start > stretches.back().start) {
            stretches.emplace_back();
            stretches.back().start = start;
        }
    }
    if (stretches.size() < 2) return ReadElementRecords(in, list, count, state, codec);
    const bool counted = count < std::numeric_limits<int>::max();
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        FilePart& part = stretches[k];
        part.end = k + 1 < stretches.size() ? stretches[k + 1].start : data.size();
        // Its share of the count asked for, or reading to the end, as many records as fit at
        // 40 bytes each (a backup's records are longer).
        const double share = double(part.end - part.start) / double(data.size() - from);
        constexpr qsizetype kShortRecord = 40;
        part.expected = counted ? std::size_t(count * share * 1.25) + 64
                                : std::size_t((part.end - part.start) / kShortRecord) + 64;
    }
    // The first stretch is read into the list's own slots.
    stretches[0].records = std::move(list.Items);
    stretches[0].base = 1;

    const std::size_t limit = std::size_t(count);
    {
        std::vector<std::thread> helpers;
        helpers.reserve(stretches.size() - 1);
        for (std::size_t k = 1; k < stretches.size(); ++k) {
            const auto read = [&data, &part = stretches[k], limit] {
                GbkCodec own;
                readPart(data, part, limit, own);
            };
            try {
                helpers.emplace_back(read);
            } catch (const std::system_error&) {   // no thread to be had: read here
                read();
            }
        }
        readPart(data, stretches[0], limit, codec);
        for (std::thread& t : helpers) t.join();
    }

    // Joined in order while each stretch begins where the one before it ended, up to count.
    std::size_t total = 0, joined = 0;
    qsizetype position = from;
    bool whole = true, atEnd = false;
    for (std::size_t k = 0; k < stretches.size() && total < limit; ++k) {
        const FilePart& part = stretches[k];
        if (k > 0 && stretches[k - 1].next != part.start) {
            whole = false;
            break;
        }
        const std::size_t taken = std::min(part.count(), limit - total);
        total += taken;
        joined = k + 1;
        if (taken > 0) position = part.recordEnds[taken - 1];
        if (total < limit && part.error != RecordReadError::None) {
            whole = false;
            break;
        }
        atEnd = part.next == data.size();
    }
    list.Items = std::move(stretches[0].records);
    if (!whole || (total < limit && !atEnd)) {
        // Read again the usual way, which also words what went wrong.
        list.Items.resize(1);
        in.seek(from);
        return ReadElementRecords(in, list, count, state, codec);
    }
    list.Items.resize(std::min(list.Items.size(), total + 1));
    // The slot a read to the end makes for the record that is not there is one more.
    list.Items.reserve(total + (total < limit ? 2 : 1));
    for (std::size_t k = 1; k < joined && list.Items.size() < total + 1; ++k) {
        std::vector<ElementRecord>& more = stretches[k].records;
        const std::size_t taken = std::min(more.size(), total + 1 - list.Items.size());
        list.Items.insert(list.Items.end(), std::make_move_iterator(more.begin()),
                          std::make_move_iterator(more.begin() + std::ptrdiff_t(taken)));
    }
    if (total < limit) {
        // The file ended where a record would begin: the read stopped at the end, in the slot
        // it had made for the record that was not there.
        list.Items.emplace_back();
        in.seek(data.size());
        return finishRead(list, int(total), RecordReadError::EndOfFile, state);
    }
    in.seek(position);
    return finishRead(list, int(total), RecordReadError::None, state);
}

void appendInteger(QByteArray& out, long long v) {
    char buf[24];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, p - buf);
}

void appendDouble(QByteArray& out, double v) { out.append(numberText(v).toLatin1()); }

namespace {

// The bytes of a string item between its quotes.
QByteArray quotedBytes(const QString& text, GbkCodec& codec) {
    if (!text.contains(QLatin1Char('"'))) return codec.encode(text);
    // Opening and closing full-width quotes in turn, as the text tools type them.
    QString safe;
    safe.reserve(text.size());
    bool open = true;
    for (QChar c : text) {
        if (c == QLatin1Char('"')) {
            safe += open ? QStringLiteral("\u201C") : QStringLiteral("\u201D");
            open = !open;
        } else {
            safe += c;
        }
    }
    return codec.encode(safe);
}

}  // namespace

void appendQuoted(QByteArray& out, const QString& text, GbkCodec& codec) {
    out.append('"');
    out.append(quotedBytes(text, codec));
    out.append('"');
}

namespace {

// The text of records put straight into the bytes of out, which is kept longer than what
// is written until the writer goes: asking the byte array to grow for every number and comma
// cost more than turning the numbers into digits.
class RecordText {
public:
    explicit RecordText(QByteArray& out) : out_(out), size_(out.size()) {}
    ~RecordText() { out_.resize(size_); }
    RecordText(const RecordText&) = delete;
    RecordText& operator=(const RecordText&) = delete;

    // Room for at least n more bytes; at() is where they go.
    void reserve(qsizetype n) {
        if (out_.size() - size_ < n) {
            // The capacity reserved before is used first, then doubled.
            const qsizetype capacity = out_.capacity();
            out_.resize(size_ + n <= capacity ? capacity : std::max(size_ + n, std::max<qsizetype>(capacity, 4096) * 2));
        }
        at_ = out_.data() + size_;
    }
    void integer(long long v) { at_ = std::to_chars(at_, at_ + kIntegerRoom, v).ptr; }
    // As numberText writes it: the shortest digits that read back the same, "E" for the
    // exponent, and "0" for zero and for what is not finite.
    void number(double v) {
        if (!std::isfinite(v) || v == 0.0) return put('0');
        char* const start = at_;
        at_ = std::to_chars(at_, at_ + kNumberRoom, v).ptr;
        std::replace(start, at_, 'e', 'E');
    }
    void put(char c) { *at_++ = c; }
    void put(const char* bytes, qsizetype n) {
        std::memcpy(at_, bytes, std::size_t(n));
        at_ += n;
    }
    void lineEnd() { put("\r\n", 2); }
    void done() { size_ = at_ - out_.constData(); }

    static constexpr qsizetype kIntegerRoom = 21, kNumberRoom = 32;

private:
    QByteArray& out_;
    qsizetype size_;
    char* at_ = nullptr;
};

// The bytes of a quoted string item's text, as appendQuoted writes them between the quotes.
// The face name of neighbouring texts is mostly the same string: it is encoded once.
class QuotedTexts {
public:
    explicit QuotedTexts(GbkCodec& codec) : codec_(codec) {}
    const QByteArray& bytes(const QString& text) {
        if (text.isEmpty()) return none_;
        // The same characters, still shared with the text encoded last.
        if (text.constData() == lastText_.constData() && text.size() == lastText_.size()) return last_;
        lastText_ = text;
        last_ = quotedBytes(text, codec_);
        return last_;
    }

private:
    GbkCodec& codec_;
    QString lastText_;
    QByteArray last_;
    const QByteArray none_;
};

void writeRecord(RecordText& out, const ElementRecord& r, QuotedTexts& texts, QuotedTexts& faces) {
    // The texts' bytes are taken first: the room asked for counts them.
    const QByteArray text = texts.bytes(r.Text);
    const QString* face = std::get_if<QString>(&r.AuxValue);
    const QByteArray& faceBytes = face ? faces.bytes(*face) : QByteArray();
    const qsizetype points = qsizetype(r.Points.size()), params = qsizetype(r.Params.size());
    out.reserve(17 * (RecordText::kIntegerRoom + 1) + RecordText::kNumberRoom + text.size() + faceBytes.size() + 8 +
                points * (2 * RecordText::kIntegerRoom + 4) + params * (RecordText::kNumberRoom + 1) + 4);
    const auto item = [&](long long v) {
        out.integer(v);
        out.put(',');
    };
    item(r.GroupNo);
    item(r.SubGroupNo);
    item(r.ObjectCode);
    item(r.Role);
    item(r.ParamCount());
    item(r.Kind);
    out.put('"');
    out.put(text.constData(), text.size());
    out.put("\",", 2);
    if (face) {
        out.put('"');
        out.put(faceBytes.constData(), faceBytes.size());
        out.put('"');
    } else if (const auto* d = std::get_if<double>(&r.AuxValue)) {
        out.number(*d);
    }
    out.put(',');
    item(r.FillStyle);
    item(r.LineWidth);
    item(r.LineStyle);
    item(std::int32_t(r.LineColor));
    item(std::int32_t(r.FillColor));
    item(r.PointCount());
    item(r.Box.Left);
    item(r.Box.Top);
    item(r.Box.Right);
    out.integer(r.Box.Bottom);
    out.lineEnd();
    for (qsizetype i = 0; i < points; ++i) {
        out.integer(r.Points[std::size_t(i)].X);
        out.put(',');
        out.integer(r.Points[std::size_t(i)].Y);
        if ((i + 1) % 8 == 0 || i + 1 == points) out.lineEnd();
        else out.put(',');
    }
    for (qsizetype k = 0; k < params; ++k) {
        if (k) out.put(',');
        out.number(r.Params[std::size_t(k)]);
    }
    if (params > 0) out.lineEnd();
    out.done();
}

// Records first..last appended to out; with cut, each Text is cut before its first "?" in the
// list as well.
void writeRange(QByteArray& out, ElementList& list, int first, int last, bool cut, GbkCodec& codec) {
    RecordText text(out);
    QuotedTexts texts(codec), faces(codec);
    for (int i = first; i <= last; ++i) {
        ElementRecord& r = list[i];
        if (cut) {
            const qsizetype q = r.Text.indexOf(QLatin1Char('?'));
            if (q >= 0) r.Text.truncate(q);
        }
        writeRecord(text, r, texts, faces);
    }
}

// Below this many records a part is not worth a thread of its own.
constexpr int kRecordsPerWritePart = 8192;

}  // namespace

void WriteElementRecords(QByteArray& out, ElementList& list, int count, RecordFileState& state, GbkCodec& codec) {
    const bool cutTemplateTexts = state.TemplateWriteMark == QStringLiteral(".mx");
    // A delete backup or a page of tens of thousands of records is written while the user
    // waits: its parts are written at once, each on its own thread with its own codec, and
    // joined in order, so the bytes are the same as one pass writes.
    const int parts = std::min(DefaultReadParts(), count / kRecordsPerWritePart);
    if (parts < 2) {
        writeRange(out, list, 1, count, cutTemplateTexts, codec);
    } else {
        const auto firstOf = [count, parts](int k) { return 1 + int(std::int64_t(count) * k / parts); };
        std::vector<QByteArray> tails(std::size_t(parts - 1));
        std::vector<std::exception_ptr> failures(tails.size());
        {
            std::vector<std::thread> helpers;
            helpers.reserve(tails.size());
            for (int k = 1; k < parts; ++k) {
                const auto write = [&, k] {
                    try {
                        GbkCodec own;
                        writeRange(tails[std::size_t(k - 1)], list, firstOf(k), firstOf(k + 1) - 1, cutTemplateTexts, own);
                    } catch (...) {
                        failures[std::size_t(k - 1)] = std::current_exception();
                    }
                };
                try {
                    helpers.emplace_back(write);
                } catch (const std::system_error&) {   // no thread to be had: write here
                    write();
                }
            }
            writeRange(out, list, 1, firstOf(1) - 1, cutTemplateTexts, codec);
            for (std::thread& t : helpers) t.join();
        }
        for (const std::exception_ptr& failure : failures)
            if (failure) std::rethrow_exception(failure);
        qsizetype total = out.size();
        for (const QByteArray& tail : tails) total += tail.size();
        out.reserve(total);
        for (const QByteArray& tail : tails) out.append(tail);
    }
    state.TemplateWriteMark.clear();
    state.RecordsRead = count;
}
