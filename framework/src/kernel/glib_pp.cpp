#include "kivo/kernel/glib_pp.h"

#include <algorithm>
#include <cmath>

#include "kernel/detail/bspline_algo.h"
#include "kernel/detail/power_bezier.h"

using kivo_detail::powerToBezier;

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
    if (i < 0 || i > m_degree) return 0.0;
    const size_t k = static_cast<size_t>(i);
    if (c >= 0 && c < 3) return m_c[c][k];
    if (c == 3) return m_w.empty() ? (i == 0 ? 1.0 : 0.0) : m_w[k];
    return 0.0;
}

KIVOPoint3D GLIB_PP_Arc::Eval(double t) const {
    if (m_degree < 0) return KIVOPoint3D();
    double len = m_t1 - m_t0;
    double s = len != 0.0 ? (t - m_t0) / len : 0.0;
    double v[4] = {0.0, 0.0, 0.0, 0.0};
    for (int c = 0; c < 4; ++c)
        for (int i = m_degree; i >= 0; --i) v[c] = v[c] * s + coefficient(c, i);
    if (v[3] == 0.0) return KIVOPoint3D();
    return KIVOPoint3D(v[0] / v[3], v[1] / v[3], v[2] / v[3]);
}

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

KIVOBSplineDef3D GLIB_PP_Crv::GetGkBs3() const {
    std::vector<const GLIB_PP_Arc*> kept;
    int p = 1;
    for (const GLIB_PP_Arc* a : m_arcs) {
        if (!a->isValid() || !std::isfinite(a->t0()) || !std::isfinite(a->t1()) || !(a->t1() > a->t0() + Gk_Def::FuzzKnot))
            continue;
        kept.push_back(a);
        p = std::max(p, a->degree());
    }
    if (kept.empty()) return KIVOBSplineDef3D();

    KIVOPolygonWeight3D poles;
    poles.reserve(static_cast<int>(kept.size()) * p + 1);
    std::vector<double> breaks{kept.front()->t0()};
    std::vector<double> power(static_cast<size_t>(p) + 1), bez[4];
    for (const GLIB_PP_Arc* a : kept) {
        for (int c = 0; c < 4; ++c) {
            for (int i = 0; i <= p; ++i) power[static_cast<size_t>(i)] = c < 3 && c >= m_dim ? 0.0 : a->coefficient(c, i);
            bez[c] = powerToBezier(power);
        }
        const bool first = poles.isEmpty();
        if (!first) {
            // Scale the homogeneous arc so that its start weight meets the
            // previous end weight; then the two end poles average as points.
            double prevW = poles[poles.size() - 1].GetWeight(), w0 = bez[3][0];
            if (prevW != 0.0 && w0 != 0.0 && prevW != w0)
                for (auto& b : bez)
                    for (double& v : b) v *= prevW / w0;
        }
        for (int j = 0; j <= p; ++j) {
            const size_t k = static_cast<size_t>(j);
            KIVOWeightPoint3D pole(KIVOPoint3D(bez[0][k], bez[1][k], bez[2][k]), bez[3][k], false);
            if (j == 0 && !first) {
                KIVOWeightPoint3D& shared = poles[poles.size() - 1];
                shared = (shared + pole) * 0.5;
            } else {
                poles.append(pole);
            }
        }
        // Contiguous arcs keep their own break values exactly.
        double start = breaks.back();
        double end = std::fabs(a->t0() - start) <= Gk_Def::FuzzKnot ? a->t1() : start + (a->t1() - a->t0());
        breaks.push_back(end);
    }
    // Full form, p + 1 copies at the ends and p inside; the partition drops
    // the first and the last knot (kernel form).
    std::vector<double> knots;
    knots.reserve(breaks.size() * static_cast<size_t>(p) + 2);
    for (size_t b = 0; b < breaks.size(); ++b) {
        int copies = (b == 0 || b + 1 == breaks.size()) ? p + 1 : p;
        knots.insert(knots.end(), static_cast<size_t>(copies), breaks[b]);
    }
    Gk_Partition part(p, knots.data(), static_cast<int>(knots.size()), true, Gk_Def::FuzzKnot);
    return KIVOBSplineDef3D(part, poles, false);
}

namespace {
double g_tol = Gk_Def::FuzzPos;
double g_zero = Gk_Def::FuzzReal;
}  // namespace

void GLIB_Shared::SetTol(double tol) noexcept { g_tol = tol; }
void GLIB_Shared::SetZero(double zero) noexcept { g_zero = zero; }
double GLIB_Shared::GetTol() noexcept { return g_tol; }
double GLIB_Shared::GetZero() noexcept { return g_zero; }
