// The quantities tool's template find panel shzp(PanelId::TemplateFind) on the main window, and the
// installation-drawing viewer Form5 it and the quantities tool open: the panel's options,
// buttons and count button, and a double click on its boxes, go to the find panel's
// handlers; its unit shows the state. The viewer is made on first use and kept, so that it keeps
// its place and its view between openings.
#pragma once

#include "app/form5.h"
#include "app/panel_group_binding.h"
#include "editing/editor_context.h"
#include "quantities/quantities_state.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class Form1;
struct ShellSettings;

class TemplateFindBinding final : public QObject, public PanelBinder {
public:
    // refresh shows the whole editor state again after a handler ran.
    TemplateFindBinding(Form1& window, EditorContext& cx, QuantitiesState& st, ShellSettings& settings,
                        std::function<void()> refresh);

    // The find panel's and the model panel's buttons and boxes, once the window has built them.
    void connectPanel();

    // The viewer on a template's drawing (the adjust and template-making forms open it too);
    // false, with the viewer left as it was, when the name has no drawing.
    bool openInstallationDrawing(const InstallViewRequest& request);
    void closeInstallationDrawing();
    Form5* viewer() const { return viewer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void button(int index);
    FindPanelContext findContext();
    void showPickList(int tab);

    Form1& window_;
    EditorContext& cx_;
    QuantitiesState& st_;
    ShellSettings& settings_;
    std::function<void()> refresh_;
    QPointer<Form5> viewer_;
    QHash<const QObject*, QString> boxes_;   // the boxes and the list watched, by their names
};
