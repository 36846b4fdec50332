// The layout of one note string in its text frame: the glyph of each
// character code, the cells and the cursor, the dollar sign of font code
// 1002, and the placement transform.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "annotation_geom/drawn_curves.h"
#include "vandu_annotation_geom/iges_note_layout.h"

using namespace iges_annotation_geom;
using namespace drawn_curves;

namespace {

const double kTol = 1e-12;


// The curves `glyph` draws in the cell at (x, y, 0).
std::vector<std::vector<double>> glyphAt(glyph_function glyph, double w, double h, int font, double x, double y) {
    return values(glyph(w, h, font, iges_genpoint3(x, y, 0.0)));
}

std::vector<std::vector<double>> join(std::vector<std::vector<double>> a, const std::vector<std::vector<double>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(NoteLayout, TheGlyphOfEveryCharacterCode) {
    const std::string drawn = "()-.0123456789=ABCDEFGHIJKLMNOPQRSTUVWXYZijlmns|";
    for (int code = 0; code < 256; ++code) {
        const bool has = code != 0 && drawn.find(static_cast<char>(code)) != std::string::npos;
        EXPECT_EQ(glyph_of(code) != nullptr, has) << "code " << code;
    }
    EXPECT_EQ(glyph_of('A'), &createA);
    EXPECT_EQ(glyph_of('Z'), &createZ);
    EXPECT_EQ(glyph_of('0'), &createZero);
    EXPECT_EQ(glyph_of('9'), &createNine);
    EXPECT_EQ(glyph_of('('), &createLeftSimpleBracket);
    EXPECT_EQ(glyph_of(')'), &createRightSimpleBracket);
    EXPECT_EQ(glyph_of('|'), &createSingleOR);
    EXPECT_EQ(glyph_of('i'), &createLowerI);
    EXPECT_EQ(glyph_of('$'), nullptr);  // drawn by the layout itself
    EXPECT_EQ(glyph_of(0xC1), nullptr);  // 'A' + 0x80 is a negative byte
}

TEST(NoteLayout, EmptyStringsDrawNothing) {
    EXPECT_EQ(lay_out_text("", 0, 10.0, 2.0, 1001, 0).Count(), 0);
    EXPECT_EQ(lay_out_text("AB", 0, 10.0, 2.0, 1001, 0).Count(), 0);
    EXPECT_EQ(lay_out_text("AB", -2, 10.0, 2.0, 1001, 0).Count(), 0);
    EXPECT_EQ(lay_out_text(nullptr, 3, 10.0, 2.0, 1001, 0).Count(), 0);
    EXPECT_EQ(lay_out_text("  ~ }", 5, 10.0, 2.0, 1001, 0).Count(), 0);
}

TEST(NoteLayout, TheDollarSignOfFontCode1002) {
    const double wt = 8.0, ht = 2.0;
    const auto a = glyphAt(createA, wt / 2, ht, 1002, 0, 0);
    const std::vector<double> circle = {3 * wt / 4, 3 * ht / 4, 3 * wt / 4, 3 * ht / 5, 3 * wt / 4, 3 * ht / 5, 0.0};
    curve_list drawn = lay_out_text("A$", 2, wt, ht, 1002, 0);
    EXPECT_EQ(kinds(drawn), "LLLA");
    EXPECT_EQ(values(drawn), join(a, {circle}));
    for (int font : {1001, 1003, 1}) EXPECT_EQ(values(lay_out_text("A$", 2, wt, ht, font, 0)), a) << font;
}

TEST(NoteLayout, CharactersWithoutGlyphsTakeTheirCells) {
    const double wt = 10.0, ht = 3.0, w = wt / 5;
    const auto want = join(glyphAt(createDot, w, ht, 1001, 3 * wt / 5, 0), glyphAt(createB, w, ht, 1001, 4 * wt / 5, 0));
    EXPECT_EQ(values(lay_out_text("a $.B", 5, wt, ht, 1001, 0)), want);
    // Lower-case letters outside the six, and glyphs whose font code does not
    // draw, leave their cells empty.
    EXPECT_EQ(lay_out_text("abcdefghkopqrtuvwxyz", 20, wt, ht, 1001, 0).Count(), 0);
    EXPECT_EQ(values(lay_out_text("iA", 2, wt, ht, 1001, 0)), glyphAt(createA, wt / 2, ht, 1001, wt / 2, 0));
    // Bytes from 0x80 on are negative codes: nothing.
    EXPECT_EQ(lay_out_text("\xC1\xB0\xFF", 3, wt, ht, 1001, 0).Count(), 0);
}

TEST(NoteLayout, TextRunningDownward) {
    const double wt = 6.0, ht = 2.0;
    const auto want = join(glyphAt(createA, wt / 2, ht, 1, 0, 0), glyphAt(createB, wt / 2, ht, 1, 0, -wt / 2));
    for (int flag : {1, -1, 7}) EXPECT_EQ(values(lay_out_text("AB", 2, wt, ht, 1, flag)), want) << flag;
}

TEST(NoteLayout, NothingIsReadPastTheTerminator) {
    // A count larger than the text: the cells keep the count's width.
    const char text[] = "AB";
    const auto want = join(glyphAt(createA, 2.0, 1.0, 1, 0, 0), glyphAt(createB, 2.0, 1.0, 1, 2.0, 0));
    EXPECT_EQ(values(lay_out_text(text, 5, 10.0, 1.0, 1, 0)), want);
}

TEST(NoteLayout, ACharacterPastTheRangeOfADoubleDrawsNothing) {
    // The ellipse of an O centred near 1e200 has coefficients past the
    // largest double; the A beside it draws.
    const double wt = 2e200;
    curve_list drawn = lay_out_text("OA", 2, wt, 1.0, 1, 0);
    EXPECT_EQ(values(drawn), glyphAt(createA, wt / 2, 1.0, 1, wt / 2, 0));
    for (const iges_entityHandle& e : drawn) EXPECT_TRUE(drawn_curve_is_finite(*e));
}

TEST(NoteLayout, ThePlacementTurnsAndMovesTheFrame) {
    const iges_xform_124 turned = text_placement(M_PI / 2, iges_genpoint3(10.0, 20.0, 5.0));
    iges_genpoint3 p(1.0, 0.0, 0.0);
    p.apply(turned);
    EXPECT_NEAR(p.x(), 10.0, kTol);
    EXPECT_NEAR(p.y(), 21.0, kTol);
    EXPECT_NEAR(p.z(), 5.0, kTol);
    EXPECT_EQ(turned.getScale(), 1.0);
    EXPECT_EQ(turned.getElement(3, 3), 1.0);
    const iges_xform_124 still = text_placement(0.0, iges_genpoint3(0.0, 0.0, 0.0));
    EXPECT_TRUE(still.isIdentity());
    const double a = 0.3;
    const iges_xform_124 general = text_placement(a, iges_genpoint3(1.0, 2.0, 3.0));
    const double want[3][4] = {{std::cos(a), -std::sin(a), 0, 1}, {std::sin(a), std::cos(a), 0, 2}, {0, 0, 1, 3}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(general.getElement(r, c), want[r][c]) << r << ", " << c;
}

}  // namespace
