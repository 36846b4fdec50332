/*
 * Writes the surface of one trimmed face as an entity in `result` and composes into the parameter
 * map the step from the entity's parameters to the face's. Each callback settles the span and
 * orientation first, since the map, the corner points and the sign of normals or distances all
 * follow from them. Planes are built here, while B-spline, swept and spun surfaces go to a local
 * solid-face translator and offsets to a nested instance of this class. `faceSpan` is shared,
 * mutable state: the plane writers leave it in the definition's parameters, whereas the delegating
 * ones must hand it on in the face's. A rejected face only produces a message and leaves `result`
 * unset.
 */
#include "vandu_geom/iges_trimsurfacexltr.h"

#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/kivo_stream.h"
#include "kivo/kernel/kivo_curve_callback.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_plane_108.h"
#include "vandu_dat_ent/iges_tabcyl_122.h"
#include "vandu_geom/iges_surfacewrite.h"
#include "vandu_geom/iges_surfacexltr.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_system.h"

namespace {

// The negated comparison makes a NaN length count as degenerate too.
bool degenerate(const Gk_Domain& d) { return !(d.length() > Gk_Def::FuzzReal); }

// The margin is half the current length, so a domain of zero length gains nothing; callers
// therefore test for width again afterwards.
Gk_Domain widened(Gk_Domain d) { return d.expand(0.5 * d.length()); }

constexpr double kTwoPi = 2.0 * Gk_Def::KIVOPI;

// Only reports; the caller must return by itself before anything is built.
void reject(const char* text) { IGES_System::Instance.getSink() << text << KIVOStreamFormatter::endl; }

iges_genpoint3 gp(const KIVOPoint3D& p) { return IGES_Pt3(p).genpoint(); }

}  // namespace

IGES_TrimSurfaceTranslator::IGES_TrimSurfaceTranslator(const Gk_Span& s, const KIVOBox3D& b) : faceSpan(s) {
    span() = s;
    box.ExtendTo(b);
}

IGES_TrimSurfaceTranslator::~IGES_TrimSurfaceTranslator() = default;

Gk_BaseSurface3Handle IGES_TrimSurfaceTranslator::getData() const { return iges_surface_write::readBack(result); }

void IGES_TrimSurfaceTranslator::applySenseRule(bool sense) { iges_surface_write::applySenseRule(*this, sense); }

void IGES_TrimSurfaceTranslator::composeMap(const Gk_LinMapExt& first, const Gk_LinMapExt& second) {
    parameterMap().compose(Gk_BiLinMap(first, second), false);
}

void IGES_TrimSurfaceTranslator::growSpan(const Gk_BaseSurface3& surface, Gk_Span& s) const {
    // If `boxCorners` yields no corners, `s` stays as it was and the caller's later width test
    // rejects the face.
    KIVOPoint3D corners[8];
    const int count = iges_surface_write::boxCorners(box, corners);
    for (int i = 0; i < count; ++i) s.extend(surface.invert(corners[i], nullptr));
}

void IGES_TrimSurfaceTranslator::growSweptSpan(const Gk_BaseSurface3& surface, const KIVOBaseCurve3DHandle& profile,
                                               bool widenV, const Gk_Domain& v) {
    // Grown in the definition's parameters, where the corners are inverted,
    // then taken back into the face's.
    Gk_Span s = faceSpan;
    s.apply(parameterMap().inverse());
    growSpan(surface, s);
    Gk_Domain u = s.uDomain();
    KIVOCurveTypeCallback3D kind;
    if (profile) profile->traverse(&kind);
    // The corners only bound the profile's u range roughly, so the kind of profile decides it:
    // type 2 takes the full turn whatever the box says, and type 3 its principal range, unless
    // that is degenerate and the range from the corners has to serve.
    switch (kind.getType()) {
    case 1: u = widened(u); break;
    case 2: u = Gk_Domain(0.0, kTwoPi, Gk_Def::FuzzKnot); break;
    case 3: {
        const Gk_Domain range = profile->principalRange();
        if (!degenerate(range)) u = range;
        break;
    }
    default: break;
    }
    // With `widenV` set the argument `v` is ignored, so the swept caller can pass an empty domain.
    s = Gk_Span(u, widenV ? widened(s.vDomain()) : v);
    // Back to the face's parameters, because the swept and spun conversions apply the inverse map
    // to the span themselves; without this step it would be mapped twice.
    s.apply(parameterMap());
    faceSpan = s;
}

