// The text tools on the main window: the style panel's lists and B/I/U/S, the find panel's
// buttons, options and Enter, the text-file buttons, the editor Text2 on the canvas and where
// the model list Combo2 (a panel unit, shown as the units are) lies there and what choosing
// in it or Shift does, the pick list a model label asks for, the resize panel's "全部修改",
// and the numbering panel's "复位" and double click. What the user does goes to the text
// tools' handlers; show() puts the text state on the widgets.
#pragma once

#include "app/panel_group_binding.h"
#include "editing/editor_context.h"
#include "tools/curves_state.h"
#include "tools/text_state.h"

#include <QObject>
#include <QStringList>

#include <functional>

class Form1;
class QLineEdit;

class TextPanelsBinding final : public QObject, public PanelBinder {
public:
    // refresh shows the whole editor state again after a handler ran.
    TextPanelsBinding(Form1& window, EditorContext& cx, TextState& ts, CurvesState& curves, std::function<void()> refresh);

    // The text state on the widgets: the editor (its text, place and size on the canvas at
    // the current view), the model list's place, the pick list a model label asked for.
    void show();
    // The model label's pick list is one of the panels the units show.
    void showBeforeUnits() override { show(); }
    // Only the places of the editor and the model list, after the view changed.
    void placeOnCanvas();
    // "全部修改" of the resize panel, once that panel is built.
    void connectResizePanel();
    // The style, find and text-file panels, once the window has built them.
    void connectPanels();
    // The editor and the model list on the canvas, once the window has made them.
    void connectEditor();

    // The Click of Combo2, its text the model chosen: the template library changes the label
    // or the placed template (set by the binding that knows the library).
    std::function<void()> ModelChosen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectStylePanel();
    void connectFindPanel();
    void connectFilePanel();
    void connectNumbering();
    QLineEdit* numberBox() const;   // Text11_7 of the numbering panel
    void styleChanged();
    void editorEdited();
    void showEditor();
    void showPickList();

    Form1& window_;
    EditorContext& cx_;
    TextState& ts_;
    CurvesState& curves_;   // "全部修改" of the resize panel runs the curves group's sub-tools 6 and 7
    std::function<void()> refresh_;
    // What the editor widget shows of the state already.
    bool shownFocus_ = false;
    bool stylePanelPlaced_ = false;
    QLineEdit* replaceBox_ = nullptr;   // Text4(1) of the find panel, once it is built
};
