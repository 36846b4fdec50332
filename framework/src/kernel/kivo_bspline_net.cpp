/*
 * Keeps a tensor-product surface as a B-spline in u whose control elements are the rows of the
 * net, and adds knots and a periodic flag for v. The u operations are inherited. A v operation
 * transposes the net, treats the columns as a curve of the same kind, runs the inherited code on
 * it and transposes back. Construction checks u before v, and a failure in either direction
 * empties the whole net. Evaluation, iso-curves and pole detection read the two directions
 * directly, after a check that knots and rows fit together.
 */
#include "kivo/kernel/kivo_bspline_net.h"

#include <algorithm>
#include <cmath>

#include "kernel/detail/bspline_algo.h"
#include "kernel/detail/bspline_invert.h"

using namespace kivo_detail;

// Turns a net of 2 rows with 3 points into 3 rows with 2 points. Where a row is shorter than
// rowLength(), the missing places keep the default point.
KIVOPolygonNetWeight3D kivoTransposeNet(const KIVOPolygonNetWeight3D& net) {
    const int rows = net.size(), cols = net.rowLength();
    KIVOPolygonNetWeight3D t(cols, KIVOPolygonWeight3D(rows, KIVOWeightPoint3D()));
    for (int i = 0; i < rows; ++i) {
        const int n = std::min(cols, net[i].size());
        for (int j = 0; j < n; ++j) t[j][i] = net[i][j];
    }
    return t;
}

// The base constructor has validated and normalised u by the time the body runs, and validateV()
// depends on that. The v periodic flag is set there as well.
KIVOBSplineNetDef3D::KIVOBSplineNetDef3D(const Gk_Partition& uPart, const Gk_Partition& vPart,
                                         const KIVOPolygonNetWeight3D& net, bool closedU, bool closedV, Pole uPole,
                                         Pole vPole, bool /*unused*/)
    : KIVOBSplineDefPolygon3D(uPart, net, closedU), m_vKnots(vPart), m_uPole(uPole), m_vPole(vPole) {
    validateV(closedV);
}

// Takes a u curve that already exists, so only the v direction is checked here.
KIVOBSplineNetDef3D::KIVOBSplineNetDef3D(const KIVOBSplineDefPolygon3D& uCurve, bool closedV,
                                         const Gk_Partition& vPart, Pole uPole, Pole vPole)
    : KIVOBSplineDefPolygon3D(uCurve), m_vKnots(vPart), m_uPole(uPole), m_vPole(vPole) {
    validateV(closedV);
}

// The columns, as control elements of a polygon curve in v, go through the
// same validation and periodic normalisation as the rows did in u. The rows
// passed that validation (finite points, every row as long as the first), so
// an open direction needs only its knots checked; a closed one is normalised
// on the columns.
void KIVOBSplineNetDef3D::validateV(bool closedV) {
    // A failure in u has already cleared the rows; this call clears the v knots and flag to match.
    if (isEmpty()) {
        makeEmpty();
        return;
    }
    if (!closedV) {
        if (!validKernelKnots(m_vKnots, vSize())) {
            makeEmpty();
            return;
        }
        m_vPeriodic = false;
        return;
    }
    // The curve's constructor may change the knots and the number of columns when it clamps the
    // periodic data, so both are read back from it below.
    KIVOBSplineDefPolygon3D c(m_vKnots, kivoTransposeNet(m_poles), closedV);
    if (c.isEmpty()) {
        makeEmpty();
        return;
    }
    setFromVCurve(c);
}

// Both directions are cleared together, so no knots remain without poles. The two degrees and
// tolerances are kept.
void KIVOBSplineNetDef3D::makeEmpty() {
    m_knots = Gk_Partition(m_knots.degree(), m_knots.tolerance());
    m_vKnots = Gk_Partition(m_vKnots.degree(), m_vKnots.tolerance());
    m_poles.clear();
    m_periodic = false;
    m_vPeriodic = false;
}

// The curve is a copy: edits to it reach the net only through setFromVCurve().
KIVOBSplineDefPolygon3D KIVOBSplineNetDef3D::vCurve() const {
    // The data are already valid and in the periodic form, so the curve is
    // built without going through the constructor's checks again.
    struct Raw : KIVOBSplineDefPolygon3D {
        Raw(const Gk_Partition& k, const KIVOPolygonNetWeight3D& cols, bool periodic) {
            partitionRef() = k;
            polygonRef() = cols;
            setPeriodicRaw(periodic);
        }
    };
    // Returning by value keeps just the base part of Raw, which loses nothing because Raw adds no
    // data.
    return Raw(m_vKnots, kivoTransposeNet(m_poles), m_vPeriodic);
}

