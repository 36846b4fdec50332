// Kernel surfaces: the base interface with its defaults, the mapped surface
// Gk_Surface3, the eight kinds over their definitions, and the iso-curve of
// any surface.
//
// Every kind evaluates with first and second derivatives, inverts points as
// a true projection with bounded work, reports its principal ranges and
// poles, moves by `apply` (keeping its parameters, see gk_surface_defs.h),
// traverses a callback with its definition and gives exact iso-curves. A
// surface over an empty definition (no profile, no base, an empty net) is
// undefined: eval gives the origin, invert (0, 0), its ranges are empty and
// it traverses nothing. A surface over a degenerate definition (zero or
// parallel frame vectors) evaluates to finite points and is not defined.
#pragma once

#include <utility>

#include <vector>

#include "kivo/base/gk_domain.h"
#include "kivo/base/gk_span.h"
#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_refcount.h"
#include "kivo/base/kivo_result.h"
#include "kivo/base/kivo_stream.h"
#include "kivo/kernel/gk_flat.h"
#include "kivo/kernel/gk_surface_callback.h"
#include "kivo/kernel/gk_surface_defs.h"
#include "kivo/kernel/kivo_bspline_net.h"
#include "kivo/kernel/kivo_curve.h"

// Gk_BaseSurface3Handle comes with the definitions (the offset one holds it).
KIVO_DECLARE_HANDLE(Gk_Surface3);
KIVO_DECLARE_HANDLE(Gk_Plane3);
KIVO_DECLARE_HANDLE(Gk_Cone3);
KIVO_DECLARE_HANDLE(Gk_Ellipsoid3);
KIVO_DECLARE_HANDLE(Gk_Torus3);
KIVO_DECLARE_HANDLE(Gk_SpunSurface3);
KIVO_DECLARE_HANDLE(Gk_SweptSurface3);
KIVO_DECLARE_HANDLE(Gk_OffsetSurface3);
KIVO_DECLARE_HANDLE(Gk_BSSurface3);
KIVO_DECLARE_HANDLE(Gk_IsoCurve3);

class Gk_IsoParametricRect;

// The interface of every kernel surface. Virtual slots in this order after
// the destructor: clone, isForward, isDefined, isAnalytic, eval, invert,
// invertNewton, uPrincipalRange, vPrincipalRange, the two bspline
// conversions, GetBoundingBox, apply, traverse, getSnapper, snapToPoint,
// getPoles, dump, GetPersistentIdentifier; then the protected isoCurve.
class Gk_BaseSurface3 : public KIVOReferenceCount {
public:
    ~Gk_BaseSurface3() override;

    // A copy; an empty handle for surfaces that cannot copy themselves.
    virtual Gk_BaseSurface3Handle clone() const;
    virtual bool isForward() const { return true; }
    virtual bool isDefined() const { return true; }
    virtual bool isAnalytic() const { return false; }
    // The point at uv, and the frame up to its order when one is given.
    virtual KIVOPoint3D eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const = 0;
    // The parameters of the nearest point, the frame at the foot when one is
    // given. By default seeds on a grid of the (finite) principal ranges and
    // invertNewton from the best three.
    virtual KIVOPoint2D invert(const KIVOPoint3D& p, Gk_Flat3* flat) const;
    // Newton with Levenberg damping from the seed, at most 30 steps, kept in
    // the principal ranges (clamped, or wrapped when periodic).
    virtual KIVOPoint2D invertNewton(const KIVOPoint3D& p, Gk_Flat3* flat, const KIVOPoint2D& seed) const;
    virtual Gk_Domain uPrincipalRange() const = 0;
    virtual Gk_Domain vPrincipalRange() const = 0;
    // The surface over the span as a net, in this surface's parameters:
    // exact for planes and B-spline surfaces (reached by traversal, so
    // mapped surfaces convert too), an empty net for the other kinds. An
    // empty or unbounded domain means the whole direction ([0, 1] for a
    // plane). `info`, when given, receives the tolerance achieved (0).
    virtual KIVOBSplineNetDef3D bspline(const Gk_Span& span, const Gk_ApproxInfo* approx,
                                        Gk_SurfApproxInfoHandle* info) const;
    virtual KIVOBSplineNetDef3D bspline(const Gk_Span& span) const;
    // Not computed: asserts "GetBoundingBox not implemented" and answers the
    // box's Verify(), then 0x1000001. An undefined surface answers Verify()
    // without the assertion.
    virtual KIVRResult GetBoundingBox(const Gk_Span& span, KIVOBox3D& box) const;
    virtual void apply(const KIVOMorph3D& m) = 0;
    // By default the callback's default operation; true.
    virtual bool traverse(Gk_SurfaceCallback3* cb) const;
    // A new snapper; the caller owns it.
    virtual KIVOSnapper3D* getSnapper() const;
    // invert; true when the foot lies within FuzzSnap of p.
    virtual bool snapToPoint(const KIVOPoint3D& p, KIVOPoint2D& uv) const;
    // The sides that collapse into points; none by default.
    virtual KIVODynamicArray<Gk_Pole> getPoles() const;
    // One line naming the class.
    virtual void dump(KIVOStreamFormatter& out) const;
    virtual unsigned long GetPersistentIdentifier() const { return 0; }

protected:
    Gk_BaseSurface3() = default;
    Gk_BaseSurface3(const Gk_BaseSurface3&) = default;

