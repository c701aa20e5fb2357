// Invariant: stored colour values keep red in the low byte both ways, and a colour the user
// picks can never be the pure green reserved for picking.
#include "common/colorref.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorRef, RedIsTheLowByte) {
    EXPECT_EQ(colorFromRef(NamedColor::Red), QColor(255, 0, 0));
    EXPECT_EQ(colorFromRef(NamedColor::PickGreen), QColor(0, 255, 0));
    EXPECT_EQ(colorFromRef(0xFF0000u), QColor(0, 0, 255));
    EXPECT_EQ(colorFromRef(NamedColor::ButtonPressed), QColor(0xFF, 0xC0, 0xFF));
    EXPECT_EQ(colorToRef(QColor(0x12, 0x34, 0x56)), 0x563412u);
}

TEST(ColorRef, RoundTripsAndIgnoresTheHighByte) {
    for (std::uint32_t ref : {0u, 255u, 65024u, 9474048u, 14737408u, 5242960u, 16777215u})
        EXPECT_EQ(colorToRef(colorFromRef(ref)), ref);
    EXPECT_EQ(colorToRef(colorFromRef(0x80FFC0FFu)), 0xFFC0FFu);
}

TEST(ColorRef, PickedPureGreenIsStoredOneStepDarker) {
    static_assert(sanitizePickedColor(NamedColor::PickGreen) == NamedColor::PickGreenSubstitute);
    EXPECT_EQ(sanitizePickedColor(65280), 65024u);
    EXPECT_EQ(colorFromRef(sanitizePickedColor(65280)), QColor(0, 254, 0));
    for (std::uint32_t ref : {0u, 255u, 65024u, 65281u, 16777215u}) EXPECT_EQ(sanitizePickedColor(ref), ref);
}

}  // namespace
