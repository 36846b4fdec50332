// Lines, ellipses and B-spline curves.
#include <algorithm>
#include <cmath>

#include "kernel/detail/curve_util.h"
#include "kivo/base/gk_def.h"
#include "kivo/base/gk_func.h"
#include "kivo/kernel/kivo_curve.h"
#include "kivo/kernel/kivo_curve_callback.h"

using namespace kivo_detail;

namespace {

const double kTwoPi = 2.0 * Gk_Def::KIVOPI;

const char* lineName(const KIVOCurveSpace3D*) { return "KIVOLine3D"; }
const char* lineName(const KIVOCurveSpace2D*) { return "KIVOLine2D"; }
const char* ellipseName(const KIVOCurveSpace3D*) { return "KIVOEllipse3D"; }
const char* ellipseName(const KIVOCurveSpace2D*) { return "KIVOEllipse2D"; }
const char* bsName(const KIVOCurveSpace3D*) { return "KIVOBSCurve3D"; }
const char* bsName(const KIVOCurveSpace2D*) { return "KIVOBSCurve2D"; }

template <class P>
void writePoint(KIVOStreamFormatter& out, const P& p) {
    for (int i = 0; i < p.dim(); ++i) out << out.sep << p[i];
}

template <class D, class P>
void fill(D* d, const P& c0, const P& c1, const P& c2) {
    // Values beyond the order of d are not written, and a null d is accepted, so callers need not
    // test for either.
    if (!d) return;
    d->set(0, c0);
    if (d->order() >= 1) d->set(1, c1);
    if (d->order() >= 2) d->set(2, c2);
}

// The whole line of a conversion is [0, 1].
Gk_Domain lineRange(const Gk_Domain& d) {
    return d.isEmpty() || d.isUnbounded() ? Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot) : d;
}

// The whole ellipse is [0, 2π]; more than one turn is one turn.
Gk_Domain arcRange(const Gk_Domain& d) {
    if (d.isEmpty() || d.isUnbounded()) return Gk_Domain(0.0, kTwoPi, Gk_Def::FuzzKnot);
    // The low end is kept and not wrapped, so results stay at the caller's parameters: [1, 10]
    // becomes [1, 1 + 2π], about [1, 7.28].
    double lo = d.low(), hi = std::min(d.high(), d.low() + kTwoPi);
    return Gk_Domain(lo, hi, d.tolerance());
}

// Brings an angle into [0, 2π), and maps a non-finite one to 0.
double wrapAngle(double t) {
    if (!std::isfinite(t)) return 0.0;
    t = std::fmod(t, kTwoPi);
    // fmod keeps the sign of its argument, so -π/2 stays negative and becomes 3π/2 here.
    if (t < 0.0) t += kTwoPi;
    // Adding 2π to a tiny negative angle can round to 2π itself, which must count as 0.
    if (t >= kTwoPi) t = 0.0;
    return t;
}

}  // namespace

// ------------------------------------------------------------------ lines

template <class S>
typename S::BaseCurveHandle KIVOLineOf<S>::clone() const {
    return typename S::BaseCurveHandle(new typename S::Line(m_def));
}

// The direction need not have unit length: t counts multiples of it, and it is itself the first
// derivative. The second is zero.
template <class S>
typename S::Point KIVOLineOf<S>::eval(double t, Derivatives* d) const {
    Point p = m_def.rootPoint() + m_def.direction() * t;
    fill(d, p, m_def.direction(), Point());
    return p;
}

template <class S>
double KIVOLineOf<S>::invert(const Point& p, Derivatives* d) const {
    double dd = m_def.direction().LengthSquared();
    // Projects the point onto the line. With root (0, 0), direction (2, 0) and point (3, 5) this
    // is 6 / 4 = 1.5. A zero direction gives 0, which avoids the division.
    double t = dd > 0.0 ? (p - m_def.rootPoint()).dot(m_def.direction()) / dd : 0.0;
    if (!std::isfinite(t)) t = 0.0;
    if (d) eval(t, d);
    return t;
}

