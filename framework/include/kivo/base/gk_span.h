// A rectangle of parameter space: a u and a v domain.
#pragma once

#include "kivo/base/gk_domain.h"
#include "kivo/base/gk_linmap.h"
#include "kivo/base/kivo_point.h"

class Gk_Span {
public:
    // Two empty domains.
    Gk_Span() noexcept = default;
    Gk_Span(const Gk_Domain& u, const Gk_Domain& v) noexcept : m_u(u), m_v(v) {}

    const Gk_Domain& uDomain() const noexcept { return m_u; }
    const Gk_Domain& vDomain() const noexcept { return m_v; }
    Gk_Domain& uDomain() noexcept { return m_u; }
    Gk_Domain& vDomain() noexcept { return m_v; }
    // 0 for u, 1 for v.
    const Gk_Domain& domain(int i) const noexcept { return i == 0 ? m_u : m_v; }
    Gk_Domain& domain(int i) noexcept { return i == 0 ? m_u : m_v; }
    void setUDomain(const Gk_Domain& d) noexcept { m_u = d; }
    void setVDomain(const Gk_Domain& d) noexcept { m_v = d; }

    // Grows each domain to cover the argument's. An empty domain is replaced
    // by the argument's (a point [x, x] counts as a domain).
    Gk_Span& extend(const Gk_Span& s) noexcept;
    Gk_Span& extend(const KIVOPoint2D& p) noexcept;
    // s ⊆ this, per axis as Gk_Domain::isContained.
    bool isInside(const Gk_Span& s) const noexcept { return m_u.isContained(s.m_u) && m_v.isContained(s.m_v); }
    // Either domain is empty or of length ≤ FuzzReal.
    bool isDegenerate() const noexcept;
    // In place: the image span. Each output domain is the image of the input
    // domain its component reads, so a crossed map swaps the domains.
    Gk_Span& apply(const Gk_BiLinMap& m) noexcept;

    bool operator==(const Gk_Span& o) const noexcept { return m_u == o.m_u && m_v == o.m_v; }
    bool operator!=(const Gk_Span& o) const noexcept { return !(*this == o); }

private:
    Gk_Domain m_u;
    Gk_Domain m_v;
};
