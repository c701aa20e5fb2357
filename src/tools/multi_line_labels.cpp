#include "tools/multi_line_labels.h"

#include "common/app_paths.h"
#include "common/string_helpers.h"
#include "common/vb_numeric.h"
#include "editing/editing_state.h"
#include "library/program_library.h"
#include "editing/selection.h"
#include "editing/transform_state.h"
#include "editing/transforms.h"
#include "model/geometry.h"
#include "paint/painter.h"
#include "tools/multi_line.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLabelMargin = 100;   // the gap is the label's width plus this

QString labelFolder(const QString& appDir) { return resolveShippedPath(appDir, QStringLiteral("元素/8.标注")); }
QString lineFolder(const QString& appDir) { return resolveShippedPath(appDir, QStringLiteral("元素/2.线路")); }

QStringList templateFiles(const QString& folder, const QString& pattern) {
    // Without QDir::CaseSensitive the pattern matches ".MX" as well.
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

QString withoutMx(QString name) {
    if (name.endsWith(QStringLiteral(".mx"), Qt::CaseInsensitive)) name.chop(3);
    return name;
}

WorldPoint along(WorldPoint p, double angle, double distance) {
    return {roundToLong(p.X + distance * std::cos(angle)), roundToLong(p.Y + distance * std::sin(angle))};
}

// The label turned so that it reads from left to right.
double readingAngle(double theta) {
    if (kPi <= theta && theta <= kThreeHalfPi) return theta - kPi;
    if (kHalfPi < theta && theta < kPi) return theta + kPi;
    return theta;
}

// The texts of the label: the length into "50M" ("标注") or the span text ("注释"),
// centred over the label, and the line model into the first other text.
void fillLabelTexts(ElementList& label, bool span, const QString& length, const QString& model, double c, int W) {
    const int left = label[1].Box.Left;
    bool modelSet = false;
    for (int j = 1; j <= label.Count; ++j) {
        ElementRecord& t = label[j];
        if (t.Kind != ElementKind::Text) continue;
        const bool isLength = span ? t.Role == ElementRole::Span
                                   : t.Text.compare(QStringLiteral("50M"), Qt::CaseInsensitive) == 0;
        if (isLength) {
            t.Text = length;
            if (t.PointCount() >= 1)
                t.Points[1].X = roundToLong(left + (W - kLabelMargin) / 2.0 - t.Text.size() * c / 2);
        } else if (!modelSet) {
            t.Text = model;
            modelSet = true;
        }
    }
}

// Node marks at the interior vertices 2..n-1 of the main line: dots on every line, or
// one dotted line across the bundle.
void appendNodeMarks(EditorContext& cx, const MultiLinePanel& panel, const LineParallels& parallel,
                     const ElementRecord& main, const std::vector<ElementRecord>& lines) {
    const int n = main.PointCount();
    const bool dotted = panel.Combo12.Caption == QStringLiteral("虚线");
    const double s = parallel.spacing;
    for (int k = 2; k <= n - 1; ++k) {
        const WorldPoint m = main.Points[std::size_t(k)];
        if (!dotted) {
            AppendAsIs(cx, NodeDot(cx, m));
            for (const ElementRecord& line : lines) AppendAsIs(cx, NodeDot(cx, line.Points[std::size_t(k)]));
            continue;
        }
        if (lines.empty()) continue;
        const WorldPoint outer = lines.back().Points[std::size_t(k)];
        const double g = DirectionAngle(m, outer);
        ElementRecord across;
        across.Kind = ElementKind::Line;
        across.FillStyle = FillStyleCode::Transparent;
        across.FillColor = cx.ed.CurrentFillColor;
        across.LineStyle = LineStyleCode::Dot;
        across.LineWidth = 20;
        const WorldPoint a = along(outer, g, s), b = along(m, g, -s);
        across.Points = {a, a, b};
        AppendAsIs(cx, across);
    }
}

struct Gap {
    double theta = 0;
    int B = 0, W = 0;
};

// Parallel line i beside the main line's last segment: i spacings to its side.
WorldPoint besideMain(const LineParallels& parallel, WorldPoint p, double theta, double i) {
    const double d = i * parallel.spacing * parallel.side;
    return along(p, theta + kHalfPi, d);
}

// Where a parallel line's gap point lies along its own last segment from `corner` to `end`:
// never behind its corner nor beyond its end, so no piece of it turns back.
WorldPoint withinSegment(WorldPoint p, WorldPoint corner, WorldPoint end, double theta) {
    const double c = std::cos(theta), s = std::sin(theta);
    const double t = (double(p.X) - corner.X) * c + (double(p.Y) - corner.Y) * s;
    const double length = (double(end.X) - corner.X) * c + (double(end.Y) - corner.Y) * s;
    if (t <= 0) return corner;
    if (t >= length) return end;
    return p;
}

// Cuts the gap into the main line's last segment and commits the run up to it (rules of
// a label with parallel lines and with a single line); the parallel lines' gap starts go
// to ParallelStarts, their gap ends to ParallelCorners. Every line's gap lies straight
// across from the main line's, so the bundle opens in one place for the label.
void commitUpToGap(EditorContext& cx, TransformState& ts, MultiLineState& ms, const Gap& gap, int count) {
    EditingState& ed = cx.ed;
    ElementRecord main = cx.doc.WorkElement;
    int n = main.PointCount();
    if (n > 2 && main.Points[std::size_t(n)] == main.Points[std::size_t(n - 1)]) main.setPointCount(--n);
    const WorldPoint before = main.Points[std::size_t(n - 1)];
    ts.SavedHandles[8] = before;
    ed.track(MultiLineSlot::SegmentEnd) = main.Points[std::size_t(n)];
    main.Points[std::size_t(n)] = along(before, gap.theta, gap.B);
    ed.track(MultiLineSlot::SegmentStart) = along(before, gap.theta, gap.W + gap.B);
    ed.track(TrackSlot::End) = main.Points[std::size_t(n)];
    main.Kind = ElementKind::Line;
    main.SubGroupNo = 0;
    AppendRunRecord(cx, main);
    if (count <= 1) return;
    std::vector<ElementRecord> lines;
    for (int i = 1; i < count; ++i) lines.push_back(FilledParallelLine(ms, i, n));
    if (ms.panel.Check6.Value) appendNodeMarks(cx, ms.panel, ms.parallel, main, lines);
    ms.BranchStarts.resize(std::size_t(count));
    const WorldPoint gapStart = ed.track(TrackSlot::End), gapEnd = ed.track(MultiLineSlot::SegmentStart);
    for (int i = count - 1; i >= 1; --i) {
        ElementRecord& line = lines[std::size_t(i - 1)];
        const WorldPoint corner = line.Points[std::size_t(n - 1)], end = line.Points[std::size_t(n)];
        ms.BranchStarts[std::size_t(i)] = corner;
        line.Points[std::size_t(n)] = withinSegment(besideMain(ms.parallel, gapStart, gap.theta, i), corner, end, gap.theta);
        ms.ParallelStarts[std::size_t(i)] = line.Points[std::size_t(n)];
        ms.ParallelCorners[std::size_t(i)] = withinSegment(besideMain(ms.parallel, gapEnd, gap.theta, i), corner, end, gap.theta);
        line.SubGroupNo = std::int16_t(i);
        AppendRunRecord(cx, line);
    }
}

// The label, once for the whole run (its material list is the run's take-off: a copy at
// every line would count the span once per line), set into the gaps in the middle of the
// bundle.
void appendLabel(EditorContext& cx, const LineParallels& parallel, ElementList label, double alpha, double theta, int mark, int count) {
    EditingState& ed = cx.ed;
    const BoxRect box = label[1].Box;
    const WorldPoint R{alpha != theta ? box.Right + 50 : box.Left - 50,
                       roundToLong(box.Bottom + (double(box.Top) - box.Bottom) * 4 / 9)};
    const WorldPoint at = besideMain(parallel, ed.track(TrackSlot::End), theta, (count - 1) / 2.0);
    MoveElements(cx, nullptr, label, 1, label.Count, {}, R, at);
    // The label turns about its place in the gap, also when it is one template group.
    const TransformModeCode mode = cx.ts.TransformMode;
    cx.ts.TransformMode = TransformModeCode::AboutTrackPoint3;
    ed.track(TrackSlot::Previous) = at;
    WorldPoint centre = at;
    RotateElements(cx, nullptr, label, 1, label.Count, {}, alpha, centre);
    cx.ts.TransformMode = mode;
    for (int j = 1; j <= label.Count; ++j) label[j].SubGroupNo = std::int16_t(mark);
    for (int j = 1; j <= label.Count; ++j) AppendAsIs(cx, label[j]);
}

// The run goes on after the gap: every line from its gap end to its old end.
void continueAfterGap(EditorContext& cx, MultiLineState& ms, int count) {
    EditingState& ed = cx.ed;
    for (int k = 1; k < count; ++k) {
        ElementRecord& line = ms.ParallelLines[std::size_t(k)];
        const WorldPoint gapEnd = ms.ParallelCorners[std::size_t(k)];
        line.Kind = ElementKind::Line;
        line.LineWidth = std::int16_t(ed.CurrentLineWidth);
        line.Points = {gapEnd, gapEnd, ms.ParallelEnds[std::size_t(k)]};
        // The open segment now starts at the gap end (the label stands where it started).
        ms.ParallelStarts[std::size_t(k)] = gapEnd;
        ms.ParallelCorners[std::size_t(k)] = ms.ParallelEnds[std::size_t(k)];
    }
    // A fresh main line: the transforms of the label went through WorkElement.
    ElementRecord& main = cx.doc.WorkElement;
    main = ElementRecord{};
    ed.DragPhase = 1;
    main.Kind = ElementKind::Line;
    main.FillStyle = FillStyleCode::Transparent;
    main.LineWidth = std::int16_t(ed.CurrentLineWidth);
    main.LineStyle = LineStyleCode::Solid;
    main.Points = {ed.track(MultiLineSlot::SegmentStart), ed.track(MultiLineSlot::SegmentStart),
                   ed.track(MultiLineSlot::SegmentEnd)};
    // A line carries no text: the width written into it would be a stray text on the page.
    main.AuxValue = 0.0;
    ms.RunFromGap = true;
    ed.track(TrackSlot::Press) = ed.track(MultiLineSlot::SegmentStart);
    ed.track(TrackSlot::End) = ed.track(TrackSlot::SnapStart) = ed.track(MultiLineSlot::SegmentEnd);
    // The next vertex comes from the click or a snap point under the cursor, never from a
    // snap point left over from before the label.
    ed.SnappedIndex = 0;
    RedrawRunGhost(cx, ms);
}

void placeLabel(EditorContext& cx, TransformState& ts, LinesState& ls, MultiLineState& ms, bool span) {
    EditingState& ed = cx.ed;
    if (ed.PlaceBuffer.Count < 2) return;   // no label style loaded
    const int count = SyncParallelCount(cx, ms);
    ElementList tb;
    if (const auto material = LoadNamedTemplate(cx.library, cx.prompts, ms.panel.Combo9.Text, 0, tb)) {
        ed.PlaceBuffer[1].Text = *material;
        for (int j = 1; j <= tb.Count; ++j)
            if (tb[j].Kind == ElementKind::Text && tb[j].Role == ElementRole::CentredMainModel) {
                ls.LastLineType = FullWidthToSlash(tb[j].Text);
                break;
            }
    }
    // A finished run leaves no segment to set a label into: the message line says so rather
    // than the button doing nothing.
    const QString noSegment = QStringLiteral("多线已画完，没有可标注的线段：先单击画出下一段多线，再按「标注」");
    if (count > 1 && int(ms.ParallelEnds.size()) < count) {
        ed.Label22 = noSegment;
        return;
    }
    const int n = cx.doc.WorkElement.PointCount();
    if (!OutermostLineReady(ms, count, n)) {
        ed.Label22 = noSegment;
        return;
    }
    ElementList label = ed.PlaceBuffer;
    if (label[2].Text.isEmpty()) return;   // no character width to measure the label by
    if (!span) ms.panel.Command9.Enabled = false;
    const double theta = DirectionAngle(ed.track(MultiLineSlot::SegmentStart), ed.track(MultiLineSlot::SegmentEnd));
    const double L = PointDistance(ed.track(MultiLineSlot::SegmentStart), ed.track(MultiLineSlot::SegmentEnd));
    const ConductorKind kind = ConductorMark(cx, label, 1);
    const int mark = kind == ConductorKind::FourWire || kind == ConductorKind::LowVoltage ? kFourWireMark : 0;
    const double c = (double(label[1].Box.Right) - label[1].Box.Left) / label[2].Text.size();
    const QString model = ls.LastLineType.trimmed();
    label[1].Box.Right = roundToLong(label[1].Box.Left + model.size() * c);
    const int W = label[1].Box.Right - label[1].Box.Left + kLabelMargin;
    fillLabelTexts(label, span, cx.panels.CopyLine.Text3[8].Caption.trimmed(), model, c, W);
    const Gap gap{theta, int(vbRound((L - W) / 2)), W};
    const double alpha = readingAngle(theta);
    const AppendMark labelStart = MarkAppends(cx.doc);
    const int first = labelStart.before() + 1;
    commitUpToGap(cx, ts, ms, gap, count);
    appendLabel(cx, ms.parallel, label, alpha, theta, mark, count);
    ms.ghost.clear();
    RedrawCanvas(cx);
    continueAfterGap(cx, ms, count);
    const int group = GroupNoAfter(cx.doc.PageElements, first - 1, first);
    ms.GroupStart = labelStart;
    cx.doc.NextGroupNo = group;
    AppendedRecords labelRecords(cx.doc, labelStart);
    for (int i = first; i <= cx.pageCount(); ++i) labelRecords[i].GroupNo = group;
}

}  // namespace

