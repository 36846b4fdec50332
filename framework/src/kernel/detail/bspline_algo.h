// The B-spline algorithms of the kernel, written once and templated on the
// control element: a weighted point (2D or 3D) or a row of weighted points.
// Elements are combined only through `*double` and `+=`, which act on the
// homogeneous form. Names follow The NURBS Book (Piegl and Tiller).
//
// Knot-level operations work on a full knot vector U (N + p + 1 knots) and
// the standard indexing; evaluation reads the kernel-form partition in place
// and allocates nothing.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/kernel/gk_partition.h"
#include "kivo/kernel/kivo_polygon.h"

namespace kivo_detail {

constexpr int kMaxDegree = 32;

// Whether `knots` can carry `poles` control elements: a degree in range, a
// count of knots that fits (a full-form list is put in kernel form), finite
// breaks of positive multiplicity and a domain of positive length.
inline bool validKernelKnots(Gk_Partition& knots, int poles) {
    const int p = knots.degree();
    bool ok = p >= 1 && p <= kMaxDegree && poles >= p + 1;
    if (ok && !knots.isKernelForm()) {
        if (knots.n_knots() == poles + p + 1)
            knots = knots.kernelForm();
        else
            ok = false;
    }
    ok = ok && knots.n_knots() == poles + p - 1;
    for (int b = 0; ok && b < knots.numBreaks(); ++b) ok = knots.multiplicity(b) >= 1 && std::isfinite(knots.value(b));
    if (ok) {
        const int b = knots.begin(), e = knots.end();
        ok = b >= 0 && e >= 0 && knots.value(b) < knots.value(e);
    }
    return ok;
}

// ---------------------------------------------------------------- elements

inline double homDistance(const KIVOWeightPoint3D& a, const KIVOWeightPoint3D& b) {
    double s = 0.0;
    for (int i = 0; i < 4; ++i) s += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(s);
}
inline double homDistance(const KIVOWeightPoint2D& a, const KIVOWeightPoint2D& b) {
    double s = 0.0;
    for (int i = 0; i < 3; ++i) s += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(s);
}
template <class E>
double homDistance(const KIVOPolygon<E>& a, const KIVOPolygon<E>& b) {
    if (a.size() != b.size()) return INFINITY;
    double d = 0.0;
    for (int i = 0; i < a.size(); ++i) d = std::max(d, homDistance(a[i], b[i]));
    return d;
}

inline double homNorm(const KIVOWeightPoint3D& a) { return homDistance(a, KIVOWeightPoint3D(KIVOPoint3D(), 0.0, false)); }
inline double homNorm(const KIVOWeightPoint2D& a) { return homDistance(a, KIVOWeightPoint2D(KIVOPoint2D(), 0.0, false)); }
template <class E>
double homNorm(const KIVOPolygon<E>& a) {
    double d = 0.0;
    for (int i = 0; i < a.size(); ++i) d = std::max(d, homNorm(a[i]));
    return d;
}

inline bool isFiniteElement(const KIVOWeightPoint3D& a) { return a.isFinite(); }
inline bool isFiniteElement(const KIVOWeightPoint2D& a) { return a.isFinite(); }
template <class E>
bool isFiniteElement(const KIVOPolygon<E>& a) {
    for (int i = 0; i < a.size(); ++i)
        if (!isFiniteElement(a[i])) return false;
    return true;
}

// a·alpha + b·(1 − alpha); a factor of exactly 0 leaves its term out, so the
// result is an exact copy of the other point.
template <class W>
W blend(const W& a, const W& b, double alpha) {
    if (alpha == 1.0) return a;
    if (alpha == 0.0) return b;
    W r = a * alpha;
    r += b * (1.0 - alpha);
    return r;
}

// ------------------------------------------------------------- work splines

template <class W>
struct Work {
    int p = 0;
    double tol = Gk_Def::FuzzKnot;
    std::vector<double> U;  // full form
    std::vector<W> P;
    int n() const { return static_cast<int>(P.size()); }
};

template <class W>
Work<W> toWork(const Gk_Partition& part, const KIVOPolygon<W>& poles) {
    Work<W> w;
    w.p = part.degree();
    w.tol = part.tolerance();
    KIVODynamicArray<double> full = part.knotList(true);
    w.U.assign(full.begin(), full.end());
    w.P.assign(poles.begin(), poles.end());
    return w;
}

template <class W>
void fromWork(const Work<W>& w, Gk_Partition& part, KIVOPolygon<W>& poles) {
    part = Gk_Partition(w.p, w.U.data(), static_cast<int>(w.U.size()), true, w.tol);
    poles.clear();
    poles.reserve(w.n());
    for (const W& e : w.P) poles.append(e);
}

// Largest index k with U[k] ≤ u, or −1.
inline int lastAtOrBelow(const std::vector<double>& U, double u) {
    return static_cast<int>(std::upper_bound(U.begin(), U.end(), u) - U.begin()) - 1;
}
// Smallest index k with U[k] ≥ u (U.size() when none).
inline int firstAtOrAbove(const std::vector<double>& U, double u) {
    return static_cast<int>(std::lower_bound(U.begin(), U.end(), u) - U.begin());
}

// u snapped onto a knot within tol, when there is one.
inline double snapToKnot(const std::vector<double>& U, double u, double tol) {
    int k = firstAtOrAbove(U, u);
    if (k < static_cast<int>(U.size()) && std::fabs(U[static_cast<size_t>(k)] - u) < tol) return U[static_cast<size_t>(k)];
    if (k > 0 && std::fabs(U[static_cast<size_t>(k - 1)] - u) < tol) return U[static_cast<size_t>(k - 1)];
    return u;
}

template <class W>
double domainLow(const Work<W>& w) { return w.U[static_cast<size_t>(w.p)]; }
template <class W>
double domainHigh(const Work<W>& w) { return w.U[static_cast<size_t>(w.n())]; }

// Boehm insertion of u up to r times (A5.1), capped so that the
// multiplicity does not exceed p. u must lie in the domain. Answers the
// number of knots inserted.
template <class W>
int insertKnot(Work<W>& w, double u, int r) {
    const int p = w.p;
    if (p < 1 || w.n() < p + 1) return 0;
    double lo = domainLow(w), hi = domainHigh(w);
    if (!(u >= lo - w.tol && u <= hi + w.tol)) return 0;
    u = std::clamp(snapToKnot(w.U, u, w.tol), lo, hi);
    int k = lastAtOrBelow(w.U, u);
    int s = 0;
    for (int i = k; i >= 0 && w.U[static_cast<size_t>(i)] == u; --i) ++s;
    r = std::min(r, p - s);
    if (r <= 0) return 0;
    // Copies of the domain end beyond n: the span is the one before them.
    if (k + p - s >= static_cast<int>(w.U.size()) || k - s > w.n() - 1) return 0;
    const int np = w.n() - 1;
    std::vector<double> UQ;
    UQ.reserve(w.U.size() + static_cast<size_t>(r));
    UQ.insert(UQ.end(), w.U.begin(), w.U.begin() + k + 1);
    UQ.insert(UQ.end(), static_cast<size_t>(r), u);
    UQ.insert(UQ.end(), w.U.begin() + k + 1, w.U.end());
    std::vector<W> Q(static_cast<size_t>(np + 1 + r));
    for (int i = 0; i <= k - p; ++i) Q[static_cast<size_t>(i)] = w.P[static_cast<size_t>(i)];
    for (int i = k - s; i <= np; ++i) Q[static_cast<size_t>(i + r)] = w.P[static_cast<size_t>(i)];
    std::vector<W> R(static_cast<size_t>(p - s + 1));
    for (int i = 0; i <= p - s; ++i) R[static_cast<size_t>(i)] = w.P[static_cast<size_t>(k - p + i)];
    int L = 0;
    for (int j = 1; j <= r; ++j) {
        L = k - p + j;
        for (int i = 0; i <= p - j - s; ++i) {
            double alpha = (u - w.U[static_cast<size_t>(L + i)]) / (w.U[static_cast<size_t>(i + k + 1)] - w.U[static_cast<size_t>(L + i)]);
            R[static_cast<size_t>(i)] = blend(R[static_cast<size_t>(i + 1)], R[static_cast<size_t>(i)], alpha);
        }
        Q[static_cast<size_t>(L)] = R[0];
        Q[static_cast<size_t>(k + r - j - s)] = R[static_cast<size_t>(p - j - s)];
    }
    for (int i = L + 1; i < k - s; ++i) Q[static_cast<size_t>(i)] = R[static_cast<size_t>(i - L)];
    w.U.swap(UQ);
    w.P.swap(Q);
    return r;
}

// The piece between the full knot indices `last` (last copy of the low
// end) and `first` (first copy of the high end): a contiguous run of knots
// and poles. Where an end has multiplicity p the piece is clamped there;
// where it has less, the knots beyond it stay with their poles.
template <class W>
Work<W> piece(const Work<W>& w, int last, int first) {
    const int p = w.p;
    Work<W> r;
    r.p = p;
    r.tol = w.tol;
    int k0 = last - p + 1, k1 = first + p - 1;  // knot range (full indices)
    int p0 = last - p, count = first - last + p;
    if (first <= last || k0 < 1 || k1 > static_cast<int>(w.U.size()) - 2 || p0 < 0 || p0 + count > w.n()) return r;
    r.U.push_back(w.U[static_cast<size_t>(k0)]);
    r.U.insert(r.U.end(), w.U.begin() + k0, w.U.begin() + k1 + 1);
    r.U.push_back(w.U[static_cast<size_t>(k1)]);
    r.P.assign(w.P.begin() + p0, w.P.begin() + p0 + count);
    return r;
}

// The curve over [lo, hi] (clipped to the domain). Ends with `clamp` set
// are raised to multiplicity p and the outside is dropped; other ends keep
// their knots. A range of length ≤ tol gives an empty spline.
template <class W>
Work<W> restrict(Work<W> w, double lo, double hi, bool clampLo, bool clampHi) {
    Work<W> empty;
    empty.p = w.p;
    empty.tol = w.tol;
    if (w.p < 1 || w.n() < w.p + 1) return empty;
    double a = domainLow(w), b = domainHigh(w);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
    if (!(hi - lo > w.tol)) return empty;
    if (clampLo) {
        lo = std::clamp(snapToKnot(w.U, lo, w.tol), a, b);
        insertKnot(w, lo, w.p);
    } else {
        lo = a;
    }
    if (clampHi) {
        hi = std::clamp(snapToKnot(w.U, hi, w.tol), a, b);
        insertKnot(w, hi, w.p);
    } else {
        hi = b;
    }
    return piece(w, lastAtOrBelow(w.U, lo), firstAtOrAbove(w.U, hi));
}

// A periodic spline in the periodic form (clamped over one period) opened
// at v inside its domain: the curve over [v, v + L], read around once.
template <class W>
Work<W> openAt(Work<W> w, double v) {
    const int p = w.p;
    double s = domainLow(w), e = domainHigh(w), L = e - s;
    v = snapToKnot(w.U, v, w.tol);
    if (!(v > s + w.tol) || !(v < e - w.tol)) {
        // At a domain end: the clamped curve itself, moved by whole periods
        // onto v (shift 0 at the start, L at the end).
        Work<W> r = restrict(w, s, e, true, true);
        double shift = std::fabs(v - e) <= w.tol ? L : 0.0;
        for (double& u : r.U) u += shift;
        return r;
    }
    insertKnot(w, v, p);
    Work<W> left = piece(w, lastAtOrBelow(w.U, v), firstAtOrAbove(w.U, e));   // [v, e]
    Work<W> right = piece(w, lastAtOrBelow(w.U, s), firstAtOrAbove(w.U, v));  // [s, v]
    Work<W> r;
    r.p = p;
    r.tol = w.tol;
    if (left.n() == 0 || right.n() == 0) return r;
    // Kernel lists (without the repeated ends) joined at e = s + L with
    // multiplicity p; the shared pole is taken once.
    r.U.assign(left.U.begin(), left.U.end() - 1);
    for (size_t i = static_cast<size_t>(p) + 1; i + 1 < right.U.size(); ++i) r.U.push_back(right.U[i] + L);
    r.U.push_back(r.U.back());
    r.P = left.P;
    r.P.insert(r.P.end(), right.P.begin() + 1, right.P.end());
    return r;
}

// Interior breaks of the domain raised to multiplicity p: consecutive
// Bézier pieces sharing their end poles (A5.6 by repeated insertion).
template <class W>
void decompose(Work<W>& w) {
    double a = domainLow(w), b = domainHigh(w);
    std::vector<double> inner;
    for (double u : w.U)
        if (u > a && u < b && (inner.empty() || inner.back() != u)) inner.push_back(u);
    for (double u : inner) insertKnot(w, u, w.p);
}

// Removes knot U[r] (multiplicity s) up to num times where the curve allows
// it within tol (A5.8). Answers the number removed.
template <class W>
int removeKnot(Work<W>& w, int r, int s, int num, double tol) {
    const int p = w.p, n = w.n() - 1, m = n + p + 1, ord = p + 1;
    const double u = w.U[static_cast<size_t>(r)];
    int fout = (2 * r - s - p) / 2;
    int last = r - s, first = r - p;
    if (first < 1 || last + 1 > n) return 0;
    std::vector<W> temp(static_cast<size_t>(2 * p + 4));
    int t = 0;
    for (; t < num; ++t) {
        int off = first - 1;
        if (off < 0 || last + 1 > n) break;
        temp[0] = w.P[static_cast<size_t>(off)];
        temp[static_cast<size_t>(last + 1 - off)] = w.P[static_cast<size_t>(last + 1)];
        int i = first, j = last, ii = 1, jj = last - off;
        bool remove = false;
        while (j - i > t) {
            double alfi = (u - w.U[static_cast<size_t>(i)]) / (w.U[static_cast<size_t>(i + ord + t)] - w.U[static_cast<size_t>(i)]);
            double alfj = (u - w.U[static_cast<size_t>(j - t)]) / (w.U[static_cast<size_t>(j + ord)] - w.U[static_cast<size_t>(j - t)]);
            W ti = w.P[static_cast<size_t>(i)];
            ti += temp[static_cast<size_t>(ii - 1)] * -(1.0 - alfi);
            temp[static_cast<size_t>(ii)] = ti * (1.0 / alfi);
            W tj = w.P[static_cast<size_t>(j)];
            tj += temp[static_cast<size_t>(jj + 1)] * -alfj;
            temp[static_cast<size_t>(jj)] = tj * (1.0 / (1.0 - alfj));
            ++i; ++ii; --j; --jj;
        }
        if (j - i < t) {
            remove = homDistance(temp[static_cast<size_t>(ii - 1)], temp[static_cast<size_t>(jj + 1)]) <= tol;
        } else {
            double alfi = (u - w.U[static_cast<size_t>(i)]) / (w.U[static_cast<size_t>(i + ord + t)] - w.U[static_cast<size_t>(i)]);
            W mix = blend(temp[static_cast<size_t>(ii + t + 1)], temp[static_cast<size_t>(ii - 1)], alfi);
            remove = homDistance(w.P[static_cast<size_t>(i)], mix) <= tol;
        }
        if (!remove) break;
        i = first;
        j = last;
        while (j - i > t) {
            w.P[static_cast<size_t>(i)] = temp[static_cast<size_t>(i - off)];
            w.P[static_cast<size_t>(j)] = temp[static_cast<size_t>(j - off)];
            ++i;
            --j;
        }
        --first;
        ++last;
    }
    if (t == 0) return 0;
    for (int k = r + 1; k <= m; ++k) w.U[static_cast<size_t>(k - t)] = w.U[static_cast<size_t>(k)];
    w.U.resize(w.U.size() - static_cast<size_t>(t));
    int j = fout, i = j;
    for (int k = 1; k < t; ++k) {
        if (k % 2 == 1) ++i; else --j;
    }
    for (int k = i + 1; k <= n; ++k) w.P[static_cast<size_t>(j++)] = w.P[static_cast<size_t>(k)];
    w.P.resize(w.P.size() - static_cast<size_t>(t));
    return t;
}

inline double binomial(int n, int k) {
    if (k < 0 || k > n) return 0.0;
    double r = 1.0;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

// Degree elevation by t: Bézier decomposition, the closed elevation formula
// per piece, reassembly, then knot removal back to multiplicity m_i + t where
// that is exact within a tolerance relative to the size of the poles.
template <class W>
bool degreeElevate(Work<W>& w, int t) {
    const int p = w.p, q = p + t;
    if (t <= 0 || p < 1 || q > kMaxDegree || w.n() < p + 1) return false;
    double a = domainLow(w), b = domainHigh(w);
    w = restrict(w, a, b, true, true);
    if (w.n() == 0) return false;
    // Interior breaks and their multiplicities before decomposition.
    std::vector<std::pair<double, int>> breaks;
    for (size_t i = static_cast<size_t>(p) + 1; i + static_cast<size_t>(p) + 1 < w.U.size(); ++i) {
        if (!breaks.empty() && breaks.back().first == w.U[i])
            ++breaks.back().second;
        else
            breaks.push_back({w.U[i], 1});
    }
    decompose(w);
    int segments = (w.n() - 1) / p;
    std::vector<W> P;
    P.reserve(static_cast<size_t>(segments * q + 1));
    for (int sgm = 0; sgm < segments; ++sgm) {
        const W* Q = &w.P[static_cast<size_t>(sgm * p)];
        for (int i = sgm == 0 ? 0 : 1; i <= q; ++i) {
            W sum;
            bool started = false;
            for (int j = std::max(0, i - t); j <= std::min(p, i); ++j) {
                double c = binomial(p, j) * binomial(t, i - j) / binomial(q, i);
                if (!started) {
                    sum = Q[j] * c;
                    started = true;
                } else {
                    sum += Q[j] * c;
                }
            }
            P.push_back(sum);
        }
    }
    std::vector<double> U(static_cast<size_t>(q + 1), a);
    for (const auto& br : breaks) U.insert(U.end(), static_cast<size_t>(q), br.first);
    U.insert(U.end(), static_cast<size_t>(q + 1), b);
    w.p = q;
    w.U.swap(U);
    w.P.swap(P);
    double scale = 0.0;
    for (const W& e : w.P) scale = std::max(scale, homNorm(e));
    const double tol = 1e-12 * std::max(scale, 1e-300);
    for (const auto& br : breaks) {
        int target = std::min(br.second, p) + t;
        int r = lastAtOrBelow(w.U, br.first);
        int s = 0;
        for (int i = r; i >= 0 && w.U[static_cast<size_t>(i)] == br.first; --i) ++s;
        if (s > target) removeKnot(w, r, s, s - target, tol);
    }
    return true;
}

// Reversal: knot k ↦ −k, knots and poles in reverse order.
template <class W>
void reverse(Work<W>& w) {
    std::reverse(w.U.begin(), w.U.end());
    for (double& u : w.U) u = -u;
    std::reverse(w.P.begin(), w.P.end());
}

// ------------------------------------------------------------- evaluation

// Full-form knot U[i] read from a kernel-form list k[0..n−1].
struct KernelKnots {
    const double* k;
    int n;
    double operator()(int i) const { return k[std::clamp(i - 1, 0, n - 1)]; }
};

// The span index (full form) whose interval holds u, u taken into the
// domain [U[p], U[N]]; the last non-empty span at the high end.
inline int findSpan(const KernelKnots& U, int p, int N, double& u) {
    double a = U(p), b = U(N);
    if (!(u >= a)) u = a;  // NaN goes to the start
    if (u >= b) {
        u = b;
        int lo = p, hi = N;  // first index with U ≥ b
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            if (U(mid) < b) lo = mid + 1; else hi = mid;
        }
        return lo - 1;
    }
    int lo = p, hi = N;  // largest k in [p, N) with U[k] ≤ u
    if (p >= 1 && N <= U.n) {
        // Every index searched lies in the list: read it straight.
        while (hi - lo > 1) {
            int mid = (lo + hi) / 2;
            if (U.k[mid - 1] <= u) lo = mid; else hi = mid;
        }
        return lo;
    }
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        if (U(mid) <= u) lo = mid; else hi = mid;
    }
    return lo;
}

