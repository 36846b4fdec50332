/*
 * Builds a cubic spline through given points at given parameters, and smooths corners of an
 * existing spline. The interpolator keeps data points and two tangent poles in one list: the
 * tangent methods estimate end derivatives from the data, fixTangents turns them into poles, and
 * bspline solves for the remaining poles. A layout check in the constructor decides whether these
 * steps do real work or yield empty results. The smoothing part searches for joints where the
 * direction jumps and realigns the poles on both sides, raising a quadratic to a cubic first.
 */
#include "kivo/kernel/kivo_interp.h"

#include <cmath>
#include <vector>

#include "kernel/detail/bspline_algo.h"

namespace {

constexpr int kCubic = 3;

// Partition of m + 1 breaks, multiplicities 3, 1 … 1, 3, and a list of
// m + 3 finite points.
bool hasInterpolationLayout(const Gk_Partition& part, const KIVOPolygonWeight3D& list) {
    // For 4 breaks m is 3 and the list has 6 entries: data in slots 0, 2, 3 and 5, tangent poles
    // in slots 1 and 4.
    const int breaks = part.numBreaks(), m = breaks - 1;
    if (part.degree() != kCubic || !part.isKernelForm() || m < 1 || list.size() != m + 3) return false;
    for (int b = 0; b < breaks; ++b) {
        int want = (b == 0 || b == m) ? kCubic : 1;
        if (part.multiplicity(b) != want || !std::isfinite(part.value(b))) return false;
        if (b > 0 && !(part.value(b) > part.value(b - 1))) return false;
    }
    for (const KIVOWeightPoint3D& w : list)
        if (!w.isFinite() || w.GetWeight() == 0.0) return false;
    return true;
}

// The derivative at x0 of the parabola through (x0, f0), (x1, f1), (x2, f2).
KIVOPoint3D parabolaSlope(double x0, const KIVOPoint3D& f0, double x1, const KIVOPoint3D& f1, double x2,
                          const KIVOPoint3D& f2) {
    // Both steps may be negative, which lets computeEndTangent pass its nodes backwards. For f =
    // x² at 2, 1, 0 the factors are 1.5, −2 and 0.5, giving 6 − 2 + 0 = 4, the slope at 2.
    double h1 = x1 - x0, h2 = x2 - x1;
    return f0 * (-(2 * h1 + h2) / (h1 * (h1 + h2))) + f1 * ((h1 + h2) / (h1 * h2)) + f2 * (-h1 / (h2 * (h1 + h2)));
}

}  // namespace

KIVOBInterpWeightPoint3D::KIVOBInterpWeightPoint3D(const Gk_Partition& partition, const KIVOPolygonWeight3D& list,
                                                   bool, bool)
    : m_part(partition.isKernelForm() ? partition : partition.kernelForm()), m_list(list) {
    // Checked after the partition has been brought to kernel form, since the layout counts end
    // multiplicities of 3. Bad input does not throw; it makes bspline return an empty definition.
    m_valid = hasInterpolationLayout(m_part, m_list);
}

KIVOPoint3D KIVOBInterpWeightPoint3D::dataPoint(int k) const {
    // Skips slots 1 and m + 1, which hold the tangent poles. fixTangents can therefore overwrite
    // those without changing any data point.
    const int m = m_part.numBreaks() - 1;
    return m_list[k == 0 ? 0 : k == m ? m + 2 : k + 1].GetCoords();
}

KIVOPoint3D KIVOBInterpWeightPoint3D::computeBeginTangent() {
    m_d0 = KIVOPoint3D();
    if (m_valid) {
        const int m = m_part.numBreaks() - 1;
        const double u0 = m_part.value(0), u1 = m_part.value(1);
        // Two points define no parabola, so the chord's slope serves at both ends.
        if (m == 1)
            m_d0 = (dataPoint(1) - dataPoint(0)) / (u1 - u0);
        else
            m_d0 = parabolaSlope(u0, dataPoint(0), u1, dataPoint(1), m_part.value(2), dataPoint(2));
    }
    m_haveBegin = true;
    return m_d0;
}

