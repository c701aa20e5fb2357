/*
 * Prepares panels, captions and scratch counters for a newly chosen sub-tool, with one entry point
 * per tool group that branches on ed.SubTool. Where a sub-tool needs a number or a choice, its
 * set-up asks on the spot and leaves the result in EditingState. A refused prompt or a missing
 * selection usually ends in backToSubTool0, so code after such a call must not assume that the
 * sub-tool it started with is still chosen. Sub-tools that do their whole job here, such as
 * deleting or counting templates, also finish by going back.
 */
#include "editing/tool_palette.h"

#include "common/vb_numeric.h"
#include "editing/palette_panels.h"

#include <algorithm>
#include <cmath>

using namespace palette;

namespace {

// On false the fallback has already run, so a caller just leaves its case and must not fall back a
// second time.
bool needsSelection(EditorContext& cx) {
    if (cx.ed.Selection.Count > 0) return true;
    backToSubTool0(cx);
    return false;
}

void drawFrame(EditorContext& cx, int style) { DrawSelectionFrame(cx, style, DrawModeCode::Mask); }

void listLibrary(EditorContext& cx, const QString& folder, int combo) {
    if (cx.hooks.listLibraryFolder) cx.hooks.listLibraryFolder(folder, combo);
}

void showFiles(EditorContext& cx, const QString& folder) {
    cx.panels.shzp[7] = true;
    if (cx.hooks.showLibraryFiles) cx.hooks.showLibraryFiles(folder);
}

void halfHeightTemplatePanel(EditorContext& cx) {
    caption(cx, QStringLiteral("shzp(6).Height"), QStringLiteral("half"));
    show(cx, QStringLiteral("Check9"), false);
    cx.panels.shzp[6] = true;
}

// Keeps asking until the answer is a number in range or empty; nullopt for empty.
std::optional<double> askNumber(EditorContext& cx, const QString& prompt, const QString& title, QString initial,
                                double low, double high, const QString& retryDefault) {
    // Both bounds are accepted, and a number outside them brings the question back with
    // retryDefault in the box instead of the rejected text. With low 0.3 and high 50, an answer of
    // 50 is returned and 51 asks again. Closing the prompt and clearing its text both give
    // nullopt.
    for (;;) {
        const std::optional<QString> answer = cx.prompts.inputText(prompt, title, initial);
        if (!answer || answer->trimmed().isEmpty()) return std::nullopt;
        const double v = Val(*answer);
        if (v >= low && v <= high) return v;
        initial = retryDefault;
    }
}

void deleteDialogue(EditorContext& cx) {
    EditingState& ed = cx.ed;
    // Selected indexes refer to SelectionPage, so after a page change they would point at
    // unrelated elements of the current page.
    if (ed.Selection.Count == 0 || ed.SelectionPage != cx.doc.CurrentPage) {
        backToSubTool0(cx);
        return;
    }
    const Answer a = cx.prompts.ask(QStringLiteral("删除框内的元素(Y),删除框外的元素(N)"), QStringLiteral("选择删除的类型"));
    const Answer b = cx.prompts.ask(QStringLiteral("确实要删除(Y),放弃删除(N)"), QStringLiteral("确定删除"));
    if (b != Answer::Yes) {
        backToSubTool0(cx);
        return;
    }
    if (a == Answer::Yes) {
        if (cx.hooks.deleteSelection) cx.hooks.deleteSelection(0);
        backToSubTool0(cx);
        return;
    }
    const int n = cx.pageCount();
    if (ed.Selection.Count >= n) {
        backToSubTool0(cx);
        return;
    }
    // Deleting outside the frame works by inverting the selection. The indexes are copied before
    // ClearSelection, from slot 1 because slot 0 is unused, and sorted because binary_search needs
    // order. On a page of 5 with 4 and 2 selected, chosen becomes 2, 4 and the loop appends 1, 3
    // and 5.
    std::vector<int> chosen(ed.SelectedIndexes.begin() + 1, ed.SelectedIndexes.begin() + 1 + ed.Selection.Count);
    std::sort(chosen.begin(), chosen.end());
    ClearSelection(ed);
    for (int i = 1; i <= n; ++i)
        if (!std::binary_search(chosen.begin(), chosen.end(), i)) AppendPageRange(cx, i, i);
    if (cx.hooks.deleteSelection) cx.hooks.deleteSelection(0);
    ClearSelection(ed);
    backToSubTool0(cx);
    RedrawCanvas(cx);
}

void libraryPanelForPoints(EditorContext& cx, const QString& title, bool replace) {
    caption(cx, QStringLiteral("Command2(1)"), QStringLiteral("确定"));
    caption(cx, QStringLiteral("Command2(2)"), QStringLiteral("删除"));
    // Clearing must come before showFiles, which raises panel 7 again. Replacing also closes panel
    // 10, which adding leaves as it is.
    for (int i = 1; i <= (replace ? 10 : 9); ++i) cx.panels.shzp[std::size_t(i)] = false;
    cx.panels.shzp[15] = false;
    show(cx, QStringLiteral("sele"), false);
    show(cx, QStringLiteral("Label6(9)"), true);
    caption(cx, QStringLiteral("Label6(9)"), title);
    const QString folder = QStringLiteral("点/");
    caption(cx, QStringLiteral("LibraryFolder"), folder);
    listLibrary(cx, folder, 1);
    showFiles(cx, folder);
    if (replace) {
        caption(cx, QStringLiteral("Command2(1)"), QStringLiteral("单替"));
        caption(cx, QStringLiteral("Command2(2)"), QStringLiteral("全替"));
    } else {
        cx.panels.shzp[14] = true;
    }
}

// Shared by sub-tools 1 and 6 of bbz_11, which differ in how they set Check4(3). It drops what
// earlier work left in the counters, the typed command and track slot 8.
void startRoute(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (cx.hooks.enterQuickTemplateMode) cx.hooks.enterQuickTemplateMode();
    ed.track(8) = {};
    ed.Work3 = ed.Work7 = ed.Work10 = ed.Work11 = 0;
    ed.KeyCommand.clear();
    ed.QuickStepPoints.assign(1, WorldPoint{});
}

void markTemplatesRed(EditorContext& cx) {
    ElementList& page = cx.doc.PageElements;
    const int n = std::min(cx.pageCount(), int(page.Items.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        if (page[i].Kind != ElementKind::TemplateHead) continue;
        // A head's LineStyle holds the size of its group, the head included. A head at 4 with
        // LineStyle 3 covers 5 and 6; the jump below then sets i to 6 and the scan resumes at 7.
        // The clamp to n stops a group that claims more elements than the page has.
        const int last = std::min(i + int(page[i].LineStyle) - 1, n);
        for (int j = i + 1; j <= last; ++j)
            if (page[j].FillStyle == FillStyleCode::Transparent && page[j].LineColor == 0) {
                page[j].FillColor = 0;
                page[j].LineColor = 0x0101FD;   // RGB(253, 1, 1)
            }
        // A LineStyle of 0 gives last = i - 1, and taking the larger value keeps the scan from
        // stepping back and looping forever.
        i = std::max(i, last);
    }
    RedrawCanvas(cx);
}

}  // namespace

void bbz_0(EditorContext& cx) {
    EditingState& ed = cx.ed;
    switch (ed.SubTool) {
    case 0:
        if (ed.Selection.Count == 0) ed.PlaceBuffer.clear();
        break;
    case 1:
        if (cx.pageCount() <= 0) {
            backToSubTool0(cx);
            break;
        }
        // The old frame is erased before the selection changes under it. Choosing button 0 runs
        // this function again for sub-tool 0, and the new frame is drawn after that.
        eraseFrame(cx);
        quanxuan(cx);
        SelectSubToolButton(cx, 0);
        drawFrame(cx, FrameStyleCode::AllHandles);
        break;
    case 2:
        if (needsSelection(cx)) cx.FrameStyle() = FrameStyleCode::FrameOnly;
        break;
    case 3: deleteDialogue(cx); break;
    case 4: {
        if (!needsSelection(cx)) break;
        drawFrame(cx, FrameStyleCode::AllHandles);
        cx.panels.shzp[2] = true;
        ed.DragPhase = 0;
        caption(cx, QStringLiteral("Text3(2)"), QStringLiteral("1"));
        caption(cx, QStringLiteral("Text3(3)"), QStringLiteral("1"));
        caption(cx, QStringLiteral("Text3(4)"), QStringLiteral("0"));
        caption(cx, QStringLiteral("Text3(5)"), QStringLiteral("0"));
        const ElementRecord& first = ed.Selection[1];
        // A selection that is exactly one composite takes the head's third point as its base;
        // otherwise the frame's centre serves. If the head's LineStyle is 5, five selected
        // elements give Points[3] and six give Handles[8]. The point count is tested before
        // Points[3] is read.
        const bool oneGroup = ed.Selection.Count == first.LineStyle && first.Kind > 9 && first.PointCount() >= 3;
        const WorldPoint base = oneGroup ? first.Points[3] : ed.Handles[8];
        caption(cx, QStringLiteral("Label3(12)"), numberText(base.X));
        caption(cx, QStringLiteral("Label3(13)"), numberText(base.Y));
        break;
    }
    case 5:
        if (!needsSelection(cx)) break;
        eraseFrame(cx);
        drawFrame(cx, FrameStyleCode::Corners);
        break;
    case 6:
        if (!needsSelection(cx)) break;
        eraseFrame(cx);
        drawFrame(cx, FrameStyleCode::Sides);
        ed.RotationCentre = ed.Handles[8];
        ed.Label22 = QStringLiteral("选择旋转中心点坐标");
        break;
    case 7:
        if (!needsSelection(cx)) break;
        eraseFrame(cx);
        DrawFrameStyle(cx, FrameStyleCode::FrameOnly, DrawModeCode::CopyPen);
        // Work11 keeps the choice for the flip: 6 for the frame's edge, 7 for a picked line and
        // for any answer other than Yes.
        ed.Work11 = cx.prompts.ask(QStringLiteral("按边翻转(Y),按X线翻转(N)"),
                                   QStringLiteral("选择按边翻转还是按选择直线翻转!")) == Answer::Yes ? 6 : 7;
        break;
    default: break;
    }
}

void bbz_1(EditorContext& cx) {
    EditingState& ed = cx.ed;
    switch (ed.SubTool) {
    case 0: libraryPanelForPoints(cx, QStringLiteral("添加点"), false); break;
    case 1: {
        // These bounds let practically any number through, so the real limit is applied after
        // rounding below: 12.4 becomes 12, while 400, -5 and an empty answer all give 0 parts.
        const auto v = askNumber(cx, QStringLiteral("等分份数在 0-360 之间,不能有小数"), QStringLiteral("请确定等分份数"),
                                 QString::number(ed.DivideParts), -1e300, 1e300, QString::number(ed.DivideParts));
        const std::int64_t n = v ? vbRound(*v) : 0;
        ed.DivideParts = (n < 0 || n > 360) ? 0 : int(n);
        break;
    }
    case 3: case 4: case 5: case 6: case 7:
        // These sub-tools need at least one snap entry. Without one the choice moves to sub-tool
        // 2, not 0; it has no case here, so the nested set-up ends at once.
        if (cx.painter.SnapCount == 0) SelectSubToolButton(cx, 2);
        break;
    default: break;
    }
}

void bbz_2(EditorContext& cx) {
    EditingState& ed = cx.ed;
    // These fields are enabled first so that restrictions left by the previous sub-tool vanish;
    // the cases below then switch off what theirs does not allow.
    enable(cx, QStringLiteral("SCM6(0)"), true);
    enable(cx, QStringLiteral("SCM6(1)"), true);
    enable(cx, tex(2), true);
    if (cx.panels.captions.value(QStringLiteral("SCM6(0).BackColor")) == kPressedColor) cx.panels.shzp[3] = true;
    switch (ed.SubTool) {
    case 1: enable(cx, tex(3), false); break;
    case 2: caption(cx, QStringLiteral("SCM7(0)"), QStringLiteral("完成折线")); break;
    case 3:
        caption(cx, QStringLiteral("SCM7(0)"), QStringLiteral("完成多边形"));
        caption(cx, tex(2), QStringLiteral("0"));
        enable(cx, tex(2), false);
        break;
    case 4: {
        // Rounding comes before the range check, so 2.6 is taken as 3 and 50.4 as 50, which
        // askNumber would refuse with the same limits. Other numbers reset the sides to 3 and ask
        // again with 3 in the box. Leaving the prompt empty also stores 3 before falling back.
        QString initial = QString::number(ed.PolygonSides);
        for (;;) {
            const auto answer = cx.prompts.inputText(QStringLiteral("多边形边数在 3-50 之间,不能有小数)"),
                                                     QStringLiteral("请确定多边形边数"), initial);
            if (!answer || answer->trimmed().isEmpty()) {
                ed.PolygonSides = 3;
                backToSubTool0(cx);
                return;
            }
            const std::int64_t n = vbRound(Val(*answer));
            if (n >= 3 && n <= 50) {
                ed.PolygonSides = int(n);
                caption(cx, tex(6), QString::number(n));
                return;
            }
            ed.PolygonSides = 3;
            initial = QStringLiteral("3");
        }
    }
    case 5: case 6: case 7:
        enable(cx, QStringLiteral("SCM6(0)"), false);
        enable(cx, QStringLiteral("SCM6(1)"), false);
        break;
    default: break;
    }
}

void bbz_3(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.SubTool == 2) ed.Work7 = 0;
    if (ed.SubTool != 5) return;
    enable(cx, tex(5), false);
    QString initial = ed.RingWidthAnswer;
    for (;;) {
        const auto answer = cx.prompts.inputText(QStringLiteral("圆环环宽在 0.3-50 之间"), QStringLiteral("请确定圆环宽度"), initial);
        if (!answer || answer->trimmed().isEmpty()) {
            backToSubTool0(cx);
            return;
        }
        // The text is stored before it is checked and becomes the suggestion next time; a rejected
        // width puts it back to 3.
        ed.RingWidthAnswer = *answer;
        const double w = Val(*answer);
        if (w >= 0.3 && w <= 50) {
            // Work11 holds the width in hundredths, so 2.5 gives 250. The range is checked on the
            // unrounded width, which keeps the result within 30 to 5000.
            ed.Work11 = int(vbRound(100 * w));
            caption(cx, tex(5), numberText(w));
            return;
        }
        ed.RingWidthAnswer = QStringLiteral("3");
        ed.Work11 = 300;
        initial = ed.RingWidthAnswer;
    }
}