template <class Def>
void IGES_TrimSurfaceTranslator::delegate(const Def& def, bool sense) {
    IGES_SurfaceTranslator local(faceSpan);
    local.parameterMap().compose(parameterMap(), false);
    // The local translator must start from this orientation, as its own sense rule toggles the
    // flag from there.
    if (!senseFlag()) local.senseFlag() = !local.senseFlag();
    local.convert(def, sense);
    result = local.getSurface();
    parameterMap() = local.parameterMap();
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_BSSurface3Def& def, bool sense) { delegate(def, sense); }

// ---- Swept and spun surfaces

void IGES_TrimSurfaceTranslator::doCallback(const Gk_SweptSurface3Def& def, bool sense) {
    // The test runs on a copy in the definition's parameters; `faceSpan` itself has to stay in the
    // face's for `delegate`.
    Gk_Span s = faceSpan;
    s.apply(parameterMap().inverse());
    if (degenerate(s.uDomain()) || degenerate(s.vDomain()))
        growSweptSpan(Gk_SweptSurface3(def), def.profile(), true, Gk_Domain());
    if (degenerate(faceSpan.uDomain()) || degenerate(faceSpan.vDomain())) {
        reject("Sweep face with zero width rejected");
        return;
    }
    delegate(def, sense);
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_SpunSurface3Def& def, bool sense) {
    Gk_Span s = faceSpan;
    s.apply(parameterMap().inverse());
    // Only u triggers growth. The v range then becomes the full turn, which the spun conversion
    // writes in any case.
    if (degenerate(s.uDomain()))
        growSweptSpan(Gk_SpunSurface3(def), def.profile(), false, Gk_Domain(0.0, kTwoPi, Gk_Def::FuzzKnot));
    if (degenerate(faceSpan.uDomain()) || degenerate(faceSpan.vDomain())) {
        reject("Spun face with zero width rejected");
        return;
    }
    delegate(def, sense);
}

// ---- Planes

bool IGES_TrimSurfaceTranslator::planeSpan(const Gk_Plane3Def& def, bool sense) {
    // Changes `faceSpan` for good, so this may run only once per face.
    faceSpan.apply(parameterMap().inverse());
    if (degenerate(faceSpan.uDomain()) || degenerate(faceSpan.vDomain())) {
        growSpan(Gk_Plane3(def), faceSpan);
        faceSpan = Gk_Span(widened(faceSpan.uDomain()), widened(faceSpan.vDomain()));
    }
    // A plane without a normal has no extent either.
    if (degenerate(faceSpan.uDomain()) || degenerate(faceSpan.vDomain()) ||
        !(def.normal().Length() > Gk_Def::FuzzReal)) {
        reject("Plane face with zero width rejected");
        return false;
    }
    applySenseRule(sense);
    const Gk_Domain& u = faceSpan.uDomain();
    const Gk_Domain& v = faceSpan.vDomain();
    // Reversal runs u backwards and leaves v alone. For u = [2, 6], entity parameter 0 falls on 2
    // when forward and on 6 when reversed, matching the choice of P0 and P1 in the 122 writer.
    const Gk_Domain along = senseFlag() ? Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot) : Gk_Domain(1.0, 0.0, Gk_Def::FuzzKnot);
    composeMap(Gk_LinMapExt(along.mapTo(Gk_Domain(u.start(), u.end(), Gk_Def::FuzzKnot)), true),
               Gk_LinMapExt(Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot).mapTo(Gk_Domain(v.start(), v.end(), Gk_Def::FuzzKnot)),
                            false));
    return true;
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_Plane3Def& def, bool sense) {
    bool asSweep = true, asBoundedPlane = false;
    IGES_OptionDoc::getOptWritePlaneAsSweep(asSweep);
    IGES_OptionDoc::getOptWritePlanarSheetAsBoundedPlane(asBoundedPlane);
    // Decided before `planeSpan` is called, since the plane writer calls it too.
    if (!asSweep || asBoundedPlane) {
        doCallbackPlaneAsPlane(def, sense);
        return;
    }
    if (!planeSpan(def, sense)) return;
    const double ua = faceSpan.uDomain().start(), ub = faceSpan.uDomain().end();
    const double va = faceSpan.vDomain().start(), vb = faceSpan.vDomain().end();
    const Gk_Plane3 plane(def);
    const bool forward = senseFlag();
    const KIVOPoint3D P0 = plane.eval(KIVOPoint2D(forward ? ua : ub, va), nullptr);
    const KIVOPoint3D P1 = plane.eval(KIVOPoint2D(forward ? ub : ua, va), nullptr);
    // Shares P0's u, because the 122 sweeps its directrix from the start point to this one. With u
    // = [2, 6] and v = [0, 3], the reversed points are P0 (6, 0), P1 (2, 0) and P2 (6, 3).
    const KIVOPoint3D P2 = plane.eval(KIVOPoint2D(forward ? ua : ub, vb), nullptr);
    // A span with width in parameters can still shrink to a point in space when the plane's u
    // direction is very short, so the distance is tested as well.
    if (!((P0 - P1).Length() >= Gk_Def::FuzzPos) || !iges_surface_write::allFinite({P0, P1, P2})) {
        reject("Plane face with zero width rejected");
        return;
    }
    const iges_curveHandle directrix(new iges_line_110(gp(P0), gp(P1), nullptr));
    result = new iges_tabcyl_122(directrix, gp(P2), iges_xform_124Handle());
}

