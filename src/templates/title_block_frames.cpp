/*
 * Turns master drawing frames into finished ones by putting the title block data in place of their
 * macros, then carries the new texts and the scale over to frames already drawn on the page.
 * Generation writes the finished files into the folder that the page update later searches, so it
 * has to run first. A page frame is paired with a finished one by size and record count, not by
 * name. Page edits go through a single EditStep, committed once after the last frame.
 */
#include "templates/title_block_frames.h"

#include "common/string_helpers.h"
#include "common/vb_numeric.h"
#include "editing/edit_undo.h"
#include "editing/selection.h"
#include "editing/transforms.h"
#include "model/geometry.h"
#include "model/shell_settings.h"
#include "common/template_file.h"

#include <QDir>
#include <QFileInfo>

#include <optional>


namespace {

const QString kStageMacro = QStringLiteral("&GCJD");
// The position here is also the index into TitleBlockFields::Text8, so both must keep the same
// order.
const QString kFieldMacros[8] = {QStringLiteral("&DWMC"), QStringLiteral("&SDR"), QStringLiteral("&SHR"),
                                 QStringLiteral("&ZYR"),  QStringLiteral("&HDR"), QStringLiteral("&ZTR"),
                                 QStringLiteral("&SJH"),  QStringLiteral("&PCMC")};

QString framesFolder(const QString& appDir) {
    return QDir(QDir(appDir).filePath(LibraryRoot::Symbols)).filePath(QStringLiteral("1.常用"));
}

// Adds the edges as doubles, so the sum cannot overflow an integer before it is halved.
WorldPoint frameBoxCentre(const BoxRect& b) {
    return {std::int32_t(vbRound((double(b.Left) + b.Right) / 2)), std::int32_t(vbRound((double(b.Top) + b.Bottom) / 2))};
}

void remeasure(ElementRecord& text, TemplateServices& services, int SheetExtent) {
    services.MeasureTextElement(text);
    text.Box = ComputeElementBox(text, SheetExtent);
}

// A drawing frame on a page: its block head, whose members follow it.
bool isFrameHead(const ElementRecord& r) {
    // LineStyle counts the head together with its members, so a value of 1 would be a head without
    // members.
    return r.Kind == ElementKind::BlockHead && r.Text.contains(QStringLiteral("图框")) && r.LineStyle > 1;
}

// Removes the ideographic space U+3000 too, so a label padded with either kind of blank compares
// equal.
QString withoutBlanks(QString t) {
    t.remove(u' ');
    t.remove(QChar(0x3000));
    return t;
}

// The value text that follows the label "比    例" among page records first..last; 0 when none.
int scaleValueIndex(const ElementList& page, int first, int last) {
    // Stops before last, because a label in the final record has no value after it. Page records
    // count from 1, which leaves 0 free to mean none.
    for (int i = first; i < last; ++i) {
        if (page[i].Kind != ElementKind::Text || withoutBlanks(page[i].Text) != QStringLiteral("比例")) continue;
        for (int j = i + 1; j <= last; ++j)
            if (page[j].Kind == ElementKind::Text) return j;
    }
    return 0;
}

int boxWidth(const BoxRect& b) { return std::abs(b.Right - b.Left); }
int boxHeight(const BoxRect& b) { return std::abs(b.Top - b.Bottom); }

// The finished frame of "符号/1.常用" whose frame block has the size of head's box.
std::optional<ElementList> finishedFrameLike(const QString& appDir, const ElementRecord& head) {
    const QString folder = framesFolder(appDir);
    for (const QString& f : ListTemplateFiles(folder, QStringLiteral("*图框*.mx"))) {
        LoadedTemplate t = LoadTemplateFile(QDir(folder).filePath(f));
        // The frame's block head is expected at record 2, so the count is checked before that
        // record is read.
        if (!t.ok || t.count() < 2 || !isFrameHead(t.records[2])) continue;
        const BoxRect& b = t.records[2].Box;
        if (boxWidth(b) == boxWidth(head.Box) && boxHeight(b) == boxHeight(head.Box) &&
            t.records[2].LineStyle == head.LineStyle)
            return t.records;
    }
    return std::nullopt;
}

// The texts of a frame group at page index h from the finished frame, record by record,
// where the two are alike (the same kinds in the same order).
bool takeFrameTexts(EditStep& step, int h, const ElementList& frame) {
    const EditorContext& cx = step.context();
    const ElementList& page = cx.doc.PageElements;
    const int n = page[h].LineStyle;
    // Record h + j on the page pairs with record 2 + j of the file. With n = 5 the file side runs
    // from 2 to 6, hence at least n + 1 = 6 records. Both heads also need a third point, the
    // anchor used below.
    if (h + n - 1 > cx.pageCount() || frame.Count < n + 1 || frame[2].PointCount() < 3 || page[h].PointCount() < 3)
        return false;
    // Compares every kind before the first change, so a mismatch leaves the page frame untouched.
    for (int j = 0; j < n; ++j)
        if (page[h + j].Kind != frame[2 + j].Kind) return false;
    // The third points give the offset between file and page: with (500, 300) on the page and
    // (100, 100) in the file, copied texts shift by (400, 200).
    const WorldPoint to = page[h].Points[3], from = frame[2].Points[3];
    for (int j = 1; j < n; ++j) {
        if (page[h + j].Kind != ElementKind::Text || page[h + j].Text == frame[2 + j].Text) continue;
        ElementRecord r = frame[2 + j];
        ShiftElement(r, {to.X - from.X, to.Y - from.Y});
        // The copy brings the file's group numbers, so the page's own are put back to keep the
        // text in its group.
        r.GroupNo = page[h + j].GroupNo;
        r.SubGroupNo = page[h + j].SubGroupNo;
        step.change(h + j) = std::move(r);
    }
    return true;
}

void setScaleValue(EditStep& step, int at, const QString& scale, TemplateServices& services) {
    const EditorContext& cx = step.context();
    const QString text = QStringLiteral("1:") + scale;
    if (cx.doc.PageElements[at].Text == text) return;
    ElementRecord& r = step.change(at);
    // Taken before the text changes, since measuring replaces the box; the new text is then
    // shifted back onto this centre.
    const WorldPoint centre = frameBoxCentre(r.Box);
    r.Text = text;
    remeasure(r, services, cx.doc.SheetExtent);
    const WorldPoint now = frameBoxCentre(r.Box);
    ShiftElement(r, {centre.X - now.X, centre.Y - now.Y});
}

}  // namespace

