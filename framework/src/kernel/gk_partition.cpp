#include "kivo/kernel/gk_partition.h"

#include <algorithm>
#include <cmath>

Gk_Partition::Gk_Partition(int degree, const double* knots, int count, bool dropEnds, double tol)
    : m_degree(degree), m_tol(tol), m_kernelForm(dropEnds) {
    if (!knots || count <= 0) return;
    int first = dropEnds ? 1 : 0;
    int last = dropEnds ? count - 2 : count - 1;
    double prev = 0.0;
    for (int i = first; i <= last; ++i) {
        double k = knots[i];
        // Chains onto the previous knot when closer than tol; a decreasing
        // knot is clamped to it.
        if (!m_breaks.empty()) {
            if (prev - k > m_tol) k = prev;
            if (std::fabs(k - prev) < m_tol || k == prev) {
                ++m_breaks.back().mult;
                prev = k;
                continue;
            }
        }
        m_breaks.push_back(Break{k, 1, 0});
        prev = k;
    }
    m_breaks.shrink_to_fit();
    rebuild();
}

void Gk_Partition::rebuild() {
    size_t total = 0;
    for (const Break& b : m_breaks) total += static_cast<size_t>(std::max(b.mult, 0));
    // Exactly the knots' room: partitions live as long as the curves and
    // surfaces that hold them.
    if (m_flat.capacity() != total) std::vector<double>().swap(m_flat);
    m_flat.clear();
    m_flat.reserve(total);
    int k = 0;
    for (Break& b : m_breaks) {
        b.first = k;
        int m = std::max(b.mult, 0);
        m_flat.insert(m_flat.end(), static_cast<size_t>(m), b.value);
        k += m;
    }
}

void Gk_Partition::setMultiplicity(int b, int m) {
    if (!validBreak(b)) return;
    m_breaks[static_cast<size_t>(b)].mult = m;
    rebuild();
}

int Gk_Partition::firstKnot(int b) const noexcept {
    if (b >= numBreaks()) return n_knots();
    if (b < 0) return 0;
    return m_breaks[static_cast<size_t>(b)].first;
}

int Gk_Partition::begin() const noexcept { return breakIndex(m_kernelForm ? m_degree - 1 : m_degree); }

int Gk_Partition::end() const noexcept {
    int n = n_knots();
    return breakIndex(m_kernelForm ? n - m_degree : n - m_degree - 1);
}

Gk_Domain Gk_Partition::domain() const noexcept {
    int b = begin(), e = end();
    if (b < 0 || e < 0) return Gk_Domain(Gk_Domain::Empty, 0.0, 0.0, m_tol);
    return Gk_Domain(value(b), value(e), m_tol);
}

KIVODynamicArray<double> Gk_Partition::knotList(bool full) const {
    KIVODynamicArray<double> list(n_knots() + 2);
    bool addEnds = full && m_kernelForm && !m_flat.empty();
    if (addEnds) list.Add(m_flat.front());
    for (double k : m_flat) list.Add(k);
    if (addEnds) list.Add(m_flat.back());
    return list;
}

int Gk_Partition::bsearch(double u, bool* found) const noexcept {
    // First break whose value is not below u − tol.
    int lo = 0, hi = numBreaks();
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (m_breaks[static_cast<size_t>(mid)].value < u && !(std::fabs(m_breaks[static_cast<size_t>(mid)].value - u) < m_tol))
            lo = mid + 1;
        else
            hi = mid;
    }
    bool hit = lo < numBreaks() &&
               (std::fabs(m_breaks[static_cast<size_t>(lo)].value - u) < m_tol || m_breaks[static_cast<size_t>(lo)].value == u);
    if (found) *found = hit;
    return lo;
}

int Gk_Partition::insert(double u, int m) {
    bool hit = false;
    int b = bsearch(u, &hit);
    if (hit)
        m_breaks[static_cast<size_t>(b)].mult += m;
    else if (m_breaks.size() < m_breaks.capacity())
        m_breaks.insert(m_breaks.begin() + b, Break{u, m, 0});
    else {
        // One more break's room, not twice the list's.
        std::vector<Break> grown;
        grown.reserve(m_breaks.size() + 1);
        grown.insert(grown.end(), m_breaks.begin(), m_breaks.begin() + b);
        grown.push_back(Break{u, m, 0});
        grown.insert(grown.end(), m_breaks.begin() + b, m_breaks.end());
        m_breaks.swap(grown);
    }
    rebuild();
    return b;
}

int Gk_Partition::breakIndex(int k, int* offset) const noexcept {
    if (k < 0 || k >= n_knots()) {
        if (offset) *offset = 0;
        return -1;
    }
    // Last break whose first knot is ≤ k.
    auto it = std::upper_bound(m_breaks.begin(), m_breaks.end(), k,
                               [](int knot, const Break& b) { return knot < b.first; });
    int b = static_cast<int>(it - m_breaks.begin()) - 1;
    // Breaks of multiplicity 0 share a first knot; skip to the holding one.
    while (b > 0 && m_breaks[static_cast<size_t>(b)].mult <= 0) --b;
    if (offset) *offset = k - m_breaks[static_cast<size_t>(b)].first;
    return b;
}

int Gk_Partition::jthKnotIndexFromIthBreakPoint(int r, int j) const noexcept {
    if (!validBreak(r)) return -1;
    return breakIndex(m_breaks[static_cast<size_t>(r)].first + j);
}

Gk_Partition Gk_Partition::kernelForm() const {
    if (m_kernelForm) return *this;
    Gk_Partition k(m_degree, m_flat.data(), n_knots(), true, m_tol);
    return k;
}

bool Gk_Partition::operator==(const Gk_Partition& o) const noexcept {
    if (m_degree != o.m_degree || m_kernelForm != o.m_kernelForm || m_breaks.size() != o.m_breaks.size()) return false;
    for (size_t i = 0; i < m_breaks.size(); ++i)
        if (m_breaks[i].value != o.m_breaks[i].value || m_breaks[i].mult != o.m_breaks[i].mult) return false;
    return true;
}
