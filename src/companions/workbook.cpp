/*
 * Builds an .xlsx file with libxlsxwriter in a temporary file and puts it in place in one step.
 * The constructor opens the book, sheets and cells are added to it, and save closes the book and
 * commits the file. If the file cannot be opened, book_ stays null and the calls for sheets and
 * cells do nothing, so a caller can leave the check to save. After save the book is gone and
 * nothing more can be added.
 */
#include "companions/workbook.h"

#include "common/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <future>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

lxw_worksheet* ws(void* p) { return static_cast<lxw_worksheet*>(p); }

// Excel breaks lines inside a cell with a lone line feed, so "A\r\nB" becomes "A\nB"; a carriage
// return standing alone is kept.
QByteArray utf8Text(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.toUtf8();
}

}  // namespace

double inchesToColumnWidth(double inches) {
    // Excel keeps a width in characters of the default font's digit (7 px) plus 5 px padding.
    const double pixels = inches * 96.0;
    // One inch is 96 pixels, giving (96 - 5) / 7 = 13 characters. Anything narrower than the 5
    // pixels of padding would come out negative and becomes 0.
    return std::max(0.0, (pixels - 5.0) / 7.0);
}

Workbook::Workbook(const QString& path, IfPresent ifPresent)
    : path_(path), ifPresent_(ifPresent), file_(std::make_unique<WholeFileWriter>(path, Durability::UserData, ifPresent)) {
    if (file_->ok()) book_ = workbook_new(QFile::encodeName(file_->temporaryPath()).constData());
}

Workbook::~Workbook() {
    // An unsaved workbook (a write stopped or failed half-way) is dropped without writing it
    // out, which on a large sheet would take as long as a save; the writer removes its
    // temporary file.
    if (!saved_ && book_) lxw_workbook_free(static_cast<lxw_workbook*>(book_));
}

// Under NextNumber the final name is settled when the file is put in place, so the writer's target
// is used after save and the requested path before it.
QString Workbook::path() const {
    return ifPresent_ == IfPresent::NextNumber && saved_ && file_->ok() ? file_->target() : path_;
}

// Returns a sheet even without a book; its null handle turns the sheet's methods into no-ops. Each
// sheet is allocated on its own, so the reference stays valid when more are added.
WorkSheet& Workbook::addSheet(const QString& name) {
    lxw_worksheet* sheet = nullptr;
    if (book_) sheet = workbook_add_worksheet(static_cast<lxw_workbook*>(book_), utf8Text(name).constData());
    sheets_.push_back(std::unique_ptr<WorkSheet>(new WorkSheet(this, sheet)));
    return *sheets_.back();
}

// Cells whose styles have the same key share one format, which keeps the number of formats in the
// file down to the number of distinct styles. The book owns the formats.
void* Workbook::formatFor(const CellStyle& style) {
    auto key = style.key();
    if (auto it = formats_.find(key); it != formats_.end()) return it->second;
    if (!book_) return nullptr;
    lxw_format* f = workbook_add_format(static_cast<lxw_workbook*>(book_));
    format_set_font_name(f, style.FontName.toUtf8().constData());
    format_set_font_size(f, style.FontSize);
    if (style.Bold) format_set_bold(f);
    if (style.FontColor) format_set_font_color(f, style.FontColor);
    format_set_align(f, style.Horizontal == HAlign::Left    ? LXW_ALIGN_LEFT
                        : style.Horizontal == HAlign::Right ? LXW_ALIGN_RIGHT
                                                            : LXW_ALIGN_CENTER);
    // The library keeps horizontal and vertical alignment apart, so this second call does not undo
    // the first.
    format_set_align(f, style.Vertical == VAlign::Top      ? LXW_ALIGN_VERTICAL_TOP
                        : style.Vertical == VAlign::Bottom ? LXW_ALIGN_VERTICAL_BOTTOM
                                                           : LXW_ALIGN_VERTICAL_CENTER);
    if (style.Wrap) format_set_text_wrap(f);
    if (style.Borders) format_set_border(f, LXW_BORDER_THIN);
    if (!style.NumberFormat.isEmpty()) format_set_num_format(f, style.NumberFormat.toUtf8().constData());
    if (style.Rotation) format_set_rotation(f, std::int16_t(style.Rotation));
    formats_.emplace(key, f);
    return f;
}

