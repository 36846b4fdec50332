// Control polygons: ordered lists of weighted points, and nets of them (rows
// by u index). Scaling and sums act element-wise on the homogeneous form.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_point.h"
#include "kivo/base/kivo_weightpoint.h"

// Elements need only their own += and *=, so the same template serves for a list of points and for
// a net of rows: scaling a net scales its rows, and each row then scales its points. Members of a
// template are compiled only when used, so rowLength, which asks an element for its size(), does
// no harm in a list of plain points.
template <class E>
class KIVOPolygon {
public:
    using value_type = E;

    KIVOPolygon() = default;
    // n copies of the prototype.
    KIVOPolygon(int n, const E& prototype) : m_items(n > 0 ? static_cast<size_t>(n) : 0, prototype) {}

    int size() const noexcept { return static_cast<int>(m_items.size()); }
    bool isEmpty() const noexcept { return m_items.empty(); }
    // No range check: i must lie in 0 … size() − 1. By contrast replace and remove ignore a
    // position outside the list, and insert clamps it.
    E& operator[](int i) { return m_items[static_cast<size_t>(i)]; }
    const E& operator[](int i) const { return m_items[static_cast<size_t>(i)]; }
    // The pointer is valid only until the list next grows or reallocates, as with any std::vector.
    E* data() noexcept { return m_items.data(); }
    const E* data() const noexcept { return m_items.data(); }

    // Inserts before pos (pos = size() appends).
    void insert(int pos, const E& e) { m_items.insert(m_items.begin() + std::clamp(pos, 0, size()), e); }
    void replace(int pos, const E& e) {
        if (pos >= 0 && pos < size()) m_items[static_cast<size_t>(pos)] = e;
    }
    void append(const E& e) { m_items.push_back(e); }
    void append(E&& e) { m_items.push_back(std::move(e)); }
    void remove(int pos) {
        if (pos >= 0 && pos < size()) m_items.erase(m_items.begin() + pos);
    }
    // Entries that remain keep their values; only added ones are copies of the prototype. A
    // negative n empties the list.
    void resize(int n, const E& prototype = E()) { m_items.resize(n > 0 ? static_cast<size_t>(n) : 0, prototype); }
    void reserve(int n) { m_items.reserve(n > 0 ? static_cast<size_t>(n) : 0); }
    void clear() noexcept { m_items.clear(); }
    void reverse() { std::reverse(m_items.begin(), m_items.end()); }

    // Rows of a net: their count, and the length of row 0.
    int rowCount() const noexcept { return size(); }
    // Only row 0 is measured, and nothing here forces the other rows to the same length.
    int rowLength() const { return m_items.empty() ? 0 : m_items.front().size(); }

    // Element-wise over the common length.
    KIVOPolygon& operator+=(const KIVOPolygon& o) {
        // With 5 entries here and 3 in o, the first three are summed and the last two stay as they
        // were; the size never changes. In a net the same rule applies again inside each row.
        size_t n = std::min(m_items.size(), o.m_items.size());
        for (size_t i = 0; i < n; ++i) m_items[i] += o.m_items[i];
        return *this;
    }
    KIVOPolygon& operator*=(double s) {
        for (E& e : m_items) e *= s;
        return *this;
    }
    // Sizes must match too, and entries compare with E's own ==; no tolerance is passed.
    bool operator==(const KIVOPolygon& o) const { return m_items == o.m_items; }
    bool operator!=(const KIVOPolygon& o) const { return m_items != o.m_items; }

    typename std::vector<E>::iterator begin() noexcept { return m_items.begin(); }
    typename std::vector<E>::iterator end() noexcept { return m_items.end(); }
    typename std::vector<E>::const_iterator begin() const noexcept { return m_items.begin(); }
    typename std::vector<E>::const_iterator end() const noexcept { return m_items.end(); }

private:
    std::vector<E> m_items;
};

// The polygon is taken by value, so the scaling works on a copy and the caller's polygon is
// unchanged.
template <class E>
KIVOPolygon<E> operator*(KIVOPolygon<E> a, double s) {
    return a *= s;
}
template <class E>
KIVOPolygon<E> operator*(double s, KIVOPolygon<E> a) {
    return a *= s;
}
// The result has the length of the left operand: 2 entries + 4 entries gives 2, while the reverse
// order gives 4, the last two unsummed.
template <class E>
KIVOPolygon<E> operator+(KIVOPolygon<E> a, const KIVOPolygon<E>& b) {
    return a += b;
}

using KIVOPolygonWeight3D = KIVOPolygon<KIVOWeightPoint3D>;
using KIVOPolygonWeight2D = KIVOPolygon<KIVOWeightPoint2D>;
using KIVOPolygonNetWeight3D = KIVOPolygon<KIVOPolygonWeight3D>;
using KIVOPolynetWeightPoint3D = KIVOPolygonNetWeight3D;

struct Gk_PolygonUtil {
    // Every point (Cartesian) lies within tol of the first.
    static bool isCollapsed(const KIVOPolygonWeight3D& poly, double tol);
    static bool isCollapsed(const KIVODynamicArray<KIVOPoint3D>& points, double tol);
};
