// Definitions of the kernel's surface kinds. Definitions are values that the
// surfaces hold and hand to surface callbacks; each default-constructs to an
// empty (or degenerate) value.
//
// `apply(morph)` moves a definition so that its surface at (u, v) is the
// moved point of the old surface at (u, v), mirrors included: frame vectors
// are transformed as vectors; a cone negates its cosine under a mirror (its
// axis comes from major × minor, which a mirror turns over); a spun surface
// stores its transformed axis direction negated under a mirror (a mirror
// turns rotations the other way); an offset distance follows the morph's
// scale and turns over with the base's normal. A torus keeps its point set
// but its u runs the other way under a mirror. Profiles and base surfaces
// are cloned before they are moved, so a shared curve or surface never
// moves.
#pragma once

#include <utility>

#include "kivo/base/gk_domain.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_point.h"
#include "kivo/base/kivo_refcount.h"
#include "kivo/kernel/kivo_bspline_net.h"
#include "kivo/kernel/kivo_curve.h"
#include "kivo/kernel/kivo_curve_defs.h"

KIVO_DECLARE_HANDLE(Gk_BaseSurface3);

// O + u·U + v·V; U and V need not be orthogonal or of unit length.
class Gk_Plane3Def {
public:
    Gk_Plane3Def() = default;
    Gk_Plane3Def(const KIVOPoint3D& origin, const KIVOPoint3D& uDirection, const KIVOPoint3D& vDirection)
        : m_origin(origin), m_u(uDirection), m_v(vDirection) {}

    const KIVOPoint3D& origin() const noexcept { return m_origin; }
    const KIVOPoint3D& uDirection() const noexcept { return m_u; }
    const KIVOPoint3D& vDirection() const noexcept { return m_v; }
    // unit(U × V); zero for a degenerate plane.
    KIVOPoint3D normal() const noexcept { return m_u.cross(m_v).Normalize(); }
    void apply(const KIVOMorph3D& m);

private:
    KIVOPoint3D m_origin, m_u, m_v;
};

// Cb + e(v) + k·u·g(v) with e(v) = cos v·M + sin v·m the base ellipse,
// g(v) = (t/R)·e(v) − c·N̂, N̂ = unit(M × m), R = |M|, c and t the cosine and
// sine of the half angle and k the factor: u runs along the generator (the
// slant distance for k = 1), widening along −N̂; v is the ellipse angle.
class Gk_Cone3Def {
public:
    Gk_Cone3Def() = default;
    Gk_Cone3Def(const KIVOEllipseDef3D& base, double cosine, double sine, double factor)
        : m_base(base), m_cos(cosine), m_sin(sine), m_factor(factor) {}

    const KIVOEllipseDef3D& base() const noexcept { return m_base; }
    double cosine() const noexcept { return m_cos; }
    double sine() const noexcept { return m_sin; }
    double factor() const noexcept { return m_factor; }
    // |sine| ≤ FuzzReal.
    bool isCylinder() const noexcept;
    // Cb + (R·c/t)·N̂, where every generator meets; the base centre for a
    // cylinder, whose apex lies at infinity.
    KIVOPoint3D getApex() const noexcept;
    // The u of the apex, −R/(k·t); 0 for a cylinder or a zero factor.
    double apexParameter() const noexcept;
    void apply(const KIVOMorph3D& m);

private:
    KIVOEllipseDef3D m_base;
    double m_cos = 1.0, m_sin = 0.0, m_factor = 1.0;
};

// C + cos v·(cos u·a1 + sin u·a2) + sin v·a3: u the longitude, v the
// latitude (π/2 at the end of a3).
class Gk_Ellipsoid3Def {
public:
    Gk_Ellipsoid3Def() = default;
    Gk_Ellipsoid3Def(const KIVOPoint3D& center, const KIVOPoint3D& a1, const KIVOPoint3D& a2, const KIVOPoint3D& a3)
        : m_center(center), m_axes{a1, a2, a3} {}

    const KIVOPoint3D& center() const noexcept { return m_center; }
    // Axis i (0, 1, 2) as given; a vector whose length is its semi-axis.
    const KIVOPoint3D& axis(int i) const noexcept { return m_axes[i <= 0 ? 0 : i >= 2 ? 2 : i]; }
    const KIVOPoint3D& firstAxis() const noexcept { return m_axes[0]; }
    const KIVOPoint3D& secondAxis() const noexcept { return m_axes[1]; }
    const KIVOPoint3D& thirdAxis() const noexcept { return m_axes[2]; }
    void apply(const KIVOMorph3D& m);

private:
    KIVOPoint3D m_center;
    KIVOPoint3D m_axes[3];
};