KIVOPoint3D KIVOBInterpWeightPoint3D::computeEndTangent() {
    m_dm = KIVOPoint3D();
    if (m_valid) {
        const int m = m_part.numBreaks() - 1;
        const double um = m_part.value(m), um1 = m_part.value(m - 1);
        if (m == 1)
            m_dm = (dataPoint(1) - dataPoint(0)) / (um - um1);
        else
            m_dm = parabolaSlope(um, dataPoint(m), um1, dataPoint(m - 1), m_part.value(m - 2),
                                 dataPoint(m - 2));
    }
    m_haveEnd = true;
    return m_dm;
}

void KIVOBInterpWeightPoint3D::fixTangents() {
    if (!m_haveBegin) computeBeginTangent();
    if (!m_haveEnd) computeEndTangent();
    if (!m_valid) return;
    const int m = m_part.numBreaks() - 1;
    double h1 = m_part.value(1) - m_part.value(0), hm = m_part.value(m) - m_part.value(m - 1);
    // A clamped cubic starts with derivative 3·(P_1 − P_0)/h1, solved here for P_1. A slope of 6
    // over a first span of 0.5 puts the pole 1 away from the end point.
    m_list[1] = KIVOWeightPoint3D(dataPoint(0) + m_d0 * (h1 / 3.0), 1.0, true);
    m_list[m + 1] = KIVOWeightPoint3D(dataPoint(m) - m_dm * (hm / 3.0), 1.0, true);
}

KIVOBSplineDef3D KIVOBInterpWeightPoint3D::bspline() const {
    // Slots 1 and m + 1 are taken as they stand, so fixTangents has to run first if the estimated
    // tangents are wanted.
    if (!m_valid) return KIVOBSplineDef3D();
    const int m = m_part.numBreaks() - 1, N = m + 3;
    std::vector<KIVOPoint3D> P(static_cast<size_t>(N));
    for (int i = 0; i < N; ++i) P[static_cast<size_t>(i)] = m_list[i].GetCoords();
    // Row k (1 … m−1): a·P_k + b·P_(k+1) + c·P_(k+2) = Q_k, the basis values
    // at the simple knot u_k; the unknowns are P_2 … P_m.
    const int rows = m - 1;
    // With m = 1 there are no unknowns, and the four list points are already the poles.
    if (rows > 0) {
        kivo_detail::KernelKnots U{m_part.flatKnots(), m_part.n_knots()};
        std::vector<double> a(static_cast<size_t>(rows)), b(a), c(a);
        std::vector<KIVOPoint3D> rhs(static_cast<size_t>(rows));
        for (int k = 1; k <= m - 1; ++k) {
            double u = m_part.value(k);
            int span = kivo_detail::findSpan(U, kCubic, N, u);
            // At a simple knot the fourth cubic basis value is zero, so three coefficients
            // suffice. They belong to P_k … P_(k+2) only if the span is k + 3.
            if (span != k + kCubic) return KIVOBSplineDef3D();
            double ders[3][kivo_detail::kMaxDegree + 1];
            kivo_detail::dersBasis(span, u, kCubic, 0, U, ders);
            const size_t r = static_cast<size_t>(k - 1);
            a[r] = ders[0][0];
            b[r] = ders[0][1];
            c[r] = ders[0][2];
            rhs[r] = P[static_cast<size_t>(k + 1)];  // Q_k sits in the slot of P_(k+1)
        }
        // P_1 and P_(m+1) are known, so their terms move to the right-hand side. With a single row
        // both subtractions hit the same entry.
        rhs.front() -= P[1] * a.front();
        rhs.back() -= P[static_cast<size_t>(m + 1)] * c.back();
        // Thomas elimination; the system is diagonally dominant for
        // distinct parameters, so a vanishing pivot means bad data.
        for (int r = 0; r < rows; ++r) {
            const size_t i = static_cast<size_t>(r);
            if (r > 0) {
                double f = a[i] / b[i - 1];
                b[i] -= f * c[i - 1];
                rhs[i] -= rhs[i - 1] * f;
            }
            if (!(std::fabs(b[i]) > 1e-12)) return KIVOBSplineDef3D();
        }
        for (int r = rows - 1; r >= 0; --r) {
            const size_t i = static_cast<size_t>(r);
            KIVOPoint3D x = rhs[i];
            // Row r solves P_(r+2) from the already solved P_(r+3). The last row skips this
            // because its right neighbour was moved over above. Overwriting P is harmless, as rhs
            // holds its own copies of the data.
            if (r + 1 < rows) x -= P[i + 3] * c[i];
            P[i + 2] = x / b[i];
        }
    }
    KIVOPolygonWeight3D poles;
    poles.reserve(N);
    for (const KIVOPoint3D& q : P) {
        if (!q.isFinite()) return KIVOBSplineDef3D();
        poles.append(KIVOWeightPoint3D(q, 1.0, true));
    }
    return KIVOBSplineDef3D(m_part, poles, false);
}

