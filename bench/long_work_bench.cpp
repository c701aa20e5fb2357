// The long commands a user meets on a large drawing, on a page of 94,128 records, each next
// to one full redraw of that page (the canvas must be repainted after each of them anyway):
// select all (the select group's 全选 sub-tool), the delete of that selection with its backup
// (the 删除 sub-tool, both questions answered Yes), the 恢复删除元素 preview of the backup,
// putting the backup back (恢复), and an array copy adding 30,000 records (rows and columns).
// Each ratio is printed as min, median and max over adjacent pairs run in alternating order.
#include "app/tool_groups.h"
#include "bench_support.h"
#include "editing/canvas_keys.h"
#include "editing/copy_array.h"
#include "editing/delete_undo.h"
#include "editing/editing_state.h"
#include "editing/selection.h"
#include "editing/tool_palette.h"
#include "headless_services.h"
#include "model/shell_settings.h"
#include "templates/library_panel.h"
#include "page_door.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kRecords = 94128;
constexpr int kCopySource = 1000;           // records the array copy copies
constexpr int kCopyRows = 5, kCopyColumns = 6;   // 30 copies: 30,000 records added

// Every question is answered Yes: the delete asks twice before it deletes.
struct YesPrompts final : Prompts {
    void showMessage(const QString&, const QString&, Icon) override {}
    Answer ask(const QString&, const QString&, AskButtons, Icon) override { return Answer::Yes; }
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&, const QString&) override { return {}; }
};

// Record i of the page: a tenth texts, the rest lines, circles, arcs and boxes.
ElementRecord pageRecord(std::mt19937& rng, int i) {
    std::uniform_int_distribution<int> pos(2000, 118000), len(200, 3000);
    const WorldPoint a{pos(rng), pos(rng) * 2 / 3};
    ElementRecord e = scatteredPen(rng);
    const int kind = i % 10;
    if (kind == 0) {
        labelRecord(e, a, i);
    } else if (kind <= 5) {
        e.Kind = ElementKind::Line;
        e.Points = {{}, a, {a.X + len(rng), a.Y + len(rng) / 3}, {a.X + len(rng), a.Y - len(rng)}};
    } else if (kind <= 7) {
        const int r = len(rng) / 4;
        e.Kind = kind == 6 ? ElementKind::Circle : ElementKind::Arc;
        e.Points = {a, {a.X - r, a.Y + r}, {a.X + r, a.Y - r}};
        if (kind == 7) e.Points.insert(e.Points.end(), {{a.X + r, a.Y}, {a.X, a.Y + r}});
    } else {
        const int w = len(rng), h = len(rng);
        e.Kind = ElementKind::Box;
        e.Points = {a, a, {a.X + w, a.Y}, {a.X + w, a.Y - h}, {a.X, a.Y - h}, a};
    }
    return e;
}

struct LongWorkBench {
    QTemporaryDir dir;
    DocumentState doc;
    ViewState view;
    ImageSurface canvas{QSize(1220, 800)};
    PainterState painter;
    YesPrompts prompts;
    EditingState ed;
    TransformState transforms;
    HeadlessServices editorServices;
    EditorContext cx{doc, view, canvas, painter, prompts, ed, transforms, editorServices};
    ShellSettings settings;
    ToolGroupStates states{settings};
    ElementList fullPage;   // the page as built, put back after a delete

    LongWorkBench() {
        InstallToolGroups(cx, states);
        InstallCoreKeys(cx);
        view.ZoomFactor = 8;
        view.Window = {0, 80000, 122000, 0};
        view.UnitsPerPixelX = view.UnitsPerPixelY = 100;
        view.CanvasPixels = canvas.constImage().size();
        transforms.AppDir = states.templates.AppDir = dir.path();
        std::mt19937 rng(7);
        for (int i = 0; i < kRecords; ++i) {
            doc.WorkElement = pageRecord(rng, i);
            AddElementToPage(doc);
        }
        fullPage = doc.PageElements;
    }

    void putPageBack() {
        TestPageRecords(doc) = fullPage;
        doc.PageCounts[std::size_t(doc.CurrentPage)] = fullPage.Count;
        ClearSelection(ed);
    }

    // The selection tool chosen afresh, as a click on its palette button does.
    void chooseSelectTool() {
        ed.ToolGroup = ToolGroupId::Select;
        SRb3_Click(cx, 0);
    }

    void redraw() { RedrawCanvas(cx); }

    // 全选: sub-tool 1 of the selection tool.
    void selectAll() {
        chooseSelectTool();
        SRb3_Click(cx, 1);
    }

    // 删除: sub-tool 3 on the selection, deleting what lies inside the frame.
    void deleteSelection() { SRb3_Click(cx, 3); }

