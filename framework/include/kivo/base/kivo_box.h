// Axis-aligned boxes. A box starts empty and grows by points and boxes.
#pragma once

#include <algorithm>

#include "kivo/base/kivo_point.h"
#include "kivo/base/kivo_result.h"

// The one implementation behind KIVOBox2D and KIVOBox3D; P is the point type
// and N its dimension.
template <class P, int N>
class KIVOBoxOf {
public:
    KIVOBoxOf() noexcept : m_empty(true) {}
    // The box of the two points.
    KIVOBoxOf(const P& a, const P& b) noexcept : m_empty(true) {
        ExtendTo(a);
        ExtendTo(b);
    }
    KIVOBoxOf(const KIVOBoxOf&) = default;
    KIVOBoxOf& operator=(const KIVOBoxOf&) = default;

    // The first operation of the box interface: 0 when the box holds an
    // extent, "not done" (KIVR_UNSUPPORTED) when it is empty. The box is not
    // changed.
    virtual KIVRResult Verify() const { return m_empty ? KIVR_UNSUPPORTED : KIVR_SUCCESS; }
    virtual ~KIVOBoxOf() = default;

    bool isEmpty() const noexcept { return m_empty; }
    // The corners; the origin for an empty box.
    const P& low() const noexcept { return m_low; }
    const P& high() const noexcept { return m_high; }
    // Length of the diagonal; 0 for an empty box.
    double diagonal() const noexcept { return m_empty ? 0.0 : (m_high - m_low).Length(); }
    P center() const noexcept { return (m_low + m_high) * 0.5; }

    void reset() noexcept {
        m_low = m_high = P();
        m_empty = true;
    }
    KIVOBoxOf& ExtendTo(const P& p) noexcept {
        if (m_empty) {
            m_low = m_high = p;
            m_empty = false;
            return *this;
        }
        for (int i = 0; i < N; ++i) {
            m_low[i] = std::min(m_low[i], p[i]);
            m_high[i] = std::max(m_high[i], p[i]);
        }
        return *this;
    }
    KIVOBoxOf& ExtendTo(const KIVOBoxOf& b) noexcept {
        if (b.m_empty) return *this;
        ExtendTo(b.m_low);
        return ExtendTo(b.m_high);
    }
    // Moves every face outwards by d; a negative d shrinks each side at most
    // to its middle. An empty box stays empty.
    KIVOBoxOf& expand(double d) noexcept {
        if (m_empty) return *this;
        for (int i = 0; i < N; ++i) {
            m_low[i] -= d;
            m_high[i] += d;
            if (m_low[i] > m_high[i]) m_low[i] = m_high[i] = 0.5 * (m_low[i] + m_high[i]);
        }
        return *this;
    }
    // b lies in this box (an empty b lies in every non-empty box).
    bool isContained(const KIVOBoxOf& b) const noexcept {
        if (m_empty) return false;
        return b.m_empty || (isContained(b.m_low) && isContained(b.m_high));
    }
    bool isContained(const P& p) const noexcept {
        if (m_empty) return false;
        for (int i = 0; i < N; ++i)
            if (!(m_low[i] <= p[i] && p[i] <= m_high[i])) return false;
        return true;
    }

private:
    P m_low;
    P m_high;
    bool m_empty;
};

class KIVOBox3D : public KIVOBoxOf<KIVOPoint3D, 3> {
public:
    using KIVOBoxOf::KIVOBoxOf;
    KIVOBox3D() noexcept = default;
    KIVOBox3D(const KIVOBoxOf& b) noexcept : KIVOBoxOf(b) {}
};

class KIVOBox2D : public KIVOBoxOf<KIVOPoint2D, 2> {
public:
    using KIVOBoxOf::KIVOBoxOf;
    KIVOBox2D() noexcept = default;
    KIVOBox2D(const KIVOBoxOf& b) noexcept : KIVOBoxOf(b) {}
};