// The projection has a closed form, so the seed is not needed.
template <class S>
double KIVOLineOf<S>::invertNewton(const Point& p, Derivatives* d, double) const {
    return invert(p, d);
}

// The range is measured in multiples of the direction, so its length is scaled by that of the
// direction. An empty or unbounded range counts as [0, 1].
template <class S>
double KIVOLineOf<S>::length(const Gk_Domain& d) const {
    Gk_Domain r = lineRange(d);
    return r.isFinite() ? m_def.direction().Length() * r.length() : 0.0;
}

template <class S>
Gk_Domain KIVOLineOf<S>::principalRange() const {
    return Gk_Domain(Gk_Domain::Unbounded, 0.0, 0.0, Gk_Def::FuzzKnot);
}

template <class S>
KIVRResult KIVOLineOf<S>::GetBoundingBox(const Gk_Domain& d, typename S::Box& box) const {
    Gk_Domain r = lineRange(d);
    box.reset();
    // A straight piece lies within the box of its two ends, so no other points are needed.
    box.ExtendTo(eval(r.low(), nullptr));
    box.ExtendTo(eval(r.high(), nullptr));
    return KIVR_SUCCESS;
}

template <class S>
typename S::BSplineDef KIVOLineOf<S>::bspline(const Gk_Domain& d, double, double* err) const {
    if (err) *err = 0.0;
    Gk_Domain r = lineRange(d);
    if (!r.isFinite()) return typename S::BSplineDef();
    using W = typename S::BSplineDef::Element;
    // The list has the extra knot at each end: 2 poles of degree 1 give 4 knots here, against 2 in
    // the kernel form.
    const double knots[] = {r.low(), r.low(), r.high(), r.high()};
    typename S::BSplineDef::Polygon poly;
    poly.append(W(eval(r.low(), nullptr), 1.0, true));
    poly.append(W(eval(r.high(), nullptr), 1.0, true));
    return typename S::BSplineDef(Gk_Partition(1, knots, 4, false, r.tolerance()), poly, false);
}

template <class S>
bool KIVOLineOf<S>::traverse(typename S::Callback* cb) const {
    // The callback receives the line's definition, not this curve object, and the result is false
    // when there is no callback.
    if (!cb) return false;
    cb->doCallback(m_def);
    return true;
}

template <class S>
void KIVOLineOf<S>::dump(KIVOStreamFormatter& out) const {
    out << lineName(static_cast<const S*>(nullptr));
    writePoint(out, m_def.rootPoint());
    writePoint(out, m_def.direction());
    out << out.endl;
}

template class KIVOLineOf<KIVOCurveSpace3D>;
template class KIVOLineOf<KIVOCurveSpace2D>;

// --------------------------------------------------------------- ellipses

template <class S>
typename S::BaseCurveHandle KIVOEllipseOf<S>::clone() const {
    return typename S::BaseCurveHandle(new typename S::Ellipse(m_def));
}

// The axes are used as they stand, neither normalised nor made perpendicular, so the derivatives
// hold for skew axes too.
template <class S>
typename S::Point KIVOEllipseOf<S>::eval(double t, Derivatives* d) const {
    double c = std::cos(t), s = std::sin(t);
    const Point& M = m_def.majorAxis();
    const Point& m = m_def.minorAxis();
    Point p = m_def.center() + M * c + m * s;
    if (d) fill(d, p, m * c - M * s, -(M * c + m * s));
    return p;
}

