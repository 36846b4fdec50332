// Kernel curves in 3D and 2D: the base-curve interface, lines, ellipses,
// B-spline curves and mapped curves (a base curve under a parameter map).
// One template per kind serves both dimensions; the named classes
// (KIVOLine3D, KIVOCurve2D, ...) are the ones callers use.
#pragma once

#include "kivo/base/gk_domain.h"
#include "kivo/base/gk_linmap.h"
#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_refcount.h"
#include "kivo/base/kivo_result.h"
#include "kivo/base/kivo_stream.h"
#include "kivo/kernel/kivo_bspline.h"
#include "kivo/kernel/kivo_curve_defs.h"
#include "kivo/kernel/kivo_curve_derivs.h"

class KIVOCurveCallback3D;
class KIVOCurveCallback2D;

// Made and handed out; they carry no behaviour.
class KIVOSnapper3D {
public:
    virtual ~KIVOSnapper3D();
};
class KIVOSnapper2D {
public:
    virtual ~KIVOSnapper2D();
};

KIVO_DECLARE_HANDLE(KIVOBaseCurve3D);
KIVO_DECLARE_HANDLE(KIVOBaseCurve2D);
KIVO_DECLARE_HANDLE(KIVOLine3D);
KIVO_DECLARE_HANDLE(KIVOLine2D);
KIVO_DECLARE_HANDLE(KIVOEllipse3D);
KIVO_DECLARE_HANDLE(KIVOEllipse2D);
KIVO_DECLARE_HANDLE(KIVOBSCurve3D);
KIVO_DECLARE_HANDLE(KIVOBSCurve2D);
KIVO_DECLARE_HANDLE(KIVOCurve3D);
KIVO_DECLARE_HANDLE(KIVOCurve2D);

// The types of one dimension, for the templates below.
struct KIVOCurveSpace3D {
    using Point = KIVOPoint3D;
    using Morph = KIVOMorph3D;
    using Box = KIVOBox3D;
    using Derivatives = KIVOCurveDerivatives3D;
    using Snapper = KIVOSnapper3D;
    using BSplineDef = KIVOBSplineDef3D;
    using BSpline = KIVOBSpline3D;
    using LineDef = KIVOLineDef3D;
    using EllipseDef = KIVOEllipseDef3D;
    using BSCurveDef = KIVOBSCurveDef3D;
    using Callback = KIVOCurveCallback3D;
    using BaseCurve = KIVOBaseCurve3D;
    using BaseCurveHandle = KIVOBaseCurve3DHandle;
    using Line = KIVOLine3D;
    using Ellipse = KIVOEllipse3D;
    using BSCurve = KIVOBSCurve3D;
    using Curve = KIVOCurve3D;
    static constexpr int kDim = 3;
};

struct KIVOCurveSpace2D {
    using Point = KIVOPoint2D;
    using Morph = KIVOMorph2D;
    using Box = KIVOBox2D;
    using Derivatives = KIVOCurveDerivatives2D;
    using Snapper = KIVOSnapper2D;
    using BSplineDef = KIVOBSplineDef2D;
    using BSpline = KIVOBSpline2D;
    using LineDef = KIVOLineDef2D;
    using EllipseDef = KIVOEllipseDef2D;
    using BSCurveDef = KIVOBSCurveDef2D;
    using Callback = KIVOCurveCallback2D;
    using BaseCurve = KIVOBaseCurve2D;
    using BaseCurveHandle = KIVOBaseCurve2DHandle;
    using Line = KIVOLine2D;
    using Ellipse = KIVOEllipse2D;
    using BSCurve = KIVOBSCurve2D;
    using Curve = KIVOCurve2D;
    static constexpr int kDim = 2;
};

// The interface of every kernel curve. Virtual slots in this order after
// the destructor: isDefined, clone, eval, invert, invertNewton, snapToPoint,
// length, principalRange, apply, GetBoundingBox, bspline, traverse,
// getSnapper, dump.
template <class S>
class KIVOBaseCurveOf : public KIVOReferenceCount {
public:
    using Point = typename S::Point;
    using Derivatives = typename S::Derivatives;

    ~KIVOBaseCurveOf() override;

