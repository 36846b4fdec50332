/*
 * Keeps an entity's colour number and its RGB triple in step, and names colours given in percent.
 * A number is turned into a triple by indexing the standard table, and a triple into a number by
 * searching that table for an exact match. Components run from 0 to 1 there but from 0 to 100 in
 * the name table, so a stored triple has to be scaled before its name is looked up.
 */
#include "vandu_dat_io/iges_entity_attribs.h"

#include <cstring>

namespace {

struct Rgb {
    double r, g, b;
};

// Triples of the colour numbers 0 (none) to 8.
const Rgb kStandardColors[] = {
    {-1, -1, -1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
    {1, 1, 0},    {1, 0, 1}, {0, 1, 1}, {1, 1, 1},
};
// Must stay the last index of the table above, because isStandard relies on it to keep lookups by
// number inside the array.
constexpr int kLastStandardColor = 8;

const Rgb kNoColor = {-1, -1, -1};

bool isStandard(int color) { return color >= 0 && color <= kLastStandardColor; }

struct NamedColor {
    double r, g, b;  // percent
    const char* name;
};

const NamedColor kColorNames[] = {
    {0, 0, 0, "Black"},        {100, 100, 100, "White"}, {100, 0, 0, "Red"},
    {0, 100, 0, "Green"},      {0, 0, 100, "Blue"},      {100, 100, 0, "Yellow"},
    {100, 0, 100, "Magenta"},  {0, 100, 100, "Cyan"},    {50, 50, 50, "Grey"},
    {50, 50, 0, "Olive"},      {50, 0, 0, "Maroon"},     {50, 0, 50, "Purple"},
    {0, 0, 50, "Navy"},        {0, 50, 50, "Teal"},      {0, 50, 0, "BottleGreen"},
    {100, 65, 0, "Orange"},    {100, 85, 0, "Gold"},
};

}  // namespace

iges_entity_attribs::iges_entity_attribs()
    : m_DEPtr(0),
      m_Level(0),
      m_LineFont(1),
      m_LineWeight(1),
      m_Color(IGES_NO_COLOR),
      m_Visible(true),
      m_Red(-1.0),
      m_Green(-1.0),
      m_Blue(-1.0) {
    std::memset(m_Label, 0, sizeof(m_Label));
}

void iges_entity_attribs::setLabel(const char* label) {
    // Zeroing the whole buffer supplies the terminator that strncpy omits for texts of 8
    // characters or more: "ABCDEFGHIJ" is kept as "ABCDEFGH".
    std::memset(m_Label, 0, sizeof(m_Label));
    if (label != nullptr) std::strncpy(m_Label, label, MaxLabelLength);
}

void iges_entity_attribs::setColor(IGES_COLOR color) {
    m_Color = color;
    const Rgb& rgb = isStandard(color) ? kStandardColors[color] : kNoColor;
    m_Red = rgb.r;
    m_Green = rgb.g;
    m_Blue = rgb.b;
}

void iges_entity_attribs::getColorAsRGB(double& r, double& g, double& b) const {
    if (m_Color == IGES_RGB_COLOR) {
        r = m_Red;
        g = m_Green;
        b = m_Blue;
        return;
    }
    // The stored triple counts for colour 9 alone. After setColorAsRGB(2, 0, 0) the number is 0,
    // and this gives -1, -1, -1.
    const Rgb& rgb = isStandard(m_Color) ? kStandardColors[m_Color] : kNoColor;
    r = rgb.r;
    g = rgb.g;
    b = rgb.b;
}

void iges_entity_attribs::setColorAsRGB(double r, double g, double b) {
    m_Red = r;
    m_Green = g;
    m_Blue = b;
    // The search starts at black, as entry 0 is the mark for no colour. (0, 0, 1) becomes 4, while
    // (0.5, 0.5, 0) matches nothing and becomes 9.
    for (int color = IGES_BLACK; color <= kLastStandardColor; ++color) {
        const Rgb& s = kStandardColors[color];
        if (r == s.r && g == s.g && b == s.b) {
            m_Color = static_cast<IGES_COLOR>(color);
            return;
        }
    }
    // Written so that a NaN component counts as outside.
    const bool inside = r >= 0 && r <= 1 && g >= 0 && g <= 1 && b >= 0 && b <= 1;
    m_Color = inside ? IGES_RGB_COLOR : IGES_NO_COLOR;
}

const char* getColorNameFromRGB(const double* rgb) {
    if (rgb != nullptr) {
        for (const NamedColor& c : kColorNames) {
            if (rgb[0] == c.r && rgb[1] == c.g && rgb[2] == c.b) return c.name;
        }
    }
    return "MixedColor";
}
