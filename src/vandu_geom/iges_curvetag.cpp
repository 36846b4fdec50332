#include "vandu_geom/iges_curvetag.h"

#include <utility>

#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_ent/iges_conicarc_104.h"
#include "vandu_dat_ent/iges_offsetcrv_130.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_dat_io/iges_guarded.h"

namespace {

// The source name the assertions of the tag report.
constexpr const char* kSource = "vandu_geom.m/src/iges_curvetag";
constexpr int kUnsupportedTypeLine = 174;
constexpr int kEvaluateLine = 211;
constexpr int kInvertLine = 223;

Gk_Domain noRange() { return Gk_Domain(Gk_Domain::Empty, 0.0, 0.0, Gk_Def::FuzzKnot); }

}  // namespace

IGES_CurveTag::IGES_CurveTag(const iges_curveHandle& curve, bool spare, bool makeG1)
    : igesCurve(curve),
      domain(0.0, 1.0, Gk_Def::FuzzKnot),
      spareFlag(spare),
      valid(true),
      curveKind(0) {
    makeGkCurve(makeG1);
}

IGES_CurveTag::IGES_CurveTag(const KIVOCurve3DHandle& curve, const Gk_Domain& d)
    : gkCurve(curve), domain(d), spareFlag(false), valid(true), curveKind(0) {}

IGES_CurveTag::~IGES_CurveTag() = default;

iges_entityHandle IGES_CurveTag::getIGESEntity() const { return iges_entityHandle(igesCurve.get()); }

KIVOPoint3D* IGES_CurveTag::evaluate(double t) const {
    if (!gkCurve) {
        Gk_ErrMgr::doAssert(kSource, kEvaluateLine);
        return nullptr;
    }
    return new KIVOPoint3D(gkCurve->eval(t, nullptr));
}

void IGES_CurveTag::reverse() {
    if (!gkCurve) return;
    gkCurve->negate();
    domain.apply(Gk_LinMap(-1.0, 0.0));
}

Link3D* IGES_CurveTag::initializeCurveSequencer() { return new Link3D(); }

KIVRResult IGES_CurveTag::GetBoundingBox(const Gk_Domain& d, KIVOBox3D& box) const {
    if (!gkCurve) return box.Verify();
    return gkCurve->GetBoundingBox(d, box);
}

int IGES_CurveTag::igesTypeId() const {
    if (!igesCurve) return 0;
    switch (igesCurve->entity_id()) {
    case 110: return 1;
    case 100: return 2;
    case 104: {
        const iges_conicarc_104* conic = dynamic_cast<const iges_conicarc_104*>(igesCurve.get());
        if (!conic) return 0;
        const double a = conic->coefficient(0), b = conic->coefficient(1), c = conic->coefficient(2);
        return b * b < 4.0 * a * c ? 3 : 4;
    }
    case 112: return 5;
    case 126: return 6;
    case 130: return 7;
    case 106: return 8;
    default: return 0;
    }
}

void IGES_CurveTag::wrap(const KIVOBaseCurve3DHandle& base, int kind) {
    gkCurve = new KIVOCurve3D(base, Gk_LinMap(1.0, 0.0));
    curveKind = kind;
}

void IGES_CurveTag::wrapSpline(KIVOBSplineDef3D def) {
    // A builder answers an empty definition on bad data: the tag then holds
    // no curve rather than an undefined one, so nothing evaluates it to the
    // origin (an edge would get vertices there).
    if (def.isEmpty()) return;
    wrap(KIVOBaseCurve3DHandle(new KIVOBSCurve3D(KIVOBSCurveDef3D(std::move(def)))), 3);
}