// The first match wins and the stage macro is tested last, so a text holding both kinds counts as
// a field. Gives 0 to 7 for a field, 8 for the stage and -1 for none.
int TitleBlockMacroOf(const QString& text) {
    if (text.contains(kFieldMacros[0], Qt::CaseInsensitive)) return 0;
    for (int i = 1; i < 8; ++i)
        if (text.contains(kFieldMacros[i])) return i;
    if (text.contains(kStageMacro)) return 8;
    return -1;
}

void FillTitleBlockMacros(ElementList& master, int count, const TitleBlockFields& fields, TemplateServices& services,
                          int SheetExtent) {
    for (int i = 1; i <= count && i < int(master.Items.size()); ++i) {
        ElementRecord& r = master[i];
        if (r.Kind != ElementKind::Text) continue;
        const BoxRect before = r.Box;
        // A field value is centred 6 units left of the old box's centre: edges 100 and 200 give
        // 150 - 6 = 144.
        const WorldPoint target{std::int32_t(vbRound((double(before.Left) + before.Right) / 2 - 6)),
                                std::int32_t(vbRound((double(before.Top) + before.Bottom) / 2))};
        const int macro = TitleBlockMacroOf(r.Text);
        if (macro < 0) continue;
        if (macro == 8) {
            // The stage replaces just its macro and keeps the surrounding words, whereas a field
            // value below replaces the whole text and is moved to target.
            r.Text = ReplaceAll(r.Text, kStageMacro, fields.Stage);
            remeasure(r, services, SheetExtent);
            continue;
        }
        r.Text = fields.Text8[std::size_t(macro)];
        remeasure(r, services, SheetExtent);
        const WorldPoint from = frameBoxCentre(r.Box);
        ShiftElement(r, {target.X - from.X, target.Y - from.Y});
    }
}