    // The curve along which coordinate `dir` (0 u, 1 v) is constant at
    // `value`, parametrised by the other coordinate. By default a
    // Gk_IsoCurve3 over this surface.
    virtual KIVOCurve3DHandle isoCurve(int dir, double value) const;

    // The traversal sense held by a callback.
    static bool traversalSense(const Gk_SurfaceCallback3* cb) noexcept { return cb->m_traversalSense; }
    static void setTraversalSense(Gk_SurfaceCallback3* cb, bool sense) noexcept { cb->m_traversalSense = sense; }
    // No frame vector pair spans an area anywhere on a 3 × 3 grid about the
    // middle of the principal ranges: the test of a degenerate definition.
    bool isDegenerateEverywhere() const;

    friend class Gk_Surface3;
    friend class Gk_IsoParametricRect;
};

// A base surface under a parameter map M from the base's parameters to this
// surface's, with a sense: S(p) = base(M⁻¹(p)).
class Gk_Surface3 : public Gk_BaseSurface3 {
public:
    Gk_Surface3(const Gk_BaseSurface3Handle& base, const Gk_LinMapExt& u, const Gk_LinMapExt& v, bool sense);
    Gk_Surface3(const Gk_BaseSurface3Handle& base, const Gk_BiLinMap& map, bool sense);

    const Gk_BaseSurface3Handle& getBase() const noexcept { return m_base; }
    const Gk_BiLinMap& getMap() const noexcept { return m_map; }
    bool getSense() const noexcept { return m_sense; }

    Gk_BaseSurface3Handle clone() const override;
    bool isForward() const override { return m_sense; }
    bool isDefined() const override { return m_base.IsValid() && m_base->isDefined(); }
    bool isAnalytic() const override { return m_base.IsValid() && m_base->isAnalytic(); }
    // The base's frame carried by the chain rule; flipped when the sense is
    // false.
    KIVOPoint3D eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const override;
    KIVOPoint2D invert(const KIVOPoint3D& p, Gk_Flat3* flat) const override;
    KIVOPoint2D invertNewton(const KIVOPoint3D& p, Gk_Flat3* flat, const KIVOPoint2D& seed) const override;
    // The image under M of the base's ranges (a crossed map swaps them).
    Gk_Domain uPrincipalRange() const override;
    Gk_Domain vPrincipalRange() const override;
    // The base is replaced by a moved clone, so a shared base never moves; a
    // base that cannot clone itself is moved in place.
    void apply(const KIVOMorph3D& m) override;
    // Composes M onto the callback's map, multiplies the traversal sense by
    // this sense, and traverses the base; the traversal sense is restored
    // afterwards.
    bool traverse(Gk_SurfaceCallback3* cb) const override;
    KIVODynamicArray<Gk_Pole> getPoles() const override;
    void dump(KIVOStreamFormatter& out) const override;

protected:
    KIVOCurve3DHandle isoCurve(int dir, double value) const override;

private:
    // The wrapper's frame from the base's frame at M⁻¹(p).
    void toWrapperFrame(const Gk_Flat3& base, Gk_Flat3& flat) const;