KIVOCurve3DHandle IGES_CurveTag::makeGkCurve(bool makeG1) {
    if (gkCurve) return gkCurve;
    if (!igesCurve) return gkCurve;

    switch (igesTypeId()) {
    case 1:
        wrap(KIVOBaseCurve3DHandle(new KIVOLine3D(getLine())), 1);
        break;
    case 2:
        wrap(KIVOBaseCurve3DHandle(new KIVOEllipse3D(getEllipse())), 2);
        break;
    case 3:
        // Bad data give an empty ellipse, wrapped all the same; `valid` is
        // then false.
        wrap(KIVOBaseCurve3DHandle(new KIVOEllipse3D(getConicEllipse())), 2);
        break;
    case 4:
        // The conic constructor refuses what is no conic arc: the tag then
        // holds no curve. The abort and allocation failures go on up.
        if (!iges_guarded([this] { wrapSpline(getConicGeneral()); })) gkCurve = KIVOCurve3DHandle();
        break;
    case 5:
        wrapSpline(getParSpline(makeG1));
        break;
    case 6:
        wrapSpline(getBSpline());
        break;
    case 7: {
        const iges_offsetcrv_130* offset = dynamic_cast<const iges_offsetcrv_130*>(igesCurve.get());
        const iges_curveHandle base = offset ? offset->getBaseCurve() : iges_curveHandle();
        // An offset curve may be valid without its base curve: nothing to
        // offset, so no curve.
        if (!base) break;
        // A builder with nothing to offset answers a line of no direction or
        // an ellipse of no axes: no curve then either.
        if (base->entity_id() == 110) {
            const KIVOLineDef3D line = getOffsetLine();
            if (line.direction().Length() > 0.0) wrap(KIVOBaseCurve3DHandle(new KIVOLine3D(line)), 1);
        } else if (base->entity_id() == 100) {
            const KIVOEllipseDef3D arc = getOffsetArc();
            if (arc.majorRadius() > 0.0) wrap(KIVOBaseCurve3DHandle(new KIVOEllipse3D(arc)), 2);
        } else {
            wrapSpline(getOffsetSpline());
        }
        break;
    }
    case 8: {
        // The copious data as a B-spline entity, whose own tag builds the
        // curve; its validity is not taken over.
        const iges_curveHandle spline = IGES_GeomUtil::make_bscurve_from_copious(igesCurve.get());
        IGES_CurveTag converted(spline, false, false);
        gkCurve = converted.gkCurve;
        domain = converted.getDomain();
        curveKind = converted.curveKind;
        return gkCurve;
    }
    default:
        Gk_ErrMgr::checkAbort();
        Gk_ErrMgr::doAssert(kSource, kUnsupportedTypeLine);
        break;
    }
    return gkCurve;
}

KIVOPoint3D IGES_CurveTag::eval(double t, KIVOCurveDerivatives3D* d) const {
    return gkCurve ? gkCurve->eval(t, d) : KIVOPoint3D();
}

double IGES_CurveTag::invert(const KIVOPoint3D& p, KIVOCurveDerivatives3D* d) const {
    if (!gkCurve) {
        Gk_ErrMgr::doAssert(kSource, kInvertLine);
        return 0.0;
    }
    return gkCurve->invert(p, d);
}

double IGES_CurveTag::invertNewton(const KIVOPoint3D& p, KIVOCurveDerivatives3D* d, double seed) const {
    if (!gkCurve) {
        Gk_ErrMgr::doAssert(kSource, kInvertLine);
        return 0.0;
    }
    return gkCurve->invertNewton(p, d, seed);
}

Gk_Domain IGES_CurveTag::principalRange() const { return gkCurve ? gkCurve->principalRange() : noRange(); }

bool IGES_CurveTag::traverse(KIVOCurveCallback3D* cb) const { return gkCurve ? gkCurve->traverse(cb) : false; }

void IGES_CurveTag::dump(KIVOStreamFormatter& out) const {
    if (gkCurve) gkCurve->dump(out);
}

KIVOBSplineDef3D IGES_CurveTag::bspline(const Gk_Domain& d) const {
    return gkCurve ? gkCurve->bspline(d, 0.0, nullptr) : KIVOBSplineDef3D();
}

void IGES_CurveTag::apply(const KIVOMorph3D& m) {
    if (gkCurve) gkCurve->apply(m);
    // While IGES is written the entity is what goes out, so it moves too.
    if (IGES_Def::current_status == 1 && igesCurve) {
        const iges_xform_124Handle xform = IGES_GeomUtil::getIGES_GK_Transform(m);
        igesCurve->apply(*xform);
    }
}

double IGES_CurveTag::length(const Gk_Domain& d) const {
    // The request must lie within the tag's domain.
    if (!domain.isContained(d) || !gkCurve) return -1.0;
    const KIVOPoint3D a = gkCurve->eval(d.low(), nullptr);
    const KIVOPoint3D b = gkCurve->eval(d.high(), nullptr);
    return (b - a).Length();
}

IGES_CurveTag* IGES_CurveTag::getTagPointer(const KIVOSequenceBaseCurveHandle& h) {
    return dynamic_cast<IGES_CurveTag*>(h.get());
}

bool IGES_CurveTag::entityMorph(KIVOMorph3D& m) const {
    return IGES_GeomUtil::getIGESTransform(iges_entityHandle(igesCurve.get()), m);
}
