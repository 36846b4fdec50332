/*
 * Keeps a knot vector as breaks with multiplicities, next to the flat knots, in one
 * reference-counted block that copies share. Edits copy the breaks out, change them and pass them
 * to assign, which builds a new block, so partitions still sharing the old one keep their knots.
 * Lookups go from a flat knot index to its break, and the domain is found that way from the degree
 * and the form.
 */
#include "kivo/kernel/gk_partition.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

Gk_Partition::Gk_Partition(int degree, const double* knots, int count, bool dropEnds, double tol)
    : m_degree(degree), m_kernelForm(dropEnds), m_tol(tol) {
    if (!knots || count <= 0) return;
    // Kernel form leaves out the first and last knot given; with two knots or fewer the loop then
    // has nothing to read.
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
            // A clamped knot equals prev, so it adds to that break's multiplicity below.
            if (prev - k > m_tol) k = prev;
            // The break keeps its first value while prev moves on: with tol 0.1, the knots 0,
            // 0.06, 0.12 form one break at 0 of multiplicity 3. The equality test is what joins
            // repeated knots when tol is 0.
            if (std::fabs(k - prev) < m_tol || k == prev) {
                ++breaks[n - 1].mult;
                prev = k;
                continue;
            }
        }
        breaks[n++] = Break{k, 1};
        prev = k;
    }
    assign(breaks, n);
}

Gk_Partition::Gk_Partition(const Gk_Partition& o)
    : m_degree(o.m_degree), m_kernelForm(o.m_kernelForm), m_tol(o.m_tol) {
    share(o);
}

Gk_Partition::Gk_Partition(Gk_Partition&& o) noexcept
    : m_block(o.m_block),
      m_numBreaks(o.m_numBreaks),
      m_numKnots(o.m_numKnots),
      m_degree(o.m_degree),
      m_kernelForm(o.m_kernelForm),
      m_odd(o.m_odd),
      m_tol(o.m_tol) {
    // Without its block the source is an empty partition, and its destructor has nothing to
    // release.
    o.m_block = nullptr;
    o.m_numBreaks = o.m_numKnots = 0;
    o.m_odd = false;
}

Gk_Partition& Gk_Partition::operator=(const Gk_Partition& o) {
    if (this == &o) return *this;
    if (m_block != o.m_block) {
        release();
        share(o);
    }
    // These three live outside the block, so they can differ even between partitions that share
    // one.
    m_degree = o.m_degree;
    m_kernelForm = o.m_kernelForm;
    m_tol = o.m_tol;
    return *this;
}

Gk_Partition& Gk_Partition::operator=(Gk_Partition&& o) noexcept {
    if (this == &o) return *this;
    release();
    m_block = o.m_block;
    m_numBreaks = o.m_numBreaks;
    m_numKnots = o.m_numKnots;
    m_degree = o.m_degree;
    m_kernelForm = o.m_kernelForm;
    m_odd = o.m_odd;
    m_tol = o.m_tol;
    o.m_block = nullptr;
    o.m_numBreaks = o.m_numKnots = 0;
    o.m_odd = false;
    return *this;
}

Gk_Partition::~Gk_Partition() { release(); }

// Overwrites m_block without releasing it, so callers must hold no block at this point.
void Gk_Partition::share(const Gk_Partition& o) noexcept {
    m_block = o.m_block;
    m_numBreaks = o.m_numBreaks;
    m_numKnots = o.m_numKnots;
    m_odd = o.m_odd;
    if (m_block) ++refs();
}

void Gk_Partition::release() noexcept {
    // The last holder frees the block.
    if (m_block && --refs() == 0) ::operator delete(static_cast<void*>(m_block));
    m_block = nullptr;
    m_numBreaks = m_numKnots = 0;
    m_odd = false;
}

void Gk_Partition::assign(const Break* breaks, int count) {
    int* block = nullptr;
    int total = 0;
    bool odd = false;
    if (count > 0) {
        for (int b = 0; b < count; ++b) {
            total += std::max(breaks[b].mult, 0);
            // A break of multiplicity below 1 puts no knot in the flat list, so its value and
            // multiplicity could not be read back from there. One such break makes the block carry
            // explicit arrays for all of them.
            odd = odd || breaks[b].mult < 1;
        }
        const size_t intBytes = countBytes(count);
        size_t bytes = intBytes + sizeof(double) * static_cast<size_t>(total);
        if (odd) bytes += (sizeof(double) + sizeof(int)) * static_cast<size_t>(count);
        // Allocation comes before any member changes, so if it throws the partition is still
        // intact.
        void* raw = ::operator new(bytes);
        block = static_cast<int*>(raw);
        double* knots = reinterpret_cast<double*>(static_cast<unsigned char*>(raw) + intBytes);
        // Layout: the count of holders, the first knot of each break, a closing total, then the
        // flat knots. Breaks 0, 1, 2 with multiplicities 3, 1, 3 give 1, then 0 3 4 7, then 0 0 0
        // 1 2 2 2.
        block[0] = 1;
        int k = 0;
        for (int b = 0; b < count; ++b) {
            block[1 + b] = k;
            for (int j = 0; j < breaks[b].mult; ++j) knots[k++] = breaks[b].value;
        }
        block[1 + count] = k;
        if (odd) {
            // The doubles precede the ints so that they stay aligned.
            double* values = knots + total;
            int* mults = reinterpret_cast<int*>(values + count);
            for (int b = 0; b < count; ++b) {
                values[b] = breaks[b].value;
                mults[b] = breaks[b].mult;
            }
        }
    }
    // The source may be this partition's own block.
    release();
    m_block = block;
    m_numBreaks = count;
    m_numKnots = total;
    m_odd = odd;
}