    Gk_BaseSurface3Handle m_base;
    Gk_BiLinMap m_map;
    Gk_BiLinMap m_inverse;
    bool m_sense;
};

// What the eight kinds share: their definition, clone, apply and traverse.
template <class Self, class Def>
class Gk_DefinedSurface3 : public Gk_BaseSurface3 {
public:
    using Definition = Def;

    const Def& definition() const noexcept { return m_def; }

    Gk_BaseSurface3Handle clone() const override { return Gk_BaseSurface3Handle(new Self(m_def)); }
    void apply(const KIVOMorph3D& m) override { static_cast<Self*>(this)->moveDefinition(m); }
    // The definition goes to the callback with the traversal sense; an
    // empty definition answers false without a call.
    bool traverse(Gk_SurfaceCallback3* cb) const override {
        if (!cb || !static_cast<const Self*>(this)->hasData()) return false;
        cb->doCallback(m_def, traversalSense(cb));
        return true;
    }

protected:
    explicit Gk_DefinedSurface3(const Def& def) : m_def(def) {}
    explicit Gk_DefinedSurface3(Def&& def) : m_def(std::move(def)) {}
    // Kinds with cached data refresh it after the move.
    void moveDefinition(const KIVOMorph3D& m) { m_def.apply(m); }
    bool hasData() const { return true; }

    Def m_def;
};

class Gk_Plane3 : public Gk_DefinedSurface3<Gk_Plane3, Gk_Plane3Def> {
public:
    explicit Gk_Plane3(const Gk_Plane3Def& def) : Gk_DefinedSurface3(def) {}
    bool isDefined() const override;
    bool isAnalytic() const override { return true; }
    KIVOPoint3D eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const override;
    // Least squares in U and V.
    KIVOPoint2D invert(const KIVOPoint3D& p, Gk_Flat3* flat) const override;
    // Both unbounded.
    Gk_Domain uPrincipalRange() const override;
    Gk_Domain vPrincipalRange() const override;
    void dump(KIVOStreamFormatter& out) const override;

protected:
    KIVOCurve3DHandle isoCurve(int dir, double value) const override;
};

class Gk_Cone3 : public Gk_DefinedSurface3<Gk_Cone3, Gk_Cone3Def> {
public:
    explicit Gk_Cone3(const Gk_Cone3Def& def) : Gk_DefinedSurface3(def) {}
    bool isDefined() const override;
    bool isAnalytic() const override { return true; }
    KIVOPoint3D eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const override;
    // Closed form in the meridian half-plane (and its opposite one).
    KIVOPoint2D invert(const KIVOPoint3D& p, Gk_Flat3* flat) const override;
    // u unbounded, v periodic [0, 2π].
    Gk_Domain uPrincipalRange() const override;
    Gk_Domain vPrincipalRange() const override;
    // The apex, when the cone has one: ((u_apex, 0), 0).
    KIVODynamicArray<Gk_Pole> getPoles() const override;
    void dump(KIVOStreamFormatter& out) const override;

protected:
    KIVOCurve3DHandle isoCurve(int dir, double value) const override;
};

class Gk_Ellipsoid3 : public Gk_DefinedSurface3<Gk_Ellipsoid3, Gk_Ellipsoid3Def> {
public:
    explicit Gk_Ellipsoid3(const Gk_Ellipsoid3Def& def) : Gk_DefinedSurface3(def) {}
    bool isDefined() const override;
    bool isAnalytic() const override { return true; }
    KIVOPoint3D eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const override;
    // The point in the axes' frame; Newton refinement off the surface of a
    // non-spherical ellipsoid.
    KIVOPoint2D invert(const KIVOPoint3D& p, Gk_Flat3* flat) const override;
    // u periodic [0, 2π], v bounded [−π/2, π/2].
    Gk_Domain uPrincipalRange() const override;
    Gk_Domain vPrincipalRange() const override;
    // Both ends of the third axis: ((0, π/2), 1) and ((0, −π/2), 1).
    KIVODynamicArray<Gk_Pole> getPoles() const override;
    void dump(KIVOStreamFormatter& out) const override;

protected:
    KIVOCurve3DHandle isoCurve(int dir, double value) const override;
};

