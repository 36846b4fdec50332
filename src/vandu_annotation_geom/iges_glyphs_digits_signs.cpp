// The digits and signs of the stroke font. Every ellipse among them is
// closed: its start and end are one point of it, so it is drawn whole.
#include "vandu_annotation_geom/iges_glyph_pen.h"
#include "vandu_annotation_geom/iges_stroke_font.h"

namespace iges_annotation_geom {

namespace {

// The whole ellipse of "6", "8" and "9" about (w/3, cb) with semi-axes w/3
// and h/4, starting and ending at (sa, cb), its leftmost or rightmost point.
void small_ellipse(glyph_pen& pen, double w, double h, double cb, double sa) {
    // The point (sa, cb) lies on the ellipse only for sa = 0 or 2w/3. A cb of h/4 fills the lower
    // half of the cell and 3h/4 the upper, so the two touch at (w/3, h/2).
    pen.ellipse(w / 3.0, cb, w / 3.0, h / 4.0, sa, cb, sa, cb);
}

}  // namespace

// The ellipse of the capital O.
curve_list createZero(double w, double h, int fontCode, const iges_genpoint3& origin) {
    // The same curve as the letter, so a change to createO also changes the digit.
    return createO(w, h, fontCode, origin);
}

curve_list createOne(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(w / 2.0, 0.0, w / 2.0, h);
    pen.line(w / 2.0, h, 2.0 * w / 5.0, 4.0 * h / 5.0);
    // The foot runs from w/3 to 2w/3 and so is centred on the stem at w/2.
    pen.line(w / 3.0, 0.0, 2.0 * w / 3.0, 0.0);
    return list;
}

curve_list createTwo(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    // A half circle of radius w/3, from the right over the top to the left. Its top is at 2h/3 +
    // w/3, which is 8 for w = 6 and h = 9. The diagonal below ends where this arc starts.
    pen.arc(w / 3.0, 2.0 * h / 3.0, 2.0 * w / 3.0, 2.0 * h / 3.0, 0.0, 2.0 * h / 3.0);
    pen.line(0.0, 0.0, 2.0 * w / 3.0, 0.0);
    pen.line(0.0, 0.0, 2.0 * w / 3.0, 2.0 * h / 3.0);
    return list;
}

// The bowls of the capital B without its stem.
curve_list createThree(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    stacked_bowls(pen, w, h);
    return list;
}

// The upright stops at 2h/3, a little above the crossbar at h/2. The slanted stroke starts at the
// crossbar's left end.
curve_list createFour(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(2.0 * w / 3.0, 0.0, 2.0 * w / 3.0, 2.0 * h / 3.0);
    pen.line(0.0, h / 2.0, 2.0 * w / 3.0, h / 2.0);
    pen.line(0.0, h / 2.0, w / 3.0, h);
    return list;
}

curve_list createFive(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, h / 2.0, 0.0, h);
    pen.line(0.0, h, 2.0 * w / 3.0, h);
    // The arc ends at (0, h/2), the foot of the short stem. Its centre is right of the chord
    // between its ends, so it sweeps more than half a turn: for w = 10 and h = 8 the centre is (2,
    // 2) and the radius about 2.83.
    pen.arc(w / 5.0, h / 4.0, 0.0, 0.0, 0.0, h / 2.0);
    return list;
}

curve_list createSix(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    // The half circle over the top ends at (0, 3h/4), and the straight left side joins that point
    // to the leftmost point of the lower ellipse.
    pen.arc(w / 3.0, 3.0 * h / 4.0, 2.0 * w / 3.0, 3.0 * h / 4.0, 0.0, 3.0 * h / 4.0);
    small_ellipse(pen, w, h, h / 4.0, 0.0);
    pen.line(0.0, h / 4.0, 0.0, 3.0 * h / 4.0);
    return list;
}

curve_list createSeven(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, 0.0, 2.0 * w / 3.0, h);
    pen.line(2.0 * w / 3.0, h, 0.0, h);
    return list;
}

// Both loops have the same size and touch at half height, so no joining stroke is needed.
curve_list createEight(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    small_ellipse(pen, w, h, 3.0 * h / 4.0, 0.0);
    small_ellipse(pen, w, h, h / 4.0, 0.0);
    return list;
}

curve_list createNine(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    // This ellipse starts at its rightmost point, where the straight right side begins, as that of
    // "6" starts at its leftmost.
    small_ellipse(pen, w, h, 3.0 * h / 4.0, 2.0 * w / 3.0);
    // Counter-clockwise from left to right passes underneath, with the lowest point at h/4 - w/3:
    // exactly the base line for w = 6 and h = 8.
    pen.arc(w / 3.0, h / 4.0, 0.0, h / 4.0, 2.0 * w / 3.0, h / 4.0);
    pen.line(2.0 * w / 3.0, 3.0 * h / 4.0, 2.0 * w / 3.0, h / 4.0);
    return list;
}

curve_list createDot(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    // A full circle of radius h/10 resting on the base line; its size follows the height only.
    pen.arc(w / 2.0, h / 10.0, w / 2.0, 0.0, w / 2.0, 0.0);
    return list;
}

curve_list createDash(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, h / 2.0, 2.0 * w / 3.0, h / 2.0);
    return list;
}

curve_list createSingleOR(double w, double h, int fontCode, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    // The bar is drawn for font code 1001 alone; any other code gives an empty list, not a
    // substitute glyph.
    if (fontCode != 1001) return list;
    glyph_pen pen(origin, list);
    pen.line(w / 3.0, 0.0, w / 3.0, h);
    return list;
}

curve_list createRightSimpleBracket(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    // Counter-clockwise from bottom to top bulges to the right. The radius is h/2, so the reach
    // depends on the height and not on the width.
    pen.arc(w / 3.0, h / 2.0, w / 3.0, 0.0, w / 3.0, h);
    return list;
}

curve_list createLeftSimpleBracket(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    // The same circle with its ends exchanged, which makes the sweep pass on the left; swapping
    // them back would draw the other bracket.
    pen.arc(w / 3.0, h / 2.0, w / 3.0, h, w / 3.0, 0.0);
    return list;
}

curve_list createEqualTo(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    // The bars lie h/10 below and above the height of the dash and have its length.
    pen.line(0.0, 2.0 * h / 5.0, 2.0 * w / 3.0, 2.0 * h / 5.0);
    pen.line(0.0, 3.0 * h / 5.0, 2.0 * w / 3.0, 3.0 * h / 5.0);
    return list;
}

}  // namespace iges_annotation_geom