ConductorKind ConductorMark(EditorContext& cx, ElementList& list, int head) {
    QString& text = list[head].Text;
    if (!text.startsWith(QStringLiteral("LGJ-"))) return cx.library.is400VMaterial(text) ? ConductorKind::LowVoltage : ConductorKind::Other;
    bool four = false;
    for (int j = head + 1; j <= list.Count && list[j].Kind != ElementKind::TemplateHead; ++j)
        if (list[j].Role == ElementRole::ConnectingLine && list[j].LineWidth < 21) four = true;
    text = four ? ReplaceAll(text, QStringLiteral("3*L"), QStringLiteral("4*L"))
                : ReplaceAll(text, QStringLiteral("4*L"), QStringLiteral("3*L"));
    return four ? ConductorKind::FourWire : ConductorKind::ThreeWire;
}

void Command9_Click(EditorContext& cx, TransformState& ts, LinesState& ls, MultiLineState& ms) {
    placeLabel(cx, ts, ls, ms, false);
}

void Command23_Click(EditorContext& cx, TransformState& ts, LinesState& ls, MultiLineState& ms) {
    placeLabel(cx, ts, ls, ms, true);
}

QStringList ListLabelStyles(const QString& appDir) {
    QStringList names;
    for (const QString& f : templateFiles(labelFolder(appDir), QStringLiteral("标注*.mx")))
        names << FullWidthToSlash(withoutMx(f.mid(2)).trimmed());
    return names;
}