// A circle is solved directly by an angle. Other ellipses run a Newton search from several seeds
// and keep the nearest result. If both axes are zero, the curve is a point and the answer is 0.
template <class S>
double KIVOEllipseOf<S>::invert(const Point& p, Derivatives* d) const {
    const Point& M = m_def.majorAxis();
    const Point& m = m_def.minorAxis();
    const Point q = p - m_def.center();
    const double a = M.Length(), b = m.Length();
    double t = 0.0;
    if (a > 0.0 || b > 0.0) {
        // Both tests are relative to the axis lengths, so the size of the ellipse does not matter.
        // With equal lengths but skew axes the curve is no circle in t, hence the second test.
        bool circle = std::fabs(a - b) <= Gk_Def::FuzzReal * std::max(a, b) && std::fabs(M.dot(m)) <= Gk_Def::FuzzReal * a * b;
        if (circle) {
            // Dividing by the squared lengths gives the cosine and sine parts: for radius 2 and an
            // offset of (0, 2) they are 0 and 1, so t is π/2.
            t = Gk_Func::atan2(q.dot(m) / (b * b), q.dot(M) / (a * a));
        } else {
            double x = a > 0.0 ? q.dot(M) / a : 0.0, y = b > 0.0 ? q.dot(m) / b : 0.0;
            // For perpendicular axes the first seed is exact for points on the ellipse. With a =
            // 2, b = 1 and t = π/4, x is 1.414 and y is 0.707, so both arguments are 1.414. The
            // other four seeds are the quarter angles, so that a search ending in a merely local
            // minimum can be beaten by another.
            const double seeds[] = {Gk_Func::atan2(y * a, x * b), 0.0, 0.5 * Gk_Def::KIVOPI, Gk_Def::KIVOPI,
                                    1.5 * Gk_Def::KIVOPI};
            auto ev = [this](double u, Point& c0, Point& c1, Point& c2) {
                Derivatives der(2);
                c0 = eval(u, &der);
                c1 = der.derivative(1);
                c2 = der.derivative(2);
            };
            Gk_Domain range = principalRange();
            double bestD = INFINITY;
            for (double seed : seeds) {
                double u = newtonInvert<Point>(ev, p, seed, range);
                double dist = (eval(u, nullptr) - p).Length();
                // The strict comparison keeps the earlier seed on a tie and rejects a NaN
                // distance.
                if (dist < bestD) {
                    bestD = dist;
                    t = u;
                }
            }
        }
    }
    // The atan2 result can be negative, while the parameter returned here lies in [0, 2π).
    t = wrapAngle(t);
    if (d) eval(t, d);
    return t;
}

template <class S>
double KIVOEllipseOf<S>::length(const Gk_Domain& d) const {
    Gk_Domain r = arcRange(d);
    if (!r.isFinite()) return 0.0;
    auto speed = [this](double t) {
        Derivatives der(1);
        eval(t, &der);
        return der.derivative(1).Length();
    };
    // One piece is used for each started π/8 of the range, so a full turn takes 16. A short arc
    // still gets one.
    int pieces = std::max(1, static_cast<int>(std::ceil(r.length() / (Gk_Def::KIVOPI / 8))));
    return gaussLength(speed, r.low(), r.high(), pieces);
}

template <class S>
Gk_Domain KIVOEllipseOf<S>::principalRange() const {
    return Gk_Domain(Gk_Domain::Periodic, 0.0, kTwoPi, Gk_Def::FuzzKnot);
}

// Each coordinate c + cos t·M + sin t·m is extreme where tan t = m/M.
template <class S>
KIVRResult KIVOEllipseOf<S>::GetBoundingBox(const Gk_Domain& d, typename S::Box& box) const {
    Gk_Domain r = arcRange(d);
    box.reset();
    if (!r.isFinite()) return box.Verify();
    double lo = r.low(), hi = r.high();
    box.ExtendTo(eval(lo, nullptr));
    box.ExtendTo(eval(hi, nullptr));
    const Point& M = m_def.majorAxis();
    const Point& m = m_def.minorAxis();
    for (int i = 0; i < S::kDim; ++i) {
        // This angle gives one extreme of the coordinate, and the opposite one lies half a turn
        // further on.
        double phi = std::atan2(m[i], M[i]);
        for (double base : {phi, phi + Gk_Def::KIVOPI}) {
            // At most two turns' worth of candidates (the arc is at most one
            // turn); counted, so huge angles cannot stall the loop.
            double first = base + kTwoPi * std::ceil((lo - base) / kTwoPi);
            // The first candidate is the smallest angle not below lo. With lo = 5 and base = 0 the
            // ceiling is 1, which gives about 6.28; the next, about 12.57, is used only if hi
            // reaches it.
            for (int k = 0; k < 2; ++k) {
                double t = first + k * kTwoPi;
                if (t <= hi) box.ExtendTo(eval(t, nullptr));
            }
        }
    }
    return KIVR_SUCCESS;
}

