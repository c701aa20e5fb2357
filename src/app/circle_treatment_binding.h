// "高级" of the quick-drawing panel and the circle-treatment panel shzp(PanelId::CircleTreatment) it opens: the
// option chosen there is how the routes treat the circles of the poles they place, and it is
// kept in "yclcs.txt" for the next start. The quick drawing group's row makes it.
#pragma once

#include "app/panel_group_binding.h"

#include <QObject>
#include <QString>

#include <functional>

class Form1;
struct EditorContext;
struct QuickDrawToolState;
struct ZarnContext;

class CircleTreatmentBinding final : public QObject, public PanelBinder {
public:
    // The option kept at the last run is the one the routes use from the start.
    CircleTreatmentBinding(Form1& w, EditorContext& cx, QuickDrawToolState& quick, ZarnContext& zarn,
                           std::function<void()> show);
    // "高级", the panel's options and its close button, once the quick drawing panels are built.
    void connectPanels();

private:
    QString settingsPath() const;
    void open();
    void choose(int i);
    void close();

    Form1& w_;
    EditorContext& cx_;
    QuickDrawToolState& quick_;
    ZarnContext& zarn_;
    std::function<void()> show_;
};
