/*
 * Turns strokes given as cell offsets into line, circular arc and conic arc entities and appends
 * them to the glyph's list. The pen keeps references to the origin and the list, so both must
 * outlive it.
 */
#include "vandu_annotation_geom/iges_glyph_pen.h"

#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_conicarc_104.h"
#include "vandu_dat_ent/iges_line_110.h"

namespace iges_annotation_geom {

void glyph_pen::line(double a, double b, double c, double d) {
    const double z = m_origin.z();
    iges_line_110Handle stroke(new iges_line_110(iges_genpoint3(m_origin.x() + a, m_origin.y() + b, z),
                                                 iges_genpoint3(m_origin.x() + c, m_origin.y() + d, z), nullptr));
    m_list.Add(stroke);
}

// No radius is passed, so the caller must give a start and an end equally far from the centre.
void glyph_pen::arc(double ca, double cb, double sa, double sb, double ea, double eb) {
    const double x0 = m_origin.x();
    const double y0 = m_origin.y();
    iges_arc_100Handle stroke(new iges_arc_100(iges_genpoint2(x0 + ca, y0 + cb), iges_genpoint2(x0 + sa, y0 + sb),
                                               iges_genpoint2(x0 + ea, y0 + eb), m_origin.z(),
                                               iges_xform_124Handle()));
    m_list.Add(stroke);
}

void glyph_pen::ellipse(double ca, double cb, double p, double q, double sa, double sb, double ea, double eb) {
    const double cx = m_origin.x() + ca;
    const double cy = m_origin.y() + cb;
    double coefficients[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    // Expands q²(x-cx)² + p²(y-cy)² = p²q². For p = 3, q = 2 and centre (1, 0) this gives A = 4, C
    // = 9, D = -8, E = 0, F = -32, and the point (4, 0) yields 64 - 32 - 32 = 0.
    const double A = q * q;
    const double C = p * p;
    coefficients[0] = A;
    coefficients[2] = C;
    coefficients[3] = -2.0 * A * cx;
    coefficients[4] = -2.0 * C * cy;
    coefficients[5] = A * cx * cx + C * cy * cy - A * C;
    const double z = m_origin.z();
    iges_conicarc_104Handle stroke(new iges_conicarc_104(coefficients, z, iges_xform_124Handle()));
    stroke->setStartPoint(iges_genpoint3(m_origin.x() + sa, m_origin.y() + sb, z));
    stroke->setEndPoint(iges_genpoint3(m_origin.x() + ea, m_origin.y() + eb, z));
    m_list.Add(stroke);
}

void upper_bowl(glyph_pen& pen, double w, double h) { pen.arc(w / 10.0, 3.0 * h / 4.0, 0.0, h / 2.0, 0.0, h); }

// Each centre lies midway in height between its arc's ends, so both ends are equally far from it.
// The arcs meet at (0, h/2).
void stacked_bowls(glyph_pen& pen, double w, double h) {
    pen.arc(w / 10.0, h / 4.0, 0.0, 0.0, 0.0, h / 2.0);
    upper_bowl(pen, w, h);
}

}  // namespace iges_annotation_geom
