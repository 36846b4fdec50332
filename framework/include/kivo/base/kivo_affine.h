// Linear maps of the plane and of space (2x2 and 3x3 matrices acting on
// column vectors). Element (i, j) is row i, column j. The default is the
// identity.
#pragma once

#include "kivo/base/kivo_point.h"

class KIVOAffine2D {
public:
    KIVOAffine2D() noexcept : m{{1.0, 0.0}, {0.0, 1.0}} {}
    // Rows (a00, a01) and (a10, a11).
    KIVOAffine2D(double a00, double a01, double a10, double a11) noexcept : m{{a00, a01}, {a10, a11}} {}

    // Element access; indices outside 0..1 are clamped into the matrix.
    double GetElement(int i, int j) const noexcept { return m[idx(i)][idx(j)]; }
    void SetElement(int i, int j, double v) noexcept { m[idx(i)][idx(j)] = v; }
    KIVOPoint2D GetRow(int i) const noexcept { return KIVOPoint2D(m[idx(i)][0], m[idx(i)][1]); }
    KIVOPoint2D GetColumn(int j) const noexcept { return KIVOPoint2D(m[0][idx(j)], m[1][idx(j)]); }
    void SetRow(int i, const KIVOPoint2D& r) noexcept { m[idx(i)][0] = r.x(); m[idx(i)][1] = r.y(); }
    void SetColumn(int j, const KIVOPoint2D& c) noexcept { m[0][idx(j)] = c.x(); m[1][idx(j)] = c.y(); }

    double Determinant() const noexcept { return m[0][0] * m[1][1] - m[0][1] * m[1][0]; }
    bool isInvertible() const noexcept;
    // The inverse map; the identity when the matrix is singular.
    KIVOAffine2D inverse() const noexcept;
    KIVOAffine2D transpose() const noexcept { return KIVOAffine2D(m[0][0], m[1][0], m[0][1], m[1][1]); }
    // this · b: b is applied first.
    KIVOAffine2D multiply(const KIVOAffine2D& b) const noexcept;
    KIVOPoint2D Transform(const KIVOPoint2D& v) const noexcept {
        return KIVOPoint2D(m[0][0] * v.x() + m[0][1] * v.y(), m[1][0] * v.x() + m[1][1] * v.y());
    }
    // Every element within tol of the identity's.
    bool isIdentity(double tol) const noexcept;
    bool operator==(const KIVOAffine2D& b) const noexcept;
    bool operator!=(const KIVOAffine2D& b) const noexcept { return !(*this == b); }

private:
    static int idx(int i) noexcept { return i <= 0 ? 0 : 1; }
    double m[2][2];
};

class KIVOAffine3D {
public:
    KIVOAffine3D() noexcept : m{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}} {}
    // Three rows.
    KIVOAffine3D(const KIVOPoint3D& r0, const KIVOPoint3D& r1, const KIVOPoint3D& r2) noexcept;
    static KIVOAffine3D fromColumns(const KIVOPoint3D& c0, const KIVOPoint3D& c1, const KIVOPoint3D& c2) noexcept;
    // s times the identity.
    static KIVOAffine3D scaling(double s) noexcept;

    // Element access; indices outside 0..2 are clamped into the matrix.
    double GetElement(int i, int j) const noexcept { return m[idx(i)][idx(j)]; }
    void SetElement(int i, int j, double v) noexcept { m[idx(i)][idx(j)] = v; }
    KIVOPoint3D GetRow(int i) const noexcept { return KIVOPoint3D(m[idx(i)][0], m[idx(i)][1], m[idx(i)][2]); }
    KIVOPoint3D GetColumn(int j) const noexcept { return KIVOPoint3D(m[0][idx(j)], m[1][idx(j)], m[2][idx(j)]); }
    void SetRow(int i, const KIVOPoint3D& r) noexcept;
    void SetColumn(int j, const KIVOPoint3D& c) noexcept;

    double Determinant() const noexcept;
    bool isInvertible() const noexcept;
    // The inverse map; the identity when the matrix is singular.
    KIVOAffine3D inverse() const noexcept;
    KIVOAffine3D transpose() const noexcept;
    // this · b: b is applied first.
    KIVOAffine3D multiply(const KIVOAffine3D& b) const noexcept;
    KIVOPoint3D Transform(const KIVOPoint3D& v) const noexcept {
        return KIVOPoint3D(m[0][0] * v.x() + m[0][1] * v.y() + m[0][2] * v.z(),
                           m[1][0] * v.x() + m[1][1] * v.y() + m[1][2] * v.z(),
                           m[2][0] * v.x() + m[2][1] * v.y() + m[2][2] * v.z());
    }
    // Every element within tol of the identity's.
    bool isIdentity(double tol) const noexcept;
    bool operator==(const KIVOAffine3D& b) const noexcept;
    bool operator!=(const KIVOAffine3D& b) const noexcept { return !(*this == b); }

private:
    static int idx(int i) noexcept { return i <= 0 ? 0 : i >= 2 ? 2 : i; }
    double m[3][3];
};

inline KIVOAffine2D operator*(const KIVOAffine2D& a, const KIVOAffine2D& b) noexcept { return a.multiply(b); }
inline KIVOPoint2D operator*(const KIVOAffine2D& a, const KIVOPoint2D& v) noexcept { return a.Transform(v); }
inline KIVOAffine3D operator*(const KIVOAffine3D& a, const KIVOAffine3D& b) noexcept { return a.multiply(b); }
inline KIVOPoint3D operator*(const KIVOAffine3D& a, const KIVOPoint3D& v) noexcept { return a.Transform(v); }
