/*
 * Checks the attribute record of an entity and the function that names a colour. The record
 * describes its colour both by number and by an RGB triple, and setting either one changes what
 * the other reports, with -1,-1,-1 meaning that there is no triple. Components in the record run
 * from 0 to 1, whereas getColorNameFromRGB takes percentages from 0 to 100. The remaining tests
 * cover the defaults, the label and the plain fields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "vandu_dat_io/iges_entity_attribs.h"

namespace {

using Attribs = iges_entity_attribs;

struct Triple {
    double r, g, b;
};

// Compares exactly, without a tolerance. The locals start at 0, so a getter that left them
// untouched would fail wherever a component other than 0 is expected.
void expectTriple(const Attribs& a, Triple t, const std::string& label) {
    double r = 0, g = 0, b = 0;
    a.getColorAsRGB(r, g, b);
    EXPECT_EQ(r, t.r) << label;
    EXPECT_EQ(g, t.g) << label;
    EXPECT_EQ(b, t.b) << label;
}

TEST(IgesEntityAttribs, NewRecord) {
    Attribs a;
    EXPECT_STREQ(a.getLabel(), "");
    EXPECT_EQ(a.getDEPtr(), 0);
    EXPECT_EQ(a.getLevel(), 0);
    EXPECT_EQ(a.getLineFont(), 1);
    EXPECT_EQ(a.getLineWeight(), 1);
    EXPECT_EQ(a.getColor(), 0);
    EXPECT_TRUE(a.getVisible());
    expectTriple(a, {-1, -1, -1}, "new");
}

// Numbers 1 to 8 have fixed triples; others report none, though getColor still returns the number
// as set, even 10 or -2.
TEST(IgesEntityAttribs, ColourNumberToRgb) {
    const struct {
        int color;
        Triple rgb;
    } cases[] = {
        {0, {-1, -1, -1}}, {1, {0, 0, 0}}, {2, {1, 0, 0}}, {3, {0, 1, 0}},
        {4, {0, 0, 1}},    {5, {1, 1, 0}}, {6, {1, 0, 1}}, {7, {0, 1, 1}},
        {8, {1, 1, 1}},    {9, {-1, -1, -1}}, {10, {-1, -1, -1}}, {-2, {-1, -1, -1}},
    };
    for (const auto& c : cases) {
        Attribs a;
        // Puts a custom triple in place first, so the row for 9 shows that setColor discards it
        // instead of reporting 0.25, 0.5, 0.75.
        a.setColorAsRGB(0.25, 0.5, 0.75);
        a.setColor(static_cast<Attribs::IGES_COLOR>(c.color));
        EXPECT_EQ(a.getColor(), c.color);
        expectTriple(a, c.rgb, "colour " + std::to_string(c.color));
    }
}

// A triple equal to one of the eight fixed colours gets its number, and any other triple within 0
// to 1 gets 9 and is kept. The match is exact: blue at 1e-12 turns red into a custom colour. One
// component out of range, or NaN, resets the whole colour to 0.
TEST(IgesEntityAttribs, RgbToColourNumber) {
    const struct {
        Triple rgb;
        int color;
        Triple reported;  // what getColorAsRGB gives afterwards
    } cases[] = {
        {{0, 0, 0}, 1, {0, 0, 0}},
        {{1, 0, 0}, 2, {1, 0, 0}},
        {{0, 1, 0}, 3, {0, 1, 0}},
        {{0, 0, 1}, 4, {0, 0, 1}},
        {{1, 1, 0}, 5, {1, 1, 0}},
        {{1, 0, 1}, 6, {1, 0, 1}},
        {{0, 1, 1}, 7, {0, 1, 1}},
        {{1, 1, 1}, 8, {1, 1, 1}},
        {{0.5, 0.5, 0.5}, 9, {0.5, 0.5, 0.5}},
        {{1, 0, 1e-12}, 9, {1, 0, 1e-12}},
        {{1.2, 0, 0}, 0, {-1, -1, -1}},
        {{0, -0.1, 0}, 0, {-1, -1, -1}},
        {{-1, -1, -1}, 0, {-1, -1, -1}},
        {{std::nan(""), 0, 0}, 0, {-1, -1, -1}},
    };
    for (const auto& c : cases) {
        // std::to_string prints six decimals, so the row with 1e-12 is labelled like plain red;
        // the expected colour tells them apart.
        const std::string label = std::to_string(c.rgb.r) + "," + std::to_string(c.rgb.g) + "," +
                                  std::to_string(c.rgb.b);
        Attribs a;
        a.setColorAsRGB(c.rgb.r, c.rgb.g, c.rgb.b);
        EXPECT_EQ(a.getColor(), c.color) << label;
        expectTriple(a, c.reported, label);
    }
}

// Number 9 needs a triple to go with it, and setColor supplies none, so the number is stored but
// no colour is reported.
TEST(IgesEntityAttribs, CustomColourWithoutTripleStaysNoColour) {
    Attribs a;
    a.setColor(Attribs::IGES_RGB_COLOR);
    EXPECT_EQ(a.getColor(), 9);
    expectTriple(a, {-1, -1, -1}, "setColor(9)");
}

// Twelve characters are cut to the first eight. The shorter label that follows must leave nothing
// of the longer one behind, and null empties the label.
TEST(IgesEntityAttribs, LabelKeepsEightCharacters) {
    Attribs a;
    a.setLabel("ABCDEFGHIJKL");
    EXPECT_STREQ(a.getLabel(), "ABCDEFGH");
    a.setLabel("XY");
    EXPECT_STREQ(a.getLabel(), "XY");
    a.setLabel(nullptr);
    EXPECT_STREQ(a.getLabel(), "");
}

// Each value differs from the default of a new record and from the other numbers set, so a setter
// that does nothing or writes to the wrong field is noticed.
TEST(IgesEntityAttribs, PlainFields) {
    Attribs a;
    a.setDE(17);
    a.setLevel(4);
    a.setLineFont(2);
    a.setLineWeight(3);
    a.setVisible(false);
    EXPECT_EQ(a.getDEPtr(), 17);
    EXPECT_EQ(a.getLevel(), 4);
    EXPECT_EQ(a.getLineFont(), 2);
    EXPECT_EQ(a.getLineWeight(), 3);
    EXPECT_FALSE(a.getVisible());
}

// Names need exact percentages: green at 65 gives Orange, but 64.9 gives MixedColor. {1, 0, 0} is
// one percent red, not full red, and so has no name of its own.
TEST(IgesEntityAttribs, ColourNamesFromPercentages) {
    const struct {
        double rgb[3];
        const char* name;
    } cases[] = {
        {{0, 0, 0}, "Black"},        {{100, 100, 100}, "White"}, {{100, 0, 0}, "Red"},
        {{0, 100, 0}, "Green"},      {{0, 0, 100}, "Blue"},      {{100, 100, 0}, "Yellow"},
        {{100, 0, 100}, "Magenta"},  {{0, 100, 100}, "Cyan"},    {{50, 50, 50}, "Grey"},
        {{50, 50, 0}, "Olive"},      {{50, 0, 0}, "Maroon"},     {{50, 0, 50}, "Purple"},
        {{0, 0, 50}, "Navy"},        {{0, 50, 50}, "Teal"},      {{0, 50, 0}, "BottleGreen"},
        {{100, 65, 0}, "Orange"},    {{100, 85, 0}, "Gold"},     {{100, 64.9, 0}, "MixedColor"},
        {{1, 0, 0}, "MixedColor"},   {{-1, -1, -1}, "MixedColor"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(getColorNameFromRGB(c.rgb), c.name)
            << c.rgb[0] << "," << c.rgb[1] << "," << c.rgb[2];
    }
    EXPECT_STREQ(getColorNameFromRGB(nullptr), "MixedColor");
}

}  // namespace