// Knots, flag and poles are replaced together, since a v operation can change the number of
// columns. The u knots stay, so each element of c must still hold one point for each u row.
void KIVOBSplineNetDef3D::setFromVCurve(const KIVOBSplineDefPolygon3D& c) {
    m_vKnots = c.knots();
    m_vPeriodic = c.isPeriodic();
    m_poles = kivoTransposeNet(c.controlPoints());
}

// The inherited test covers u alone. In v the same count rule applies to the row length: degree 2
// with 5 columns needs 6 knots. Later code indexes columns without a bounds check, so each row
// must have that length.
bool KIVOBSplineNetDef3D::isConsistentNet() const noexcept {
    if (!isConsistent()) return false;
    const int q = m_vKnots.degree(), M = vSize();
    if (!(q >= 1 && q <= kMaxDegree && M >= q + 1 && m_vKnots.isKernelForm() && m_vKnots.n_knots() == M + q - 1))
        return false;
    for (const KIVOPolygonWeight3D& row : m_poles)
        if (row.size() != M) return false;
    return true;
}

Gk_Domain KIVOBSplineNetDef3D::vDomain() const noexcept {
    Gk_Domain d = m_vKnots.domain();
    if (m_vPeriodic && !d.isEmpty()) d.setEndCondn(Gk_Domain::Periodic);
    return d;
}

Gk_Span KIVOBSplineNetDef3D::span() const noexcept {
    if (isEmpty()) return Gk_Span();
    return Gk_Span(uDomain(), vDomain());
}

// An index outside the net gives a default point, not an error.
KIVOWeightPoint3D KIVOBSplineNetDef3D::controlPoint(int i, int j) const {
    if (i < 0 || i >= m_poles.size() || j < 0 || j >= m_poles[i].size()) return KIVOWeightPoint3D();
    return m_poles[i][j];
}

// Weights are compared down each column, since a factor that depends on the column alone does not
// make u rational. Two rows with weights 1, 0.7 give false here and true in isVRational().
bool KIVOBSplineNetDef3D::isURational() const noexcept {
    for (int i = 1; i < uSize(); ++i)
        for (int j = 0; j < m_poles[i].size() && j < m_poles[0].size(); ++j)
            if (std::fabs(m_poles[i][j].GetWeight() - m_poles[0][j].GetWeight()) > Gk_Def::FuzzReal) return true;
    return false;
}

bool KIVOBSplineNetDef3D::isVRational() const noexcept {
    for (const KIVOPolygonWeight3D& row : m_poles)
        for (int j = 1; j < row.size(); ++j)
            if (std::fabs(row[j].GetWeight() - row[0].GetWeight()) > Gk_Def::FuzzReal) return true;
    return false;
}

// Runs a knot operation on the columns; the net takes the result when the
// operation changed something.
template <class Op>
bool KIVOBSplineNetDef3D::onColumns(Op op) {
    // The operation runs on a copy, so when it refuses, the net is left exactly as it was.
    if (!isConsistentNet()) return false;
    KIVOBSplineDefPolygon3D c = vCurve();
    if (!op(c)) return false;
    setFromVCurve(c);
    return true;
}

void KIVOBSplineNetDef3D::setVPeriodicFlag(bool periodic) {
    onColumns([&](KIVOBSplineDefPolygon3D& c) {
        c.setPeriodicFlag(periodic);
        // The operation reports no outcome, so the result is always stored.
        return true;
    });
}

void KIVOBSplineNetDef3D::reverseV() {
    onColumns([](KIVOBSplineDefPolygon3D& c) {
        c.reverse();
        return true;
    });
}

void KIVOBSplineNetDef3D::applyV(const Gk_LinMap& f) {
    onColumns([&](KIVOBSplineDefPolygon3D& c) {
        c.apply(f);
        return true;
    });
}