    virtual bool isDefined() const { return true; }
    // A copy; an empty handle for curves that cannot copy themselves.
    virtual typename S::BaseCurveHandle clone() const;
    virtual Point eval(double t, Derivatives* d) const = 0;
    // The parameter of the nearest point; by default sampling the principal
    // range (or [0, 1] when it is not finite) and refining by Newton.
    virtual double invert(const Point& p, Derivatives* d) const;
    // Newton on f(t) = C′·(C − p) from the seed, at most 20 steps.
    virtual double invertNewton(const Point& p, Derivatives* d, double seed) const;
    // invert; true when the foot lies within FuzzSnap of p.
    virtual bool snapToPoint(const Point& p, double& t) const;
    // Arc length over d (an empty d: the principal range) by 8-point
    // Gauss–Legendre on 16 equal pieces.
    virtual double length(const Gk_Domain& d) const;
    virtual Gk_Domain principalRange() const = 0;
    virtual void apply(const typename S::Morph& m) = 0;
    // Replaces the box by one holding the curve over d (33 samples by
    // default); answers 0.
    virtual KIVRResult GetBoundingBox(const Gk_Domain& d, typename S::Box& box) const;
    // The curve over d as a B-spline; by default none (err = −1).
    virtual typename S::BSplineDef bspline(const Gk_Domain& d, double tol, double* err) const;
    // By default the callback's default conversion; true.
    virtual bool traverse(typename S::Callback* cb) const;
    // A new snapper; the caller owns it.
    virtual typename S::Snapper* getSnapper() const;
    // One line naming the class.
    virtual void dump(KIVOStreamFormatter& out) const;

protected:
    KIVOBaseCurveOf() = default;
    KIVOBaseCurveOf(const KIVOBaseCurveOf&) = default;
};

class KIVOBaseCurve3D : public KIVOBaseCurveOf<KIVOCurveSpace3D> {
protected:
    KIVOBaseCurve3D() = default;
};

class KIVOBaseCurve2D : public KIVOBaseCurveOf<KIVOCurveSpace2D> {
protected:
    KIVOBaseCurve2D() = default;
};

// root + t·direction over any t; the whole curve of a conversion is [0, 1].
template <class S>
class KIVOLineOf : public S::BaseCurve {
public:
    using Point = typename S::Point;
    using Derivatives = typename S::Derivatives;

    explicit KIVOLineOf(const typename S::LineDef& def) : m_def(def) {}
    KIVOLineOf(const Point& root, const Point& direction) : m_def(root, direction) {}

    const typename S::LineDef& definition() const noexcept { return m_def; }

    typename S::BaseCurveHandle clone() const override;
    Point eval(double t, Derivatives* d) const override;
    // (p − root)·D/|D|², unclamped; 0 for a zero direction.
    double invert(const Point& p, Derivatives* d) const override;
    double invertNewton(const Point& p, Derivatives* d, double seed) const override;
    double length(const Gk_Domain& d) const override;
    // Unbounded.
    Gk_Domain principalRange() const override;
    void apply(const typename S::Morph& m) override { m_def.apply(m); }
    KIVRResult GetBoundingBox(const Gk_Domain& d, typename S::Box& box) const override;
    // Degree 1 between the ends of d; an empty d means [0, 1].
    typename S::BSplineDef bspline(const Gk_Domain& d, double tol, double* err) const override;
    bool traverse(typename S::Callback* cb) const override;
    void dump(KIVOStreamFormatter& out) const override;

private:
    typename S::LineDef m_def;
};

// center + cos t·major + sin t·minor; principal range periodic [0, 2π].
template <class S>
class KIVOEllipseOf : public S::BaseCurve {
public:
    using Point = typename S::Point;
    using Derivatives = typename S::Derivatives;

    explicit KIVOEllipseOf(const typename S::EllipseDef& def) : m_def(def) {}
    KIVOEllipseOf(const Point& center, const Point& major, const Point& minor) : m_def(center, major, minor) {}

    const typename S::EllipseDef& definition() const noexcept { return m_def; }

    typename S::BaseCurveHandle clone() const override;
    Point eval(double t, Derivatives* d) const override;
    // In [0, 2π): closed form for circles, Newton from the eccentric angle
    // and the quadrant angles otherwise; 0 for zero axes.
    double invert(const Point& p, Derivatives* d) const override;
    double length(const Gk_Domain& d) const override;
    Gk_Domain principalRange() const override;
    void apply(const typename S::Morph& m) override { m_def.apply(m); }
    // The exact extremes over the arc.
    KIVRResult GetBoundingBox(const Gk_Domain& d, typename S::Box& box) const override;
    // Exact rational quadratic arcs, at most a quarter turn each; an empty
    // d means [0, 2π].
    typename S::BSplineDef bspline(const Gk_Domain& d, double tol, double* err) const override;
    bool traverse(typename S::Callback* cb) const override;
    void dump(KIVOStreamFormatter& out) const override;

private:
    typename S::EllipseDef m_def;
};

// A curve over a B-spline definition. Malformed data give an undefined
// curve: eval the origin, invert 0, an empty range, no traversal.
template <class S>
class KIVOBSCurveOf : public S::BaseCurve {
public:
    using Point = typename S::Point;
    using Derivatives = typename S::Derivatives;

    explicit KIVOBSCurveOf(const typename S::BSCurveDef& def) : m_spline(def.getData()) {}
    explicit KIVOBSCurveOf(typename S::BSCurveDef&& def) : m_spline(def.takeData()) {}

    typename S::BSCurveDef definition() const { return typename S::BSCurveDef(m_spline); }
    const typename S::BSpline& spline() const noexcept { return m_spline; }