// C + (σR + r·cos v)·(cos u·X̂ + sin u·Ŷ) + r·sin v·N̂ with Ŷ = N̂ × X̂;
// σ = +1 for type 0, −1 for type 1 (a negative major radius).
class Gk_Torus3Def {
public:
    Gk_Torus3Def() = default;
    // The major vector gives X̂ (made perpendicular to the axis) and R = its
    // length; `flag` true is type 0, false type 1.
    Gk_Torus3Def(const KIVOPoint3D& center, const KIVOPoint3D& axis, const KIVOPoint3D& majorVector, double minorRadius,
                 bool flag);

    const KIVOPoint3D& center() const noexcept { return m_center; }
    // N̂, the unit axis.
    const KIVOPoint3D& axis() const noexcept { return m_axis; }
    const KIVOPoint3D& xAxis() const noexcept { return m_x; }
    KIVOPoint3D yAxis() const noexcept { return m_axis.cross(m_x); }
    double majorRadius() const noexcept { return m_major; }
    double minorRadius() const noexcept { return m_minor; }
    // The circle of tube centres of type 0: KIVOEllipseDef3D(C, R·X̂, R·Ŷ).
    KIVOEllipseDef3D base() const;
    int type() const noexcept { return m_type; }
    // +1 for type 0, −1 otherwise.
    double sigma() const noexcept { return m_type == 0 ? 1.0 : -1.0; }
    void apply(const KIVOMorph3D& m);

private:
    KIVOPoint3D m_center, m_axis, m_x;
    double m_major = 0.0, m_minor = 0.0;
    int m_type = 0;
};

// A0 + Rot(â, v)·(profile(u) − A0): the profile turned by v counter-clockwise
// about the axis through A0 along â, u over the profile domain.
class Gk_SpunSurface3Def {
public:
    Gk_SpunSurface3Def() = default;
    Gk_SpunSurface3Def(const KIVOBaseCurve3DHandle& profile, const KIVOPoint3D& axisPoint,
                       const KIVOPoint3D& axisDirection, const Gk_Domain& profileDomain)
        : m_profile(profile), m_point(axisPoint), m_direction(axisDirection), m_domain(profileDomain) {}

    const KIVOBaseCurve3DHandle& profile() const noexcept { return m_profile; }
    // The axis line: root A0, direction as stored (not normalised).
    KIVOLineDef3D axis() const { return KIVOLineDef3D(m_point, m_direction); }
    const KIVOPoint3D& axisPoint() const noexcept { return m_point; }
    const KIVOPoint3D& axisDirection() const noexcept { return m_direction; }
    const Gk_Domain& profileDomain() const noexcept { return m_domain; }
    void apply(const KIVOMorph3D& m);

private:
    KIVOBaseCurve3DHandle m_profile;
    KIVOPoint3D m_point, m_direction;
    Gk_Domain m_domain;
};

// profile(u) + v·d, d as stored.
class Gk_SweptSurface3Def {
public:
    Gk_SweptSurface3Def() = default;
    Gk_SweptSurface3Def(const KIVOBaseCurve3DHandle& profile, const KIVOPoint3D& direction)
        : m_profile(profile), m_direction(direction) {}

    const KIVOBaseCurve3DHandle& profile() const noexcept { return m_profile; }
    const KIVOPoint3D& direction() const noexcept { return m_direction; }
    void apply(const KIVOMorph3D& m);

private:
    KIVOBaseCurve3DHandle m_profile;
    KIVOPoint3D m_direction;
};

// base(u, v) + δ·n̂(u, v), n̂ the unit normal of the base.
class Gk_OffsetSurface3Def {
public:
    Gk_OffsetSurface3Def();
    Gk_OffsetSurface3Def(const Gk_BaseSurface3Handle& base, double distance);
    Gk_OffsetSurface3Def(const Gk_OffsetSurface3Def&);
    Gk_OffsetSurface3Def& operator=(const Gk_OffsetSurface3Def&);
    ~Gk_OffsetSurface3Def();

    const Gk_BaseSurface3Handle& baseSurface() const noexcept { return m_base; }
    double distance() const noexcept { return m_distance; }
    void apply(const KIVOMorph3D& m);

private:
    Gk_BaseSurface3Handle m_base;
    double m_distance = 0.0;
};

// A tensor-product rational B-spline surface.
class Gk_BSSurface3Def {
public:
    Gk_BSSurface3Def() = default;
    explicit Gk_BSSurface3Def(const KIVOBSplineNetDef3D& net) : m_net(net) {}
    explicit Gk_BSSurface3Def(KIVOBSplineNetDef3D&& net) noexcept : m_net(std::move(net)) {}

    const KIVOBSplineNetDef3D& net() const noexcept { return m_net; }
    void apply(const KIVOMorph3D& m) { m_net.Transform(m, false); }

private:
    KIVOBSplineNetDef3D m_net;
};

// Blend surfaces are not built by the kernel; the kind exists for callbacks.
class KIVOBlendEdgeSurfaceDef {
public:
    void apply(const KIVOMorph3D&) {}
};

// The offset definition holds a handle of the base surface class, which must
// be complete wherever the handle is made: the surfaces come with their
// definitions.
#include "kivo/kernel/gk_surface.h"
