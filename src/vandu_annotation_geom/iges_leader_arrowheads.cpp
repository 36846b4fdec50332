#include "vandu_annotation_geom/iges_leader_arrowheads.h"

#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_line_110.h"

namespace iges_annotation_geom {

namespace {

// Builds the curves of one arrowhead at depth `zt`.
class head_pen {
public:
    explicit head_pen(double zt) : m_zt(zt), m_curves(new_curve_list()) {}

    // A new point object at the depth, for the lines that share it.
    iges_genpoint3Handle corner(const KIVOPoint2D& p) {
        return iges_genpoint3Handle(new iges_genpoint3(p.x(), p.y(), m_zt));
    }
    void line(const iges_genpoint3Handle& from, const iges_genpoint3Handle& to) {
        m_curves.Add(iges_line_110Handle(new iges_line_110(from, to, nullptr)));
    }
    void line(const KIVOPoint2D& from, const KIVOPoint2D& to) { line(corner(from), corner(to)); }
    // The full circle about `centre` that starts and ends at `through`.
    void circle(const KIVOPoint2D& centre, const KIVOPoint2D& through) {
        const iges_genpoint2 start(through.x(), through.y());
        m_curves.Add(iges_arc_100Handle(
            new iges_arc_100(iges_genpoint2(centre.x(), centre.y()), start, start, m_zt, iges_xform_124Handle())));
    }
    // What was built, or nothing when a coordinate of it is not finite.
    curve_list curves() const { return drawn_curves_are_finite(m_curves) ? m_curves : new_curve_list(); }

private:
    double m_zt;
    curve_list m_curves;
};

// The lines of the triangle at the base point: W1 to H, W2 to H and, when
// `closed`, W1 to W2. H, W1 and W2 are made once, in that order.
void triangle(head_pen& pen, const leader_frame& frame, bool closed) {
    const iges_genpoint3Handle h = pen.corner(frame.H);
    const iges_genpoint3Handle w1 = pen.corner(frame.first_side(frame.B));
    const iges_genpoint3Handle w2 = pen.corner(frame.second_side(frame.B));
    pen.line(w1, h);
    pen.line(w2, h);
    if (closed) pen.line(w1, w2);
}

// The centre of the circle of diameter AH through H on the side away from
// the tail.
KIVOPoint2D circle_centre(const leader_frame& frame) { return frame.H + (0.5 * frame.AH) * -frame.u; }

}  // namespace

curve_list wedge_head(const leader_frame& frame, double zt, bool closed) {
    head_pen pen(zt);
    triangle(pen, frame, closed);
    return pen.curves();
}

curve_list circle_head(const leader_frame& frame, double zt) {
    head_pen pen(zt);
    pen.circle(circle_centre(frame), frame.H);
    return pen.curves();
}

curve_list rectangle_head(const leader_frame& frame, double zt) {
    head_pen pen(zt);
    const KIVOPoint2D away = -frame.u;
    const KIVOPoint2D r1 = frame.first_side(frame.H);
    const KIVOPoint2D r2 = frame.second_side(frame.H);
    const iges_genpoint3Handle c1 = pen.corner(r1);
    const iges_genpoint3Handle c2 = pen.corner(r2);
    const iges_genpoint3Handle c3 = pen.corner(r2 + frame.AH * away);
    const iges_genpoint3Handle c4 = pen.corner(r1 + frame.AH * away);
    pen.line(c1, c2);
    pen.line(c2, c3);
    pen.line(c3, c4);
    pen.line(c4, c1);
    return pen.curves();
}

// An axis leader's slash starts toward the tail on the left of u; a general
// leader's starts at the first side point of the middle of the arrowhead.
curve_list slash_head(const leader_frame& frame, double zt) {
    const double xh = frame.H.x(), yh = frame.H.y();
    const double ah = 0.5 * frame.AH, aw = 0.5 * frame.AW;
    KIVOPoint2D s;
    switch (frame.kind) {
    case leader_frame::vertical:
        s = frame.u.y() > 0.0 ? KIVOPoint2D(xh - aw, yh + ah) : KIVOPoint2D(xh + aw, yh - ah);
        break;
    case leader_frame::horizontal:
        s = frame.u.x() > 0.0 ? KIVOPoint2D(xh + ah, yh + aw) : KIVOPoint2D(xh - ah, yh - aw);
        break;
    case leader_frame::general: s = frame.first_side(frame.H + ah * frame.u); break;
    }
    head_pen pen(zt);
    pen.line(s, KIVOPoint2D(2.0 * xh - s.x(), 2.0 * yh - s.y()));
    return pen.curves();
}

curve_list open_triangle_head(const leader_frame& frame, double zt) {
    head_pen pen(zt);
    triangle(pen, frame, true);
    pen.line(frame.B, frame.T1);
    return pen.curves();
}

curve_list circle_and_centre_line_head(const leader_frame& frame, double zt) {
    head_pen pen(zt);
    const KIVOPoint2D centre = circle_centre(frame);
    pen.circle(centre, frame.H);
    pen.line(centre, frame.H);
    return pen.curves();
}

}  // namespace iges_annotation_geom