// Basis functions and their derivatives up to order nd ≤ 2 (A2.3).
inline void dersBasis(int span, double u, int p, int nd, const KernelKnots& U, double ders[3][kMaxDegree + 1]) {
    double ndu[kMaxDegree + 1][kMaxDegree + 1];
    double left[kMaxDegree + 1], right[kMaxDegree + 1];
    // Every entry read is written first; the zero start only quiets the
    // optimiser's may-be-uninitialised analysis of the two swapped rows.
    double a[2][kMaxDegree + 1] = {};
    ndu[0][0] = 1.0;
    for (int j = 1; j <= p; ++j) {
        left[j] = u - U(span + 1 - j);
        right[j] = U(span + j) - u;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            ndu[j][r] = right[r + 1] + left[j - r];
            double temp = ndu[r][j - 1] / ndu[j][r];
            ndu[r][j] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        ndu[j][j] = saved;
    }
    for (int j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
    for (int k = 1; k <= nd; ++k)
        for (int j = 0; j <= p; ++j) ders[k][j] = 0.0;
    for (int r = 0; r <= p; ++r) {
        int s1 = 0, s2 = 1;
        a[0][0] = 1.0;
        for (int k = 1; k <= nd && k <= p; ++k) {
            double d = 0.0;
            int rk = r - k, pk = p - k;
            if (r >= k) {
                a[s2][0] = a[s1][0] / ndu[pk + 1][rk];
                d = a[s2][0] * ndu[rk][pk];
            }
            int j1 = rk >= -1 ? 1 : -rk;
            int j2 = (r - 1 <= pk) ? k - 1 : p - r;
            for (int j = j1; j <= j2; ++j) {
                a[s2][j] = (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
                d += a[s2][j] * ndu[rk + j][pk];
            }
            if (r <= pk) {
                a[s2][k] = -a[s1][k - 1] / ndu[pk + 1][r];
                d += a[s2][k] * ndu[r][pk];
            }
            ders[k][r] = d;
            std::swap(s1, s2);
        }
    }
    double f = p;
    for (int k = 1; k <= nd; ++k) {
        for (int j = 0; j <= p; ++j) ders[k][j] *= f;
        f *= (p - k);
    }
}

// Basis functions alone (A2.2) of degree P when it is known here (the
// loops then unroll), of degree p when P is 0.
template <int P>
inline void basisFunsOf(int span, double u, int p, const KernelKnots& U, double N[kMaxDegree + 1]) {
    const int d = P > 0 ? P : p;
    double left[kMaxDegree + 1], right[kMaxDegree + 1];
    if (span >= d && span + d <= U.n) {
        // The knots read, U[span + 1 − d] to U[span + d], all lie in the
        // list (as on a consistent definition): read straight.
        for (int j = 1; j <= d; ++j) {
            left[j] = u - U.k[span - j];
            right[j] = U.k[span + j - 1] - u;
        }
    } else {
        for (int j = 1; j <= d; ++j) {
            left[j] = u - U(span + 1 - j);
            right[j] = U(span + j) - u;
        }
    }
    N[0] = 1.0;
    for (int j = 1; j <= d; ++j) {
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            double temp = N[r] / (right[r + 1] + left[j - r]);
            N[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        N[j] = saved;
    }
}

// Basis functions alone (A2.2), for evaluation without derivatives.
inline void basisFuns(int span, double u, int p, const KernelKnots& U, double N[kMaxDegree + 1]) {
    if (p == 3)
        basisFunsOf<3>(span, u, p, U, N);
    else
        basisFunsOf<0>(span, u, p, U, N);
}

// Point and derivatives up to order nd ≤ 2 of a rational curve with
// weighted points W (dimension D) into out[0..nd] (A3.2 on homogeneous
// points, then A4.2). u is moved into the domain first.
template <class P, class W, int D>
void evalCurve(const Gk_Partition& part, const KIVOPolygon<W>& poles, double u, int nd, P out[3]) {
    const int p = part.degree(), N = poles.size();
    KernelKnots U{part.flatKnots(), part.n_knots()};
    int span = findSpan(U, p, N, u);
    double ders[3][kMaxDegree + 1];
    if (nd == 0)
        basisFuns(span, u, p, U, ders[0]);
    else
        dersBasis(span, u, p, nd, U, ders);
    double A[3][D + 1] = {};
    for (int k = 0; k <= nd; ++k)
        for (int j = 0; j <= p; ++j) {
            const W& w = poles[span - p + j];
            for (int c = 0; c <= D; ++c) A[k][c] += ders[k][j] * w[c];
        }
    double w0 = A[0][D];
    if (w0 == 0.0) w0 = 1.0;  // a zero weight: the homogeneous values as they are
    double C[3][D];
    for (int c = 0; c < D; ++c) {
        C[0][c] = A[0][c] / w0;
        if (nd >= 1) C[1][c] = (A[1][c] - A[1][D] * C[0][c]) / w0;
        if (nd >= 2) C[2][c] = (A[2][c] - 2.0 * A[1][D] * C[1][c] - A[2][D] * C[0][c]) / w0;
    }
    for (int k = 0; k <= nd; ++k) {
        P q;
        for (int c = 0; c < D; ++c) q[c] = C[k][c];
        out[k] = q;
    }
}

// A[c] += Σ_j basis[j] · W[j][c] over the p + 1 weighted points from `w`
// on; P the degree when it is known here (the loop then unrolls), 0
// otherwise.
template <class W, int D, int P>
inline void polygonSum(int p, const W* w, const double* basis, double A[D + 1]) {
    const int d = P > 0 ? P : p;
    for (int j = 0; j <= d; ++j)
        for (int c = 0; c <= D; ++c) A[c] += basis[j] * w[j][c];
}

// The point alone of a rational curve: evalCurve with nd = 0, the same sums
// in the same order, without the derivative rows.
template <class P, class W, int D>
P evalCurvePoint(const Gk_Partition& part, const KIVOPolygon<W>& poles, double u) {
    const int p = part.degree(), N = poles.size();
    KernelKnots U{part.flatKnots(), part.n_knots()};
    const int span = findSpan(U, p, N, u);
    double basis[kMaxDegree + 1];
    basisFuns(span, u, p, U, basis);
    double A[D + 1] = {};
    if (p == 3)
        polygonSum<W, D, 3>(p, &poles[span - p], basis, A);
    else
        polygonSum<W, D, 0>(p, &poles[span - p], basis, A);
    double w0 = A[D];
    if (w0 == 0.0) w0 = 1.0;  // a zero weight: the homogeneous values as they are
    P q;
    for (int c = 0; c < D; ++c) q[c] = A[c] / w0;
    return q;
}

// Point and partial derivatives S^(k,l), k + l ≤ nd ≤ 2, of a rational
// tensor-product surface whose rows (u index) hold weighted points along v,
// into out[k][l] (A3.6 on homogeneous points, then A4.4). u and v are moved
// into their domains first.
inline void evalSurface(const Gk_Partition& uPart, const Gk_Partition& vPart, const KIVOPolygon<KIVOPolygonWeight3D>& net,
                        double u, double v, int nd, KIVOPoint3D out[3][3]) {
    const int p = uPart.degree(), q = vPart.degree(), N = net.size(), M = net[0].size();
    KernelKnots U{uPart.flatKnots(), uPart.n_knots()}, V{vPart.flatKnots(), vPart.n_knots()};
    int uspan = findSpan(U, p, N, u), vspan = findSpan(V, q, M, v);
    double Nu[3][kMaxDegree + 1], Nv[3][kMaxDegree + 1];
    if (nd == 0) {
        basisFuns(uspan, u, p, U, Nu[0]);
        basisFuns(vspan, v, q, V, Nv[0]);
    } else {
        dersBasis(uspan, u, p, nd, U, Nu);
        dersBasis(vspan, v, q, nd, V, Nv);
    }
    double A[3][3][4] = {};
    double temp[kMaxDegree + 1][4];
    for (int k = 0; k <= nd; ++k) {
        for (int s = 0; s <= q; ++s) {
            for (int c = 0; c < 4; ++c) temp[s][c] = 0.0;
            for (int r = 0; r <= p; ++r) {
                const KIVOWeightPoint3D& w = net[uspan - p + r][vspan - q + s];
                for (int c = 0; c < 4; ++c) temp[s][c] += Nu[k][r] * w[c];
            }
        }
        for (int l = 0; l <= nd - k; ++l)
            for (int s = 0; s <= q; ++s)
                for (int c = 0; c < 4; ++c) A[k][l][c] += Nv[l][s] * temp[s][c];
    }
    double w00 = A[0][0][3];
    if (w00 == 0.0) w00 = 1.0;  // a zero weight: the homogeneous values as they are
    static const double bin[3][3] = {{1, 0, 0}, {1, 1, 0}, {1, 2, 1}};
    double S[3][3][3] = {};
    for (int k = 0; k <= nd; ++k)
        for (int l = 0; l <= nd - k; ++l)
            for (int c = 0; c < 3; ++c) {
                double val = A[k][l][c];
                for (int j = 1; j <= l; ++j) val -= bin[l][j] * A[0][j][3] * S[k][l - j][c];
                for (int i = 1; i <= k; ++i) {
                    val -= bin[k][i] * A[i][0][3] * S[k - i][l][c];
                    double v2 = 0.0;
                    for (int j = 1; j <= l; ++j) v2 += bin[l][j] * A[i][j][3] * S[k - i][l - j][c];
                    val -= bin[k][i] * v2;
                }
                S[k][l][c] = val / w00;
            }
    for (int k = 0; k <= nd; ++k)
        for (int l = 0; l <= nd - k; ++l) out[k][l] = KIVOPoint3D(S[k][l][0], S[k][l][1], S[k][l][2]);
}

// Σ_s Nv[s] · Σ_r Nu[r] · W[r][column + s] of the rows from `rows` on, in
// homogeneous coordinates; P and Q the degrees when they are known here
// (the loops then unroll), 0 otherwise.
template <int P, int Q>
inline void netSum(int p, int q, const KIVOPolygonWeight3D* rows, int column, const double* Nu, const double* Nv,
                   double a[4]) {
    const int dp = P > 0 ? P : p, dq = Q > 0 ? Q : q;
    // Two coordinates a lane pair: each lane's products and sums are those
    // of the coordinate alone, in the same order.
    using Pair = double __attribute__((vector_size(16)));
    Pair a01 = {0.0, 0.0}, a23 = {0.0, 0.0};
    for (int s = 0; s <= dq; ++s) {
        Pair t01 = {0.0, 0.0}, t23 = {0.0, 0.0};
        for (int r = 0; r <= dp; ++r) {
            const KIVOWeightPoint3D& w = rows[r][column + s];
            const Pair b = {Nu[r], Nu[r]};
            t01 += b * Pair{w[0], w[1]};
            t23 += b * Pair{w[2], w[3]};
        }
        const Pair b = {Nv[s], Nv[s]};
        a01 += b * t01;
        a23 += b * t23;
    }
    a[0] = a01[0];
    a[1] = a01[1];
    a[2] = a23[0];
    a[3] = a23[1];
}

// The point alone of a rational surface: evalSurface with nd = 0, the same
// sums in the same order, without the derivative rows.
inline KIVOPoint3D evalSurfacePoint(const Gk_Partition& uPart, const Gk_Partition& vPart,
                                    const KIVOPolygon<KIVOPolygonWeight3D>& net, double u, double v) {
    const int p = uPart.degree(), q = vPart.degree(), N = net.size(), M = net[0].size();
    KernelKnots U{uPart.flatKnots(), uPart.n_knots()}, V{vPart.flatKnots(), vPart.n_knots()};
    const int uspan = findSpan(U, p, N, u), vspan = findSpan(V, q, M, v);
    double Nu[kMaxDegree + 1], Nv[kMaxDegree + 1];
    basisFuns(uspan, u, p, U, Nu);
    basisFuns(vspan, v, q, V, Nv);
    double a[4];
    if (p == 3 && q == 3)
        netSum<3, 3>(p, q, &net[uspan - p], vspan - q, Nu, Nv, a);
    else
        netSum<0, 0>(p, q, &net[uspan - p], vspan - q, Nu, Nv, a);
    const double w00 = a[3] == 0.0 ? 1.0 : a[3];  // a zero weight: the homogeneous values as they are
    return KIVOPoint3D(a[0] / w00, a[1] / w00, a[2] / w00);
}

// Homogeneous blend of the elements at u: Σ N_r(u)·P[span − p + r], the
// control element of the iso-curve at u of a polygon curve (u is moved into
// the domain first).
template <class W>
W blendAt(const Gk_Partition& part, const KIVOPolygon<W>& poles, double u) {
    const int p = part.degree(), N = poles.size();
    KernelKnots U{part.flatKnots(), part.n_knots()};
    int span = findSpan(U, p, N, u);
    double basis[kMaxDegree + 1];
    basisFuns(span, u, p, U, basis);
    W sum = poles[span - p] * basis[0];
    for (int r = 1; r <= p; ++r) sum += poles[span - p + r] * basis[r];
    return sum;
}

}  // namespace kivo_detail
