// Points and vectors of the base library. Both kinds derive from one
// polymorphic KIVOPoint, so a curve of either dimension can hand out a point
// through one interface.
#pragma once

#include <cmath>

class KIVOMorph2D;
class KIVOMorph3D;

class KIVOPoint {
public:
    virtual ~KIVOPoint();
    virtual int dim() const = 0;
    // Coordinate i (0-based); 0.0 for an index outside the dimension.
    virtual double coord(int i) const = 0;
    // Euclidean length of the position vector.
    virtual double Length() const;
    // Euclidean distance to q at most tol. Coordinates missing from the point
    // of smaller dimension count as 0.
    virtual bool IsWithinTolerance(const KIVOPoint& q, double tol) const;
};

class KIVOPoint2D : public KIVOPoint {
public:
    constexpr KIVOPoint2D() noexcept : m_x(0.0), m_y(0.0) {}
    constexpr KIVOPoint2D(double x, double y) noexcept : m_x(x), m_y(y) {}
    KIVOPoint2D(const KIVOPoint2D&) = default;
    KIVOPoint2D& operator=(const KIVOPoint2D&) = default;
    ~KIVOPoint2D() override = default;

    int dim() const override { return 2; }
    double coord(int i) const override { return i == 0 ? m_x : i == 1 ? m_y : 0.0; }
    double Length() const override { return std::hypot(m_x, m_y); }
    bool IsWithinTolerance(const KIVOPoint& q, double tol) const override { return KIVOPoint::IsWithinTolerance(q, tol); }
    // Per-axis test: |du| <= tu and |dv| <= tv.
    bool IsWithinTolerance(const KIVOPoint2D& q, double tu, double tv) const {
        return std::fabs(m_x - q.m_x) <= tu && std::fabs(m_y - q.m_y) <= tv;
    }
    bool IsWithinTolerance(const KIVOPoint2D& q, const KIVOPoint2D& tol) const {
        return IsWithinTolerance(q, tol.m_x, tol.m_y);
    }

    double x() const noexcept { return m_x; }
    double y() const noexcept { return m_y; }
    // Index 0 is x, any other index y (no access outside the point).
    double operator[](int i) const noexcept { return i == 0 ? m_x : m_y; }
    double& operator[](int i) noexcept { return i == 0 ? m_x : m_y; }
    void SetCoords(double x, double y) noexcept { m_x = x; m_y = y; }

    double LengthSquared() const noexcept { return m_x * m_x + m_y * m_y; }
    double Distance(const KIVOPoint2D& q) const { return std::hypot(m_x - q.m_x, m_y - q.m_y); }
    double dot(const KIVOPoint2D& q) const noexcept { return m_x * q.m_x + m_y * q.m_y; }
    // The z component of the cross product.
    double cross(const KIVOPoint2D& q) const noexcept { return m_x * q.m_y - m_y * q.m_x; }
    static double DotProduct(const KIVOPoint2D& a, const KIVOPoint2D& b) noexcept { return a.dot(b); }
    // The unit vector of the same direction; the zero vector for a zero or
    // non-finite vector (never NaN).
    KIVOPoint2D Normalize() const noexcept;
    bool isFinite() const noexcept { return std::isfinite(m_x) && std::isfinite(m_y); }

    KIVOPoint2D& Shift(const KIVOPoint2D& v) noexcept { return *this += v; }
    // Moves the point by the morph in place; as a direction (no translation)
    // when `asDirection` is true.
    KIVOPoint2D& Transform(const KIVOMorph2D& morph, bool asDirection);

    KIVOPoint2D& operator+=(const KIVOPoint2D& q) noexcept { m_x += q.m_x; m_y += q.m_y; return *this; }
    KIVOPoint2D& operator-=(const KIVOPoint2D& q) noexcept { m_x -= q.m_x; m_y -= q.m_y; return *this; }
    KIVOPoint2D& operator*=(double s) noexcept { m_x *= s; m_y *= s; return *this; }
    KIVOPoint2D& operator/=(double s) noexcept { m_x /= s; m_y /= s; return *this; }
    KIVOPoint2D operator-() const noexcept { return KIVOPoint2D(-m_x, -m_y); }
    bool operator==(const KIVOPoint2D& q) const noexcept { return m_x == q.m_x && m_y == q.m_y; }
    bool operator!=(const KIVOPoint2D& q) const noexcept { return !(*this == q); }

private:
    double m_x, m_y;
};

inline KIVOPoint2D operator+(KIVOPoint2D a, const KIVOPoint2D& b) noexcept { return a += b; }
inline KIVOPoint2D operator-(KIVOPoint2D a, const KIVOPoint2D& b) noexcept { return a -= b; }
inline KIVOPoint2D operator*(KIVOPoint2D a, double s) noexcept { return a *= s; }
inline KIVOPoint2D operator*(double s, KIVOPoint2D a) noexcept { return a *= s; }
inline KIVOPoint2D operator/(KIVOPoint2D a, double s) noexcept { return a /= s; }

