// Linear parameter maps: x ↦ a·x + b in one parameter (Gk_LinMap), one such
// map reading a chosen coordinate of a parameter point (Gk_LinMapExt), and a
// pair of those mapping (u, v) points (Gk_BiLinMap).
#pragma once

#include "kivo/base/kivo_point.h"

class Gk_LinMap {
public:
    Gk_LinMap(double scale = 1.0, double offset = 0.0) noexcept { set(scale, offset); }

    double scale() const noexcept { return m_scale; }
    double offset() const noexcept { return m_offset; }
    void set(double scale, double offset) noexcept;

    // a = 1 and b = 0 exactly.
    bool isIdentity() const noexcept { return m_identity; }
    // a < 0: the map runs against its argument.
    bool isReversed() const noexcept { return m_reversed; }

    double apply(double x) const noexcept { return m_scale * x + m_offset; }
    double operator()(double x) const noexcept { return apply(x); }

    // (1/a, -b/a); the identity when a = 0.
    Gk_LinMap inverse() const noexcept;
    // In place: with `thisFirst` false the result is this ∘ m (m applied
    // first), with true m ∘ this (this applied first).
    Gk_LinMap& compose(const Gk_LinMap& m, bool thisFirst) noexcept;

    bool operator==(const Gk_LinMap& o) const noexcept { return m_scale == o.m_scale && m_offset == o.m_offset; }
    bool operator!=(const Gk_LinMap& o) const noexcept { return !(*this == o); }

private:
    double m_scale;
    double m_offset;
    bool m_identity;
    bool m_reversed;
};

class Gk_LinMapExt {
public:
    // The identity map reading u (true) or v (false).
    explicit Gk_LinMapExt(bool readsU = true) noexcept : m_readsU(readsU) {}
    Gk_LinMapExt(const Gk_LinMap& map, bool readsU) noexcept : m_map(map), m_readsU(readsU) {}

    const Gk_LinMap& map() const noexcept { return m_map; }
    Gk_LinMap& map() noexcept { return m_map; }
    // True when the map reads the u coordinate of its input, false for v.
    bool readsU() const noexcept { return m_readsU; }
    // 0 for u, 1 for v.
    int input() const noexcept { return m_readsU ? 0 : 1; }

    double apply(const KIVOPoint2D& p) const noexcept { return m_map.apply(p[input()]); }

    bool operator==(const Gk_LinMapExt& o) const noexcept { return m_map == o.m_map && m_readsU == o.m_readsU; }
    bool operator!=(const Gk_LinMapExt& o) const noexcept { return !(*this == o); }

private:
    Gk_LinMap m_map;
    bool m_readsU;
};

class Gk_BiLinMap {
public:
    // The identity: (Ext(true), Ext(false)).
    Gk_BiLinMap() noexcept : m_c{Gk_LinMapExt(true), Gk_LinMapExt(false)} {}
    Gk_BiLinMap(const Gk_LinMapExt& first, const Gk_LinMapExt& second) noexcept : m_c{first, second} {}

    // Component 0 gives the output u, component 1 the output v.
    const Gk_LinMapExt& component(int i) const noexcept { return m_c[i == 0 ? 0 : 1]; }
    Gk_LinMapExt& component(int i) noexcept { return m_c[i == 0 ? 0 : 1]; }
    const Gk_LinMapExt& uMap() const noexcept { return m_c[0]; }
    const Gk_LinMapExt& vMap() const noexcept { return m_c[1]; }

    // The output u reads u and the output v reads v.
    bool isStraight() const noexcept { return m_c[0].readsU() && !m_c[1].readsU(); }
    // The output u reads v and the output v reads u.
    bool isCrossed() const noexcept { return !m_c[0].readsU() && m_c[1].readsU(); }
    // Reads each input once and no component has scale 0.
    bool isInvertible() const noexcept;
    bool isIdentity() const noexcept { return isStraight() && m_c[0].map().isIdentity() && m_c[1].map().isIdentity(); }
    // Preserves orientation: a_u·a_v > 0 straight, −a_u·a_v > 0 crossed.
    bool isForward() const noexcept;

    KIVOPoint2D apply(const KIVOPoint2D& p) const noexcept { return KIVOPoint2D(m_c[0].apply(p), m_c[1].apply(p)); }
    KIVOPoint2D operator()(const KIVOPoint2D& p) const noexcept { return apply(p); }

    // The inverse map; the identity when one input is read twice. A
    // component of scale 0 inverts to the identity, as Gk_LinMap does.
    Gk_BiLinMap inverse() const noexcept;
    // In place: `thisFirst` false gives this ∘ m (m applied first), true m ∘ this.
    Gk_BiLinMap& compose(const Gk_BiLinMap& m, bool thisFirst) noexcept;

    bool operator==(const Gk_BiLinMap& o) const noexcept { return m_c[0] == o.m_c[0] && m_c[1] == o.m_c[1]; }
    bool operator!=(const Gk_BiLinMap& o) const noexcept { return !(*this == o); }

private:
    Gk_LinMapExt m_c[2];
};
