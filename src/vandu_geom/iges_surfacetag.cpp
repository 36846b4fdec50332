// The surface tag: construction, the dispatch to the readers, the offset
// reader, the queries, the motion and the parameter map.
#include "vandu_geom/iges_surfacetag.h"

#include <utility>

#include "kivo/base/gk_def.h"
#include "kivo/base/kivo_events.h"
#include "vandu_dat_ent/iges_analyticsurf_190_198.h"
#include "vandu_dat_ent/iges_offsetsurf_140.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_guarded.h"
#include "vandu_geom/iges_bsplinesurf_net.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_geomutil.h"

namespace {

Gk_Domain noRange() { return Gk_Domain(Gk_Domain::Empty, 0.0, 0.0, Gk_Def::FuzzKnot); }

// Whether a mirror reverses the kernel surface's u: a torus derives its
// second frame vector from the first, and an offset surface follows its
// base.
bool reversesUUnderMirror(const Gk_BaseSurface3* surface) {
    if (dynamic_cast<const Gk_Torus3*>(surface)) return true;
    if (const Gk_OffsetSurface3* offset = dynamic_cast<const Gk_OffsetSurface3*>(surface))
        return reversesUUnderMirror(offset->definition().baseSurface().get());
    return false;
}

}  // namespace

IGES_SurfaceTag::IGES_SurfaceTag(const iges_surfaceHandle& surface, bool simplifyFirst)
    : igesEntity(surface),
      span(noRange(), noRange()),
      simplify(simplifyFirst),
      kind(0) {
    makeGkSurface();
}

IGES_SurfaceTag::IGES_SurfaceTag() : span(noRange(), noRange()), simplify(false), kind(0) {}

IGES_SurfaceTag::~IGES_SurfaceTag() { gkSurface = Gk_BaseSurface3Handle(); }

iges_entityHandle IGES_SurfaceTag::getIGESEntity() const { return iges_entityHandle(igesEntity.get()); }

KIVRResult IGES_SurfaceTag::GetBoundingBox(Gk_Span, KIVOBox3D& box) const { return box.Verify(); }

int IGES_SurfaceTag::igesTypeId() const {
    if (!igesEntity) return 0;
    switch (igesEntity->entity_id()) {
    case 108:
    case 190: return 1;
    case 192: return 2;
    case 194: return 3;
    case 196: return 4;
    case 198: return 6;
    case 120: return 7;
    case 140: return 8;
    case 122: return 10;
    case 118: return 11;
    case 128: return 12;
    case 114: return 13;
    default: return 0;
    }
}

bool IGES_SurfaceTag::entityMorph(KIVOMorph3D& m) const {
    return IGES_GeomUtil::getIGESTransform(iges_entityHandle(igesEntity.get()), m);
}

void IGES_SurfaceTag::store(Gk_BaseSurface3* surface, int newKind) {
    Gk_BaseSurface3Handle made(surface);
    // Zero or parallel frame vectors, an empty net: the kernel accepts them
    // but the surface is nowhere regular, so the tag is left without one and
    // the face builders drop it.
    if (!made->isDefined()) return;
    gkSurface = made;
    kind = newKind;
}

Gk_BaseSurface3Handle IGES_SurfaceTag::makeGkSurface() {
    if (!igesEntity) {
        gkSurface = Gk_BaseSurface3Handle();
        return gkSurface;
    }
    if (gkSurface) return gkSurface;
    const int code = igesTypeId();
    gkSurface = Gk_BaseSurface3Handle();
    // The factory hands out surfaces valid or not, and an invalid one may
    // lack what its reader reads (an axis, a generatrix).
    if (!igesEntity->checkValidity()) return gkSurface;

    static const bool forceSweepAsPlane = true;
    static const bool forceSweepAsSweep = false;
    if (code == 10) {
        if (forceSweepAsPlane) simplify = true;
        else if (forceSweepAsSweep) simplify = false;
    }
    if (simplify && simplifySurface()) return gkSurface;

    switch (code) {
    case 1: store(new Gk_Plane3(getPlane()), 1); break;
    case 2: store(new Gk_Cone3(getCylinder()), 2); break;
    case 3: store(new Gk_Cone3(getCone()), 3); break;
    case 4: store(new Gk_Ellipsoid3(getSphere()), 4); break;
    case 6: store(new Gk_Torus3(getTorus()), 6); break;
    case 7: {
        const Gk_SpunSurface3Def spun = getSpunSurface(nullptr);
        if (spun.profile()) store(new Gk_SpunSurface3(spun), 7);
        break;
    }
    case 10: {
        const Gk_SweptSurface3Def swept = getSweptSurface(nullptr);
        if (swept.profile()) store(new Gk_SweptSurface3(swept), 9);
        break;
    }
    case 11: {
        // A degenerate ruled net is dropped without a message.
        KIVOBSplineNetDef3D net = getRuledSurface(nullptr);
        if (!isBSurfDegenerate(net)) store(new Gk_BSSurface3(std::move(net)), 10);
        break;
    }
    case 8: {
        const Gk_OffsetSurface3Def offset = getOffsetSurface(nullptr);
        if (offset.baseSurface()) store(new Gk_OffsetSurface3(offset), 8);
        break;
    }
    case 12: {
        KIVOBSplineNetDef3D net = getSplineSurface();
        if (!isBSurfDegenerate(net)) {
            store(new Gk_BSSurface3(std::move(net)), 10);
        } else if (iges_entityHandle entity = getIGESEntity()) {
            KIVOWarningEvent::Fire("Ignoring degenerate surface data (DE %d)", entity->DE_line());
        }
        break;
    }
    case 13: {
        // A net the conversion leaves degenerate is dropped silently.
        KIVOBSplineNetDef3D net = getParSplineSurface();
        if (!net.isEmpty() && !isBSurfDegenerate(net)) store(new Gk_BSSurface3(std::move(net)), 10);
        break;
    }
    default:
        // Other codes have none.
        break;
    }
    if (gkSurface) followTurnedFrame();
    return gkSurface;
}

