// Arbitrary bytes read as a drawing file by the editor's reader and by the companions' reader
// must never crash, hang or read outside the buffer, and what each reports as read must hold
// together: every page of the header present, every page's span inside the file, every
// page's records as many as its count.
#include "common/drawing_reader.h"
#include "model/drawing_file.h"

#include <cstddef>
#include <cstdint>

namespace {

void check(bool holds) {
    if (!holds) __builtin_trap();
}

void editorReader(const QByteArray& bytes) {
    DrawingContent content;
    const DrawingReadResult r = ReadDrawing(bytes, content);
    if (r.error != 0 && !r.repairable) return;
    check(content.LastPage >= 0 && content.LastPage < kMaxPages);
    check(content.pages.size() == std::size_t(content.LastPage) + 1);
    for (const auto& [offset, length] : content.pageSpans) check(offset >= 0 && length >= 0 && offset + length <= bytes.size());
    if (r.error == 0) {
        check(content.pageSpans.size() == content.pages.size());
        check(content.pages[0].Count >= 0 && content.pages[0].Count < int(content.pages[0].Items.size()));
    } else {
        const ElementList& cut = content.pages[std::size_t(r.failedPage)];
        check(cut.Count == r.recordsKept && int(cut.Items.size()) == r.recordsKept + 1);
    }
}

void companionReader(const QByteArray& bytes) {
    PlotData plot;
    if (!ReadPlotBytes(bytes, plot).ok) return;
    check(plot.Pages.size() == std::size_t(plot.LastPage) + 1);
    check(plot.PageTable.size() == plot.Pages.size());
    for (const ElementList& page : plot.Pages) check(page.Count >= 0 && page.Count < int(page.Items.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    editorReader(bytes);
    companionReader(bytes);
    return 0;
}
