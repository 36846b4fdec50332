/*
 * Holds a circular arc as centre, end points and ZT, together with a radius and two angles derived
 * from them. Construction from points, reading and `reverse` all go through `set_angles`, which
 * takes the angles from the points and lets `order_angles` put the end above the start. The
 * parameter setters work the other way, placing a point from the stored radius and an angle.
 * `setAngles` changes the angles alone, so points and angles need not agree afterwards.
 */
#include "vandu_dat_ent/iges_arc_100.h"

#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/gk_func.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"

namespace {

const double kTwoPi = 6.283185307179586;

// The angle of b seen from a.
double getParam(const iges_genpoint2& a, const iges_genpoint2& b) { return Gk_Func::atan2(b.y() - a.y(), b.x() - a.x()); }

double distance(const iges_genpoint2& a, const iges_genpoint2& b) { return (b - a).length(); }

}  // namespace

iges_arc_100::iges_arc_100(const iges_genpoint2& centre, double zt, double radius, const iges_xform_124Handle& xform)
    : m_zt(zt), m_centre(centre), m_radius(radius), m_startAngle(0.0), m_endAngle(kTwoPi) {
    setTransform(xform);
    setValidity(true);
}

iges_arc_100::iges_arc_100(const iges_genpoint2& centre, const iges_genpoint2& start, const iges_genpoint2& end,
                           double zt, const iges_xform_124Handle& xform)
    : m_zt(zt), m_centre(centre), m_start(start), m_end(end), m_radius(distance(centre, start)) {
    set_angles();
    setTransform(xform);
    setValidity(true);
}

iges_arc_100::iges_arc_100(const iges_arc_100& other)
    : iges_curve(),
      m_zt(other.m_zt),
      m_centre(other.m_centre),
      m_start(other.m_start),
      m_end(other.m_end),
      m_radius(other.m_radius),
      m_startAngle(other.m_startAngle),
      m_endAngle(other.m_endAngle) {
    // The transform is duplicated so that a later change to the copy's transform does not reach
    // the arc it was made from.
    if (iges_xform_124Handle xform = other.get_xform()) setTransform(iges_xform_124Handle(new iges_xform_124(*xform)));
    setValidity(other.checkValidity());
}

iges_arc_100::iges_arc_100(int DE, iges_scan& scan)
    : iges_curve(DE, scan), m_zt(0.0), m_radius(0.0), m_startAngle(0.0), m_endAngle(kTwoPi) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    m_zt = parameters.get_double(1);
    m_centre = iges_genpoint2(parameters.get_double(2), parameters.get_double(3));
    m_start = iges_genpoint2(parameters.get_double(4), parameters.get_double(5));
    m_end = iges_genpoint2(parameters.get_double(6), parameters.get_double(7));
    // On failure the points are already stored, but the radius is still 0 and the angles 0 and 2
    // pi.
    if (!take_links(scan)) return;
    // The parameter setters place points at the radius: that of the start.
    m_radius = distance(m_centre, m_start);
    set_angles();
    mark_read(scan);
    setValidity(true);
}

iges_arc_100::~iges_arc_100() = default;

// Shifts the end angle by whole turns only. Start 3.0 and end -3.0 give d = -6.0, which becomes
// about 0.283, so the end is 3.283. Equal angles, within the tolerance, give d = 2 pi, a full
// circle. `fmod` keeps the sign of d and stays under one turn, so a single addition is enough.
// Angles that are not finite are left alone.
void iges_arc_100::order_angles() {
    double d = m_endAngle - m_startAngle;
    if (!std::isfinite(d) || (d - Gk_Def::FuzzReal > 0.0 && d <= kTwoPi + Gk_Def::FuzzReal)) return;
    d = std::fmod(d, kTwoPi);
    if (d - Gk_Def::FuzzReal <= 0.0) d += kTwoPi;
    m_endAngle = m_startAngle + d;
}

void iges_arc_100::set_angles() {
    m_startAngle = getParam(m_centre, m_start);
    m_endAngle = getParam(m_centre, m_end);
    order_angles();
}

iges_genpoint3 iges_arc_100::getStartPoint() const { return iges_genpoint3(m_start.x(), m_start.y(), m_zt); }

iges_genpoint3 iges_arc_100::getEndPoint() const { return iges_genpoint3(m_end.x(), m_end.y(), m_zt); }

// The radius is not recomputed, so a later call of a parameter setter places its point at the old
// radius, not at the distance of `p`.
void iges_arc_100::setStartPoint(const iges_genpoint3& p) {
    Gk_ErrMgr::checkAbort();
    Gk_ErrMgr::doAssert("vandu_dat_ent.m/src/iges_arc_100", 249);
    m_start = iges_genpoint2(p.x(), p.y());
    m_startAngle = getParam(m_centre, m_start);
    order_angles();
}

void iges_arc_100::setEndPoint(const iges_genpoint3& p) {
    Gk_ErrMgr::checkAbort();
    Gk_ErrMgr::doAssert("vandu_dat_ent.m/src/iges_arc_100", 263);
    m_end = iges_genpoint2(p.x(), p.y());
    m_endAngle = getParam(m_centre, m_end);
    order_angles();
}

// With centre (1, 1), radius 2 and t = pi / 2 the start becomes (1, 3). `order_angles` is not
// called: t is kept exactly as given, and keeping the end above the start is left to the caller.
void iges_arc_100::setStartPoint(double t) {
    m_start = m_centre + iges_genpoint2(m_radius * std::cos(t), m_radius * std::sin(t));
    m_startAngle = t;
}

void iges_arc_100::setEndPoint(double t) {
    m_end = m_centre + iges_genpoint2(m_radius * std::cos(t), m_radius * std::sin(t));
    m_endAngle = t;
}

iges_curveHandle iges_arc_100::make_copy() const { return iges_curveHandle(new iges_arc_100(*this)); }

iges_entityHandle iges_arc_100::copy() { return iges_entityHandle(new iges_arc_100(*this)); }

// Exchanging x and y alone would mirror the arc; negating ZT as well makes it a half turn, so the
// arc still runs counter-clockwise in the turned frame. The old start is saved because `m_start`
// is overwritten before `m_end` needs it. Angles are taken from the points again, which discards
// bounds given through `setAngles`.
void iges_arc_100::reverse() {
    turn_frame();
    const iges_genpoint2 start = m_start;
    m_centre = swap_xy(m_centre);
    m_start = swap_xy(m_end);
    m_end = swap_xy(start);
    m_zt = -m_zt;
    set_angles();
}

void iges_arc_100::apply(const iges_xform_124& xform) {
    take_transform(xform);
    const double s = xform.getScale();
    if (s == 1.0) return;
    m_zt *= s;
    m_centre.scale(s);
    m_start.scale(s);
    m_end.scale(s);
    // The absolute value keeps the radius from turning negative under a negative scale.
    m_radius *= std::fabs(s);
}

int iges_arc_100::write_to_iges_file(FILE* de, FILE* pd) {
    char* cursor = nullptr;
    // A result of 0 or more is final and returned as it is; only a negative one means the record
    // is open for the parameters. They go out in the order the reading constructor expects: ZT,
    // centre, start, end. Radius and angles are not written, since reading derives them from the
    // points.
    if (const int done = begin_entity_record(cursor, de, pd, 100); done >= 0) return done;
    write_float_obj_new(cursor, m_zt);
    m_centre.write_to_iges_file(cursor);
    m_start.write_to_iges_file(cursor);
    m_end.write_to_iges_file(cursor);
    return end_record(cursor, de, pd, 100);
}
