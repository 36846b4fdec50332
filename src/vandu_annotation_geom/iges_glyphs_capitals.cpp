// The capital letters of the stroke font. The ellipses of C, D, G, O and Q
// have the semi-axes p = 3w/8 and q = h/2; the bowls of B, P and R are arcs
// whose two ends lie on the stem.
#include <cmath>

#include "vandu_annotation_geom/iges_glyph_pen.h"
#include "vandu_annotation_geom/iges_stroke_font.h"

namespace iges_annotation_geom {

namespace {

// The half-height s of the capital ellipse (centre (3w/8, h/2)) at
// x = 9w/16, where C and G end, from the ellipse's coefficients A = q^2 and
// C = p^2 over the absolute abscissae. That is sqrt(3)/4 of the height for
// every width; where the formula cannot give it (C = 0 for w = 0, or
// rounding carrying 9w/16 past the ellipse in a tiny cell far from the
// origin) that value is taken, so no end point is ever left undefined.
double capital_half_height(double w, double h, const iges_genpoint3& origin) {
    const double p = 3.0 * w / 8.0;
    const double q = h / 2.0;
    const double A = q * q;
    const double C = p * p;
    const double xe = origin.x() + 9.0 * w / 16.0;
    const double cx = origin.x() + 3.0 * w / 8.0;
    const double ratio = C != 0.0 ? (xe - cx) * (xe - cx) / C : 2.0;
    if (!(ratio <= 1.0)) return std::sqrt(A * 0.75);
    return std::sqrt(A * (1.0 - ratio));
}

// The radius of the bowls of B, P and R.
double bowl_radius(double w, double h) { return std::sqrt(w * w / 100.0 + h * h / 16.0); }

// The open bowl of C and G: the capital ellipse from its upper to its lower
// point at x = 9w/16, over the top and round the left side.
void open_bowl(glyph_pen& pen, double w, double h, double s) {
    pen.ellipse(3.0 * w / 8.0, h / 2.0, 3.0 * w / 8.0, h / 2.0, 9.0 * w / 16.0, h / 2.0 + s, 9.0 * w / 16.0,
                h / 2.0 - s);
}

// The whole capital ellipse of O and Q, from its lowest point round to it.
void whole_bowl(glyph_pen& pen, double w, double h) {
    pen.ellipse(3.0 * w / 8.0, h / 2.0, 3.0 * w / 8.0, h / 2.0, 3.0 * w / 8.0, 0.0, 3.0 * w / 8.0, 0.0);
}

}  // namespace

curve_list createA(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, 0.0, w / 3.0, h);
    pen.line(2.0 * w / 3.0, 0.0, w / 3.0, h);
    pen.line(w / 6.0, h / 2.0, w / 2.0, h / 2.0);
    return list;
}

curve_list createB(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, 0.0, 0.0, h);
    stacked_bowls(pen, w, h);
    return list;
}

curve_list createC(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    open_bowl(pen, w, h, capital_half_height(w, h, origin));
    return list;
}

curve_list createD(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.ellipse(0.0, h / 2.0, 3.0 * w / 8.0, h / 2.0, 0.0, 0.0, 0.0, h);
    pen.line(0.0, h, 0.0, 0.0);
    return list;
}

curve_list createE(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, 0.0, 2.0 * w / 3.0, 0.0);
    pen.line(0.0, 0.0, 0.0, h);
    pen.line(0.0, h, 2.0 * w / 3.0, h);
    pen.line(0.0, h / 2.0, w / 2.0, h / 2.0);
    return list;
}

curve_list createF(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, 0.0, 0.0, h);
    pen.line(0.0, h, 2.0 * w / 3.0, h);
    pen.line(0.0, h / 2.0, w / 2.0, h / 2.0);
    return list;
}

curve_list createG(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    const double s = capital_half_height(w, h, origin);
    open_bowl(pen, w, h, s);
    pen.line(9.0 * w / 16.0, h / 2.0 - s, 9.0 * w / 16.0, h / 2.0);
    pen.line(9.0 * w / 16.0, h / 2.0, 3.0 * w / 8.0, h / 2.0);
    return list;
}

curve_list createH(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, 0.0, 0.0, h);
    pen.line(2.0 * w / 3.0, 0.0, 2.0 * w / 3.0, h);
    pen.line(0.0, h / 2.0, 2.0 * w / 3.0, h / 2.0);
    return list;
}

