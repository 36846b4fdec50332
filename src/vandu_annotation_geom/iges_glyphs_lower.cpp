// The six lower-case letters of the stroke font, each drawn only for the
// font codes it belongs to; every other code gives the empty list at once.
// Every ellipse among them is closed and starts and ends at its lowest
// point.
#include "vandu_annotation_geom/iges_glyph_pen.h"
#include "vandu_annotation_geom/iges_stroke_font.h"

namespace iges_annotation_geom {

namespace {

// The codes of "s", "n", "m" and "j".
bool draws_round_lower(int fontCode) { return fontCode == 1001 || fontCode == 1003; }

// The whole ellipse inscribed in the cell, of "s" and "m".
void inscribed_ellipse(glyph_pen& pen, double w, double h) {
    pen.ellipse(w / 2.0, h / 2.0, w / 2.0, h / 2.0, w / 2.0, 0.0, w / 2.0, 0.0);
}

}  // namespace

// Two circles of radius 3h/16 stacked on x = w/2 (the radius is a fraction
// of the height, also in the offsets of their starts), each swept 270
// degrees to the point where they meet, inside the inscribed ellipse.
curve_list createLowerS(double w, double h, int fontCode, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    if (!draws_round_lower(fontCode)) return list;
    glyph_pen pen(origin, list);
    pen.arc(w / 2.0, 3.0 * h / 4.0, w / 2.0 + 3.0 * h / 16.0, 3.0 * h / 4.0, w / 2.0, 9.0 * h / 16.0);
    pen.arc(w / 2.0, 3.0 * h / 8.0, w / 2.0 - 3.0 * h / 16.0, 3.0 * h / 8.0, w / 2.0, 9.0 * h / 16.0);
    inscribed_ellipse(pen, w, h);
    return list;
}

curve_list createLowerN(double w, double h, int fontCode, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    if (!draws_round_lower(fontCode)) return list;
    glyph_pen pen(origin, list);
    pen.ellipse(w / 2.0, h / 2.0, w / 4.0, h / 6.0, w / 2.0, h / 3.0, w / 2.0, h / 3.0);
    pen.line(w / 4.0, h / 3.0, 3.0 * w / 4.0, 2.0 * h / 3.0);
    return list;
}

curve_list createLowerM(double w, double h, int fontCode, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    if (!draws_round_lower(fontCode)) return list;
    glyph_pen pen(origin, list);
    pen.line(3.0 * w / 10.0, 3.0 * h / 10.0, 3.0 * w / 10.0, 9.0 * h / 10.0);
    pen.line(3.0 * w / 10.0, 9.0 * h / 10.0, w / 2.0, 3.0 * h / 5.0);
    pen.line(w / 2.0, 3.0 * h / 5.0, 7.0 * w / 10.0, 9.0 * h / 10.0);
    pen.line(7.0 * w / 10.0, 9.0 * h / 10.0, 7.0 * w / 10.0, 3.0 * h / 10.0);
    inscribed_ellipse(pen, w, h);
    return list;
}

curve_list createLowerL(double w, double h, int fontCode, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    if (fontCode != 1001) return list;
    glyph_pen pen(origin, list);
    pen.line(0.0, 0.0, 2.0 * w / 3.0, 0.0);
    pen.line(w / 3.0, 0.0, w / 3.0, h);
    return list;
}

curve_list createLowerJ(double w, double h, int fontCode, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    if (!draws_round_lower(fontCode)) return list;
    glyph_pen pen(origin, list);
    pen.ellipse(w / 2.0, h / 2.0, w / 4.0, h / 4.0, w / 2.0, h / 4.0, w / 2.0, h / 4.0);
    pen.line(w / 2.0, h / 5.0, w / 2.0, 4.0 * h / 5.0);
    pen.line(w / 5.0, h / 2.0, 4.0 * w / 5.0, h / 2.0);
    return list;
}

// The two bars of "=" crossed by a slanted line.
curve_list createLowerI(double w, double h, int fontCode, const iges_genpoint3& origin) {
    if (fontCode != 1002) return new_curve_list();
    curve_list list = createEqualTo(w, h, fontCode, origin);
    glyph_pen pen(origin, list);
    pen.line(w / 5.0, 0.0, 3.0 * w / 5.0, h);
    return list;
}

}  // namespace iges_annotation_geom