void bbz_4(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    switch (ed.SubTool) {
    case 1:
        // The working element is shared with other commands, so its old points go first and the
        // properties of the line are set afresh.
        w.setPointCount(0);
        w.LineColor = 255;
        w.LineStyle = 0;
        w.Kind = ElementKind::Line;
        w.FillStyle = 0;
        w.LineWidth = 1;
        break;
    case 2:
        if (ed.CurrentFillStyle == FillStyleCode::Transparent) {
            cx.prompts.showMessage(QStringLiteral("填充类型错,请选择其他填充类型!"), QStringLiteral("选择填充类型"));
            backToSubTool0(cx);
        }
        break;
    case 6:
    case 7: {
        const bool text = ed.SubTool == 6;
        cx.panels.shzp[12] = true;
        caption(cx, QStringLiteral("Label6(5)"), text ? QStringLiteral("修改字大小") : QStringLiteral("修改线宽"));
        caption(cx, QStringLiteral("Label6(6)"), text ? QStringLiteral("字放缩到     mm") : QStringLiteral("线放缩到     mm"));
        caption(cx, QStringLiteral("Text7(0)"), text ? QStringLiteral("<=") : QString());
        caption(cx, QStringLiteral("Text7(1)"), text ? QStringLiteral("2") : QStringLiteral("0.1"));
        ed.Work4 = 100;
        break;
    }
    default: break;
    }
}

