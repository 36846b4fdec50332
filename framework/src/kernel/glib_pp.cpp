/*
 * Keeps piecewise polynomial curves and surfaces in power form, evaluates single pieces and joins
 * them into one B-spline. Each piece has homogeneous coefficients over a local parameter that runs
 * from 0 to 1 across its interval. Both conversions take the same path: keep the usable intervals
 * and close their gaps, raise the pieces to a common degree, turn them into Bézier poles, and
 * merge the poles where neighbours meet. The curve and the surface own their pieces. The
 * tolerances at the end are program-wide state that the conversions do not read.
 */
#include "kivo/kernel/glib_pp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "kernel/detail/bspline_algo.h"
#include "kernel/detail/power_bezier.h"

using kivo_detail::powerToBezier;
using kivo_detail::powerToBezier2;

// Copies degree + 1 values from each array given. A null coordinate array stands for zeros, and
// null weights leave the arc polynomial. A degree out of range is stored as -1, the mark of an
// invalid arc, and nothing is read from the arrays.
GLIB_PP_Arc::GLIB_PP_Arc(int degree, double t0, double t1, bool, const double* x, const double* y, const double* z,
                         const double* w)
    : m_degree(degree >= 0 && degree <= KIVOBSplineDef::kMaxDegree ? degree : -1), m_t0(t0), m_t1(t1) {
    if (m_degree < 0) return;
    const size_t n = static_cast<size_t>(m_degree) + 1;
    const double* src[3] = {x, y, z};
    for (int c = 0; c < 3; ++c) m_c[c] = src[c] ? std::vector<double>(src[c], src[c] + n) : std::vector<double>(n, 0.0);
    if (w) m_w.assign(w, w + n);
}

double GLIB_PP_Arc::coefficient(int c, int i) const noexcept {
    // Reading 0 above the degree is what lets GetGkBs3 raise an arc without copying it: 2 + 3s
    // asked for at degree 3 gives 2, 3, 0, 0.
    if (i < 0 || i > m_degree) return 0.0;
    const size_t k = static_cast<size_t>(i);
    if (c >= 0 && c < 3) return m_c[c][k];
    // Without weights the weight is the constant polynomial 1, so only its first coefficient is 1.
    if (c == 3) return m_w.empty() ? (i == 0 ? 1.0 : 0.0) : m_w[k];
    return 0.0;
}

KIVOPoint3D GLIB_PP_Arc::Eval(double t) const {
    if (m_degree < 0) return KIVOPoint3D();
    double len = m_t1 - m_t0;
    // On an arc from 2 to 4, t = 3 gives s = 0.5. An arc of zero length is evaluated at its start,
    // and a t outside the interval extrapolates.
    double s = len != 0.0 ? (t - m_t0) / len : 0.0;
    double v[4] = {0.0, 0.0, 0.0, 0.0};
    for (int c = 0; c < 4; ++c)
        for (int i = m_degree; i >= 0; --i) v[c] = v[c] * s + coefficient(c, i);
    // A zero weight has no finite point, so the origin is returned.
    if (v[3] == 0.0) return KIVOPoint3D();
    return KIVOPoint3D(v[0] / v[3], v[1] / v[3], v[2] / v[3]);
}

// Takes over the arcs but not the array that lists them. As the destructor deletes each entry, an
// arc may be handed over just once. Null entries are dropped and later arcs move up: after a,
// null, b, arc(1) is b.
GLIB_PP_Crv::GLIB_PP_Crv(int n, GLIB_PP_Arc** arcs, int dim) : m_dim(dim) {
    if (!arcs) return;
    for (int i = 0; i < n; ++i)
        if (arcs[i]) m_arcs.push_back(arcs[i]);
}

GLIB_PP_Crv::~GLIB_PP_Crv() {
    for (GLIB_PP_Arc* a : m_arcs) delete a;
}

const GLIB_PP_Arc* GLIB_PP_Crv::arc(int i) const noexcept {
    return i >= 0 && i < numArcs() ? m_arcs[static_cast<size_t>(i)] : nullptr;
}

