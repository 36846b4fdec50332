/*
 * Turns a string into stroke curves by walking a cursor over equal cells and calling the glyph
 * function found for each character code. The lookup table is built on first use and shared by
 * later calls. Curves come out in the text frame, at z = 0 and unturned; text_placement gives the
 * separate transform that carries that frame to its place, and the layout does not apply it.
 */
#include "vandu_annotation_geom/iges_note_layout.h"

#include <cmath>

#include "vandu_dat_ent/iges_arc_100.h"

namespace iges_annotation_geom {

namespace {

// The font's glyphs by character code, from the dollar sign (0x24) to the
// vertical line (0x7C).
const int kFirstCode = 0x24;
const int kLastCode = 0x7C;

struct glyph_table {
    // Entries not set below stay null, which is how an undrawn code inside the range is reported.
    glyph_function by_code[kLastCode - kFirstCode + 1] = {};

    glyph_table() {
        const char* capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        // Paired by index with the letters above, so the order of both must match.
        const glyph_function capital[] = {createA, createB, createC, createD, createE, createF, createG,
                                          createH, createI, createJ, createK, createL, createM, createN,
                                          createO, createP, createQ, createR, createS, createT, createU,
                                          createV, createW, createX, createY, createZ};
        for (int i = 0; i < 26; ++i) set(capitals[i], capital[i]);
        const glyph_function digit[] = {createZero, createOne, createTwo,   createThree, createFour,
                                        createFive, createSix, createSeven, createEight, createNine};
        // The digit functions must stand in the order zero to nine, since the index is added to
        // '0'.
        for (int i = 0; i < 10; ++i) set('0' + i, digit[i]);
        set('(', createLeftSimpleBracket);
        set(')', createRightSimpleBracket);
        set('-', createDash);
        set('.', createDot);
        set('=', createEqualTo);
        set('|', createSingleOR);
        set('i', createLowerI);
        set('j', createLowerJ);
        set('l', createLowerL);
        set('m', createLowerM);
        set('n', createLowerN);
        set('s', createLowerS);
    }
    // Does no range check: a code outside kFirstCode to kLastCode would write outside the array,
    // so a new glyph beyond them needs the limits moved first.
    void set(int code, glyph_function glyph) { by_code[code - kFirstCode] = glyph; }
};

// The dollar sign of font code 1002: a full circle in the cell at `cell`,
// starting at its lowest point.
void draw_dollar(curve_list& list, const iges_genpoint3& cell, double w, double threeQuarters, double threeFifths) {
    // With h = 20 the centre is 15 above the cell's bottom and the start 12 above it, a radius of
    // 3.
    const double x = cell.x() + w * 0.5;
    list.Add(iges_arc_100Handle(new iges_arc_100(iges_genpoint2(x, cell.y() + threeQuarters),
                                                 iges_genpoint2(x, cell.y() + threeFifths),
                                                 iges_genpoint2(x, cell.y() + threeFifths), cell.z(),
                                                 iges_xform_124Handle())));
}

}  // namespace

glyph_function glyph_of(int code) {
    static const glyph_table table;
    // Bytes from 0x80 up become negative and fall below the range: 0xE9 turns into -23 and gives
    // null.
    const int c = static_cast<signed char>(code);
    return c >= kFirstCode && c <= kLastCode ? table.by_code[c - kFirstCode] : nullptr;
}

curve_list lay_out_text(const char* text, int count, double boxWidth, double boxHeight, int fontCode,
                        int rotateFlag) {
    curve_list curves = new_curve_list();
    if (count <= 0 || text == nullptr) return curves;
    // The width is shared out by the given count, not by the characters found: a width of 50 and a
    // count of 5 give cells of 10, and the text "AB" fills the first two.
    const double w = boxWidth / static_cast<double>(count);
    const double h = boxHeight;
    const double threeQuarters = (3.0 * boxHeight) * 0.25;
    const double threeFifths = (3.0 * boxHeight) / 5.0;
    iges_genpoint3 cursor(0.0, 0.0, 0.0);
    // The count is tested before the character is read, so text without a terminator is not read
    // past the count.
    for (int i = 0; i < count && text[i] != '\0'; ++i) {
        const signed char c = static_cast<signed char>(text[i]);
        curve_list character = new_curve_list();
        // Caught before the lookup, which has no glyph for it; with another font code it leaves
        // its cell blank.
        if (c == '$') {
            if (fontCode == 1002) draw_dollar(character, cursor, w, threeQuarters, threeFifths);
        } else if (glyph_function glyph = glyph_of(c)) {
            character = glyph(w, h, fontCode, cursor);
        }
        // A cell past the range of a double draws nothing.
        if (!drawn_curves_are_finite(character)) character.Clear();
        // Runs for blank and cleared characters too, which keeps later ones in their own cells.
        // The downward step is the cell's width, not its height.
        if (rotateFlag == 0)
            cursor.set_geometry(cursor.x() + w, cursor.y(), cursor.z());
        else
            cursor.set_geometry(cursor.x(), cursor.y() - w, cursor.z());
        for (const iges_entityHandle& curve : character) curves.Add(curve);
    }
    return curves;
}

iges_xform_124 text_placement(double angle, const iges_genpoint3& start) {
    // The preset 1 carries z through unchanged, so the turn stays in the xy plane. With an angle
    // of pi/2 and a start of (5, 2, 0), the frame's point (1, 0, 0) lands at (5, 3, 0).
    double rows[4][4] = {{0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 0.0}};
    rows[0][0] = std::cos(angle);
    rows[0][1] = -std::sin(angle);
    rows[1][0] = std::sin(angle);
    rows[1][1] = std::cos(angle);
    rows[0][3] = start.x();
    rows[1][3] = start.y();
    rows[2][3] = start.z();
    return iges_xform_124(rows);
}

}  // namespace iges_annotation_geom