void bbz_5(EditorContext& cx) {
    EditingState& ed = cx.ed;
    cx.panels.shzp[6] = false;
    switch (ed.SubTool) {
    case 0: libraryPanelForPoints(cx, QStringLiteral("替换点"), true); break;
    case 6:
        cx.panels.shzp[8] = true;
        break;
    case 7:
        halfHeightTemplatePanel(cx);
        caption(cx, QStringLiteral("Label6(0)"), QStringLiteral("点参数"));
        caption(cx, QStringLiteral("Label6(1)"), QStringLiteral("点名称"));
        listLibrary(cx, QStringLiteral("点/"), 0);
        break;
    default: break;
    }
}

void bbz_7(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const int s = ed.SubTool;
    if (s <= 2) {
        caption(cx, QStringLiteral("Command2(1)"), QStringLiteral("确定"));
        caption(cx, QStringLiteral("Command2(2)"), QStringLiteral("关闭"));
        show(cx, QStringLiteral("sele"), false);
        show(cx, QStringLiteral("Label6(9)"), true);
        caption(cx, QStringLiteral("Label6(9)"), QStringLiteral("选择标注类型"));
        const QString folder = s == 0 ? QStringLiteral("标注/其他标注/") : QStringLiteral("标注/平直标注/");
        ed.PlaceBuffer.clear();
        showFiles(cx, folder);
    } else if (s == 5) {
        // The flag works once: it skips both questions, gives a single straight arrow, and the
        // next choice asks again.
        if (ed.DefaultArrowPending) {
            ed.DefaultArrowPending = false;
            ed.ArrowStyle = 6;
        } else {
            // The style is built from two answers: 6 for one arrowhead or 7 for two, plus 70 when
            // the arrow is an arc. Two heads on an arc therefore give 77.
            ed.ArrowStyle = cx.prompts.ask(QStringLiteral("选择单箭头(Y),选择双箭头(N)"), QStringLiteral("选择单箭头或是双箭头!")) ==
                                    Answer::Yes ? 6 : 7;
            if (cx.prompts.ask(QStringLiteral("选择直线箭头(Y),选择圆弧箭头(N)"), QStringLiteral("选择直线箭头或是圆弧箭头!")) ==
                Answer::No) {
                ed.ArrowStyle += 70;
                cx.panels.shzp[13] = false;
            }
        }
        ed.LeaderMode = true;
    } else if (s == 6) {
        halfHeightTemplatePanel(cx);
        caption(cx, QStringLiteral("Label6(0)"), QStringLiteral("定义标注类型"));
        caption(cx, QStringLiteral("Label6(1)"), QStringLiteral("标注名称"));
        listLibrary(cx, QStringLiteral("标注/"), 0);
    }
}

