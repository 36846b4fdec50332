#include "vandu_geom/iges_pcurvetag.h"

#include <utility>

#include "kivo/base/gk_func.h"
#include "vandu_geom/iges_curvetag.h"

namespace {

// The model curve's B-spline over d. A curve tag's fresh kernel curve is its
// base under the identity: a B-spline base answers its own restriction,
// without the identity moving every knot once more.
KIVOBSplineDefOf<KIVOWeightPoint3D> modelSpline(const IGES_CurveTag& model, const Gk_Domain& d) {
    const KIVOBSCurve3D* base = model.gkCurve->getMap().isIdentity()
                                    ? dynamic_cast<const KIVOBSCurve3D*>(model.gkCurve->getBase().get())
                                    : nullptr;
    return base ? base->spline().restricted(d) : model.bspline(d);
}

}  // namespace

IGES_PCurveTag::IGES_PCurveTag() : m_lo(0.0), m_hi(0.0) {}

IGES_PCurveTag::IGES_PCurveTag(const iges_curveHandle& curve) : m_curve(curve), m_lo(0.0), m_hi(0.0) { getGkCurve(); }

IGES_PCurveTag::~IGES_PCurveTag() { m_gkCurve = KIVOBSCurve2DHandle(); }

KIVOBSCurve2DHandle IGES_PCurveTag::makeCurve(KIVOBSplineDef2D def) {
    return KIVOBSCurve2DHandle(new KIVOBSCurve2D(KIVOBSCurveDef2D(std::move(def))));
}

KIVOBSCurve2DHandle IGES_PCurveTag::getGkCurve() {
    if (!m_curve) {
        m_gkCurve = KIVOBSCurve2DHandle();
        return m_gkCurve;
    }
    if (m_gkCurve) return m_gkCurve;
    // Read as a model-space curve, then the z dropped. The curve tag is a
    // counted object: it lives on the heap, held by a handle, so whatever
    // takes a handle on it while it builds releases it safely.
    const KIVOHandle<IGES_CurveTag> model(new IGES_CurveTag(m_curve, false, false));
    if (!model->gkCurve) return m_gkCurve;
    const Gk_Domain d = model->getDomain();
    const KIVOBSplineDefOf<KIVOWeightPoint3D> def3 = modelSpline(*model, d);
    KIVOPolygonWeight2D poly;
    poly.reserve(def3.size());
    for (int i = 0; i < def3.size(); ++i) {
        const KIVOWeightPoint3D& q = def3.controlPoint(i);
        poly.append(KIVOWeightPoint2D(KIVOPoint2D(q[0], q[1]), q.GetWeight(), false));
    }
    KIVOBSplineDef2D def(def3.knots(), poly, def3.isPeriodic());
    const Gk_Domain own = def.domain();
    const Gk_Domain wanted(d.low(), d.high(), Gk_Def::FuzzKnot);
    if (wanted.isFinite() && !own.isSame(wanted, -1.0) && own.isContained(wanted))
        def = KIVOBSplineSplitUtilWeight2D(KIVOBSpline2D(def)).subset(wanted);
    m_lo = d.low();
    m_hi = d.high();
    m_gkCurve = makeCurve(std::move(def));
    return m_gkCurve;
}

KIVOBSplineDef2D IGES_PCurveTag::current() const { return m_gkCurve->spline().restricted(getDomain()); }

KIVOPoint2D* IGES_PCurveTag::evaluate(double t) const {
    return m_gkCurve ? new KIVOPoint2D(m_gkCurve->eval(t, nullptr)) : nullptr;
}

void IGES_PCurveTag::reverse() {
    if (!m_gkCurve) return;
    KIVOBSplineDef2D def = current();
    def.reverse();
    m_gkCurve = makeCurve(std::move(def));
    const double lo = m_lo;
    m_lo = -m_hi;
    m_hi = -lo;
}

Link2D* IGES_PCurveTag::initializeCurveSequencer() { return new Link2D(); }

KIVRResult IGES_PCurveTag::GetBoundingBox(const Gk_Domain& d, KIVOBox2D& box) const {
    return m_gkCurve ? unitMapped().GetBoundingBox(d, box) : box.Verify();
}

KIVOPoint2D IGES_PCurveTag::eval(double t, KIVOCurveDerivatives2D* d) const {
    // The unit map passes t and the derivatives through unchanged, so the
    // B-spline answers itself: no mapped curve is made for each point.
    return m_gkCurve ? m_gkCurve->eval(t, d) : KIVOPoint2D();
}

double IGES_PCurveTag::invert(const KIVOPoint2D& p, KIVOCurveDerivatives2D* d) const {
    return m_gkCurve ? unitMapped().invert(p, d) : 0.0;
}

double IGES_PCurveTag::invert(KIVOPoint& p) const {
    const KIVOPoint2D* q = dynamic_cast<const KIVOPoint2D*>(&p);
    return q ? invert(*q, nullptr) : 0.0;
}

Gk_Domain IGES_PCurveTag::principalRange() const {
    return m_gkCurve ? unitMapped().principalRange() : Gk_Domain(Gk_Domain::Empty, 0.0, 0.0, Gk_Def::FuzzKnot);
}

KIVOBSplineDef2D IGES_PCurveTag::bspline(const Gk_Domain& d) const {
    return m_gkCurve ? unitMapped().bspline(d, 0.0, nullptr) : KIVOBSplineDef2D();
}

bool IGES_PCurveTag::traverse(KIVOCurveCallback2D* cb) const { return m_gkCurve ? unitMapped().traverse(cb) : false; }

void IGES_PCurveTag::dump(KIVOStreamFormatter& out) const {
    if (m_gkCurve) unitMapped().dump(out);
}

double IGES_PCurveTag::getUArea() const {
    const double h = (m_hi - m_lo) * 0.125;
    double area = 0.0;
    KIVOPoint2D previous = eval(m_lo, nullptr);
    for (int k = 1; k <= 8; ++k) {
        const KIVOPoint2D p = eval(m_lo + k * h, nullptr);
        area += 0.5 * (previous.y() + p.y()) * (p.x() - previous.x());
        previous = p;
    }
    return area;
}

void IGES_PCurveTag::setParams(double a, double b) {
    if (!m_gkCurve) return;
    const double lo = Gk_Func::equal(a, m_lo, Gk_Def::FuzzReal) ? m_lo : a;
    const double hi = Gk_Func::equal(b, m_hi, Gk_Def::FuzzReal) ? m_hi : b;
    if (lo == m_lo && hi == m_hi) return;
    KIVOBSplineDef2D def = current();
    def.reparametrize(Gk_Domain(lo, hi, Gk_Def::FuzzKnot));
    // The bounds follow only once the new curve stands.
    m_gkCurve = makeCurve(std::move(def));
    m_lo = lo;
    m_hi = hi;
}

void IGES_PCurveTag::apply(const Gk_BiLinMap& map) {
    if (!m_gkCurve || map.isIdentity()) return;
    const KIVOBSplineDef2D def = current();
    KIVOPolygonWeight2D poly = def.controlPoints();
    for (int i = 0; i < poly.size(); ++i)
        poly[i] = KIVOWeightPoint2D(map.apply(poly[i].GetCoords()), poly[i].GetWeight(), true);
    m_gkCurve = makeCurve(KIVOBSplineDef2D(def.knots(), poly, def.isPeriodic()));
}

IGES_PCurveTag* IGES_PCurveTag::getTagPointer(const KIVOSequenceBaseCurveHandle& h) {
    return dynamic_cast<IGES_PCurveTag*>(h.get());
}