void IGES_SurfaceTag::followTurnedFrame() {
    if (!igesEntity->keepsFrameHandedness() || !igesEntity->frameTurnedByMirror()) return;
    // The frame built from the mirrored data is right-handed again, so the
    // kernel surface runs its angle (a plane its v) the other way to the
    // mirror image of the surface read: the file's parameters are turned
    // to reach the mirrored points. A frame with no reference direction is
    // derived from the axis alone and is no mirror image of the first one,
    // so its parameters are left as they are.
    const auto hasReference = [this] {
        const iges_entity* e = igesEntity.get();
        if (const auto* plane = dynamic_cast<const iges_planesurf_190*>(e)) return bool(plane->refDirection);
        if (const auto* cylinder = dynamic_cast<const iges_cylsurf_192*>(e)) return bool(cylinder->refDirection);
        if (const auto* cone = dynamic_cast<const iges_conesurf_194*>(e)) return bool(cone->refDirection);
        if (const auto* sphere = dynamic_cast<const iges_sphsurf_196*>(e)) return bool(sphere->refDirection);
        if (const auto* torus = dynamic_cast<const iges_torsurf_198*>(e)) return bool(torus->refDirection);
        return true;
    };
    if (!hasReference()) return;
    int component = 0;
    double period = 2.0 * Gk_Def::KIVOPI;
    switch (kind) {
    case 1: component = 1, period = 0.0; break;  // v = n x u
    case 2:
    case 3:
    case 7: component = 1; break;  // v the angle about the axis
    case 4:
    case 6: component = 0; break;  // u the angle about the axis
    default: return;
    }
    turnComponent(component, period);
}

bool IGES_SurfaceTag::simplifySurface() { return igesTypeId() == 10 && simplifySweep(); }

template <class Def>
void IGES_SurfaceTag::moveByEntity(Def& def, bool reversesUnderMirror) {
    KIVOMorph3D m;
    if (!entityMorph(m)) return;
    def.apply(m);
    if (reversesUnderMirror && m.isMirror()) turnU();
}

// The analytic readers live in iges_surfacetag_analytic.cpp.
template void IGES_SurfaceTag::moveByEntity<Gk_Plane3Def>(Gk_Plane3Def&, bool);
template void IGES_SurfaceTag::moveByEntity<Gk_Cone3Def>(Gk_Cone3Def&, bool);
template void IGES_SurfaceTag::moveByEntity<Gk_Ellipsoid3Def>(Gk_Ellipsoid3Def&, bool);
template void IGES_SurfaceTag::moveByEntity<Gk_Torus3Def>(Gk_Torus3Def&, bool);
// The swept readers live in iges_surfacetag_sweep.cpp (the plane too).
template void IGES_SurfaceTag::moveByEntity<Gk_SpunSurface3Def>(Gk_SpunSurface3Def&, bool);
template void IGES_SurfaceTag::moveByEntity<Gk_SweptSurface3Def>(Gk_SweptSurface3Def&, bool);

Gk_OffsetSurface3Def IGES_SurfaceTag::getOffsetSurface(Gk_SurfaceCallback3*) {
    const iges_offsetsurf_140* offset = dynamic_cast<const iges_offsetsurf_140*>(igesEntity.get());
    if (igesTypeId() != 8 || !offset) return Gk_OffsetSurface3Def();
    IGES_SurfaceTag base(offset->baseSurface, false);
    uMap = base.uMap;
    vMap = base.vMap;
    m_paramMap = base.getParamMap();
    m_ownMap = true;
    span.extend(base.span);
    // Without a base surface there is nothing to offset.
    if (!base.gkSurface) return Gk_OffsetSurface3Def();
    Gk_OffsetSurface3Def def(base.gkSurface, offset->distance);
    moveByEntity(def, reversesUUnderMirror(base.gkSurface.get()));
    return def;
}