void bbz_8(EditorContext& cx) {
    EditingState& ed = cx.ed;
    switch (ed.SubTool) {
    case 0: case 1: case 2: case 5: cx.panels.shzp[8] = true; break;
    case 3:
        cx.panels.shzp[4] = true;
        ed.Work6 = ed.Work8 = ed.Work9 = ed.Work10 = 0;
        // The title tells whether the panel was last set up for this job. If it was, the texts
        // typed for find and replace are kept; otherwise they are emptied.
        if (cx.panels.captions.value(QStringLiteral("Label7(0)")) != QStringLiteral("查找、替换当前页的文字")) {
            caption(cx, QStringLiteral("Label7(0)"), QStringLiteral("查找、替换当前页的文字"));
            caption(cx, QStringLiteral("Text4(0)"), QString());
            caption(cx, QStringLiteral("Text4(1)"), QString());
        }
        break;
    case 6: cx.panels.shzp[9] = true; break;
    case 7:
        if (cx.hooks.substituteTexts) cx.hooks.substituteTexts();
        backToSubTool0(cx);
        break;
    default: break;
    }
    ed.Work10 = 0;
}

void bbz_10(EditorContext& cx) {
    EditingState& ed = cx.ed;
    switch (ed.SubTool) {
    case 2:
        cx.panels.shzp[15] = true;
        ed.Work3 = 0;
        ed.Work5 = 0;
        caption(cx, QStringLiteral("Text4(3)"), QString());
        ed.AssemblyBuffer.Count = 0;
        break;
    case 3: {
        // Unlike markTemplatesRed this looks at each element in turn, so a head lying inside
        // another template's span is counted too.
        int heads = 0;
        const int n = std::min(cx.pageCount(), int(cx.doc.PageElements.Items.size()) - 1);
        for (int i = 1; i <= n; ++i)
            if (cx.doc.PageElements[i].Kind == ElementKind::TemplateHead) ++heads;
        cx.prompts.showMessage(QStringLiteral("本页模板总数:") + QString::number(heads), QString());
        backToSubTool0(cx);
        break;
    }
    case 5:
    case 6: {
        PaintContext pc = cx.paint();
        HighlightComposites(pc, ed.SubTool == 5 ? 10 : 20, 0);
        if (cx.hooks.canvasChanged) cx.hooks.canvasChanged();
        break;
    }
    case 7:
        ed.Work3 = 0;
        ed.Work5 = 0;
        ed.AssemblyBuffer.clear();
        ed.CablePairCounts.clear();
        show(cx, QStringLiteral("Label5(1)"), true);
        caption(cx, QStringLiteral("Label5(1)"), QStringLiteral("数据项:0数据和:0"));
        break;
    default: break;
    }
}