curve_list createI(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, 0.0, 2.0 * w / 3.0, 0.0);
    pen.line(0.0, h, 2.0 * w / 3.0, h);
    pen.line(w / 3.0, 0.0, w / 3.0, h);
    return list;
}

// The hook's heights are fractions of the width, so it touches the base
// line in every cell.
curve_list createJ(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(2.0 * w / 3.0, w / 3.0, 2.0 * w / 3.0, h);
    pen.arc(w / 3.0, w / 3.0, 0.0, w / 3.0, 2.0 * w / 3.0, w / 3.0);
    return list;
}

curve_list createK(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, 0.0, 0.0, h);
    pen.line(0.0, h / 2.0, 2.0 * w / 3.0, h);
    pen.line(0.0, h / 2.0, 2.0 * w / 3.0, 0.0);
    return list;
}

curve_list createL(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, 0.0, 2.0 * w / 3.0, 0.0);
    pen.line(0.0, 0.0, 0.0, h);
    return list;
}

curve_list createM(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, 0.0, 0.0, h);
    pen.line(0.0, h, w / 3.0, h / 2.0);
    pen.line(w / 3.0, h / 2.0, 2.0 * w / 3.0, h);
    pen.line(2.0 * w / 3.0, h, 2.0 * w / 3.0, 0.0);
    return list;
}

curve_list createN(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, 0.0, 0.0, h);
    pen.line(0.0, h, 2.0 * w / 3.0, 0.0);
    pen.line(2.0 * w / 3.0, 0.0, 2.0 * w / 3.0, h);
    return list;
}

curve_list createO(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    whole_bowl(pen, w, h);
    return list;
}

curve_list createP(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, 0.0, 0.0, h);
    upper_bowl(pen, w, h);
    return list;
}

curve_list createQ(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    whole_bowl(pen, w, h);
    pen.line(3.0 * w / 8.0, h / 4.0, 3.0 * w / 4.0, 0.0);
    return list;
}

// The leg ends on the base line right below the bowl's rightmost point.
curve_list createR(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, 0.0, 0.0, h);
    upper_bowl(pen, w, h);
    pen.line(0.0, h / 2.0, w / 10.0 + bowl_radius(w, h), 0.0);
    return list;
}

// Two circles of radius h/4 stacked on x = w/3, each swept 270 degrees to
// the middle point; the offsets of their starts are that radius.
curve_list createS(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.arc(w / 3.0, 3.0 * h / 4.0, w / 3.0 + h / 4.0, 3.0 * h / 4.0, w / 3.0, h / 2.0);
    pen.arc(w / 3.0, h / 4.0, w / 3.0 - h / 4.0, h / 4.0, w / 3.0, h / 2.0);
    return list;
}

curve_list createT(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, h, 2.0 * w / 3.0, h);
    pen.line(w / 3.0, 0.0, w / 3.0, h);
    return list;
}

curve_list createU(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.arc(w / 3.0, h / 3.0, 0.0, h / 3.0, 2.0 * w / 3.0, h / 3.0);
    pen.line(0.0, h / 3.0, 0.0, h);
    pen.line(2.0 * w / 3.0, h / 3.0, 2.0 * w / 3.0, h);
    return list;
}

curve_list createV(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, h, w / 3.0, 0.0);
    pen.line(w / 3.0, 0.0, 2.0 * w / 3.0, h);
    return list;
}

curve_list createW(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, h, w / 5.0, 0.0);
    pen.line(w / 5.0, 0.0, w / 3.0, h / 2.0);
    pen.line(w / 3.0, h / 2.0, 7.0 * w / 15.0, 0.0);
    pen.line(7.0 * w / 15.0, 0.0, 2.0 * w / 3.0, h);
    return list;
}

curve_list createX(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, h, 2.0 * w / 3.0, 0.0);
    pen.line(0.0, 0.0, 2.0 * w / 3.0, h);
    return list;
}

curve_list createY(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(w / 3.0, 0.0, w / 3.0, h / 2.0);
    pen.line(w / 3.0, h / 2.0, 2.0 * w / 3.0, h);
    pen.line(w / 3.0, h / 2.0, 0.0, h);
    return list;
}

curve_list createZ(double w, double h, int, const iges_genpoint3& origin) {
    curve_list list = new_curve_list();
    glyph_pen pen(origin, list);
    pen.line(0.0, 0.0, 2.0 * w / 3.0, 0.0);
    pen.line(0.0, 0.0, 2.0 * w / 3.0, h);
    pen.line(2.0 * w / 3.0, h, 0.0, h);
    return list;
}

}  // namespace iges_annotation_geom