    bool isDefined() const override { return !m_spline.isEmpty(); }
    typename S::BaseCurveHandle clone() const override;
    Point eval(double t, Derivatives* d) const override { return m_spline.eval(t, d); }
    double invert(const Point& p, Derivatives* d) const override { return m_spline.invert(p, d); }
    double invertNewton(const Point& p, Derivatives* d, double seed) const override {
        return m_spline.invertNewton(p, d, seed);
    }
    // Gauss–Legendre per knot span.
    double length(const Gk_Domain& d) const override;
    // The knot domain (periodic when the spline is).
    Gk_Domain principalRange() const override { return m_spline.domain(); }
    void apply(const typename S::Morph& m) override { m_spline.Transform(m, false); }
    // The box of the poles of the restriction (conservative).
    KIVRResult GetBoundingBox(const Gk_Domain& d, typename S::Box& box) const override;
    // The restriction to d (clipped; never extrapolated).
    typename S::BSplineDef bspline(const Gk_Domain& d, double tol, double* err) const override;
    bool traverse(typename S::Callback* cb) const override;
    void dump(KIVOStreamFormatter& out) const override;

private:
    typename S::BSpline m_spline;
};

// A base curve under a parameter map g from the base's parameter s to this
// curve's t = g(s): C(t) = base(g⁻¹(t)).
template <class S>
class KIVOCurveOf : public S::BaseCurve {
public:
    using Point = typename S::Point;
    using Derivatives = typename S::Derivatives;

    KIVOCurveOf(const typename S::BaseCurveHandle& base, const Gk_LinMap& map)
        : m_base(base), m_map(map), m_inverse(map.inverse()) {}

    const typename S::BaseCurveHandle& getBase() const noexcept { return m_base; }
    const Gk_LinMap& getMap() const noexcept { return m_map; }
    // g becomes (−1, 0) ∘ g: the curve runs the other way.
    void negate() {
        m_map.compose(Gk_LinMap(-1.0, 0.0), true);
        m_inverse = m_map.inverse();
    }

    bool isDefined() const override { return m_base.IsValid() && m_base->isDefined(); }
    typename S::BaseCurveHandle clone() const override;
    Point eval(double t, Derivatives* d) const override;
    double invert(const Point& p, Derivatives* d) const override;
    double invertNewton(const Point& p, Derivatives* d, double seed) const override;
    double length(const Gk_Domain& d) const override;
    Gk_Domain principalRange() const override;
    // The base is replaced by a moved clone, so a shared base never moves;
    // a base that cannot clone itself is moved in place.
    void apply(const typename S::Morph& m) override;
    KIVRResult GetBoundingBox(const Gk_Domain& d, typename S::Box& box) const override;
    // base.bspline(g⁻¹(d)) with its knots moved by g.
    typename S::BSplineDef bspline(const Gk_Domain& d, double tol, double* err) const override;
    // Composes g onto the callback's map, then traverses the base.
    bool traverse(typename S::Callback* cb) const override;
    void dump(KIVOStreamFormatter& out) const override;

private:
    // g⁻¹ applied to d (an empty d stays empty).
    Gk_Domain toBase(const Gk_Domain& d) const;

    typename S::BaseCurveHandle m_base;
    Gk_LinMap m_map;
    Gk_LinMap m_inverse;  // g⁻¹, kept with g: every evaluation reads it
};

class KIVOLine3D : public KIVOLineOf<KIVOCurveSpace3D> {
public:
    using KIVOLineOf::KIVOLineOf;
};
class KIVOLine2D : public KIVOLineOf<KIVOCurveSpace2D> {
public:
    using KIVOLineOf::KIVOLineOf;
};
class KIVOEllipse3D : public KIVOEllipseOf<KIVOCurveSpace3D> {
public:
    using KIVOEllipseOf::KIVOEllipseOf;
};
class KIVOEllipse2D : public KIVOEllipseOf<KIVOCurveSpace2D> {
public:
    using KIVOEllipseOf::KIVOEllipseOf;
};
class KIVOBSCurve3D : public KIVOBSCurveOf<KIVOCurveSpace3D> {
public:
    using KIVOBSCurveOf::KIVOBSCurveOf;
};
class KIVOBSCurve2D : public KIVOBSCurveOf<KIVOCurveSpace2D> {
public:
    using KIVOBSCurveOf::KIVOBSCurveOf;
};
class KIVOCurve3D : public KIVOCurveOf<KIVOCurveSpace3D> {
public:
    using KIVOCurveOf::KIVOCurveOf;
};
class KIVOCurve2D : public KIVOCurveOf<KIVOCurveSpace2D> {
public:
    using KIVOCurveOf::KIVOCurveOf;
};

// The conic through P0 and P2, tangent there to T0 and T2 and passing
// through Pm: a rational quadratic Bézier on [0, 1]. Throws
// Gk_Exception("Malformed_Data") for parallel tangents, Pm off their plane,
// Pm outside the triangle, or coinciding points.
KIVOBSCurve3DHandle Bola_2_Spline(const KIVOPoint3D& P0, const KIVOPoint3D& T0, const KIVOPoint3D& P2,
                                  const KIVOPoint3D& T2, const KIVOPoint3D& Pm);