    // 恢复删除元素: the backups listed and the newest previewed.
    void restorePreview() {
        EnterRestoreMode(cx, states.templates);
        File2_Click(cx, states.templates, int(states.templates.library.File2.size()) - 1);
    }

    // 恢复 on the previewed backup.
    void restore() {
        NoServices services;
        Command2_1_Click(cx, states.templates, services);
    }

    // The first kCopySource records selected, the copy panel filled for rows and columns and
    // confirmed, and a click on the canvas making the copies.
    void prepareArrayCopy() {
        chooseSelectTool();
        ClearSelection(ed);
        AppendPageRange(cx, 1, kCopySource);
        ed.SelectionPage = doc.CurrentPage;
        ComputeSelectionBox(cx, 0);
        SRb3_Click(cx, 4);
        cx.panels.CopyLine.Text3[2].Caption = QString::number(kCopyRows);
        cx.panels.CopyLine.Text3[3].Caption = QString::number(kCopyColumns);
        cx.panels.CopyLine.Text3[4].Caption = QStringLiteral("10");
        cx.panels.CopyLine.Text3[5].Caption = QStringLiteral("10");
        SCM5_Click(cx, transforms, 0);
        ed.track(TrackSlot::Cursor) = {30000, 30000};
    }
    void arrayCopy() { cx.groups[std::size_t(ToolGroupId::Select)].click(cx); }

    struct NoServices final : TemplateServices {
        void MeasureTextElement(ElementRecord&) override {}
        bool ReplaceTemplate(EditorContext&, int, const QString&, const QString&) override { return false; }
        void ReplaceSymbols(EditorContext&, int, int) override {}
        void SelectSubTool(EditorContext&, int) override {}
        void OpenTemplateMakingForm(EditorContext&) override {}
    };
};

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Both sides allocate; freed memory kept in the heap gives both warm memory alike.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
    QGuiApplication app(argc, argv);   // the page paints texts
    const int pairs = benchPairs();
    LongWorkBench b;
    const std::string baseline = "one full redraw of the page (94,128 records, 1220 x 800 canvas)";
    b.redraw();
    // The baseline always redraws the page as built, whatever the command before left on it.
    const auto redrawPage = [&] {
        if (b.cx.pageCount() != kRecords) b.putPageBack();
        return secondsOf([&] { b.redraw(); });
    };
    int failures = 0;
    const auto check = [&](bool ok, const char* what) {
        if (!ok) {
            std::printf("%s\n", what);
            ++failures;
        }
    };

    {
        const PairedRatio r = runPairs(pairs, [&] { return secondsOf([&] { b.selectAll(); }); },
                                       redrawPage);
        check(b.ed.Selection.Count == kRecords, "select all did not select the page");
        printRatio("select all (全选) of 94,128 records", baseline, r, 2.0);
    }
    {
        const PairedRatio r = runPairs(
            pairs,
            [&] {
                b.putPageBack();
                b.selectAll();
                return secondsOf([&] { b.deleteSelection(); });
            },
            redrawPage);
        check(b.ed.Selection.Count == 0 && b.doc.DeleteBackupNo > 0, "the delete wrote no backup");
        b.putPageBack();
        printRatio("delete (删除) of 94,128 selected records with their backup", baseline, r, 2.0);
    }
    {
        const PairedRatio r = runPairs(
            pairs,
            [&] {
                b.chooseSelectTool();
                return secondsOf([&] { b.restorePreview(); });
            },
            redrawPage);
        check(b.ed.PlaceBuffer.Count == kRecords + 1, "the preview did not load the backup");
        printRatio("restore preview (恢复删除元素) of a backup of 94,128 records", baseline, r, 2.0);
    }
    {
        const PairedRatio r = runPairs(
            pairs,
            [&] {
                b.putPageBack();
                b.selectAll();
                b.deleteSelection();
                b.chooseSelectTool();
                b.restorePreview();
                return secondsOf([&] { b.restore(); });
            },
            redrawPage);
        check(b.cx.pageCount() >= kRecords, "the restore did not put the page back");
        b.chooseSelectTool();
        b.putPageBack();
        printRatio("restore (恢复) of 94,128 deleted records", baseline, r, 2.0);
    }
    {
        const PairedRatio r = runPairs(
            pairs,
            [&] {
                b.putPageBack();
                b.prepareArrayCopy();
                return secondsOf([&] { b.arrayCopy(); });
            },
            redrawPage);
        b.putPageBack();
        b.prepareArrayCopy();
        b.arrayCopy();
        check(b.cx.pageCount() == kRecords + kCopySource * kCopyRows * kCopyColumns,
              "the array copy did not add 30,000 records");
        b.putPageBack();
        printRatio("array copy adding 30,000 records (1,000 records, 5 x 6)", baseline, r, 2.0);
    }
    return failures == 0 ? 0 : 1;
}
