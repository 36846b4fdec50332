// Mapped curves (a base curve under a parameter map) and the conic
// constructor.
#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/kernel/kivo_curve.h"
#include "kivo/kernel/kivo_curve_callback.h"

namespace {

const char* curveName(const KIVOCurveSpace3D*) { return "KIVOCurve3D"; }
const char* curveName(const KIVOCurveSpace2D*) { return "KIVOCurve2D"; }

// d/dt = (d/ds)/a and d²/dt² = (d²/ds²)/a² for t = a·s + b.
template <class D>
void rescale(D* d, double a) {
    // A zero scale would divide by zero, so the derivatives stay untouched. With a = 2, a first
    // derivative of 6 becomes 3 and a second derivative of 8 becomes 2.
    if (!d || a == 0.0 || a == 1.0) return;
    if (d->order() >= 1) d->set(1, d->derivative(1) / a);
    if (d->order() >= 2) d->set(2, d->derivative(2) / (a * a));
}

}  // namespace

// Carries an interval from this curve's parameter t back to the base's s; length, GetBoundingBox
// and bspline need it before they call the base. An empty domain is returned unmapped.
template <class S>
Gk_Domain KIVOCurveOf<S>::toBase(const Gk_Domain& d) const {
    Gk_Domain r = d;
    if (!r.isEmpty()) r.apply(m_inverse);
    return r;
}

template <class S>
typename S::BaseCurveHandle KIVOCurveOf<S>::clone() const {
    // A base that yields no clone is shared between this curve and the copy.
    typename S::BaseCurveHandle base = m_base.IsValid() ? m_base->clone() : typename S::BaseCurveHandle();
    return typename S::BaseCurveHandle(new typename S::Curve(base.IsValid() ? base : m_base, m_map));
}

template <class S>
typename S::Point KIVOCurveOf<S>::eval(double t, Derivatives* d) const {
    if (!m_base.IsValid()) {
        if (d) d->clear();
        return Point();
    }
    // The base fills d with derivatives in s, so rescale has to follow. The point itself does not
    // depend on the parametrization.
    Point p = m_base->eval(m_inverse(t), d);
    rescale(d, m_map.scale());
    return p;
}

template <class S>
double KIVOCurveOf<S>::invert(const Point& p, Derivatives* d) const {
    if (!m_base.IsValid()) {
        if (d) d->clear();
        return 0.0;
    }
    double s = m_base->invert(p, d);
    rescale(d, m_map.scale());
    return m_map(s);
}

template <class S>
double KIVOCurveOf<S>::invertNewton(const Point& p, Derivatives* d, double seed) const {
    if (!m_base.IsValid()) {
        if (d) d->clear();
        return 0.0;
    }
    // The seed arrives in t and needs the inverse map, while the parameter found goes forward
    // through m_map.
    double s = m_base->invertNewton(p, d, m_inverse(seed));
    rescale(d, m_map.scale());
    return m_map(s);
}

template <class S>
double KIVOCurveOf<S>::length(const Gk_Domain& d) const {
    return m_base.IsValid() ? m_base->length(toBase(d)) : 0.0;
}

template <class S>
Gk_Domain KIVOCurveOf<S>::principalRange() const {
    if (!m_base.IsValid()) return Gk_Domain(Gk_Domain::Empty, 0.0, 0.0, Gk_Def::FuzzKnot);
    Gk_Domain r = m_base->principalRange();
    if (!r.isEmpty()) r.apply(m_map);
    return r;
}

template <class S>
void KIVOCurveOf<S>::apply(const typename S::Morph& m) {
    if (!m_base.IsValid()) return;
    // Morphing a clone leaves other holders of the old base unchanged. Without a clone the base is
    // morphed in place, and whoever shares it sees the change.
    typename S::BaseCurveHandle copy = m_base->clone();
    if (copy.IsValid()) {
        copy->apply(m);
        m_base = copy;
    } else {
        m_base->apply(m);
    }
}

template <class S>
KIVRResult KIVOCurveOf<S>::GetBoundingBox(const Gk_Domain& d, typename S::Box& box) const {
    if (!m_base.IsValid()) return box.Verify();
    return m_base->GetBoundingBox(toBase(d), box);
}

template <class S>
typename S::BSplineDef KIVOCurveOf<S>::bspline(const Gk_Domain& d, double tol, double* err) const {
    if (!m_base.IsValid()) {
        if (err) *err = -1.0;
        return typename S::BSplineDef();
    }
    // The spline is built over s, and applying m_map then brings it to t. The tolerance passes
    // unscaled because the map changes the parameter, not the shape.
    typename S::BSplineDef def = m_base->bspline(toBase(d), tol, err);
    def.apply(m_map);
    return def;
}

