// Surface definitions: construction and the rules by which a motion moves
// each kind while its parameters stay.
#include <cmath>

#include "kernel/detail/surface_util.h"
#include "kivo/base/gk_def.h"
#include "kivo/kernel/gk_surface.h"

using kivo_detail::movedCopy;

namespace {

// The motion's whole linear part s·A.
KIVOAffine3D linearPart(const KIVOMorph3D& m) {
    KIVOAffine3D a = m.affine();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a.SetElement(i, j, a.GetElement(i, j) * m.scaleFactor());
    return a;
}

// The signed size factor of the motion, cbrt(det(s·A)): ±λ for a similarity
// of ratio λ, negative when the motion turns orientation over.
double signedRatio(const KIVOMorph3D& m) { return std::cbrt(linearPart(m).Determinant()); }

}  // namespace

void Gk_Plane3Def::apply(const KIVOMorph3D& m) {
    m_origin = m.Transform(m_origin, false);
    m_u = m.Transform(m_u, true);
    m_v = m.Transform(m_v, true);
}

bool Gk_Cone3Def::isCylinder() const noexcept { return std::fabs(m_sin) <= Gk_Def::FuzzReal; }

KIVOPoint3D Gk_Cone3Def::getApex() const noexcept {
    if (isCylinder()) return m_base.center();
    return m_base.center() + m_base.normal() * (m_base.majorRadius() * m_cos / m_sin);
}

double Gk_Cone3Def::apexParameter() const noexcept {
    if (isCylinder() || m_factor == 0.0) return 0.0;
    return -m_base.majorRadius() / (m_factor * m_sin);
}

// The ellipse moves with the motion. Its radius grows by λ, so the factor
// does too (u stays the same parameter); under a mirror the new normal is
// the old one turned over, which the negated cosine makes up for.
void Gk_Cone3Def::apply(const KIVOMorph3D& m) {
    m_base.apply(m);
    double ratio = signedRatio(m);
    m_factor *= std::fabs(ratio);
    if (ratio < 0.0) m_cos = -m_cos;
}

void Gk_Ellipsoid3Def::apply(const KIVOMorph3D& m) {
    m_center = m.Transform(m_center, false);
    for (KIVOPoint3D& a : m_axes) a = m.Transform(a, true);
}

Gk_Torus3Def::Gk_Torus3Def(const KIVOPoint3D& center, const KIVOPoint3D& axis, const KIVOPoint3D& majorVector,
                           double minorRadius, bool flag)
    : m_center(center), m_axis(axis.Normalize()), m_minor(minorRadius), m_type(flag ? 0 : 1) {
    m_major = majorVector.Length();
    m_x = (majorVector - m_axis * majorVector.dot(m_axis)).Normalize();
}

KIVOEllipseDef3D Gk_Torus3Def::base() const { return KIVOEllipseDef3D(m_center, m_x * m_major, yAxis() * m_major); }

// The frame turns with the motion and the radii grow by λ. Ŷ = N̂ × X̂ is
// derived, so under a mirror it turns against the moved Ŷ: the point set
// stays and u runs the other way.
void Gk_Torus3Def::apply(const KIVOMorph3D& m) {
    double ratio = std::fabs(signedRatio(m));
    m_center = m.Transform(m_center, false);
    m_axis = m.Transform(m_axis, true).Normalize();
    m_x = m.Transform(m_x, true);
    m_x = (m_x - m_axis * m_x.dot(m_axis)).Normalize();
    m_major *= ratio;
    m_minor *= ratio;
}

// A mirror turns rotations the other way: the turned-over direction keeps
// the angle parameter and the axis line.
void Gk_SpunSurface3Def::apply(const KIVOMorph3D& m) {
    m_profile = movedCopy(m_profile, m);
    m_point = m.Transform(m_point, false);
    m_direction = m.Transform(m_direction, true);
    if (signedRatio(m) < 0.0) m_direction = -m_direction;
}

void Gk_SweptSurface3Def::apply(const KIVOMorph3D& m) {
    m_profile = movedCopy(m_profile, m);
    m_direction = m.Transform(m_direction, true);
}

Gk_OffsetSurface3Def::Gk_OffsetSurface3Def() = default;
Gk_OffsetSurface3Def::Gk_OffsetSurface3Def(const Gk_BaseSurface3Handle& base, double distance)
    : m_base(base), m_distance(distance) {}
Gk_OffsetSurface3Def::Gk_OffsetSurface3Def(const Gk_OffsetSurface3Def&) = default;
Gk_OffsetSurface3Def& Gk_OffsetSurface3Def::operator=(const Gk_OffsetSurface3Def&) = default;
Gk_OffsetSurface3Def::~Gk_OffsetSurface3Def() = default;

// The base's normal grows with the motion's orientation: the distance is
// scaled by λ and turned over under a mirror.
void Gk_OffsetSurface3Def::apply(const KIVOMorph3D& m) {
    m_base = movedCopy(m_base, m);
    m_distance *= signedRatio(m);
}