class Gk_Torus3 : public Gk_DefinedSurface3<Gk_Torus3, Gk_Torus3Def> {
public:
    explicit Gk_Torus3(const Gk_Torus3Def& def) : Gk_DefinedSurface3(def) {}
    bool isDefined() const override;
    bool isAnalytic() const override { return true; }
    KIVOPoint3D eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const override;
    // Closed form: the meridians at u0 and u0 + π, the nearer wins.
    KIVOPoint2D invert(const KIVOPoint3D& p, Gk_Flat3* flat) const override;
    // Both periodic [0, 2π].
    Gk_Domain uPrincipalRange() const override;
    Gk_Domain vPrincipalRange() const override;
    // When r ≥ R: the v where σR + r·cos v = 0, d = 1.
    KIVODynamicArray<Gk_Pole> getPoles() const override;
    void dump(KIVOStreamFormatter& out) const override;

protected:
    KIVOCurve3DHandle isoCurve(int dir, double value) const override;
};

class Gk_SpunSurface3 : public Gk_DefinedSurface3<Gk_SpunSurface3, Gk_SpunSurface3Def> {
public:
    explicit Gk_SpunSurface3(const Gk_SpunSurface3Def& def);
    bool isDefined() const override;
    KIVOPoint3D eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const override;
    // The nearest profile point in meridian coordinates, then the angle.
    KIVOPoint2D invert(const KIVOPoint3D& p, Gk_Flat3* flat) const override;
    // u the profile domain (the profile's range when that is empty), v
    // periodic [0, 2π].
    Gk_Domain uPrincipalRange() const override;
    Gk_Domain vPrincipalRange() const override;
    // Profile ends on the axis (FuzzPos): ((u_end, 0), 0).
    KIVODynamicArray<Gk_Pole> getPoles() const override;
    void dump(KIVOStreamFormatter& out) const override;

protected:
    KIVOCurve3DHandle isoCurve(int dir, double value) const override;

private:
    friend class Gk_DefinedSurface3<Gk_SpunSurface3, Gk_SpunSurface3Def>;
    bool hasData() const { return m_def.profile().IsValid(); }
    // The unit axis follows the moved direction.
    void moveDefinition(const KIVOMorph3D& m);
    // Rodrigues rotation about the unit axis by v; the identity for a zero
    // axis.
    KIVOPoint3D rotate(const KIVOPoint3D& x, double c, double s) const;
    // Meridian coordinates (height along the axis, distance from it).
    KIVOPoint2D meridian(const KIVOPoint3D& p) const;

    KIVOPoint3D m_unitAxis;
    std::vector<double> m_seeds;  // Greville parameters of the profile's B-spline form
};

class Gk_SweptSurface3 : public Gk_DefinedSurface3<Gk_SweptSurface3, Gk_SweptSurface3Def> {
public:
    explicit Gk_SweptSurface3(const Gk_SweptSurface3Def& def);
    bool isDefined() const override;
    KIVOPoint3D eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const override;
    // The profile seen along d, then v along d.
    KIVOPoint2D invert(const KIVOPoint3D& p, Gk_Flat3* flat) const override;
    // u the profile's principal range, v unbounded.
    Gk_Domain uPrincipalRange() const override;
    Gk_Domain vPrincipalRange() const override;
    void dump(KIVOStreamFormatter& out) const override;

protected:
    KIVOCurve3DHandle isoCurve(int dir, double value) const override;

private:
    friend class Gk_DefinedSurface3<Gk_SweptSurface3, Gk_SweptSurface3Def>;
    bool hasData() const { return m_def.profile().IsValid(); }

    std::vector<double> m_seeds;
};

class Gk_OffsetSurface3 : public Gk_DefinedSurface3<Gk_OffsetSurface3, Gk_OffsetSurface3Def> {
public:
    explicit Gk_OffsetSurface3(const Gk_OffsetSurface3Def& def) : Gk_DefinedSurface3(def) {}
    bool isDefined() const override;
    // First derivatives from the base's first and second ones; second
    // derivatives by central differences of the first.
    KIVOPoint3D eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const override;
    // The base's inversion.
    KIVOPoint2D invert(const KIVOPoint3D& p, Gk_Flat3* flat) const override;
    // The base's ranges and poles.
    Gk_Domain uPrincipalRange() const override;
    Gk_Domain vPrincipalRange() const override;
    KIVODynamicArray<Gk_Pole> getPoles() const override;
    void dump(KIVOStreamFormatter& out) const override;

private:
    friend class Gk_DefinedSurface3<Gk_OffsetSurface3, Gk_OffsetSurface3Def>;
    bool hasData() const { return m_def.baseSurface().IsValid(); }
    // Point and first derivatives at uv.
    KIVOPoint3D evalFirst(const KIVOPoint2D& uv, KIVOPoint3D* su, KIVOPoint3D* sv) const;
};

