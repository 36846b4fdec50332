// Records of surface evaluation: the local frame at a parameter point
// (point and partial derivatives), pole records, and the approximation
// settings that conversions carry.
#pragma once

#include "kivo/base/kivo_point.h"
#include "kivo/base/kivo_refcount.h"

// The point S and its partial derivatives S_u, S_v (order 1) and S_uu, S_uv,
// S_vv (order 2) at one parameter point. Entries beyond the order stay zero.
class Gk_Flat3 {
public:
    static constexpr int kMaxOrder = 2;

    explicit Gk_Flat3(int order = 1) noexcept
        : m_order(order < 0 ? 0 : order > kMaxOrder ? kMaxOrder : order), m_hasValue(false), m_flipped(false) {}
    // A first-order frame holding the given point and tangents.
    Gk_Flat3(const KIVOPoint3D& p, const KIVOPoint3D& du, const KIVOPoint3D& dv) noexcept : Gk_Flat3(1) {
        set(0, 0, p);
        set(1, 0, du);
        set(0, 1, dv);
    }

    int order() const noexcept { return m_order; }
    bool hasValue() const noexcept { return m_hasValue; }

    const KIVOPoint3D& location() const noexcept { return m_d[0][0]; }
    const KIVOPoint3D& du() const noexcept { return m_d[1][0]; }
    const KIVOPoint3D& dv() const noexcept { return m_d[0][1]; }
    const KIVOPoint3D& duu() const noexcept { return m_d[2][0]; }
    const KIVOPoint3D& duv() const noexcept { return m_d[1][1]; }
    const KIVOPoint3D& dvv() const noexcept { return m_d[0][2]; }
    // ∂^(k+l)S / ∂u^k ∂v^l; the zero vector for k + l beyond the order.
    const KIVOPoint3D& derivative(int k, int l) const noexcept {
        return valid(k, l) && k + l <= m_order ? m_d[k][l] : m_zero;
    }

    // unit(S_u × S_v), negated when the frame is flipped (a surface seen
    // against its own orientation); the zero vector where S_u × S_v is zero.
    KIVOPoint3D normal() const noexcept {
        KIVOPoint3D n = du().cross(dv()).Normalize();
        return m_flipped ? -n : n;
    }
    bool isFlipped() const noexcept { return m_flipped; }
    void setFlipped(bool flipped) noexcept { m_flipped = flipped; }

    // Filled by the surfaces: entries with k + l ≤ order().
    void set(int k, int l, const KIVOPoint3D& value) noexcept {
        if (valid(k, l) && k + l <= m_order) m_d[k][l] = value;
        m_hasValue = true;
    }
    void clear() noexcept {
        for (auto& row : m_d)
            for (KIVOPoint3D& d : row) d = KIVOPoint3D();
        m_hasValue = false;
    }

private:
    static bool valid(int k, int l) noexcept { return k >= 0 && l >= 0 && k <= kMaxOrder && l <= kMaxOrder; }

    int m_order;
    bool m_hasValue;
    bool m_flipped;
    KIVOPoint3D m_d[kMaxOrder + 1][kMaxOrder + 1];
    KIVOPoint3D m_zero;
};

// A side of the parameter rectangle that collapses into one point: the side
// whose coordinate d (0 for u, 1 for v) is constant at p[d].
struct Gk_Pole {
    KIVOPoint2D p;
    int d = 0;
    bool operator==(const Gk_Pole& o) const noexcept { return p == o.p && d == o.d; }
    bool operator!=(const Gk_Pole& o) const noexcept { return !(*this == o); }
};

// The tolerance record of an approximation; carried, not interpreted.
struct Gk_ApproxInfo {
    double tolerance = 0.0;
};

// The counted form in which a conversion hands its settings back.
class Gk_SurfApproxInfo : public KIVOReferenceCount {
public:
    Gk_ApproxInfo info;
};
KIVO_DECLARE_HANDLE(Gk_SurfApproxInfo);
