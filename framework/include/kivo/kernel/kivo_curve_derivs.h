// Derivative records of curve evaluation: entry 0 is the point, entries 1
// and 2 the first and second derivatives with respect to the parameter.
#pragma once

#include "kivo/base/kivo_point.h"

template <class P>
class KIVOCurveDerivativesOf {
public:
    static constexpr int kMaxOrder = 2;
    explicit KIVOCurveDerivativesOf(int order = 1) noexcept
        : m_order(order < 0 ? 0 : order > kMaxOrder ? kMaxOrder : order), m_hasValue(false) {}

    int order() const noexcept { return m_order; }
    const P& location() const noexcept { return m_d[0]; }
    // Entry k (0 the point); the zero vector beyond the order.
    const P& derivative(int k) const noexcept { return m_d[k < 0 ? 0 : k > kMaxOrder ? kMaxOrder : k]; }
    bool hasValue() const noexcept { return m_hasValue; }

    // Filled by the curves: entries 0 to order().
    void set(int k, const P& v) noexcept {
        if (k >= 0 && k <= m_order) m_d[k] = v;
        m_hasValue = true;
    }
    void clear() noexcept {
        for (P& d : m_d) d = P();
        m_hasValue = false;
    }

private:
    int m_order;
    bool m_hasValue;
    P m_d[kMaxOrder + 1];
};

class KIVOCurveDerivatives3D : public KIVOCurveDerivativesOf<KIVOPoint3D> {
public:
    using KIVOCurveDerivativesOf::KIVOCurveDerivativesOf;
};

class KIVOCurveDerivatives2D : public KIVOCurveDerivativesOf<KIVOPoint2D> {
public:
    using KIVOCurveDerivativesOf::KIVOCurveDerivativesOf;
};