QStringList ListLineModels(const QString& appDir) {
    QStringList names;
    for (const QString& f : templateFiles(lineFolder(appDir), QStringLiteral("*.mx"))) names << FullWidthToSlash(withoutMx(f));
    return names;
}

void PreviewLabelTemplate(Surface& Pic2, const ElementList& records, int count, const BoxRect& frame) {
    Pic2.BackColor = 0xFFFFFF;
    Pic2.clear(false);
    const double w = double(frame.Right) - frame.Left, h = double(frame.Top) - frame.Bottom;
    const double pw = Pic2.device().width(), ph = Pic2.device().height();
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return;
    const double extent = w / h > pw / ph ? 1.1 * w : 1.1 * h;
    const float upp = float(extent / (w / h > pw / ph ? pw : ph));
    const ViewTransform t{frame.Left - 0.05 * extent, frame.Top + 0.05 * extent, upp, upp};
    DocumentState doc;
    ViewState view;
    PainterState state;
    PaintContext pc{doc, view, Pic2, state};
    PaintSession session(Pic2);
    QPainter& p = session.painter();
    applyDrawMode(p, DrawModeCode::CopyPen);
    for (int i = 1; i <= std::min(count, int(records.Items.size()) - 1); ++i) {
        ElementRecord r = records[i];
        if (r.Kind == ElementKind::Fill || r.Kind == ElementKind::HeaderRecord || r.isGroupHead()) continue;
        ConvertToPixels(r, t);
        if (r.Kind == ElementKind::Text && r.PointCount() >= 8) r.Points[8].Y = 0;
        r.LineWidth = 1;
        PrepareDirectDraw(pc, p);
        state.PaintElement = r;
        DrawElement(pc, p);
    }
    if (count >= 1 && records.Items.size() > 1) {
        p.setPen(QPen(Qt::red, 4));
        const auto& head = records[1].Points;
        for (std::size_t k = 3; k < head.size(); ++k) p.drawPoint(t.toPixel(head[k]));
    }
}

