// A parameter interval: start and end as given (they may run downwards), a
// tolerance and an end condition. Containment is always "the receiver
// contains the argument".
#pragma once

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_linmap.h"

class Gk_Domain {
public:
    enum EndCondn { Empty = 0, Bounded = 1, Periodic = 2, Unbounded = 3 };

    // An empty domain.
    Gk_Domain() noexcept : m_start(0.0), m_end(0.0), m_tol(Gk_Def::FuzzKnot), m_condn(Empty) {}
    // A bounded domain.
    Gk_Domain(double start, double end, double tol = Gk_Def::FuzzKnot) noexcept
        : m_start(start), m_end(end), m_tol(tol), m_condn(Bounded) {}
    // Condition Empty keeps the bounds but is empty whatever they are;
    // Unbounded sets the bounds to ±Infinity.
    Gk_Domain(EndCondn condn, double start, double end, double tol) noexcept;
    Gk_Domain(int condn, double start, double end, double tol) noexcept
        : Gk_Domain(toCondn(condn), start, end, tol) {}

    EndCondn endCondn() const noexcept { return m_condn; }
    void setEndCondn(EndCondn c) noexcept;
    double start() const noexcept { return m_start; }
    double end() const noexcept { return m_end; }
    double low() const noexcept { return m_start <= m_end ? m_start : m_end; }
    double high() const noexcept { return m_start <= m_end ? m_end : m_start; }
    double mid() const noexcept { return 0.5 * (m_start + m_end); }
    double tolerance() const noexcept { return m_tol; }
    void setTolerance(double tol) noexcept { m_tol = tol; }
    // |end − start|.
    double length() const noexcept;
    // Replaces the bounds; the end condition stays.
    void set(double start, double end) noexcept { m_start = start; m_end = end; }

    bool isEmpty() const noexcept { return m_condn == Empty; }
    bool isBounded() const noexcept { return m_condn == Bounded; }
    bool isPeriodic() const noexcept { return m_condn == Periodic; }
    bool isUnbounded() const noexcept { return m_condn == Unbounded; }
    // Bounded or periodic, with finite bounds below Infinity/2 in magnitude.
    bool isFinite() const noexcept;

    // Y ⊆ this within this domain's tolerance. An empty Y lies in every
    // non-empty domain; an empty domain contains nothing.
    bool isContained(const Gk_Domain& y) const noexcept;
    // low − tol ≤ t ≤ high + tol (always for an unbounded domain).
    bool isContained(double t) const noexcept;
    bool isInside(double t) const noexcept { return isContained(t); }
    bool isInside(const Gk_Domain& y) const noexcept { return isContained(y); }
    // t equals the low or the high end within the tolerance.
    bool isBoundary(double t) const noexcept { return isLow(t) || isHigh(t); }
    bool isLow(double t) const noexcept;
    bool isHigh(double t) const noexcept;
    // Both bounds within tol; a negative tol means this domain's tolerance.
    // Two empty domains are the same; an empty and a non-empty one are not.
    bool isSame(const Gk_Domain& y, double tol = -1.0) const noexcept;

    // u itself when it lies within [low − tol, high + tol], for empty and
    // unbounded domains and for lengths ≤ tol; otherwise u moved by whole
    // lengths into [low, high).
    double principalParam(double u) const noexcept;
    // Moves each end outwards by x (absolute); a negative x shrinks the
    // domain, at most to its midpoint.
    Gk_Domain& expand(double x) noexcept;
    // The map taking start to y.start and end to y.end; from a domain of
    // zero length, scale 0 and offset y.start.
    Gk_LinMap mapTo(const Gk_Domain& y) const noexcept;
    // In place: each bound becomes f(bound); a reversing f swaps them, so
    // (−1, 0) takes (s, e) to (−e, −s).
    Gk_Domain& apply(const Gk_LinMap& f) noexcept;
    // (−end, −start).
    Gk_Domain operator-() const noexcept;

    bool operator==(const Gk_Domain& o) const noexcept {
        return m_condn == o.m_condn && m_start == o.m_start && m_end == o.m_end && m_tol == o.m_tol;
    }
    bool operator!=(const Gk_Domain& o) const noexcept { return !(*this == o); }

private:
    static EndCondn toCondn(int c) noexcept { return c >= 0 && c <= 3 ? static_cast<EndCondn>(c) : Empty; }
    double m_start;
    double m_end;
    double m_tol;
    EndCondn m_condn;
};
