// Knot partitions: an ordered list of breaks (value, multiplicity) with a
// degree, a tolerance and a form bit.
//
// Full form holds a whole knot vector, N + p + 1 knots for N poles. Kernel
// form holds it without its first and last knot, N + p − 1 knots; this is
// the form B-spline definitions keep. Knots are numbered from 0 over the
// expanded list (each break repeated by its multiplicity).
#pragma once

#include <cstddef>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_domain.h"
#include "kivo/base/kivo_array.h"

class Gk_Partition {
public:
    // An empty kernel-form partition of degree 0.
    Gk_Partition() noexcept : Gk_Partition(0, Gk_Def::FuzzKnot) {}
    // An empty kernel-form partition, to be filled with insert.
    explicit Gk_Partition(int degree, double tol = Gk_Def::FuzzKnot) noexcept
        : m_degree(degree), m_kernelForm(true), m_tol(tol) {}
    // From `count` knots. `dropEnds` false keeps them all (full form); true
    // drops the first and the last (kernel form). Consecutive knots closer
    // than tol (strictly) join one break valued at the run's first knot; a
    // knot below its predecessor by more than tol is raised to it.
    Gk_Partition(int degree, const double* knots, int count, bool dropEnds, double tol = Gk_Def::FuzzKnot);
    // Copies share the knots (see m_block): copying allocates nothing.
    Gk_Partition(const Gk_Partition& o);
    Gk_Partition(Gk_Partition&& o) noexcept;
    Gk_Partition& operator=(const Gk_Partition& o);
    Gk_Partition& operator=(Gk_Partition&& o) noexcept;
    ~Gk_Partition();

    int degree() const noexcept { return m_degree; }
    void setDegree(int p) noexcept { m_degree = p; }
    double tolerance() const noexcept { return m_tol; }
    void setTolerance(double tol) noexcept { m_tol = tol; }
    bool isKernelForm() const noexcept { return m_kernelForm; }

    int numBreaks() const noexcept { return m_numBreaks; }
    int n_knots() const noexcept { return m_numKnots; }
    bool isEmpty() const noexcept { return m_numBreaks == 0; }
    // Break b's value and multiplicity; 0.0 and 0 outside the list.
    double value(int b) const noexcept { return validBreak(b) ? breakValue(b) : 0.0; }
    int multiplicity(int b) const noexcept { return validBreak(b) ? breakMult(b) : 0; }
    // In place; a multiplicity below 1 is stored as given (a malformed
    // partition that definitions refuse).
    void setMultiplicity(int b, int m);
    // Knot k; 0.0 outside [0, n_knots).
    double knot(int k) const noexcept { return k >= 0 && k < n_knots() ? flat()[static_cast<size_t>(k)] : 0.0; }
    // Number of the first knot of break b (b may be numBreaks(): n_knots).
    int firstKnot(int b) const noexcept;
    int lastKnot(int b) const noexcept { return firstKnot(b) + multiplicity(b) - 1; }

    // The breaks holding the domain's ends: knots p and n − p − 1 in full
    // form, p − 1 and n − p in kernel form; −1 when out of range.
    int begin() const noexcept;
    int end() const noexcept;
    // Bounded [value(begin), value(end)], or empty when either is −1.
    Gk_Domain domain() const noexcept;

    // `full` true: N + p + 1 knots (kernel form re-creates the dropped ends
    // by repeating the first and last knot); false: the stored list.
    KIVODynamicArray<double> knotList(bool full) const;

    // The break matching u within the tolerance; on a miss the insertion
    // position (the number of breaks below u). `found` tells which.
    int bsearch(double u, bool* found = nullptr) const noexcept;
    // Adds a break of multiplicity m, or raises an equal break's; answers
    // the break's index.
    int insert(double u, int m);
    // The break holding knot k, with k's place in it; −1 outside.
    int breakIndex(int k, int* offset = nullptr) const noexcept;
    // The break holding knot (first knot of break r) + j; −1 outside.
    int jthKnotIndexFromIthBreakPoint(int r, int j) const noexcept;

    Gk_Partition Copy() const { return *this; }
    // The same knots in kernel form: from full form the first and last knot
    // are dropped. A kernel-form partition is returned as it is.
    Gk_Partition kernelForm() const;
    // The stored knots, one per entry (O(1) access for the algorithms).
    const double* flatKnots() const noexcept { return m_block ? flat() : nullptr; }

    bool operator==(const Gk_Partition& o) const noexcept;
    bool operator!=(const Gk_Partition& o) const noexcept { return !(*this == o); }

private:
    struct Break {
        double value;
        int mult;
    };
    bool validBreak(int b) const noexcept { return b >= 0 && b < m_numBreaks; }
    // The block's parts (see m_block).
    int& refs() const noexcept { return m_block[0]; }
    const int* firsts() const noexcept { return m_block + 1; }
    // The knots follow the counts, rounded up to the doubles' alignment.
    static size_t countBytes(int numBreaks) noexcept {
        return sizeof(int) * ((static_cast<size_t>(numBreaks) + 3) & ~size_t(1));
    }
    const double* flat() const noexcept {
        return reinterpret_cast<const double*>(reinterpret_cast<const unsigned char*>(m_block) + countBytes(m_numBreaks));
    }
    const double* oddValues() const noexcept { return flat() + m_numKnots; }
    const int* oddMults() const noexcept { return reinterpret_cast<const int*>(oddValues() + m_numBreaks); }
    double breakValue(int b) const noexcept { return m_odd ? oddValues()[b] : flat()[firsts()[b]]; }
    int breakMult(int b) const noexcept { return m_odd ? oddMults()[b] : firsts()[b + 1] - firsts()[b]; }
    // Takes these breaks: numbers their knots and expands the list into a
    // new block.
    void assign(const Break* breaks, int count);
    // The breaks as a list, for the edits that build a new block.
    void copyBreaks(Break* out) const noexcept;
    void share(const Gk_Partition& o) noexcept;
    void release() noexcept;

    // One block, null when there are no breaks, holds a reference count,
    // the number of each break's first knot (and n_knots after the last),
    // then the expanded knot list. A partition lives as long as the
    // curve or surface that holds it, so the block holds no more than that:
    // a break's value is its first knot and its multiplicity the distance to
    // the next break's. Only a partition with a break of no knots ("odd",
    // malformed) adds each break's value and multiplicity after the knots.
    // The block is never changed once built: copies share it, and every edit
    // builds a new one.
    int* m_block = nullptr;
    int m_numBreaks = 0;
    int m_numKnots = 0;
    int m_degree;
    bool m_kernelForm;
    bool m_odd = false;
    double m_tol;
};
