// Bounded surfaces and their iso-parametric boundary.
#pragma once

#include "kivo/base/gk_domain.h"
#include "kivo/base/gk_span.h"
#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_refcount.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/kivo_curve.h"

// A surface with the rectangle of its parameters that is in use.
class Gk_BoundedSurface3 : public KIVOReferenceCount {
public:
    Gk_BoundedSurface3(const Gk_BaseSurface3Handle& surface, const Gk_Span& span) : m_surface(surface), m_span(span) {}

    const Gk_BaseSurface3Handle& surface() const noexcept { return m_surface; }
    const Gk_Span& span() const noexcept { return m_span; }

private:
    Gk_BaseSurface3Handle m_surface;
    Gk_Span m_span;
};
KIVO_DECLARE_HANDLE(Gk_BoundedSurface3);

// A curve over a domain of its parameter.
class Gk_Arc3 {
public:
    Gk_Arc3() = default;
    Gk_Arc3(const KIVOCurve3DHandle& curve, const Gk_Domain& domain) : m_curve(curve), m_domain(domain) {}

    const KIVOCurve3DHandle& getCurve() const noexcept { return m_curve; }
    const Gk_Domain& domain() const noexcept { return m_domain; }
    bool operator==(const Gk_Arc3& o) const noexcept { return m_curve == o.m_curve && m_domain == o.m_domain; }
    bool operator!=(const Gk_Arc3& o) const noexcept { return !(*this == o); }

private:
    KIVOCurve3DHandle m_curve;
    Gk_Domain m_domain;
};

// The boundary of a bounded surface's parameter rectangle, side by side.
class Gk_IsoParametricRect {
public:
    explicit Gk_IsoParametricRect(const Gk_BoundedSurface3Handle& bounded) : m_bounded(bounded) {}

    // The sides in order, over the span's start and end values:
    //   0: v = v.start, u from u.start to u.end;
    //   1: u = u.end,   v from v.start to v.end;
    //   2: v = v.end,   u from u.end to u.start;
    //   3: u = u.start, v from v.end to v.start.
    // A side is left out when a pole of the surface lies on it: a record
    // (p, d) of the side's constant coordinate d with p[d] equal to the
    // side's value within FuzzReal, directly or after both are taken into
    // the principal range of d. Each kept side is the surface's exact
    // iso-curve over the side, negated (domain [−hi, −lo]) where the side
    // runs against the parameter. Empty for an empty or unbounded span.
    KIVODynamicArray<Gk_Arc3> getBoundary() const;

private:
    Gk_BoundedSurface3Handle m_bounded;
};