namespace {

// The intervals longer than tol, with their breaks: the first kept start,
// then each kept end. An interval that does not start at the previous end
// is moved onto it, its length kept; contiguous ones keep their own values.
struct Breaks {
    // Indexes into the caller's list. Unless both are empty, values has one entry more than kept.
    std::vector<size_t> kept;
    std::vector<double> values;
};

Breaks keptIntervals(const std::vector<std::pair<double, double>>& intervals, double tol) {
    Breaks r;
    for (size_t i = 0; i < intervals.size(); ++i) {
        double t0 = intervals[i].first, t1 = intervals[i].second;
        // Written as a negated comparison, the test also drops reversed intervals.
        if (!std::isfinite(t0) || !std::isfinite(t1) || !(t1 > t0 + tol)) continue;
        if (r.values.empty()) r.values.push_back(t0);
        double start = r.values.back();
        // For (0,1), (1,1), (3,5) the second interval is dropped and the third moves to start at
        // 1, so the breaks are 0, 1, 3. Pieces after a moved one are measured against the new end
        // and move along.
        r.values.push_back(std::fabs(t0 - start) <= tol ? t1 : start + (t1 - t0));
        r.kept.push_back(i);
    }
    return r;
}

// A kernel-form partition with multiplicity p at every break.
Gk_Partition clampedBreaks(const std::vector<double>& breaks, int p) {
    // Full form, p + 1 copies at the ends and p inside; the partition drops
    // the first and the last knot.
    std::vector<double> knots;
    // Breaks 0, 1, 3 at degree 2 give 0,0,0,1,1,3,3,3, which is 3·2 + 2 = 8 knots and fits the 5
    // poles of two joined arcs.
    knots.reserve(breaks.size() * static_cast<size_t>(p) + 2);
    for (size_t b = 0; b < breaks.size(); ++b) {
        int copies = (b == 0 || b + 1 == breaks.size()) ? p + 1 : p;
        knots.insert(knots.end(), static_cast<size_t>(copies), breaks[b]);
    }
    return Gk_Partition(p, knots.data(), static_cast<int>(knots.size()), true, Gk_Def::FuzzKnot);
}

// A NaN start makes keptIntervals skip an invalid arc while the arc keeps its place in the list,
// so the kept indexes still match m_arcs.
constexpr double kNoInterval = std::numeric_limits<double>::quiet_NaN();

}  // namespace

KIVOBSplineDef3D GLIB_PP_Crv::GetGkBs3() const {
    std::vector<std::pair<double, double>> intervals;
    for (const GLIB_PP_Arc* a : m_arcs)
        intervals.emplace_back(a->isValid() ? a->t0() : kNoInterval, a->t1());
    Breaks breaks = keptIntervals(intervals, Gk_Def::FuzzKnot);
    if (breaks.kept.empty()) return KIVOBSplineDef3D();
    // The common degree is at least 1, so constant arcs are raised as well.
    int p = 1;
    for (size_t i : breaks.kept) p = std::max(p, m_arcs[i]->degree());

    KIVOPolygonWeight3D poles;
    poles.reserve(static_cast<int>(breaks.kept.size()) * p + 1);
    std::vector<double> power(static_cast<size_t>(p) + 1), bez[4];
    for (size_t k : breaks.kept) {
        const GLIB_PP_Arc* a = m_arcs[k];
        for (int c = 0; c < 4; ++c) {
            // Coordinates beyond the curve's dimension are forced to zero, so a planar curve
            // ignores z coefficients; the weight, c = 3, is read in any case.
            for (int i = 0; i <= p; ++i) power[static_cast<size_t>(i)] = c < 3 && c >= m_dim ? 0.0 : a->coefficient(c, i);
            // For 2 + 3s raised to degree 2, the power form 2, 3, 0 becomes the poles 2, 3.5, 5.
            // The first and last poles are the values at the arc's ends, which the joining below
            // relies on.
            bez[c] = powerToBezier(power);
        }
        const bool first = poles.isEmpty();
        if (!first) {
            // Scale the homogeneous arc so that its start weight meets the
            // previous end weight; then the two end poles average as points.
            double prevW = poles[poles.size() - 1].GetWeight(), w0 = bez[3][0];
            // With an end weight of 2 and a start weight of 0.5 all four components are multiplied
            // by 4, which leaves the points of the arc unchanged. If either weight is zero there
            // is no usable factor, and the arc stays as it is.
            if (prevW != 0.0 && w0 != 0.0 && prevW != w0)
                for (auto& b : bez)
                    for (double& v : b) v *= prevW / w0;
        }
        for (int j = 0; j <= p; ++j) {
            const size_t i = static_cast<size_t>(j);
            KIVOWeightPoint3D pole(KIVOPoint3D(bez[0][i], bez[1][i], bez[2][i]), bez[3][i], false);
            if (j == 0 && !first) {
                // Neighbouring arcs share one pole, so each arc after the first adds p poles, as a
                // knot of multiplicity p requires. Ends that do not quite meet are drawn to their
                // middle.
                KIVOWeightPoint3D& shared = poles[poles.size() - 1];
                shared = (shared + pole) * 0.5;
            } else {
                poles.append(pole);
            }
        }
    }
    return KIVOBSplineDef3D(clampedBreaks(breaks.values, p), poles, false);
}

