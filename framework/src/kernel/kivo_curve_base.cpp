// The base-curve interface's defaults and the curve callbacks.
#include <algorithm>
#include <cmath>

#include "kernel/detail/curve_util.h"
#include "kivo/base/gk_def.h"
#include "kivo/kernel/kivo_curve.h"
#include "kivo/kernel/kivo_curve_callback.h"

using namespace kivo_detail;

namespace {

// The pointer is a null tag that only selects the overload by its type; it is never dereferenced.
const char* baseName(const KIVOCurveSpace3D*) { return "KIVOBaseCurve3D"; }
const char* baseName(const KIVOCurveSpace2D*) { return "KIVOBaseCurve2D"; }

// The principal range when finite, else [0, 1].
Gk_Domain finiteRange(const Gk_Domain& r) { return r.isFinite() ? r : Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot); }

}  // namespace

KIVOSnapper3D::~KIVOSnapper3D() = default;
KIVOSnapper2D::~KIVOSnapper2D() = default;

template <class S>
KIVOBaseCurveOf<S>::~KIVOBaseCurveOf() = default;

template <class S>
typename S::BaseCurveHandle KIVOBaseCurveOf<S>::clone() const {
    return typename S::BaseCurveHandle();
}

// Finds a rough nearest point by sampling, then refines it with invertNewton(). The 33 samples
// make 32 equal steps with both ends included. On a range that is not finite the samples cover [0,
// 1], while the refinement still gets the full principal range.
template <class S>
double KIVOBaseCurveOf<S>::invert(const Point& p, Derivatives* d) const {
    Gk_Domain r = finiteRange(principalRange());
    constexpr int kSamples = 33;
    double best = r.low(), bestD = INFINITY;
    for (int i = 0; i < kSamples; ++i) {
        double t = r.low() + r.length() * i / (kSamples - 1);
        double dist = (eval(t, nullptr) - p).Length();
        // A NaN distance fails this comparison, so if no sample is usable, the low end stays as
        // the seed.
        if (dist < bestD) {
            bestD = dist;
            best = t;
        }
    }
    return invertNewton(p, d, best);
}

template <class S>
double KIVOBaseCurveOf<S>::invertNewton(const Point& p, Derivatives* d, double seed) const {
    // The Newton search needs the point and two derivatives, so it uses its own order-2 object and
    // leaves d alone until the end.
    auto ev = [this](double t, Point& c0, Point& c1, Point& c2) {
        Derivatives der(2);
        c0 = eval(t, &der);
        c1 = der.derivative(1);
        c2 = der.derivative(2);
    };
    double t = newtonInvert<Point>(ev, p, seed, principalRange());
    // A last evaluation fills d at the final parameter, with as many derivatives as the caller
    // asked for.
    if (d) eval(t, d);
    return t;
}

// The nearest parameter is written to t even when the point is too far away and the result is
// false.
template <class S>
bool KIVOBaseCurveOf<S>::snapToPoint(const Point& p, double& t) const {
    t = invert(p, nullptr);
    return (eval(t, nullptr) - p).Length() <= Gk_Def::FuzzSnap;
}

// Integrates the speed over 16 pieces. An empty range means the principal range, and a range that
// is not finite gives 0.
template <class S>
double KIVOBaseCurveOf<S>::length(const Gk_Domain& d) const {
    Gk_Domain r = d.isEmpty() ? principalRange() : d;
    if (!r.isFinite()) return 0.0;
    auto speed = [this](double t) {
        Derivatives der(1);
        eval(t, &der);
        return der.derivative(1).Length();
    };
    return gaussLength(speed, r.low(), r.high(), 16);
}

template <class S>
KIVRResult KIVOBaseCurveOf<S>::GetBoundingBox(const Gk_Domain& d, typename S::Box& box) const {
    Gk_Domain r = finiteRange(d.isEmpty() ? principalRange() : d);
    box.reset();
    constexpr int kSamples = 33;
    // The box is built from 33 evenly spaced points, not from a bound on the curve.
    for (int i = 0; i < kSamples; ++i) box.ExtendTo(eval(r.low() + r.length() * i / (kSamples - 1), nullptr));
    return KIVR_SUCCESS;
}

// The base class has no conversion: it returns an empty definition and an error of -1.
// doDefaultCallback() recognises this by the empty definition.
template <class S>
typename S::BSplineDef KIVOBaseCurveOf<S>::bspline(const Gk_Domain&, double, double* err) const {
    if (err) *err = -1.0;
    return typename S::BSplineDef();
}

template <class S>
bool KIVOBaseCurveOf<S>::traverse(typename S::Callback* cb) const {
    if (cb) cb->doDefaultCallback(static_cast<const typename S::BaseCurve*>(this));
    return true;
}

// Each call allocates a new snapper.
template <class S>
typename S::Snapper* KIVOBaseCurveOf<S>::getSnapper() const {
    return new typename S::Snapper();
}

template <class S>
void KIVOBaseCurveOf<S>::dump(KIVOStreamFormatter& out) const {
    out << baseName(static_cast<const S*>(nullptr)) << out.endl;
}

template class KIVOBaseCurveOf<KIVOCurveSpace3D>;
template class KIVOBaseCurveOf<KIVOCurveSpace2D>;

template <class S>
KIVOCurveCallbackOf<S>::~KIVOCurveCallbackOf() = default;

// Passes the curve on in B-spline form over its principal range. A curve without a conversion
// gives an empty definition, and then no callback is made.
template <class S>
void KIVOCurveCallbackOf<S>::doDefaultCallback(const typename S::BaseCurve* curve) {
    if (!curve) return;
    typename S::BSplineDef def = curve->bspline(curve->principalRange(), 0.0, nullptr);
    if (!def.isEmpty()) this->doCallback(typename S::BSCurveDef(def));
}

template class KIVOCurveCallbackOf<KIVOCurveSpace3D>;
template class KIVOCurveCallbackOf<KIVOCurveSpace2D>;

KIVOCurveType::~KIVOCurveType() = default;
