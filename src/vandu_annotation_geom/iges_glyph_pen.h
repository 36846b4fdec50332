// The three kinds of stroke of the stroke font, drawn in one glyph cell.
#pragma once

#include "vandu_annotation_geom/iges_curve_list.h"
#include "vandu_dat_ent/iges_genpoint.h"

namespace iges_annotation_geom {

// Appends strokes to a glyph's list. Points are given as offsets (a, b) in
// the cell and become (x0 + a, y0 + b) in the plane z0 of the cell origin;
// every stroke is a new entity with points of its own and no transform.
class glyph_pen {
public:
    glyph_pen(const iges_genpoint3& origin, curve_list& list) : m_origin(origin), m_list(list) {}

    // A line 110 from (a, b) to (c, d).
    void line(double a, double b, double c, double d);
    // A circular arc 100 about (ca, cb), counter-clockwise from (sa, sb) to
    // (ea, eb); start equal to end is the whole circle.
    void arc(double ca, double cb, double sa, double sb, double ea, double eb);
    // A conic arc 104 on the ellipse about (ca, cb) with semi-axes p along x
    // and q along y, counter-clockwise from (sa, sb) to (ea, eb); start equal
    // to end is the whole ellipse. Its coefficients are taken over the
    // absolute centre.
    void ellipse(double ca, double cb, double p, double q, double sa, double sb, double ea, double eb);

private:
    const iges_genpoint3& m_origin;
    curve_list& m_list;
};

// The two bowls of B, also the whole of "3": the lower arc about (w/10, h/4)
// from (0, 0) to (0, h/2), then the upper one about (w/10, 3h/4) from
// (0, h/2) to (0, h). Both ends of each lie on the left edge and the sweeps
// pass to the right of the centres.
void stacked_bowls(glyph_pen& pen, double w, double h);
// The upper bowl alone, that of P and R.
void upper_bowl(glyph_pen& pen, double w, double h);

}  // namespace iges_annotation_geom
