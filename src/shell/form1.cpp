/*
 * Gives the main window its object name, title and starting size.
 */
#include "shell/form1.h"

Form1::Form1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zarn"));
    resize(1280, 800);
}