template <class S>
bool KIVOCurveOf<S>::traverse(typename S::Callback* cb) const {
    if (!cb || !m_base.IsValid()) return false;
    // Has to precede the descent, so that the base is traversed with the map already composed;
    // nested mapped curves each add theirs on the way down.
    cb->map().compose(m_map, false);
    return m_base->traverse(cb);
}

template <class S>
void KIVOCurveOf<S>::dump(KIVOStreamFormatter& out) const {
    out << curveName(static_cast<const S*>(nullptr)) << out.sep << m_map.scale() << out.sep << m_map.offset() << out.endl;
    if (m_base.IsValid()) m_base->dump(out);
}

// The template bodies live in this source file, so another space needs its own instantiation here
// and a curveName overload.
template class KIVOCurveOf<KIVOCurveSpace3D>;
template class KIVOCurveOf<KIVOCurveSpace2D>;

// The shoulder pole is where the tangent lines meet (the middle of their
// closest approach); the middle weight follows from the barycentric
// coordinates of Pm in the control triangle.
KIVOBSCurve3DHandle Bola_2_Spline(const KIVOPoint3D& P0, const KIVOPoint3D& T0, const KIVOPoint3D& P2,
                                  const KIVOPoint3D& T2, const KIVOPoint3D& Pm) {
    const double tol = Gk_Def::FuzzPos;
    if (P0.Distance(P2) <= tol || P0.Distance(Pm) <= tol || P2.Distance(Pm) <= tol)
        throw Gk_Exception(Gk_Exception::MalformedData);
    // The length of n is |T0|·|T2|·sin of the angle between them, so the relative test below
    // rejects near-parallel tangents whatever their lengths. Its negated form also rejects NaN.
    KIVOPoint3D n = T0.cross(T2);
    double nl = n.Length();
    if (!(nl > Gk_Def::FuzzReal * T0.Length() * T2.Length()) || !(nl > 0.0)) throw Gk_Exception(Gk_Exception::MalformedData);
    KIVOPoint3D w = P2 - P0;
    double nn = nl * nl;
    // Signed positions of the closest approach on the two tangent lines, so either tangent may
    // point backwards. P0 = (1,0), T0 = (0,1), P2 = (0,1), T2 = (−1,0) give s = 1, u = −1 and P1 =
    // (1,1).
    double s = w.cross(T2).dot(n) / nn, u = w.cross(T0).dot(n) / nn;
    KIVOPoint3D P1 = ((P0 + T0 * s) + (P2 + T2 * u)) * 0.5;
    KIVOPoint3D e1 = P1 - P0, e2 = P2 - P0, v = Pm - P0;
    KIVOPoint3D N = e1.cross(e2).Normalize();
    if (N.LengthSquared() == 0.0 || std::fabs(v.dot(N)) > tol) throw Gk_Exception(Gk_Exception::MalformedData);
    double d11 = e1.dot(e1), d12 = e1.dot(e2), d22 = e2.dot(e2), v1 = v.dot(e1), v2 = v.dot(e2);
    double det = d11 * d22 - d12 * d12;
    double a1 = (d22 * v1 - d12 * v2) / det, a2 = (d11 * v2 - d12 * v1) / det, a0 = 1.0 - a1 - a2;
    // Pm has to lie strictly inside the triangle, or the root and the weight below are not
    // positive and finite. On the unit quarter circle, Pm = (0.7071, 0.7071) gives a0 = a2 =
    // 0.2929, a1 = 0.4142 and a weight of 0.7071.
    if (!(a0 > 0.0) || !(a1 > 0.0) || !(a2 > 0.0)) throw Gk_Exception(Gk_Exception::MalformedData);
    double weight = a1 / (2.0 * std::sqrt(a0 * a2));
    const double knots[] = {0, 0, 0, 1, 1, 1};
    KIVOPolygonWeight3D poly;
    poly.append(KIVOWeightPoint3D(P0, 1.0, true));
    poly.append(KIVOWeightPoint3D(P1, weight, true));
    poly.append(KIVOWeightPoint3D(P2, 1.0, true));
    KIVOBSplineDef3D def(Gk_Partition(2, knots, 6, false, Gk_Def::FuzzKnot), poly, false);
    return KIVOBSCurve3DHandle(new KIVOBSCurve3D(KIVOBSCurveDef3D(def)));
}
