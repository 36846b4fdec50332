#include "kivo/base/kivo_point.h"

#include <algorithm>
#include <cmath>

#include "kivo/base/kivo_morph.h"

KIVOPoint::~KIVOPoint() = default;

double KIVOPoint::Length() const {
    double sum = 0.0;
    for (int i = 0; i < dim(); ++i) sum += coord(i) * coord(i);
    return std::sqrt(sum);
}

bool KIVOPoint::IsWithinTolerance(const KIVOPoint& q, double tol) const {
    int n = std::max(dim(), q.dim());
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        double d = coord(i) - q.coord(i);
        sum += d * d;
    }
    return std::sqrt(sum) <= tol;
}

// Scaling by the largest component first keeps huge but finite vectors from
// overflowing to an infinite length.
KIVOPoint2D KIVOPoint2D::Normalize() const noexcept {
    if (!isFinite()) return KIVOPoint2D();
    double m = std::max(std::fabs(m_x), std::fabs(m_y));
    if (m == 0.0) return KIVOPoint2D();
    KIVOPoint2D s(m_x / m, m_y / m);
    return s / std::sqrt(s.LengthSquared());
}

KIVOPoint2D& KIVOPoint2D::Transform(const KIVOMorph2D& morph, bool asDirection) {
    *this = morph.Transform(*this, asDirection);
    return *this;
}

KIVOPoint3D KIVOPoint3D::Normalize() const noexcept {
    if (!isFinite()) return KIVOPoint3D();
    double m = std::max({std::fabs(m_x), std::fabs(m_y), std::fabs(m_z)});
    if (m == 0.0) return KIVOPoint3D();
    KIVOPoint3D s(m_x / m, m_y / m, m_z / m);
    return s / std::sqrt(s.LengthSquared());
}

KIVOPoint3D& KIVOPoint3D::Transform(const KIVOMorph3D& morph, bool asDirection) {
    *this = morph.Transform(*this, asDirection);
    return *this;
}
