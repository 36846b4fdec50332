#include "kivo/kernel/gk_partition.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

Gk_Partition::Gk_Partition(int degree, const double* knots, int count, bool dropEnds, double tol)
    : m_degree(degree), m_kernelForm(dropEnds), m_tol(tol) {
    if (!knots || count <= 0) return;
    int first = dropEnds ? 1 : 0;
    int last = dropEnds ? count - 2 : count - 1;
    // At most one break a knot: on the stack for the usual lists.
    constexpr int kOnStack = 64;
    Break onStack[kOnStack];
    std::vector<Break> onHeap;
    Break* breaks = onStack;
    if (count > kOnStack) {
        onHeap.resize(static_cast<size_t>(count));
        breaks = onHeap.data();
    }
    int n = 0;
    double prev = 0.0;
    for (int i = first; i <= last; ++i) {
        double k = knots[i];
        // Chains onto the previous knot when closer than tol; a decreasing
        // knot is clamped to it.
        if (n > 0) {
            if (prev - k > m_tol) k = prev;
            if (std::fabs(k - prev) < m_tol || k == prev) {
                ++breaks[n - 1].mult;
                prev = k;
                continue;
            }
        }
        breaks[n++] = Break{k, 1, 0};
        prev = k;
    }
    assign(breaks, n);
}

Gk_Partition::Gk_Partition(const Gk_Partition& o)
    : m_degree(o.m_degree), m_kernelForm(o.m_kernelForm), m_tol(o.m_tol) {
    assign(o.m_breaks, o.m_numBreaks);
}

Gk_Partition::Gk_Partition(Gk_Partition&& o) noexcept
    : m_breaks(o.m_breaks),
      m_flat(o.m_flat),
      m_numBreaks(o.m_numBreaks),
      m_numKnots(o.m_numKnots),
      m_degree(o.m_degree),
      m_kernelForm(o.m_kernelForm),
      m_tol(o.m_tol) {
    o.m_breaks = nullptr;
    o.m_flat = nullptr;
    o.m_numBreaks = o.m_numKnots = 0;
}

Gk_Partition& Gk_Partition::operator=(const Gk_Partition& o) {
    if (this == &o) return *this;
    assign(o.m_breaks, o.m_numBreaks);
    m_degree = o.m_degree;
    m_kernelForm = o.m_kernelForm;
    m_tol = o.m_tol;
    return *this;
}

Gk_Partition& Gk_Partition::operator=(Gk_Partition&& o) noexcept {
    if (this == &o) return *this;
    release();
    m_breaks = o.m_breaks;
    m_flat = o.m_flat;
    m_numBreaks = o.m_numBreaks;
    m_numKnots = o.m_numKnots;
    m_degree = o.m_degree;
    m_kernelForm = o.m_kernelForm;
    m_tol = o.m_tol;
    o.m_breaks = nullptr;
    o.m_flat = nullptr;
    o.m_numBreaks = o.m_numKnots = 0;
    return *this;
}

Gk_Partition::~Gk_Partition() { release(); }

void Gk_Partition::release() noexcept {
    ::operator delete(static_cast<void*>(m_breaks));
    m_breaks = nullptr;
    m_flat = nullptr;
    m_numBreaks = m_numKnots = 0;
}

void Gk_Partition::assign(const Break* breaks, int count) {
    Break* newBreaks = nullptr;
    double* newFlat = nullptr;
    int total = 0;
    if (count > 0) {
        for (int b = 0; b < count; ++b) total += std::max(breaks[b].mult, 0);
        const size_t breakBytes = sizeof(Break) * static_cast<size_t>(count);
        void* block = ::operator new(breakBytes + sizeof(double) * static_cast<size_t>(total));
        newBreaks = static_cast<Break*>(block);
        newFlat = reinterpret_cast<double*>(static_cast<unsigned char*>(block) + breakBytes);
        int k = 0;
        for (int b = 0; b < count; ++b) {
            new (newBreaks + b) Break{breaks[b].value, breaks[b].mult, k};
            for (int j = 0; j < breaks[b].mult; ++j) new (newFlat + k++) double(breaks[b].value);
        }
    }
    // The source may be this partition's own block.
    release();
    m_breaks = newBreaks;
    m_flat = newFlat;
    m_numBreaks = count;
    m_numKnots = total;
}

void Gk_Partition::setMultiplicity(int b, int m) {
    if (!validBreak(b)) return;
    std::vector<Break> breaks(m_breaks, m_breaks + m_numBreaks);
    breaks[static_cast<size_t>(b)].mult = m;
    assign(breaks.data(), m_numBreaks);
}

int Gk_Partition::firstKnot(int b) const noexcept {
    if (b >= numBreaks()) return n_knots();
    if (b < 0) return 0;
    return m_breaks[b].first;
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
    bool addEnds = full && m_kernelForm && m_numKnots > 0;
    if (addEnds) list.Add(m_flat[0]);
    for (int k = 0; k < m_numKnots; ++k) list.Add(m_flat[k]);
    if (addEnds) list.Add(m_flat[m_numKnots - 1]);
    return list;
}

int Gk_Partition::bsearch(double u, bool* found) const noexcept {
    // First break whose value is not below u − tol.
    int lo = 0, hi = numBreaks();
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (m_breaks[mid].value < u && !(std::fabs(m_breaks[mid].value - u) < m_tol))
            lo = mid + 1;
        else
            hi = mid;
    }
    bool hit = lo < numBreaks() && (std::fabs(m_breaks[lo].value - u) < m_tol || m_breaks[lo].value == u);
    if (found) *found = hit;
    return lo;
}

int Gk_Partition::insert(double u, int m) {
    bool hit = false;
    int b = bsearch(u, &hit);
    std::vector<Break> breaks;
    breaks.reserve(static_cast<size_t>(m_numBreaks) + 1);
    breaks.assign(m_breaks, m_breaks + m_numBreaks);
    if (hit)
        breaks[static_cast<size_t>(b)].mult += m;
    else
        breaks.insert(breaks.begin() + b, Break{u, m, 0});
    assign(breaks.data(), static_cast<int>(breaks.size()));
    return b;
}

int Gk_Partition::breakIndex(int k, int* offset) const noexcept {
    if (k < 0 || k >= n_knots()) {
        if (offset) *offset = 0;
        return -1;
    }
    // Last break whose first knot is ≤ k.
    const Break* it = std::upper_bound(m_breaks, m_breaks + m_numBreaks, k,
                                       [](int knot, const Break& b) { return knot < b.first; });
    int b = static_cast<int>(it - m_breaks) - 1;
    // Breaks of multiplicity 0 share a first knot; skip to the holding one.
    while (b > 0 && m_breaks[b].mult <= 0) --b;
    if (offset) *offset = k - m_breaks[b].first;
    return b;
}

int Gk_Partition::jthKnotIndexFromIthBreakPoint(int r, int j) const noexcept {
    if (!validBreak(r)) return -1;
    return breakIndex(m_breaks[r].first + j);
}

Gk_Partition Gk_Partition::kernelForm() const {
    if (m_kernelForm) return *this;
    Gk_Partition k(m_degree, m_flat, n_knots(), true, m_tol);
    return k;
}

bool Gk_Partition::operator==(const Gk_Partition& o) const noexcept {
    if (m_degree != o.m_degree || m_kernelForm != o.m_kernelForm || m_numBreaks != o.m_numBreaks) return false;
    for (int i = 0; i < m_numBreaks; ++i)
        if (m_breaks[i].value != o.m_breaks[i].value || m_breaks[i].mult != o.m_breaks[i].mult) return false;
    return true;
}