class Gk_BSSurface3 : public Gk_DefinedSurface3<Gk_BSSurface3, Gk_BSSurface3Def> {
public:
    explicit Gk_BSSurface3(const Gk_BSSurface3Def& def) : Gk_DefinedSurface3(def), m_hasData(netHasData()) {}
    explicit Gk_BSSurface3(const KIVOBSplineNetDef3D& net)
        : Gk_DefinedSurface3(Gk_BSSurface3Def(net)), m_hasData(netHasData()) {}
    explicit Gk_BSSurface3(KIVOBSplineNetDef3D&& net)
        : Gk_DefinedSurface3(Gk_BSSurface3Def(std::move(net))), m_hasData(netHasData()) {}
    bool isDefined() const override;
    KIVOPoint3D eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const override;
    // Seeds at the Greville pair of the nearest control point, the corners,
    // the centre and an 8 × 8 grid; damped Newton from the best three.
    KIVOPoint2D invert(const KIVOPoint3D& p, Gk_Flat3* flat) const override;
    KIVOPoint2D invertNewton(const KIVOPoint3D& p, Gk_Flat3* flat, const KIVOPoint2D& seed) const override;
    // The knot domains (periodic ones when periodic).
    Gk_Domain uPrincipalRange() const override;
    Gk_Domain vPrincipalRange() const override;
    // The net's collapsed sides.
    KIVODynamicArray<Gk_Pole> getPoles() const override;
    void dump(KIVOStreamFormatter& out) const override;

protected:
    KIVOCurve3DHandle isoCurve(int dir, double value) const override;

private:
    friend class Gk_DefinedSurface3<Gk_BSSurface3, Gk_BSSurface3Def>;
    // Whether the net is consistent, asked once when the definition is set
    // (a move changes its points, never its shape): every evaluation reads it.
    bool hasData() const { return m_hasData; }
    bool netHasData() const { return m_def.net().isConsistentNet(); }
    void moveDefinition(const KIVOMorph3D& m) {
        m_def.apply(m);
        m_hasData = netHasData();
    }

    bool m_hasData;
};

// The curve of a surface along which one coordinate is constant, evaluated
// on the surface. Its parameter is the other coordinate.
class Gk_IsoCurve3 : public KIVOBaseCurve3D {
public:
    // `dir` 0: u = value, the curve runs in v; 1: v = value, it runs in u.
    Gk_IsoCurve3(const Gk_BaseSurface3Handle& surface, int dir, double value);

    const Gk_BaseSurface3Handle& surface() const noexcept { return m_surface; }
    int direction() const noexcept { return m_dir; }
    double value() const noexcept { return m_value; }

    bool isDefined() const override { return m_surface.IsValid() && m_surface->isDefined(); }
    KIVOBaseCurve3DHandle clone() const override;
    KIVOPoint3D eval(double t, KIVOCurveDerivatives3D* d) const override;
    // The surface's range in the running direction.
    Gk_Domain principalRange() const override;
    // The surface is replaced by a moved clone (moved in place when it
    // cannot clone itself).
    void apply(const KIVOMorph3D& m) override;
    // A C1 piecewise cubic Hermite through adaptively halved pieces, until
    // the deviation at each piece's middle is at most FuzzPos (at most 2^12
    // pieces). An empty d means the principal range; an unbounded one gives
    // an empty definition.
    KIVOBSplineDef3D bspline(const Gk_Domain& d, double tol, double* err) const override;
    void dump(KIVOStreamFormatter& out) const override;

private:
    KIVOPoint2D at(double t) const { return m_dir == 0 ? KIVOPoint2D(m_value, t) : KIVOPoint2D(t, m_value); }

    Gk_BaseSurface3Handle m_surface;
    int m_dir;
    double m_value;
};