namespace {

// The joints where the curve turns by more than tol and both legs are
// longer than tol, and whose neighbour poles touch no end point.
std::vector<int> kinkedJoints(const KIVOBSplineDef3D& def, double tol) {
    std::vector<int> found;
    const Gk_Partition& k = def.knots();
    const int p = def.degree(), N = def.size(), b0 = k.begin(), b1 = k.end();
    if (p < 2 || b0 < 0 || b1 < 0) return found;
    // In kernel form the first knot index of a full-multiplicity break is also the index of the
    // pole on the curve. For a cubic with knots 0,0,0,1,1,1,2,2,2 the joint is pole 3 and the free
    // poles are 1 to 5.
    const int firstFree = k.firstKnot(b0) + 1;  // poles below it shape the start point
    const int lastFree = k.lastKnot(b1) - p;    // poles above it shape the end point
    for (int b = b0 + 1; b < b1; ++b) {
        if (k.multiplicity(b) != p) continue;
        int j = k.firstKnot(b);
        if (j - 1 < firstFree || j + 1 > lastFree || j + 1 >= N) continue;
        KIVOPoint3D Pj = def.controlPoint(j).GetCoords();
        KIVOPoint3D a = Pj - def.controlPoint(j - 1).GetCoords();
        KIVOPoint3D c = def.controlPoint(j + 1).GetCoords() - Pj;
        if (!(a.Length() > tol) || !(c.Length() > tol)) continue;
        KIVOPoint3D an = a.Normalize(), cn = c.Normalize();
        // One minus the cosine of the turn is compared with tol: 0.01 lets turns up to about 8
        // degrees pass as smooth.
        if (!(1.0 - an.dot(cn) > tol)) continue;
        if (!((an + cn).Length() > Gk_Def::FuzzReal)) continue;  // a cusp has no mean direction
        found.push_back(j);
    }
    return found;
}

}  // namespace

int KIVOBSplineDiscUtil3D::makeG1() {
    const double tol = m_tol >= 0.0 ? m_tol : 0.0;
    if (m_def.isEmpty() || kinkedJoints(m_def, tol).empty()) return 0;
    // Quadratic joints share their neighbour poles; a cubic has its own.
    if (m_def.degree() == 2 && !m_def.degreeElevate(1)) return 0;
    // Elevation renumbers the poles and shortens the legs, so the joints are searched again. If
    // none remains, the result is 0 although the curve is now cubic.
    std::vector<int> joints = kinkedJoints(m_def, tol);
    if (joints.empty()) return 0;
    KIVOPolygonWeight3D poles = m_def.controlPoints();
    for (int j : joints) {
        KIVOPoint3D Pj = poles[j].GetCoords();
        KIVOPoint3D a = Pj - poles[j - 1].GetCoords(), c = poles[j + 1].GetCoords() - Pj;
        // The mean direction becomes the common tangent. The joint, the leg lengths and the
        // weights are kept; only the two neighbours swing onto the line through Pj.
        KIVOPoint3D d = (a.Normalize() + c.Normalize()).Normalize();
        poles[j - 1] = KIVOWeightPoint3D(Pj - d * a.Length(), poles[j - 1].GetWeight(), true);
        poles[j + 1] = KIVOWeightPoint3D(Pj + d * c.Length(), poles[j + 1].GetWeight(), true);
    }
    m_def = KIVOBSplineDef3D(m_def.knots(), poles, m_def.isPeriodic());
    return static_cast<int>(joints.size());
}