void Gk_Partition::copyBreaks(Break* out) const noexcept {
    for (int b = 0; b < m_numBreaks; ++b) out[b] = Break{breakValue(b), breakMult(b)};
}

void Gk_Partition::setMultiplicity(int b, int m) {
    // An index out of range is ignored. An m below 1 keeps the break but leaves it without knots.
    if (!validBreak(b)) return;
    std::vector<Break> breaks(static_cast<size_t>(m_numBreaks));
    copyBreaks(breaks.data());
    breaks[static_cast<size_t>(b)].mult = m;
    assign(breaks.data(), m_numBreaks);
}

int Gk_Partition::firstKnot(int b) const noexcept {
    if (b >= numBreaks()) return n_knots();
    if (b < 0) return 0;
    return firsts()[b];
}

// The knot at index degree opens the domain; kernel form lacks the first knot, so there the index
// is one less. For degree 2, index 2 of 0 0 0 1 2 2 2 and index 1 of 0 0 1 2 2 both give the break
// at 0.
int Gk_Partition::begin() const noexcept { return breakIndex(m_kernelForm ? m_degree - 1 : m_degree); }

int Gk_Partition::end() const noexcept {
    int n = n_knots();
    return breakIndex(m_kernelForm ? n - m_degree : n - m_degree - 1);
}

Gk_Domain Gk_Partition::domain() const noexcept {
    int b = begin(), e = end();
    // Too few knots for the degree put an index out of range, which breakIndex answers with −1.
    if (b < 0 || e < 0) return Gk_Domain(Gk_Domain::Empty, 0.0, 0.0, m_tol);
    return Gk_Domain(value(b), value(e), m_tol);
}

KIVODynamicArray<double> Gk_Partition::knotList(bool full) const {
    KIVODynamicArray<double> list(n_knots() + 2);
    bool addEnds = full && m_kernelForm && m_numKnots > 0;
    const double* knots = flatKnots();
    // The dropped end knots were not stored, so the outermost kept ones are repeated in their
    // place.
    if (addEnds) list.Add(knots[0]);
    for (int k = 0; k < m_numKnots; ++k) list.Add(knots[k]);
    if (addEnds) list.Add(knots[m_numKnots - 1]);
    return list;
}

int Gk_Partition::bsearch(double u, bool* found) const noexcept {
    // First break whose value is not below u − tol.
    int lo = 0, hi = numBreaks();
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        const double v = breakValue(mid);
        if (v < u && !(std::fabs(v - u) < m_tol))
            lo = mid + 1;
        else
            hi = mid;
    }
    // On a miss, lo is where u would be inserted, possibly one past the last break: for breaks 0,
    // 1, 2 and u = 1.5 it is 2.
    bool hit = lo < numBreaks() && (std::fabs(breakValue(lo) - u) < m_tol || breakValue(lo) == u);
    if (found) *found = hit;
    return lo;
}

int Gk_Partition::insert(double u, int m) {
    bool hit = false;
    int b = bsearch(u, &hit);
    std::vector<Break> breaks;
    breaks.reserve(static_cast<size_t>(m_numBreaks) + 1);
    breaks.resize(static_cast<size_t>(m_numBreaks));
    copyBreaks(breaks.data());
    // A hit raises the multiplicity and keeps the old break value, dropping the slight difference
    // from u.
    if (hit)
        breaks[static_cast<size_t>(b)].mult += m;
    else
        breaks.insert(breaks.begin() + b, Break{u, m});
    assign(breaks.data(), static_cast<int>(breaks.size()));
    return b;
}

int Gk_Partition::breakIndex(int k, int* offset) const noexcept {
    if (k < 0 || k >= n_knots()) {
        if (offset) *offset = 0;
        return -1;
    }
    // Last break whose first knot is ≤ k.
    const int* first = firsts();
    // With first knots 0, 3, 4 and k = 5, upper_bound runs to the end, so b is 2 and the offset 1.
    int b = static_cast<int>(std::upper_bound(first, first + m_numBreaks, k) - first) - 1;
    // Breaks of multiplicity 0 share a first knot; skip to the holding one.
    while (b > 0 && breakMult(b) <= 0) --b;
    if (offset) *offset = k - first[b];
    return b;
}

int Gk_Partition::jthKnotIndexFromIthBreakPoint(int r, int j) const noexcept {
    if (!validBreak(r)) return -1;
    // Answers a break index, not a knot index, and j may run into later breaks: with
    // multiplicities 3, 1, 3, r = 0 and j = 3 give break 1.
    return breakIndex(firsts()[r] + j);
}

Gk_Partition Gk_Partition::kernelForm() const {
    if (m_kernelForm) return *this;
    // Rebuilding from the flat knots takes one knot off each end and loses breaks that hold none.
    Gk_Partition k(m_degree, flatKnots(), n_knots(), true, m_tol);
    return k;
}

bool Gk_Partition::operator==(const Gk_Partition& o) const noexcept {
    // Values are compared exactly, and m_tol plays no part.
    if (m_degree != o.m_degree || m_kernelForm != o.m_kernelForm || m_numBreaks != o.m_numBreaks) return false;
    if (m_block == o.m_block) return true;
    for (int i = 0; i < m_numBreaks; ++i)
        if (breakValue(i) != o.breakValue(i) || breakMult(i) != o.breakMult(i)) return false;
    return true;
}