// Swaps everything that belongs to a direction, the pole settings included, so a point at (u, v)
// is found at (v, u) in the result. An empty net gives a default one, without the old degrees.
KIVOBSplineNetDef3D KIVOBSplineNetDef3D::transposed() const {
    KIVOBSplineNetDef3D t;
    if (isEmpty()) return t;
    t.m_knots = m_vKnots;
    t.m_periodic = m_vPeriodic;
    t.m_vKnots = m_knots;
    t.m_vPeriodic = m_periodic;
    t.m_poles = kivoTransposeNet(m_poles);
    t.m_uPole = m_vPole;
    t.m_vPole = m_uPole;
    return t;
}

// The inner result is passed on, so an insertion that adds nothing costs no second transpose and
// returns false.
bool KIVOBSplineNetDef3D::insertVKnot(double v, int r) {
    return onColumns([&](KIVOBSplineDefPolygon3D& c) { return c.insertKnot(v, r); });
}

bool KIVOBSplineNetDef3D::insertPeriodicVKnots(double v, int r) {
    return onColumns([&](KIVOBSplineDefPolygon3D& c) { return c.insertPeriodicKnots(v, r); });
}

void KIVOBSplineNetDef3D::refineVKnotVector(const Gk_Partition& other) {
    onColumns([&](KIVOBSplineDefPolygon3D& c) {
        c.refineKnotVector(other);
        return true;
    });
}

// Cuts u first, then cuts v on the rows that remain. In either direction an empty or unbounded
// range means the whole domain. If one of the cuts comes out empty, a default net is returned.
KIVOBSplineNetDef3D KIVOBSplineNetDef3D::restricted(const Gk_Span& s) const {
    if (!isConsistentNet()) return KIVOBSplineNetDef3D();
    KIVOBSplineDefPolygon3D u = KIVOBSplineDefPolygon3D::restricted(s.uDomain());
    if (u.isEmpty()) return KIVOBSplineNetDef3D();
    KIVOBSplineNetDef3D r;
    // Assigning through the base reference sets just the u part of r. The v knots and flag must
    // follow before r.vCurve() is called, because that reads them.
    static_cast<KIVOBSplineDefPolygon3D&>(r) = u;
    r.m_vKnots = m_vKnots;
    r.m_vPeriodic = m_vPeriodic;
    r.m_uPole = m_uPole;
    r.m_vPole = m_vPole;
    KIVOBSplineDefPolygon3D v = r.vCurve().restricted(s.vDomain());
    if (v.isEmpty()) return KIVOBSplineNetDef3D();
    r.setFromVCurve(v);
    return r;
}

KIVOPoint3D KIVOBSplineNetDef3D::eval(double u, double v, Gk_Flat3* flat) const {
    // The output is cleared on failure, so the caller is not left with derivatives from an earlier
    // call.
    if (!isConsistentNet()) {
        if (flat) flat->clear();
        return KIVOPoint3D();
    }
    return evalConsistent(u, v, flat);
}

// Does the work of eval() without its check, so the net must already be known to be consistent.
KIVOPoint3D KIVOBSplineNetDef3D::evalConsistent(double u, double v, Gk_Flat3* flat) const {
    if (m_periodic) u = intoDomain(m_knots.domain(), true, u);
    if (m_vPeriodic) v = intoDomain(m_vKnots.domain(), true, v);
    // This test follows the wrapping, so it also catches a value that is still not finite after
    // it.
    if (!std::isfinite(u)) u = m_knots.domain().low();
    if (!std::isfinite(v)) v = m_vKnots.domain().low();
    if (!flat) return evalSurfacePoint(m_knots, m_vKnots, m_poles, u, v);
    const int nd = flat->order();
    // The array has room for derivatives up to order 2 in each direction.
    KIVOPoint3D S[3][3];
    evalSurface(m_knots, m_vKnots, m_poles, u, v, nd, S);
    // Just the derivatives of total order up to nd are copied. For nd = 2 these are (0,0), (0,1),
    // (0,2), (1,0), (1,1) and (2,0).
    for (int k = 0; k <= nd; ++k)
        for (int l = 0; l <= nd - k; ++l) flat->set(k, l, S[k][l]);
    return S[0][0];
}

KIVOBSplineDef3D KIVOBSplineNetDef3D::isoU(double c) const {
    if (!isConsistentNet()) return KIVOBSplineDef3D();
    if (m_periodic) c = intoDomain(m_knots.domain(), true, c);
    if (!std::isfinite(c)) c = m_knots.domain().low();
    // At fixed u the rows blend into a single row of poles, which together with the v knots is a
    // curve in v.
    return KIVOBSplineDef3D(m_vKnots, blendAt(m_knots, m_poles, c), m_vPeriodic);
}

