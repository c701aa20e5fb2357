// The widgets of the coordinate panel shzp(PanelId::Coordinates), of the parameter panels shzp(PanelId::Parameters) and
// shzp(PanelId::ParameterPicker), of the array-copy panel shzp(PanelId::ArrayCopy) and the circle menu connected to their handlers;
// after each handler `show` puts what changed of the editor's state on the window.
#pragma once

#include <array>
#include <cstddef>
#include <functional>

class Form1;
class QObject;
struct EditorContext;
struct LineParallels;
struct ToolTables;

// The boxes TEX: focus in and out, keys released in them; the buttons SCM7.
void ConnectCoordinatePanel(Form1& window, EditorContext& cx, std::function<void()> show);
// The mode buttons SCM6, the swatches shzp1 and shzp2 and a double click in Textsh(0).
void ConnectParameterPanel(Form1& window, EditorContext& cx, const ToolTables& tables, std::function<void()> show);
// The copy modes SRB6, the buttons SCM5 and Command6 and the panel's number boxes; the
// connections last as long as `context`.
void ConnectCopyPanel(Form1& window, EditorContext& cx, LineParallels& parallel, QObject& context, std::function<void()> show);
// 绘图 and its "圆的处理" opened, and the submenu's items; the connections last as long as
// `context`.
void ConnectCircleMenu(Form1& window, EditorContext& cx, QObject& context, std::function<void()> show);
// The number boxes Text3(i) of one panel: the value typed is taken as the box is left.
void ConnectNumberBoxes(Form1& window, EditorContext& cx, LineParallels& parallel, const std::array<std::size_t, 4>& boxes,
                        QObject& context, std::function<void()> show);