// A value that is neither number nor text is written as a blank with its format, so that borders
// still appear around empty cells. Merging goes first because it writes the range's cells itself
// and would overwrite a number written earlier.
void WorkSheet::setCell(const CellRange& range, const CellValue& value, const CellStyle& style) {
    if (!sheet_) return;
    auto* f = static_cast<lxw_format*>(book_->formatFor(style));
    const QByteArray text = std::holds_alternative<QString>(value) ? utf8Text(std::get<QString>(value)) : QByteArray();
    if (!range.isSingle()) {
        worksheet_merge_range(ws(sheet_), lxw_row_t(range.FirstRow), lxw_col_t(range.FirstCol),
                              lxw_row_t(range.LastRow), lxw_col_t(range.LastCol), text.constData(), f);
        // A merged range holds a text; a number goes into its first cell afterwards.
        if (const double* d = std::get_if<double>(&value))
            worksheet_write_number(ws(sheet_), lxw_row_t(range.FirstRow), lxw_col_t(range.FirstCol), *d, f);
        return;
    }
    const auto row = lxw_row_t(range.FirstRow);
    const auto col = lxw_col_t(range.FirstCol);
    if (const double* d = std::get_if<double>(&value)) worksheet_write_number(ws(sheet_), row, col, *d, f);
    else if (std::holds_alternative<QString>(value)) worksheet_write_string(ws(sheet_), row, col, text.constData(), f);
    else worksheet_write_blank(ws(sheet_), row, col, f);
}

void WorkSheet::setRowHeightInches(int row, double inches) {
    // Row heights are in points, 72 to the inch: 0.25 inch gives 18. Negative heights become 0.
    if (sheet_) worksheet_set_row(ws(sheet_), lxw_row_t(row), std::max(0.0, inches) * 72.0, nullptr);
}

void WorkSheet::setColumnWidthInches(int col, double inches) {
    if (sheet_) worksheet_set_column(ws(sheet_), lxw_col_t(col), lxw_col_t(col), inchesToColumnWidth(inches), nullptr);
}

void WorkSheet::setPage(const PageSetup& page) {
    if (!sheet_) return;
    worksheet_set_paper(ws(sheet_), std::uint8_t(page.Paper));
    if (page.Landscape) worksheet_set_landscape(ws(sheet_));
    else worksheet_set_portrait(ws(sheet_));
    if (page.CenterHorizontally) worksheet_center_horizontally(ws(sheet_));
    worksheet_set_margins(ws(sheet_), page.MarginLeft, page.MarginRight, page.MarginTop, page.MarginBottom);
    // One page wide and 0 pages high means as many pages downwards as the rows need.
    if (page.FitToWidth) worksheet_fit_to_pages(ws(sheet_), 1, 0);
}

bool Workbook::save(QString* error, const std::function<bool()>& beforePlacing, const std::function<bool()>& going) {
    // Sets the error text for real failures. A stop through going or a refusal by beforePlacing
    // returns false without touching error, so the caller can tell them apart.
    auto fail = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    // This is also where a second save ends, since the first one clears book_.
    if (!book_) {
        return fail(QStringLiteral("无法创建工作簿：") + QDir::toNativeSeparators(path_) +
                    (file_->ok() ? QString() : u'（' + file_->errorText() + u'）'));
    }
    if (sheets_.empty()) addSheet(QStringLiteral("Sheet1"));
    // workbook_close frees the book even when it fails, so the pointer is given up beforehand;
    // otherwise the destructor would free it a second time.
    saved_ = true;
    auto* book = static_cast<lxw_workbook*>(book_);
    book_ = nullptr;
    // libxlsxwriter writes a large sheet out for seconds and cannot be interrupted: the caller
    // is asked on, and a stop takes effect when the file is whole.
    bool stopped = false;
    lxw_error e = LXW_NO_ERROR;
    if (going) {
        // Closing runs on another thread so that this one can call going about every 20
        // milliseconds. After a stop it is not asked again, but the wait goes on because the
        // thread still uses the book.
        std::future<lxw_error> written = std::async(std::launch::async, [book] { return workbook_close(book); });
        while (written.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
            if (!stopped && !going()) stopped = true;
        e = written.get();
    } else {
        e = workbook_close(book);
    }
    if (stopped) return false;
    if (e != LXW_NO_ERROR)
        return fail(QStringLiteral("写入工作簿失败：") + QString::fromUtf8(lxw_strerror(e)) + u' ' +
                    QDir::toNativeSeparators(path_));
    // The new workbook replaces the old file in one step, so a reader never sees half a one.
    bool refused = false;
    // The callback is asked at the last moment, with the new file complete. refused records that
    // it said no, which separates that case from a file that could not be put in place.
    const bool placed = file_->commit([&] {
        refused = beforePlacing && !beforePlacing();
        return !refused;
    });
    if (refused) return false;
    if (!placed)
        return fail(QStringLiteral("无法写入：") + QDir::toNativeSeparators(path_) + u'（' + file_->errorText() + u'）');
    return true;
}