// Both degrees start at -1 and are set together once both are in range, so an invalid patch never
// has just one of them. Each array given must hold (degS + 1)·(degT + 1) values.
GLIB_PP_Patch::GLIB_PP_Patch(int degS, int degT, double u0, double u1, double v0, double v1, bool, const double* x,
                             const double* y, const double* z, const double* w)
    : m_degS(-1), m_degT(-1), m_u0(u0), m_u1(u1), m_v0(v0), m_v1(v1) {
    const int maxDeg = KIVOBSplineDef::kMaxDegree;
    if (degS < 0 || degT < 0 || degS > maxDeg || degT > maxDeg) return;
    m_degS = degS;
    m_degT = degT;
    const size_t n = static_cast<size_t>(degS + 1) * static_cast<size_t>(degT + 1);
    const double* src[3] = {x, y, z};
    for (int c = 0; c < 3; ++c) m_c[c] = src[c] ? std::vector<double>(src[c], src[c] + n) : std::vector<double>(n, 0.0);
    if (w) m_w.assign(w, w + n);
}

double GLIB_PP_Patch::coefficient(int c, int a, int b) const noexcept {
    if (a < 0 || b < 0 || a > m_degS || b > m_degT) return 0.0;
    // The S index runs fastest: with degS = 2, the coefficient a = 1, b = 1 is at position 4.
    const size_t k = static_cast<size_t>(b) * static_cast<size_t>(m_degS + 1) + static_cast<size_t>(a);
    if (c >= 0 && c < 3) return m_c[c][k];
    if (c == 3) return m_w.empty() ? (a == 0 && b == 0 ? 1.0 : 0.0) : m_w[k];
    return 0.0;
}

KIVOPoint3D GLIB_PP_Patch::Eval(double u, double v) const {
    if (!isValid()) return KIVOPoint3D();
    double du = m_u1 - m_u0, dv = m_v1 - m_v0;
    double s = du != 0.0 ? (u - m_u0) / du : 0.0, t = dv != 0.0 ? (v - m_v0) / dv : 0.0;
    double r[4];
    for (int c = 0; c < 4; ++c) {
        double sum = 0.0;
        // Horner's scheme twice over: the inner loop sums a row in s, the outer one combines the
        // rows in t.
        for (int b = m_degT; b >= 0; --b) {
            double row = 0.0;
            for (int a = m_degS; a >= 0; --a) row = row * s + coefficient(c, a, b);
            sum = sum * t + row;
        }
        r[c] = sum;
    }
    if (r[3] == 0.0) return KIVOPoint3D();
    return KIVOPoint3D(r[0] / r[3], r[1] / r[3], r[2] / r[3]);
}

GLIB_PP_Surf::GLIB_PP_Surf(int M, int N, GLIB_PP_Patch** patches) : m_M(0), m_N(0) {
    // The division tests M·N for overflow without forming the product. When the arguments are
    // refused the surface stays empty and does not take over the patches, so they remain the
    // caller's to delete.
    if (!patches || M < 1 || N < 1 || M > std::numeric_limits<int>::max() / N) return;
    m_M = M;
    m_N = N;
    // Null entries are kept, unlike in the curve, because a patch is found by its place in the
    // grid.
    m_patches.assign(patches, patches + static_cast<size_t>(M) * static_cast<size_t>(N));
}

GLIB_PP_Surf::~GLIB_PP_Surf() {
    for (GLIB_PP_Patch* p : m_patches) delete p;
}

const GLIB_PP_Patch* GLIB_PP_Surf::patch(int i, int j) const noexcept {
    if (i < 0 || j < 0 || i >= m_M || j >= m_N) return nullptr;
    // The second index runs fastest: with N = 4, patch(2,1) is entry 9.
    return m_patches[static_cast<size_t>(i) * static_cast<size_t>(m_N) + static_cast<size_t>(j)];
}

