// The text tools' controls on the main window's canvas: the editor Text2 with the model list
// Combo2 under it. Names as the program knows them. The text group's find, style and text-file
// panels, shzp(PanelId::FindText), shzp(PanelId::TextSettings) and shzp(PanelId::TextFile), are
// its registered panels.
#pragma once

class InCanvasTextBox;
class QComboBox;

struct TextPanelControls {
    // On the canvas, made the first time a text is entered or a model list opens
    // (PanelGroup::CanvasEditor).
    InCanvasTextBox* Text2 = nullptr;
    QComboBox* Combo2 = nullptr;
};
