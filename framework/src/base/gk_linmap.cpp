#include "kivo/base/gk_linmap.h"

void Gk_LinMap::set(double scale, double offset) noexcept {
    m_scale = scale;
    m_offset = offset;
    m_identity = scale == 1.0 && offset == 0.0;
    m_reversed = scale < 0.0;
}

Gk_LinMap Gk_LinMap::inverse() const noexcept {
    if (m_scale == 0.0) return Gk_LinMap();
    return Gk_LinMap(1.0 / m_scale, -m_offset / m_scale);
}

// this ∘ m: a·(a_m·x + b_m) + b.  m ∘ this: a_m·(a·x + b) + b_m.
Gk_LinMap& Gk_LinMap::compose(const Gk_LinMap& m, bool thisFirst) noexcept {
    if (thisFirst)
        set(m.m_scale * m_scale, m.m_scale * m_offset + m.m_offset);
    else
        set(m_scale * m.m_scale, m_scale * m.m_offset + m_offset);
    return *this;
}

bool Gk_BiLinMap::isInvertible() const noexcept {
    return (isStraight() || isCrossed()) && m_c[0].map().scale() != 0.0 && m_c[1].map().scale() != 0.0;
}

bool Gk_BiLinMap::isForward() const noexcept {
    double p = m_c[0].map().scale() * m_c[1].map().scale();
    if (isStraight()) return p > 0.0;
    if (isCrossed()) return -p > 0.0;
    return false;
}

Gk_BiLinMap Gk_BiLinMap::inverse() const noexcept {
    if (isStraight())
        return Gk_BiLinMap(Gk_LinMapExt(m_c[0].map().inverse(), true), Gk_LinMapExt(m_c[1].map().inverse(), false));
    if (isCrossed())
        // u_out = a0(v) and v_out = a1(u): so u = a1⁻¹(v_out), v = a0⁻¹(u_out).
        return Gk_BiLinMap(Gk_LinMapExt(m_c[1].map().inverse(), false), Gk_LinMapExt(m_c[0].map().inverse(), true));
    return Gk_BiLinMap();
}

// Component i of this ∘ m reads what the component k of m that this's
// component i reads reads, through this.c_i ∘ m.c_k.
Gk_BiLinMap& Gk_BiLinMap::compose(const Gk_BiLinMap& m, bool thisFirst) noexcept {
    const Gk_BiLinMap& outer = thisFirst ? m : *this;
    const Gk_BiLinMap& inner = thisFirst ? *this : m;
    Gk_LinMapExt result[2];
    for (int i = 0; i < 2; ++i) {
        const Gk_LinMapExt& ci = outer.m_c[i];
        const Gk_LinMapExt& ck = inner.m_c[ci.input()];
        Gk_LinMap map = ci.map();
        map.compose(ck.map(), false);
        result[i] = Gk_LinMapExt(map, ck.readsU());
    }
    m_c[0] = result[0];
    m_c[1] = result[1];
    return *this;
}