KIVOBSplineNetDef3D GLIB_PP_Surf::GetGkBsSurf(double tol, bool) const {
    if (m_patches.empty()) return KIVOBSplineNetDef3D();
    // One unusable patch empties the whole result, since a grid cannot leave out a single cell as
    // the curve leaves out an arc.
    for (const GLIB_PP_Patch* p : m_patches)
        if (!p || !p->isValid()) return KIVOBSplineNetDef3D();
    // Zero, negative and NaN tolerances all fall back to the knot tolerance.
    if (!(tol > 0.0)) tol = Gk_Def::FuzzKnot;
    std::vector<std::pair<double, double>> uIntervals, vIntervals;
    // The breaks in u come from the first patch of each row and those in v from the first row, so
    // the other patches are taken to share these intervals.
    for (int i = 0; i < m_M; ++i) uIntervals.emplace_back(patch(i, 0)->u0(), patch(i, 0)->u1());
    for (int j = 0; j < m_N; ++j) vIntervals.emplace_back(patch(0, j)->v0(), patch(0, j)->v1());
    Breaks ub = keptIntervals(uIntervals, tol), vb = keptIntervals(vIntervals, tol);
    if (ub.kept.empty() || vb.kept.empty()) return KIVOBSplineNetDef3D();
    int dS = 1, dT = 1;
    for (const GLIB_PP_Patch* p : m_patches) {
        dS = std::max(dS, p->degreeS());
        dT = std::max(dT, p->degreeT());
    }

    const size_t rs = static_cast<size_t>(dS) + 1, rt = static_cast<size_t>(dT) + 1;
    // Neighbours share a line of poles: two kept intervals at degree 3 need 7 poles, not 8.
    const size_t nu = ub.kept.size() * static_cast<size_t>(dS) + 1, nv = vb.kept.size() * static_cast<size_t>(dT) + 1;
    std::vector<std::array<double, 4>> sum(nu * nv, {0.0, 0.0, 0.0, 0.0});
    std::vector<int> count(nu * nv, 0);
    std::vector<double> power(rs * rt), bez[4];
    for (size_t I = 0; I < ub.kept.size(); ++I) {
        for (size_t J = 0; J < vb.kept.size(); ++J) {
            const GLIB_PP_Patch* p = patch(static_cast<int>(ub.kept[I]), static_cast<int>(vb.kept[J]));
            for (int c = 0; c < 4; ++c) {
                for (size_t b = 0; b < rt; ++b)
                    for (size_t a = 0; a < rs; ++a)
                        power[b * rs + a] = p->coefficient(c, static_cast<int>(a), static_cast<int>(b));
                bez[c] = powerToBezier2(power, dS, dT);
            }
            const size_t row0 = I * static_cast<size_t>(dS), col0 = J * static_cast<size_t>(dT);
            const size_t corner = row0 * nv + col0;
            // Only the first patch finds its corner untouched. One factor scales the whole patch,
            // so its points stay the same, but weights along the rest of a shared border may still
            // differ and are then averaged.
            if (count[corner] > 0) {
                // Meet the weight the neighbour left at the shared corner.
                double have = sum[corner][3] / count[corner], w0 = bez[3][0];
                if (have != 0.0 && w0 != 0.0 && have != w0)
                    for (auto& b : bez)
                        for (double& v : b) v *= have / w0;
            }
            for (size_t b = 0; b < rt; ++b)
                for (size_t a = 0; a < rs; ++a) {
                    // The net stores v fastest while the Bézier poles store S fastest, hence the
                    // swapped roles of a and b. A pole at an inner corner collects four
                    // contributions, one on an inner edge two.
                    const size_t at = (row0 + a) * nv + col0 + b;
                    for (int c = 0; c < 4; ++c) sum[at][static_cast<size_t>(c)] += bez[c][b * rs + a];
                    ++count[at];
                }
        }
    }
    KIVOPolygonNetWeight3D net;
    net.reserve(static_cast<int>(nu));
    for (size_t i = 0; i < nu; ++i) {
        KIVOPolygonWeight3D row;
        row.reserve(static_cast<int>(nv));
        for (size_t j = 0; j < nv; ++j) {
            const std::array<double, 4>& h = sum[i * nv + j];
            // The kept patches cover the whole net, so each count is at least 1.
            const double n = count[i * nv + j];
            row.append(KIVOWeightPoint3D(KIVOPoint3D(h[0] / n, h[1] / n, h[2] / n), h[3] / n, false));
        }
        net.append(row);
    }
    return KIVOBSplineNetDef3D(clampedBreaks(ub.values, dS), clampedBreaks(vb.values, dT), net, false, false,
                               KIVOBSplineNetDef3D::Detect, KIVOBSplineNetDef3D::Detect, false);
}

namespace {
// One pair of values for the whole program; a new setting holds for all callers until the next
// one.
double g_tol = Gk_Def::FuzzPos;
double g_zero = Gk_Def::FuzzReal;
}  // namespace

void GLIB_Shared::SetTol(double tol) noexcept { g_tol = tol; }
void GLIB_Shared::SetZero(double zero) noexcept { g_zero = zero; }
double GLIB_Shared::GetTol() noexcept { return g_tol; }
double GLIB_Shared::GetZero() noexcept { return g_zero; }
