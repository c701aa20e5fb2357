// The element-record text: the one form in which records are written to and read from
// every element file (pages, drawings, templates, clipboard, delete backups).
//
// A record is a header line of 18 comma-separated items, then its points 8 pairs to a line,
// then one line of parameters. Strings are quoted without escapes, so a CR LF inside a text
// continues the record on the next physical line.
#pragma once

#include "common/element_record.h"
#include "common/gbk.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <string_view>

// What the record routines leave behind for their callers' messages and counts.
struct RecordFileState {
    double RecordsRead = 0;
    QString ReadDiagnostic;
    QString TemplateWriteMark;  // ".mx" while a template file is written; the writer clears it
    QString WriteFailure;       // why the last page file could not be written, in words
};

// Error codes a read can stop with; callers word their own messages around them.
namespace RecordReadError {
enum : int { None = 0, Overflow = 6, TypeMismatch = 13, EndOfFile = 62 };
}

// Reads comma-separated items across line ends from an in-memory file, the way the
// program's files were always read: a quoted item runs to the next double quote (line ends
// included); an unquoted item runs to the next comma or line end.
class ItemReader {
public:
    struct Item {
        std::string_view bytes;
        bool quoted = false;
    };

    explicit ItemReader(QByteArray data);

    std::optional<Item> next();   // nullopt at the end of the file
    // The next item as a whole number from lo to hi, as a record's integer fields are read
    // (rounded halves to even); RecordReadError::None, EndOfFile, TypeMismatch or Overflow.
    int nextWhole(long long lo, long long hi, long long& out);
    std::optional<QByteArray> readLine();   // one whole physical line, without its line end
    bool atEnd() const;
    qsizetype position() const { return pos_; }
    // Goes on reading at pos (a position an earlier read stood at, or where an item begins).
    void seek(qsizetype pos) { pos_ = std::clamp<qsizetype>(pos, 0, size_); }
    // Where the next item begins (the blanks and line ends before it passed), or the end.
    qsizetype itemStart();
    const QByteArray& data() const { return data_; }

    // Convenience readers used by the file formats built on records.
    std::optional<QString> nextString(GbkCodec& codec);
    std::optional<long long> nextInteger(int* error = nullptr);
    std::optional<double> nextDouble(int* error = nullptr);

private:
    void skipBlanks();
    void passDelimiter();
    QByteArray data_;
    const char* begin_;
    qsizetype pos_ = 0;
    qsizetype size_ = 0;
};

// The first items of a file as text, at most limit of them, fewer where the file ends first:
// the settings and table files the old program read with "Input #".
QStringList ReadTextItems(const QByteArray& bytes, int limit);

// Reads count records into list.Items 1..count (growing Items, not touching Count).
// Returns RecordReadError::None, or the code of the first item that could not be read:
// then the records before the failing one are complete and state.RecordsRead counts them.
int ReadElementRecords(ItemReader& in, ElementList& list, int count, RecordFileState& state, GbkCodec& codec);
// The same read of a list that holds no records yet (Items just slot 0), with the same outcome
// (records, Items' size, state, the reader's position, the code returned), the file cut into
// up to `parts` stretches (of a quarter megabyte at least) that threads read at once: a delete
// backup of tens of thousands of records is read in a fraction of the time. The stretches are
// joined only where each one begins exactly where the one before it ends; any other outcome
// is read again the usual way. The default is one stretch per core, four at most.
int DefaultReadParts();
int ReadElementRecordsInParts(ItemReader& in, ElementList& list, int count, RecordFileState& state,
                              GbkCodec& codec, int parts = DefaultReadParts());

// Appends list.Items 1..count to out. With TemplateWriteMark ".mx" each Text is cut before
// its first "?" in the list as well as in the file.
// Tens of thousands of records are written in parts on a few threads at once; the bytes are
// those of one pass.
void WriteElementRecords(QByteArray& out, ElementList& list, int count, RecordFileState& state, GbkCodec& codec);

// Writes one quoted string item. A double quote would end the string early on reading and
// shift every following item, so it is written as a full-width quote instead.
void appendQuoted(QByteArray& out, const QString& text, GbkCodec& codec);
void appendInteger(QByteArray& out, long long v);
void appendDouble(QByteArray& out, double v);

// "寻找区域:L,T,R,B 最后元素序号:i 组号:g 分组号:s 主元素:Text"
QString recordDiagnostic(const ElementRecord& r, int index);