void IGES_TrimSurfaceTranslator::doCallbackPlaneAsPlane(const Gk_Plane3Def& def, bool sense) {
    if (!planeSpan(def, sense)) return;
    const KIVOPoint3D& first = def.uDirection();
    const KIVOPoint3D& second = def.vDirection();
    // Swapping the factors flips the normal, and D changes sign with it, so the plane stays put:
    // at height 5 along z, (0, 0, 1) with D = 5 becomes (0, 0, -1) with D = -5, and the symbol
    // point is (0, 0, 5) both times.
    const KIVOPoint3D n = (senseFlag() ? first.cross(second) : second.cross(first)).Normalize();
    const double D = n.dot(def.origin());
    // The display symbol lies where the plane meets the first coordinate
    // axis along which the normal has a component.
    KIVOPoint3D symbol;
    bool found = true;
    if (std::fabs(n.x()) > Gk_Def::FuzzReal) symbol = KIVOPoint3D(D / n.x(), 0.0, 0.0);
    else if (std::fabs(n.y()) > Gk_Def::FuzzReal) symbol = KIVOPoint3D(0.0, D / n.y(), 0.0);
    else if (std::fabs(n.z()) > Gk_Def::FuzzReal) symbol = KIVOPoint3D(0.0, 0.0, D / n.z());
    else found = false;
    // Never a plane without normal, nor numbers that are not finite.
    if (!found || !std::isfinite(D) || !iges_surface_write::allFinite({n, symbol})) {
        reject("Plane face with zero width rejected");
        return;
    }
    iges_plane_108Handle plane(new iges_plane_108());
    plane->A = n.x();
    plane->B = n.y();
    plane->C = n.z();
    plane->D = D;
    plane->symbolPoint = gp(symbol);
    plane->symbolSize = 1.0;
    plane->bound = 1.0;
    plane->setValidity(true);
    plane->set_iges_status(1);
    result = iges_surfaceHandle(plane.get());
}

// ---- Offset surfaces

void IGES_TrimSurfaceTranslator::doCallback(const Gk_OffsetSurface3Def& def, bool sense) {
    // Must come first, as the flag set here orients the nested base and also picks the sign of the
    // distance: an offset of 2 is written as -2 when the flag is false.
    applySenseRule(sense);
    // `faceSpan` is passed on unmapped; the base's writer applies the inverse map itself.
    IGES_TrimSurfaceTranslator local(faceSpan, box);
    local.parameterMap().compose(parameterMap(), false);
    if (!senseFlag()) local.senseFlag() = !local.senseFlag();
    const Gk_BaseSurface3Handle& base = def.baseSurface();
    if (!base) return;
    base->traverse(&local);
    parameterMap() = local.parameterMap();
    // The 140 needs its base surface: without one nothing is written.
    result = iges_surface_write::offsetSurface(*base, local.getSurface(),
                                               senseFlag() ? def.distance() : -def.distance());
}
