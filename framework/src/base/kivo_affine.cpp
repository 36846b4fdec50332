#include "kivo/base/kivo_affine.h"

#include <cmath>

namespace {

// Singular when the determinant is negligible against the product of the row
// lengths (its bound by Hadamard's inequality), so the test does not depend
// on the scale of the matrix.
bool negligibleDeterminant(double det, double rowProduct) {
    return !std::isfinite(det) || !std::isfinite(rowProduct) || std::fabs(det) <= 1e-14 * rowProduct;
}

}  // namespace

bool KIVOAffine2D::isInvertible() const noexcept {
    double r = GetRow(0).Length() * GetRow(1).Length();
    return r > 0.0 && !negligibleDeterminant(Determinant(), r);
}

KIVOAffine2D KIVOAffine2D::inverse() const noexcept {
    if (!isInvertible()) return KIVOAffine2D();
    double d = Determinant();
    return KIVOAffine2D(m[1][1] / d, -m[0][1] / d, -m[1][0] / d, m[0][0] / d);
}

KIVOAffine2D KIVOAffine2D::multiply(const KIVOAffine2D& b) const noexcept {
    KIVOAffine2D r;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) r.m[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j];
    return r;
}

bool KIVOAffine2D::isIdentity(double tol) const noexcept {
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            if (!(std::fabs(m[i][j] - (i == j ? 1.0 : 0.0)) <= tol)) return false;
    return true;
}

bool KIVOAffine2D::operator==(const KIVOAffine2D& b) const noexcept {
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            if (m[i][j] != b.m[i][j]) return false;
    return true;
}

KIVOAffine3D::KIVOAffine3D(const KIVOPoint3D& r0, const KIVOPoint3D& r1, const KIVOPoint3D& r2) noexcept {
    SetRow(0, r0);
    SetRow(1, r1);
    SetRow(2, r2);
}

KIVOAffine3D KIVOAffine3D::fromColumns(const KIVOPoint3D& c0, const KIVOPoint3D& c1, const KIVOPoint3D& c2) noexcept {
    KIVOAffine3D a;
    a.SetColumn(0, c0);
    a.SetColumn(1, c1);
    a.SetColumn(2, c2);
    return a;
}

KIVOAffine3D KIVOAffine3D::scaling(double s) noexcept {
    return KIVOAffine3D(KIVOPoint3D(s, 0, 0), KIVOPoint3D(0, s, 0), KIVOPoint3D(0, 0, s));
}

void KIVOAffine3D::SetRow(int i, const KIVOPoint3D& r) noexcept {
    for (int j = 0; j < 3; ++j) m[idx(i)][j] = r[j];
}

void KIVOAffine3D::SetColumn(int j, const KIVOPoint3D& c) noexcept {
    for (int i = 0; i < 3; ++i) m[i][idx(j)] = c[i];
}

double KIVOAffine3D::Determinant() const noexcept {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

bool KIVOAffine3D::isInvertible() const noexcept {
    double r = GetRow(0).Length() * GetRow(1).Length() * GetRow(2).Length();
    return r > 0.0 && !negligibleDeterminant(Determinant(), r);
}

// The adjugate over the determinant.
KIVOAffine3D KIVOAffine3D::inverse() const noexcept {
    if (!isInvertible()) return KIVOAffine3D();
    double d = Determinant();
    KIVOAffine3D r;
    r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / d;
    r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / d;
    r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / d;
    r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / d;
    r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / d;
    r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / d;
    r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / d;
    r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / d;
    r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / d;
    return r;
}

KIVOAffine3D KIVOAffine3D::transpose() const noexcept {
    KIVOAffine3D r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
    return r;
}

KIVOAffine3D KIVOAffine3D::multiply(const KIVOAffine3D& b) const noexcept {
    KIVOAffine3D r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j];
    return r;
}

bool KIVOAffine3D::isIdentity(double tol) const noexcept {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!(std::fabs(m[i][j] - (i == j ? 1.0 : 0.0)) <= tol)) return false;
    return true;
}

bool KIVOAffine3D::operator==(const KIVOAffine3D& b) const noexcept {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (m[i][j] != b.m[i][j]) return false;
    return true;
}