class KIVOPoint3D : public KIVOPoint {
public:
    constexpr KIVOPoint3D() noexcept : m_x(0.0), m_y(0.0), m_z(0.0) {}
    constexpr KIVOPoint3D(double x, double y, double z) noexcept : m_x(x), m_y(y), m_z(z) {}
    KIVOPoint3D(const KIVOPoint3D&) = default;
    KIVOPoint3D& operator=(const KIVOPoint3D&) = default;
    ~KIVOPoint3D() override = default;

    int dim() const override { return 3; }
    double coord(int i) const override { return i == 0 ? m_x : i == 1 ? m_y : i == 2 ? m_z : 0.0; }
    double Length() const override { return std::sqrt(LengthSquared()); }
    bool IsWithinTolerance(const KIVOPoint& q, double tol) const override { return KIVOPoint::IsWithinTolerance(q, tol); }

    double x() const noexcept { return m_x; }
    double y() const noexcept { return m_y; }
    double z() const noexcept { return m_z; }
    // Index 0 is x, 1 is y, any other index z (no access outside the point).
    double operator[](int i) const noexcept { return i == 0 ? m_x : i == 1 ? m_y : m_z; }
    double& operator[](int i) noexcept { return i == 0 ? m_x : i == 1 ? m_y : m_z; }
    void SetCoords(double x, double y, double z) noexcept { m_x = x; m_y = y; m_z = z; }

    double LengthSquared() const noexcept { return m_x * m_x + m_y * m_y + m_z * m_z; }
    double Distance(const KIVOPoint3D& q) const noexcept {
        double dx = m_x - q.m_x, dy = m_y - q.m_y, dz = m_z - q.m_z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    double dot(const KIVOPoint3D& q) const noexcept { return m_x * q.m_x + m_y * q.m_y + m_z * q.m_z; }
    KIVOPoint3D cross(const KIVOPoint3D& q) const noexcept {
        return KIVOPoint3D(m_y * q.m_z - m_z * q.m_y, m_z * q.m_x - m_x * q.m_z, m_x * q.m_y - m_y * q.m_x);
    }
    static double DotProduct(const KIVOPoint3D& a, const KIVOPoint3D& b) noexcept { return a.dot(b); }
    static KIVOPoint3D VectorProduct(const KIVOPoint3D& a, const KIVOPoint3D& b) noexcept { return a.cross(b); }
    // The unit vector of the same direction; the zero vector for a zero or
    // non-finite vector (never NaN, never throws).
    KIVOPoint3D Normalize() const noexcept;
    bool isFinite() const noexcept { return std::isfinite(m_x) && std::isfinite(m_y) && std::isfinite(m_z); }

    KIVOPoint3D& Shift(const KIVOPoint3D& v) noexcept { return *this += v; }
    // Moves the point by the morph in place: s·A·p + t, or s·A·p as a
    // direction when `asDirection` is true.
    KIVOPoint3D& Transform(const KIVOMorph3D& morph, bool asDirection);

    KIVOPoint3D& operator+=(const KIVOPoint3D& q) noexcept { m_x += q.m_x; m_y += q.m_y; m_z += q.m_z; return *this; }
    KIVOPoint3D& operator-=(const KIVOPoint3D& q) noexcept { m_x -= q.m_x; m_y -= q.m_y; m_z -= q.m_z; return *this; }
    KIVOPoint3D& operator*=(double s) noexcept { m_x *= s; m_y *= s; m_z *= s; return *this; }
    KIVOPoint3D& operator/=(double s) noexcept { m_x /= s; m_y /= s; m_z /= s; return *this; }
    KIVOPoint3D operator-() const noexcept { return KIVOPoint3D(-m_x, -m_y, -m_z); }
    bool operator==(const KIVOPoint3D& q) const noexcept { return m_x == q.m_x && m_y == q.m_y && m_z == q.m_z; }
    bool operator!=(const KIVOPoint3D& q) const noexcept { return !(*this == q); }

private:
    double m_x, m_y, m_z;
};

inline KIVOPoint3D operator+(KIVOPoint3D a, const KIVOPoint3D& b) noexcept { return a += b; }
inline KIVOPoint3D operator-(KIVOPoint3D a, const KIVOPoint3D& b) noexcept { return a -= b; }
inline KIVOPoint3D operator*(KIVOPoint3D a, double s) noexcept { return a *= s; }
inline KIVOPoint3D operator*(double s, KIVOPoint3D a) noexcept { return a *= s; }
inline KIVOPoint3D operator/(KIVOPoint3D a, double s) noexcept { return a /= s; }