// ---- Knot insertion in nets

bool IGES_SurfaceTag::addKnot(KIVOPolygonNetWeight3D& net, Gk_Partition& uPartition, int b, int target) {
    return insertFullFormKnot(net, uPartition, b, target, true);
}

bool IGES_SurfaceTag::ClampV(KIVOPolygonNetWeight3D& net, Gk_Partition& vPartition, int b, int target) {
    // A break number outside the partition (from a knot number outside a
    // short list) raises nothing.
    if (b < 0 || b >= vPartition.numBreaks()) return false;
    // Each row is raised by the curve tags' insertion, through a tag over
    // no entity, on a fresh copy of the partition given.
    IGES_CurveTag insertion{iges_curveHandle(), false, false};
    Gk_Partition last = vPartition;
    for (int i = 0; i < net.size(); ++i) {
        KIVOPolygonWeight3D row = net[i];
        last = vPartition.Copy();
        insertion.addKnot(row, last, b, target);
        net.replace(i, row);
    }
    vPartition = last;
    return true;
}

// ---- Queries

bool IGES_SurfaceTag::isAnalytic() const {
    const int code = igesTypeId();
    return code == 1 || code == 2 || code == 3 || code == 4 || code == 6;
}

bool IGES_SurfaceTag::isDefined() const { return igesEntity && gkSurface; }

KIVOPoint3D IGES_SurfaceTag::eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const {
    if (!gkSurface) return KIVOPoint3D();
    KIVOPoint3D p;
    if (!iges_guarded([&] { p = gkSurface->eval(uv, flat); })) return KIVOPoint3D();
    return p;
}

KIVOPoint2D IGES_SurfaceTag::invert(const KIVOPoint3D& p, Gk_Flat3* flat) const {
    return gkSurface ? gkSurface->invert(p, flat) : KIVOPoint2D();
}

Gk_Domain IGES_SurfaceTag::uPrincipalRange() const { return gkSurface ? gkSurface->uPrincipalRange() : noRange(); }

Gk_Domain IGES_SurfaceTag::vPrincipalRange() const { return gkSurface ? gkSurface->vPrincipalRange() : noRange(); }

KIVOBSplineNetDef3D IGES_SurfaceTag::bspline(Gk_Span s, const Gk_ApproxInfo* approx,
                                             Gk_SurfApproxInfoHandle* info) const {
    return gkSurface ? gkSurface->bspline(s, approx, info) : KIVOBSplineNetDef3D();
}

KIVODynamicArray<Gk_Pole> IGES_SurfaceTag::getPoles() const {
    return gkSurface ? gkSurface->getPoles() : KIVODynamicArray<Gk_Pole>();
}

void IGES_SurfaceTag::traverse(Gk_SurfaceCallback3* cb) const {
    if (gkSurface) gkSurface->traverse(cb);
}

void IGES_SurfaceTag::dump(KIVOStreamFormatter& out) const {
    if (gkSurface) gkSurface->dump(out);
}

IGES_SurfaceTagHandle IGES_SurfaceTag::copy() const { return IGES_SurfaceTagHandle(); }

// ---- Change

Gk_BaseSurface3Handle IGES_SurfaceTag::setGkSurface(Gk_BaseSurface3Handle surface) {
    Gk_BaseSurface3Handle previous = gkSurface;
    gkSurface = surface;
    return previous;
}

void IGES_SurfaceTag::apply(const KIVOMorph3D& m) {
    if (gkSurface) {
        gkSurface->apply(m);
        if (m.isMirror() && reversesUUnderMirror(gkSurface.get())) turnU();
    }
    // While IGES is written the entity is what goes out, so it moves too.
    if (IGES_Def::current_status == 1 && igesEntity) {
        const iges_xform_124Handle xform = IGES_GeomUtil::getIGES_GK_Transform(m);
        igesEntity->apply(*xform);
    }
}

// ---- Parameter map

Gk_BiLinMap IGES_SurfaceTag::getParamMap() const {
    if (m_ownMap) return m_paramMap;
    return Gk_BiLinMap(Gk_LinMapExt(uMap, true), Gk_LinMapExt(vMap, false));
}

void IGES_SurfaceTag::setCrossedMap(double uScale, double uOffset) {
    // The kernel's u reads the file's v; its v is the file's angle run the
    // other way round.
    m_paramMap = Gk_BiLinMap(Gk_LinMapExt(Gk_LinMap(uScale, uOffset), false),
                             Gk_LinMapExt(Gk_LinMap(-1.0, 2.0 * Gk_Def::KIVOPI), true));
    m_ownMap = true;
}

void IGES_SurfaceTag::turnU() { turnComponent(0, 2.0 * Gk_Def::KIVOPI); }

void IGES_SurfaceTag::turnComponent(int component, double offset) {
    Gk_BiLinMap map = getParamMap();
    map.component(component).map().compose(Gk_LinMap(-1.0, offset), true);
    m_paramMap = map;
    m_ownMap = true;
}