// k equal pieces of at most a quarter turn; piece i has the ends E(θi),
// E(θi+1) and the middle pole (c + (cos φ·M + sin φ·m)/cos(δ/2)) with weight
// cos(δ/2) at the mid-angle φ; joints have multiplicity 2.
template <class S>
typename S::BSplineDef KIVOEllipseOf<S>::bspline(const Gk_Domain& d, double, double* err) const {
    // The rational form represents the arc exactly, so the error is 0 and no tolerance is read.
    if (err) *err = 0.0;
    Gk_Domain r = arcRange(d);
    if (!r.isFinite()) return typename S::BSplineDef();
    const double lo = r.low(), hi = r.high(), sweep = hi - lo;
    // Taking off FuzzReal keeps a sweep that rounds just above a whole number of quarter turns
    // from getting an extra piece. A full turn gives k = 4, w = cos(π/4), about 0.707, 9 poles and
    // 12 knots. As pieces never go much beyond a quarter turn, w stays well away from 0 and can be
    // divided by.
    int k = std::max(1, static_cast<int>(std::ceil((sweep - Gk_Def::FuzzReal) / (0.5 * Gk_Def::KIVOPI))));
    const double delta = sweep / k, w = std::cos(0.5 * delta);
    using W = typename S::BSplineDef::Element;
    typename S::BSplineDef::Polygon poly;
    std::vector<double> knots = {lo, lo, lo};
    poly.append(W(eval(lo, nullptr), 1.0, true));
    for (int i = 0; i < k; ++i) {
        // The last piece ends at hi itself, so rounding in i * delta cannot move the end of the
        // arc.
        double t0 = lo + i * delta, t1 = i + 1 == k ? hi : lo + (i + 1) * delta, phi = 0.5 * (t0 + t1);
        Point mid = m_def.center() + (m_def.majorAxis() * std::cos(phi) + m_def.minorAxis() * std::sin(phi)) / w;
        poly.append(W(mid, w, true));
        poly.append(W(eval(t1, nullptr), 1.0, true));
        // Inner joints get two knots and the end three, which matches the three at the start. Each
        // piece adds two poles and two knots, so the count stays at poles + 3.
        knots.insert(knots.end(), i + 1 == k ? 3 : 2, t1);
    }
    return typename S::BSplineDef(Gk_Partition(2, knots.data(), static_cast<int>(knots.size()), false, r.tolerance()),
                                  poly, false);
}

template <class S>
bool KIVOEllipseOf<S>::traverse(typename S::Callback* cb) const {
    if (!cb) return false;
    cb->doCallback(m_def);
    return true;
}

template <class S>
void KIVOEllipseOf<S>::dump(KIVOStreamFormatter& out) const {
    out << ellipseName(static_cast<const S*>(nullptr));
    writePoint(out, m_def.center());
    writePoint(out, m_def.majorAxis());
    writePoint(out, m_def.minorAxis());
    out << out.endl;
}

template class KIVOEllipseOf<KIVOCurveSpace3D>;
template class KIVOEllipseOf<KIVOCurveSpace2D>;

// ------------------------------------------------------ B-spline curves

template <class S>
typename S::BaseCurveHandle KIVOBSCurveOf<S>::clone() const {
    return typename S::BaseCurveHandle(new typename S::BSCurve(definition()));
}

