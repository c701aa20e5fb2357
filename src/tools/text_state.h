// State of the text tool group that the editing state does not hold: the style panel
// shzp(PanelId::TextSettings), the in-canvas editor Text2 and the model list Combo2 under it, the find panel
// shzp(PanelId::FindText) and its search, the text-file panel shzp(PanelId::TextFile), and where the edited text goes back
// to. One TextState lives beside each EditingState; the window shows these values and never
// keeps its own copy.
#pragma once

#include "paint/text_metrics.h"
#include "tools/model_list_box.h"
#include "tools/numbering_box.h"
#include "tools/text_file_panel.h"
#include "tools/text_find_panel.h"
#include "tools/text_style_panel.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The in-canvas editor Text2: a multi-line box lying on the canvas at a world point, sized
// in world units. The widget shows this; the logic reads and writes only this.
struct TextEditorBox {
    bool Visible = false;
    QString Text;
    int SelStart = 0;                      // caret, in characters
    int Left = 0, Top = 0;                 // world point of its top-left corner
    int Width = 0, Height = 0;             // world units
    std::uint32_t ForeColor = 0, BackColor = 0xFFFFFF;
    FontSpec Font;                         // the box's own font, in canvas pixels
    bool HasFocus = false;
};

// The main-material pick list Picture3 as the model-label editor opens it: its tab of
// SSTAB1 (0 10 kV poles fa1, 1 400 V poles fa2, 2 10 kV conductors fa3, 3 400 V
// conductors fa4), -1 when it stays hidden.
struct PickListRequest {
    int Tab = -1;
};

struct TextState {
    // How texts are measured on the canvas; tests put a fixed metric here.
    std::shared_ptr<TextMetrics> Metrics = std::make_shared<QtTextMetrics>();
    // The program folder ("图标/文字替换.txt", the "元素" library).
    QString AppDir;
    // Quick drawing's pole-number counter (QuickDrawState::QuickDrawSteps), which an edited
    // number label sets; quick drawing lends it (PlugQuickDrawTools), null without it.
    int* QuickDrawSteps = nullptr;

    // Style panel shzp(PanelId::TextSettings), a panel unit (tools/text_style_panel.h).
    TextStylePanel Style;

    // The canvas font the editor is sized with (pixels, as the canvas shows the text).
    FontSpec CanvasFont;

    TextEditorBox Text2;
    // The model list Combo2 under the editor, a panel unit (tools/model_list_box.h).
    ModelListBox Models;
    PickListRequest PickList;
    QString EditorTextBefore;              // the editor text before its last change
    // From the click that opened the editor until the canvas click event that follows it;
    // that event only clears it, so the opening click does not commit at once.
    bool EditorOpen = false;
    // Span entry (quick drawing sub-tool 11): the editor shows a span text just picked or
    // committed, and the next character typed replaces it.
    bool SpanEditFresh = false;
    // The walk of span entry over the route's span texts: the text typed for the span shown,
    // that span's page index, the span the next Enter goes on to, and the span the walk
    // began at, where it ends. Choosing the sub-tool starts a new walk.
    QString SpanText;
    int NumberStart = 0;
    int SpanNext = 0;
    int SpanWalkStart = 0;

    // Where the edited text goes back to. A text that is a member of a composite was loaded
    // with its group into PlaceBuffer by the text pick; CompositePosition is its place
    // there. Its own member: the quick-drawing counter and the find hit no longer share it.
    bool EditInComposite = false;
    int CompositePosition = 0;
    // The editor was opened on a text of the page (not on a new one): its commit writes back.
    bool EditingExistingText = false;

    // The model label being edited: the template's name (file-name form), the label's text
    // when the editor opened, and its template's head on the page (0 none), which a model
    // chosen from the list replaces.
    QString EditTemplateName, EditTemplateText;
    int EditTemplateHead = 0;

    // Text-file panel shzp(PanelId::TextFile): its buttons are a panel unit
    // (tools/text_file_panel.h); the file it last saved or opened.
    TextFilePanel Files;
    QString TextFilePath;                  // full path after a save, the name after an open
    QString SubLibraryFolder;              // folder of the file last opened, with a trailing "/"

    // Find panel shzp(PanelId::FindText), a panel unit (tools/text_find_panel.h).
    TextFindPanel Find;
    // The running search (the find buttons' own counters): the page index the next search
    // starts at, the current hit (0 none), hits found and texts replaced since the reset.
    int FindFrom = 0, FindHit = 0, FindCount = 0, ReplacedCount = 0;

    // The numbering box "设定编号" Text11(7), a panel unit (tools/numbering_box.h).
    NumberingBox Numbering;
    // A digit typed on the canvas went into the numbering box Text11(7): the box takes the
    // focus (the window gives it and clears this).
    bool NumberBoxFocus = false;
};