void Combo7_Click(EditorContext& cx, LinesState& ls, MultiLineState& ms) {
    EditingState& ed = cx.ed;
    MultiLinePanel& panel = ms.panel;
    // The shown name has "/" where the file name has "／", so the file always lies
    // directly in the label folder.
    const QString folder = labelFolder(cx.ts.AppDir);
    const QString fileName = QStringLiteral("标注") + SlashToFullWidth(panel.Combo7.Text.trimmed()) + QStringLiteral(".mx");
    const QString found = matchNameInFolder(folder, fileName, QDir::Files);
    const QString path = folder + u'/' + (found.isEmpty() ? fileName : found);
    if (found.isEmpty() || !FileExists(path)) {
        cx.prompts.showMessage(QStringLiteral("文件丢失") + path, QString(), Icon::Critical);
        return;
    }
    ElementList loaded;
    BoxRect frame;
    const int n = cx.library.readTemplateFile(path, loaded, frame);
    if (n < 1 || n > loaded.Count) {
        cx.prompts.showMessage(QStringLiteral("标注模板读不出来:") + path, QString(), Icon::Critical);
        return;
    }
    PreviewLabelTemplate(cx.services.Pic2(), loaded, n, frame);
    if (loaded[1].PointCount() > 2) ed.track(TrackSlot::DragStart) = loaded[1].Points[3];
    ed.PlaceBuffer.clear();
    for (int i = 2; i <= n; ++i) ed.PlaceBuffer.append(loaded[i]);
    for (int i = 1; i <= ed.PlaceBuffer.Count; ++i)
        if (ed.PlaceBuffer[i].Kind == ElementKind::Text && ed.PlaceBuffer[i].Role == ElementRole::CentredMainModel) {
            ls.LastLineType = FullWidthToSlash(ed.PlaceBuffer[i].Text);
            break;
        }
    panel.Combo9.List = ListLineModels(cx.ts.AppDir);
    if (panel.Combo9.List.contains(ls.LastLineType)) panel.Combo9.Text = ls.LastLineType;
}

void MultiLineSetUp(EditorContext& cx, LinesState& ls, MultiLineState& ms) {
    EditingState& ed = cx.ed;
    EditorPanels& panels = cx.panels;
    panels.shzp[PanelId::MultiLine] = true;
    // The spacing box shows what the parallels' spacing holds (4 display units = 400).
    ed.CurrentLineWidth = 40;
    panels.CopyLine.Text3[1].Caption = QStringLiteral("0.4");
    ms.parallel.spacing = 400;
    panels.CopyLine.Text3[0].Caption = QStringLiteral("4");
    ms.parallel.count = std::clamp(ms.parallel.count, 1, 1000);
    ms.OldParallelCount = ms.parallel.count;
    panels.CopyLine.Text3[6].Caption = QString::number(ms.parallel.count);
    ms.BranchStarts.resize(std::size_t(ms.parallel.count));
    ms.panel.Command9.Enabled = ms.panel.Command12.Enabled = true;
    ms.panel.Combo7.List = ListLabelStyles(cx.ts.AppDir);
    if (ms.panel.Combo7.List.isEmpty()) return;
    ms.panel.Combo7.choose(0);
    Combo7_Click(cx, ls, ms);
}
