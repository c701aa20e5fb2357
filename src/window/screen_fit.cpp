/*
 * Shrinks a window to its screen's available area, then moves it by the least distance that brings
 * its frame inside.
 */
#include "window/screen_fit.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>

#include <algorithm>

void KeepOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // What the window manager adds around the window; nothing before it is shown.
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize fits = window.size().boundedTo(area.size() - frame);
    // The minimum size wins over the screen, so such a window may still be too large.
    if (fits != window.size()) window.resize(fits.expandedTo(window.minimumSize()));
    const QRect outer = window.frameGeometry();
    // right() is the last pixel inside, hence the + 1: in an area of 0 to 1919, a frame 1000 wide
    // at 1200 moves to 920. The outer max keeps the left edge visible when the frame is too wide.
    const int x = std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width()));
    const int y = std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height()));
    if (x != outer.left() || y != outer.top()) window.move(x, y);
}
