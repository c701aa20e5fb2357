// Colours are stored in files and records as 32-bit values with red in the low byte,
// green in the second and blue in the third byte; this is the one place that converts.
#pragma once

#include <QColor>
#include <cstdint>

// Colours with a fixed meaning in the program.
namespace NamedColor {
constexpr std::uint32_t Black = 0;
constexpr std::uint32_t Red = 255;
// Pure green marks hit pixels when picking, so elements never paint in it.
constexpr std::uint32_t PickGreen = 65280;
// What a user's choice of pure green becomes: one step darker, invisible to the eye.
constexpr std::uint32_t PickGreenSubstitute = 65024;
constexpr std::uint32_t White = 16777215;
constexpr std::uint32_t Blue = 0xFF0000;
constexpr std::uint32_t Grey = 8421504;   // RGB(128, 128, 128)
// Back colours of the side and mode buttons: pressed, and the two released greys.
constexpr std::uint32_t ButtonPressed = 0xFFC0FF;
constexpr std::uint32_t SideButtonReleased = 0xC0C0C0;
constexpr std::uint32_t ModeButtonReleased = 0xE0E0E0;
}  // namespace NamedColor

// The high byte is ignored: stored colours never use it.
QColor colorFromRef(std::uint32_t ref);
std::uint32_t colorToRef(const QColor& color);

// A colour the user picked, made safe to store: pure green is reserved for picking.
constexpr std::uint32_t sanitizePickedColor(std::uint32_t ref) {
    return ref == NamedColor::PickGreen ? NamedColor::PickGreenSubstitute : ref;
}