FrameGeneration GenerateTitleBlockFrames(const QString& appDir, const TitleBlockFields& fields,
                                         TemplateServices& services, Prompts& prompts, int SheetExtent) {
    FrameGeneration out;
    const QString masters = QDir(appDir).filePath(LibraryRoot::FrameMasters);
    const QString target = framesFolder(appDir);
    QStringList names;
    for (const QString& f : ListTemplateFiles(masters, QStringLiteral("*图框*.mx"))) names << f;
    bool replacing = false;
    // One existing file of the same name is enough to ask, and the question comes before any
    // write, so cancelling leaves the folder as it was.
    for (const QString& f : std::as_const(names)) replacing = replacing || QFileInfo(QDir(target).filePath(f)).exists();
    // A frame edited by hand in "符号\1.常用" would be lost without a word.
    if (replacing && prompts.ask(QStringLiteral("确认用新的图框数据替换「符号\\1.常用」中的同名图框吗?"), QStringLiteral("请慎重!"),
                                 AskButtons::OkCancel) != Answer::Ok) {
        out.cancelled = true;
        return out;
    }
    for (const QString& f : std::as_const(names)) {
        LoadedTemplate master = LoadTemplateFile(QDir(masters).filePath(f));
        if (!master.ok) {
            // A master that cannot be read is noted and the remaining ones still go ahead.
            out.failed << f;
            continue;
        }
        FillTitleBlockMacros(master.records, master.count(), fields, services, SheetExtent);
        if (WriteTemplateFile(QDir(target).filePath(f), master.records, master.count(), false)) ++out.written;
        else out.failed << f;
    }
    return out;
}

// Null fields leave the title texts alone, and a blank scale leaves the scale alone.
int UpdateFramesOnPage(EditorContext& cx, TemplatesState& ts, TemplateServices& services,
                       const TitleBlockFields* fields, const QString& scale) {
    const QString wanted = scale.trimmed();
    int changed = 0;
    EditStep step(cx);
    for (int h = 1; h <= cx.pageCount(); ++h) {
        if (!isFrameHead(cx.doc.PageElements[h])) continue;
        // Clamped to the page in case the head counts more records than are left.
        const int last = std::min(h + cx.doc.PageElements[h].LineStyle - 1, cx.pageCount());
        bool touched = false;
        if (fields) {
            if (const std::optional<ElementList> frame = finishedFrameLike(ts.AppDir, cx.doc.PageElements[h]))
                touched = takeFrameTexts(step, h, *frame);
        }
        // Runs after the title texts, because copying those from the finished frame can overwrite
        // the scale value.
        if (const int at = scaleValueIndex(cx.doc.PageElements, h + 1, last); at > 0 && !wanted.isEmpty()) {
            setScaleValue(step, at, wanted, services);
            touched = true;
        }
        changed += touched ? 1 : 0;
        // Skips the members: a head at 10 with LineStyle 5 ends at 14, and the loop goes on at 15.
        h = last;
    }
    step.commit();
    if (changed > 0) RedrawCanvas(cx);
    return changed;
}

bool Command5_Click(EditorContext& cx, TemplatesState& ts, TemplateServices& services, const TitleBlockFields& fields,
                    const QString& scale) {
    const FrameGeneration g = GenerateTitleBlockFrames(ts.AppDir, fields, services, cx.prompts, cx.doc.SheetExtent);
    // Cancelling ends here, before cs.txt or the page is touched; later failures are reported but
    // do not stop the rest.
    if (g.cancelled) return false;
    if (!g.failed.isEmpty())
        cx.prompts.showMessage(QStringLiteral("下列图框不能生成：") + g.failed.join(QStringLiteral("、")), QStringLiteral("错误!"),
                               Icon::Warning);
    if (!WriteTitleBlock(QDir(ts.AppDir).filePath(QStringLiteral("cs.txt")), fields.Text8, fields.Stage))
        cx.prompts.showMessage(QStringLiteral("图框数据文件cs.txt不能写入!"), QString(), Icon::Warning);
    // The frame the user sees on the page is the one the data were typed for.
    UpdateFramesOnPage(cx, ts, services, &fields, scale);
    return true;
}