// Clips the range to the domain, without wrapping it, and integrates one knot span at a time,
// because the speed is smooth only between knots. For breaks 0, 1, 2, 3 and the range [0.5, 2.5]
// the pieces are [0.5, 1], [1, 2] and [2, 2.5].
template <class S>
double KIVOBSCurveOf<S>::length(const Gk_Domain& d) const {
    if (m_spline.isEmpty()) return 0.0;
    Gk_Domain dom = m_spline.knots().domain();
    double lo = d.isEmpty() ? dom.low() : std::max(d.low(), dom.low());
    double hi = d.isEmpty() ? dom.high() : std::min(d.high(), dom.high());
    // Written this way round, the test also stops on NaN limits.
    if (!(hi > lo)) return 0.0;
    auto speed = [this](double t) {
        Derivatives der(1);
        m_spline.eval(t, &der);
        return der.derivative(1).Length();
    };
    const Gk_Partition& k = m_spline.knots();
    double sum = 0.0, a = lo;
    for (int b = 0; b < k.numBreaks(); ++b) {
        double v = k.value(b);
        // Breaks at or before the current start add no length and are passed over.
        if (v <= a) continue;
        if (v >= hi) break;
        sum += gaussLength(speed, a, v, 1);
        a = v;
    }
    // The last piece, from the last inner break to hi, is added after the loop.
    return sum + gaussLength(speed, a, hi, 1);
}

template <class S>
KIVRResult KIVOBSCurveOf<S>::GetBoundingBox(const Gk_Domain& d, typename S::Box& box) const {
    if (m_spline.isEmpty()) return box.Verify();
    typename S::BSplineDef piece(m_spline.restricted(d));
    box.reset();
    // With positive weights a B-spline lies in the convex hull of its poles, so their box encloses
    // the piece but may be larger than the curve itself. Restricting first leaves out poles that
    // do not affect the range.
    for (int i = 0; i < piece.size(); ++i) box.ExtendTo(piece.controlPoint(i).GetCoords());
    return KIVR_SUCCESS;
}

template <class S>
typename S::BSplineDef KIVOBSCurveOf<S>::bspline(const Gk_Domain& d, double, double* err) const {
    // Restricting keeps the curve's shape, so the error is 0.
    if (err) *err = 0.0;
    return typename S::BSplineDef(m_spline.restricted(d));
}

template <class S>
bool KIVOBSCurveOf<S>::traverse(typename S::Callback* cb) const {
    // An empty spline makes no callback and returns false.
    if (!cb || m_spline.isEmpty()) return false;
    cb->doCallback(definition());
    return true;
}

template <class S>
void KIVOBSCurveOf<S>::dump(KIVOStreamFormatter& out) const {
    out << bsName(static_cast<const S*>(nullptr)) << out.endl;
    m_spline.dump(out);
}

template class KIVOBSCurveOf<KIVOCurveSpace3D>;
template class KIVOBSCurveOf<KIVOCurveSpace2D>;

// Finds the point on b where it meets a; cross must be a's direction times b's, in that order, as
// the swapped product changes the sign of u. With a along x through the origin and b along y
// through (2, 3, 0), cross is (0, 0, 1), u is -3 and the result (2, 0, 0).
KIVOPoint3D KIVOLineDef3D::intersectPlanarLines(const KIVOPoint3D& cross, const KIVOLineDef3D& a, const KIVOLineDef3D& b) {
    double nn = cross.LengthSquared();
    // Parallel lines have a cross product near zero; b's root point is returned then, before the
    // division by nn.
    if (!(cross.Length() > Gk_Def::FuzzReal)) return b.rootPoint();
    KIVOPoint3D w = b.rootPoint() - a.rootPoint();
    double u = w.cross(a.direction()).dot(cross) / nn;
    return b.rootPoint() + b.direction() * u;
}
