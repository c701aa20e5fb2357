// What a binding hears of a window's widget beyond its signals: a click on a picture, a
// double click on a box or a caption, Enter in a box that has no returnPressed of its own
// (an editable combo's frame).
#pragma once

#include <functional>

class QWidget;

// `run` runs on a left click in `widget` (once for a double click), which takes the click's
// events: the panel under it would take them for docking or hiding itself.
void OnClick(QWidget* widget, std::function<void()> run);
// `run` runs on a double click in `widget`, which still sees the click.
void OnDoubleClick(QWidget* widget, std::function<void()> run);
// `run` runs on Enter or Return in `widget`, which then does not see the key.
void OnEnterKey(QWidget* widget, std::function<void()> run);