KIVOBSplineDef3D KIVOBSplineNetDef3D::isoV(double c) const {
    if (!isConsistentNet()) return KIVOBSplineDef3D();
    if (m_vPeriodic) c = intoDomain(m_vKnots.domain(), true, c);
    if (!std::isfinite(c)) c = m_vKnots.domain().low();
    KIVOPolygonWeight3D poles;
    poles.reserve(uSize());
    // At fixed v each row blends to one pole, which gives uSize() poles over the u knots.
    for (const KIVOPolygonWeight3D& row : m_poles) poles.append(blendAt(m_vKnots, row, c));
    return KIVOBSplineDef3D(m_knots, poles, m_periodic);
}

namespace {

// Reads row[j] unchecked; getPoles() has made sure that all rows have the same length.
bool columnCollapsed(const KIVOPolygonNetWeight3D& net, int j) {
    KIVOPolygonWeight3D col;
    col.reserve(net.size());
    for (const KIVOPolygonWeight3D& row : net) col.append(row[j]);
    return Gk_PolygonUtil::isCollapsed(col, Gk_Def::FuzzPos);
}

// Detect alone looks at the geometry. Low, High and Both report their ends even where the net does
// not collapse, and any other setting reports none.
bool reports(KIVOBSplineNetDef3D::Pole setting, bool high, bool collapsed) {
    switch (setting) {
    case KIVOBSplineNetDef3D::Low: return !high;
    case KIVOBSplineNetDef3D::High: return high;
    case KIVOBSplineNetDef3D::Both: return true;
    case KIVOBSplineNetDef3D::Detect: return collapsed;
    default: return false;
    }
}

}  // namespace

// Tests the first and last row for u and the first and last column for v. The trailing 0 or 1
// tells which direction's setting reported the pole, and the other parameter is given at its low
// end. If the last row is a single point and the u setting is Detect, the entry is (du.high(),
// dv.low()) with 0.
KIVODynamicArray<Gk_Pole> KIVOBSplineNetDef3D::getPoles() const {
    KIVODynamicArray<Gk_Pole> poles;
    if (!isConsistentNet()) return poles;
    const Gk_Domain du = m_knots.domain(), dv = m_vKnots.domain();
    const int last = uSize() - 1, lastCol = vSize() - 1;
    if (reports(m_uPole, false, Gk_PolygonUtil::isCollapsed(m_poles[0], Gk_Def::FuzzPos)))
        poles.Add(Gk_Pole{KIVOPoint2D(du.low(), dv.low()), 0});
    if (reports(m_uPole, true, Gk_PolygonUtil::isCollapsed(m_poles[last], Gk_Def::FuzzPos)))
        poles.Add(Gk_Pole{KIVOPoint2D(du.high(), dv.low()), 0});
    if (reports(m_vPole, false, columnCollapsed(m_poles, 0)))
        poles.Add(Gk_Pole{KIVOPoint2D(du.low(), dv.low()), 1});
    if (reports(m_vPole, true, columnCollapsed(m_poles, lastCol)))
        poles.Add(Gk_Pole{KIVOPoint2D(du.low(), dv.high()), 1});
    return poles;
}

void KIVOBSplineNetDef3D::dump(KIVOStreamFormatter& out) const {
    out << "B-spline net degrees " << uDegree() << out.sep << vDegree() << " sizes " << uSize() << out.sep
        << vSize() << " periodic " << isUPeriodic() << out.sep << isVPeriodic() << out.endl;
    out << "u knots";
    for (int k = 0; k < m_knots.n_knots(); ++k) out << out.sep << m_knots.knot(k);
    out << out.endl << "v knots";
    for (int k = 0; k < m_vKnots.n_knots(); ++k) out << out.sep << m_vKnots.knot(k);
    out << out.endl;
    for (int i = 0; i < uSize(); ++i) {
        out << "row " << i << out.endl;
        for (const KIVOWeightPoint3D& w : m_poles[i])
            out << w[0] << out.sep << w[1] << out.sep << w[2] << out.sep << w[3] << out.endl;
    }
}
