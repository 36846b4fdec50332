// Weighted (rational) points, kept in homogeneous form: the coordinates
// multiplied by the weight, and the weight. Index access, scaling and sums
// act on those stored values, which is what B-spline algorithms need.
#pragma once

#include <cmath>

#include "kivo/base/kivo_point.h"

// The one implementation behind KIVOWeightPoint2D and KIVOWeightPoint3D; P is
// the Cartesian point type and N its dimension. Stored values 0 to N−1 are
// the homogeneous coordinates, value N the weight.
template <class P, int N>
class KIVOWeightPointOf {
public:
    static constexpr int kSize = N + 1;

    // The origin with weight 1.
    KIVOWeightPointOf() noexcept : m_c{} { m_c[N] = 1.0; }
    // `homogenize` true: the Cartesian point times w is stored; false: the
    // coordinates are stored as given (already homogeneous).
    KIVOWeightPointOf(const P& p, double w, bool homogenize) noexcept {
        for (int i = 0; i < N; ++i) m_c[i] = homogenize ? p[i] * w : p[i];
        m_c[N] = w;
    }

    static constexpr int size() noexcept { return kSize; }
    // Stored value i; indices outside are clamped into the point.
    double operator[](int i) const noexcept { return m_c[clampIndex(i)]; }
    double& operator[](int i) noexcept { return m_c[clampIndex(i)]; }

    double GetWeight() const noexcept { return m_c[N]; }
    // The Cartesian point; the stored coordinates themselves when the weight is 0.
    P GetCoords() const noexcept {
        P p;
        double w = m_c[N];
        for (int i = 0; i < N; ++i) p[i] = w != 0.0 ? m_c[i] / w : m_c[i];
        return p;
    }
    // The stored homogeneous coordinates as a point.
    P GetHomogeneous() const noexcept {
        P p;
        for (int i = 0; i < N; ++i) p[i] = m_c[i];
        return p;
    }
    // Keeps the Cartesian point and rescales the homogeneous coordinates.
    void SetWeight(double w) noexcept {
        P p = GetCoords();
        for (int i = 0; i < N; ++i) m_c[i] = p[i] * w;
        m_c[N] = w;
    }
    // Distance of the homogeneous coordinates at most tol, and the weights
    // within tol: the same point with another weight is not within tolerance.
    bool IsWithinTolerance(const KIVOWeightPointOf& q, double tol) const noexcept {
        double sum = 0.0;
        for (int i = 0; i < N; ++i) sum += (m_c[i] - q.m_c[i]) * (m_c[i] - q.m_c[i]);
        return std::sqrt(sum) <= tol && std::fabs(m_c[N] - q.m_c[N]) <= tol;
    }
    bool isFinite() const noexcept {
        for (double c : m_c)
            if (!std::isfinite(c)) return false;
        return true;
    }

    KIVOWeightPointOf& operator+=(const KIVOWeightPointOf& q) noexcept {
        for (int i = 0; i < kSize; ++i) m_c[i] += q.m_c[i];
        return *this;
    }
    KIVOWeightPointOf& operator-=(const KIVOWeightPointOf& q) noexcept {
        for (int i = 0; i < kSize; ++i) m_c[i] -= q.m_c[i];
        return *this;
    }
    KIVOWeightPointOf& operator*=(double s) noexcept {
        for (double& c : m_c) c *= s;
        return *this;
    }
    bool operator==(const KIVOWeightPointOf& q) const noexcept {
        for (int i = 0; i < kSize; ++i)
            if (m_c[i] != q.m_c[i]) return false;
        return true;
    }
    bool operator!=(const KIVOWeightPointOf& q) const noexcept { return !(*this == q); }

private:
    static int clampIndex(int i) noexcept { return i < 0 ? 0 : i > N ? N : i; }
    double m_c[kSize];
};

class KIVOWeightPoint3D : public KIVOWeightPointOf<KIVOPoint3D, 3> {
public:
    using KIVOWeightPointOf::KIVOWeightPointOf;
    KIVOWeightPoint3D() noexcept = default;
    KIVOWeightPoint3D(const KIVOWeightPointOf& p) noexcept : KIVOWeightPointOf(p) {}
};

class KIVOWeightPoint2D : public KIVOWeightPointOf<KIVOPoint2D, 2> {
public:
    using KIVOWeightPointOf::KIVOWeightPointOf;
    KIVOWeightPoint2D() noexcept = default;
    KIVOWeightPoint2D(const KIVOWeightPointOf& p) noexcept : KIVOWeightPointOf(p) {}
};

inline KIVOWeightPoint3D operator+(KIVOWeightPoint3D a, const KIVOWeightPoint3D& b) noexcept { return a += b; }
inline KIVOWeightPoint3D operator-(KIVOWeightPoint3D a, const KIVOWeightPoint3D& b) noexcept { return a -= b; }
inline KIVOWeightPoint3D operator*(KIVOWeightPoint3D a, double s) noexcept { return a *= s; }
inline KIVOWeightPoint3D operator*(double s, KIVOWeightPoint3D a) noexcept { return a *= s; }
inline KIVOWeightPoint2D operator+(KIVOWeightPoint2D a, const KIVOWeightPoint2D& b) noexcept { return a += b; }
inline KIVOWeightPoint2D operator-(KIVOWeightPoint2D a, const KIVOWeightPoint2D& b) noexcept { return a -= b; }
inline KIVOWeightPoint2D operator*(KIVOWeightPoint2D a, double s) noexcept { return a *= s; }
inline KIVOWeightPoint2D operator*(double s, KIVOWeightPoint2D a) noexcept { return a *= s; }