void bbz_11(EditorContext& cx) {
    EditingState& ed = cx.ed;
    switch (ed.SubTool) {
    case 0:
        show(cx, QStringLiteral("Label6(3)"), false);
        caption(cx, QStringLiteral("Label6(4)"), QStringLiteral("第一步:选择要放置的元素"));
        caption(cx, QStringLiteral("Label6(1)"), QStringLiteral("类型名称"));
        ed.DragPhase = 1;
        listLibrary(cx, QStringLiteral("自动/"), 0);
        halfHeightTemplatePanel(cx);
        caption(cx, QStringLiteral("Label6(0)"), QStringLiteral("设置自动放置参数"));
        show(cx, QStringLiteral("Command2(0)"), false);
        show(cx, QStringLiteral("Command2(3)"), true);
        break;
    case 1:
        enable(cx, QStringLiteral("Check4(3)"), false);
        startRoute(cx);
        break;
    case 3:
        // ArrowStyle is shared with bbz_7, so a 7, 76 or 77 chosen there must not carry over.
        ed.ArrowStyle = 6;
        caption(cx, QStringLiteral("Combo18"), QStringLiteral("普通拉线"));
        cx.panels.shzp[18] = true;
        break;
    case 4:
        cx.panels.shzp[6] = true;
        caption(cx, QStringLiteral("Label6(1)"), QStringLiteral("添加名称"));
        break;
    case 6:
        // Sub-tool 1 may have disabled this box, so it is enabled as well as shown.
        show(cx, QStringLiteral("Check4(3)"), true);
        enable(cx, QStringLiteral("Check4(3)"), true);
        startRoute(cx);
        break;
    case 7:
        ed.Work4 = ed.Work8 = 0;
        ed.QuickArrowMode.clear();
        break;
    case 8: ed.Work7 = 0; break;
    case 9:
        caption(cx, QStringLiteral("Combo18"), QStringLiteral("原有"));
        ed.MarkAnchor = {};
        cx.panels.shzp[18] = true;
        markTemplatesRed(cx);
        break;
    default: break;
    }
}
