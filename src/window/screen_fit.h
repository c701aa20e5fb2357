// A window of its own (a form, a help or text window) stands wholly on the screen it opens
// on: inside that screen's available area, frame included, shrunk to it when larger.
#pragma once

class QWidget;

void KeepOnScreen(QWidget& window);
