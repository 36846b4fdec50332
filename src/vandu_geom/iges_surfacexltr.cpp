/*
 * Turns the definition a kernel surface hands over in its traversal into one IGES entity, kept in
 * `result`. Each operation first settles the sense flag against the parameter map, then checks
 * that its numbers are finite, and sets `result` last. Planes, ellipsoids, cones and tori are
 * written straight from their definitions. B-spline and offset surfaces pass through
 * convertForward to a convert operation, which can also be run directly and then works on the flag
 * and map as they stand.
 */
#include "vandu_geom/iges_surfacexltr.h"

#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/kivo_weightpoint.h"
#include "vandu_dat_ent/iges_analyticsurf_190_198.h"
#include "vandu_dat_ent/iges_bsplinesurf_128.h"
#include "vandu_geom/iges_surfacewrite.h"
#include "vandu_engine/iges_option_doc.h"

using iges_surface_write::allFinite;

namespace {

bool parameterised() {
    // Starts false so that the reference directions are left out should the option getter not
    // touch it.
    bool on = false;
    IGES_OptionDoc::getWriteMSBOSurfAsParam(on);
    return on;
}

iges_genpoint3 gp(const KIVOPoint3D& p) { return IGES_Pt3(p).genpoint(); }

}  // namespace

IGES_Pt3::~IGES_Pt3() = default;
Gk_SurfaceType3Callback::~Gk_SurfaceType3Callback() = default;

IGES_SurfaceTranslator::IGES_SurfaceTranslator(const Gk_Span& span) : faceSpan(span) {}

IGES_SurfaceTranslator::~IGES_SurfaceTranslator() = default;

Gk_BaseSurface3Handle IGES_SurfaceTranslator::getData() const { return iges_surface_write::readBack(result); }

void IGES_SurfaceTranslator::applySenseRule(bool sense) { iges_surface_write::applySenseRule(*this, sense); }

void IGES_SurfaceTranslator::doCallback(const Gk_Plane3Def& def, bool sense) {
    applySenseRule(sense);
    const KIVOPoint3D normal = def.normal(), xAxis = def.uDirection();
    // Leaving here keeps `result` as it was, null on a fresh translator, though the sense flag may
    // already have been toggled.
    if (!allFinite({def.origin(), normal, xAxis})) return;
    const iges_genpoint3 ref = gp(xAxis);
    result = new iges_planesurf_190(gp(def.origin()), gp(normal), parameterised() ? &ref : nullptr,
                                    iges_xform_124Handle());
}

void IGES_SurfaceTranslator::doCallback(const Gk_Ellipsoid3Def& def, bool sense) {
    applySenseRule(sense);
    const double radius = def.firstAxis().Length();
    if (!allFinite({def.center()}) || !std::isfinite(radius)) return;
    const iges_genpoint3 axis(0.0, 0.0, 1.0), ref(1.0, 0.0, 0.0);
    const bool param = parameterised();
    result = new iges_sphsurf_196(gp(def.center()), radius, param ? &axis : nullptr, param ? &ref : nullptr,
                                  iges_xform_124Handle());
}

void IGES_SurfaceTranslator::doCallback(const Gk_Cone3Def& def, bool sense) {
    applySenseRule(sense);
    const KIVOEllipseDef3D& base = def.base();
    double c = def.cosine();
    // An IGES cone widens along its axis. The kernel's widens along −N̂, but
    // along +N̂ when its cosine is negative (a mirrored cone).
    const KIVOPoint3D axis = c < 0.0 ? base.normal() : -base.normal();
    const KIVOPoint3D ref = base.majorAxis().Normalize();
    const double radius = base.majorAxis().Length();
    // The axis above has already taken up the sign, so the angle comes from the absolute cosine
    // and stays within 0 to π/2.
    if (c < 0.0) c = -c;
    // Rounding can push the cosine just above 1, where acos gives NaN and the finite check below
    // would drop the surface.
    if (c > 1.0) c = 1.0;
    double a = std::acos(c);
    // A cosine of 0 gives π/2, which is set to 0 here and so takes the cylinder branch, as a
    // cosine of 1 does.
    if (std::fabs(a - Gk_Def::KIVOPI * 0.5) <= Gk_Def::FuzzReal) a = 0.0;
    if (!allFinite({base.center(), axis, ref}) || !std::isfinite(radius) || !std::isfinite(a)) return;
    const iges_genpoint3 refDir = gp(ref);
    const iges_genpoint3* refp = parameterised() ? &refDir : nullptr;
    if (std::fabs(a) > Gk_Def::FuzzReal) {
        IGES_OptionDoc::Flavor flavour = IGES_OptionDoc::FlavorNone;
        IGES_OptionDoc::getWriteFlavor(flavour);
        // acos answers in radians; one flavour gets them as they are, the others degrees. A cosine
        // of 0.5 gives 1.0472, written as 60.
        const double angle = flavour == IGES_OptionDoc::FlavorAutoCAD ? a : a * 180.0 / Gk_Def::KIVOPI;
        result = new iges_conesurf_194(gp(base.center()), gp(axis), radius, angle, refp, iges_xform_124Handle());
    } else {
        result = new iges_cylsurf_192(gp(base.center()), gp(axis), radius, refp, iges_xform_124Handle());
    }
}

void IGES_SurfaceTranslator::doCallback(const Gk_Torus3Def& def, bool sense) {
    applySenseRule(sense);
    const KIVOEllipseDef3D base = def.base();
    const KIVOPoint3D ref = base.majorAxis().Normalize();
    double major = base.majorAxis().Length();
    // The sign of the major radius carries the torus type: length 5 goes out as -5 for type 1 and
    // as 5 otherwise.
    if (def.type() == 1) major = -major;
    const double minor = def.minorRadius();
    if (!allFinite({base.center(), base.normal(), ref}) || !std::isfinite(major) || !std::isfinite(minor)) return;
    const iges_genpoint3 refDir = gp(ref);
    result = new iges_torsurf_198(gp(base.center()), gp(base.normal()), major, minor,
                                  parameterised() ? &refDir : nullptr, iges_xform_124Handle());
}

void IGES_SurfaceTranslator::doCallback(const Gk_BSSurface3Def& def, bool sense) { convertForward(def, sense); }

void IGES_SurfaceTranslator::doCallback(const Gk_OffsetSurface3Def& def, bool sense) { convertForward(def, sense); }

void IGES_SurfaceTranslator::convert(const Gk_BSSurface3Def& def, bool sense) {
    // Must come before the reversal below, which changes the map: the span is taken back through
    // the map as the caller left it.
    faceSpan.apply(parameterMap().inverse());
    // A copy, because reverseU works in place and the definition has to stay as it is.
    KIVOBSplineNetDef3D net = def.net();
    applySenseRule(sense);
    if (!senseFlag()) {
        net.reverseU();
        // Records the reversal in the map: u is negated and v kept, so u = -3 on the written
        // entity is u = 3 on the definition. Without this the map would no longer lead from the
        // entity to the face.
        parameterMap().compose(Gk_BiLinMap(Gk_LinMapExt(Gk_LinMap(-1.0, 0.0), true),
                                           Gk_LinMapExt(Gk_LinMap(1.0, 0.0), false)),
                               false);
    }
    const int nu = net.uSize(), nv = net.vSize();
    if (nu < 1 || nv < 1) return;
    // One pass over the poles, u outer and v inner as the entity keeps them;
    // a pole of weight 0 keeps its stored coordinates.
    KIVODynamicArray<double> weights(nu * nv);
    iges_point3_array points(nu * nv);
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) {
            const KIVOWeightPoint3D pole = net.controlPoint(i, j);
            const double w = pole.GetWeight();
            // Poles are stored multiplied by their weight, the entity wants plain coordinates: a
            // stored x of 6 at weight 2 is written as 3.
            const bool divide = std::fabs(w) > Gk_Def::FuzzReal;
            const double x = divide ? pole[0] / w : pole[0], y = divide ? pole[1] / w : pole[1],
                         z = divide ? pole[2] / w : pole[2];
            // One bad pole abandons the whole surface; `result` has not been touched yet.
            if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !std::isfinite(w)) return;
            weights.Add(w);
            points.Add(x, y, z);
        }
    const KIVODynamicArray<double> uKnots = net.uKnots().knotList(true), vKnots = net.vKnots().knotList(true);
    // Rational in either direction is enough to make the entity rational.
    const bool polynomial = !net.isURational() && !net.isVRational();
    iges_bsplinesurf_128Handle surface(new iges_bsplinesurf_128(
        nu, nv, net.uDegree(), net.vDegree(), net.isUPeriodic(), net.isVPeriodic(), polynomial ? 1 : 0,
        net.isUPeriodic(), net.isVPeriodic(), uKnots, vKnots, weights, points, iges_xform_124Handle()));
    // The weights go out as the net holds them, a weight of 0 included.
    surface->weights = weights;
    // Read after any reversal, so the limits agree with the knots written above.
    const Gk_Span range = net.span();
    surface->U0 = range.uDomain().low();
    surface->U1 = range.uDomain().high();
    surface->V0 = range.vDomain().low();
    surface->V1 = range.vDomain().high();
    surface->setValidity(true);
    result = iges_surfaceHandle(surface.get());
}

void IGES_SurfaceTranslator::convert(const Gk_OffsetSurface3Def& def, bool sense) {
    applySenseRule(sense);
    const Gk_BaseSurface3Handle& base = def.baseSurface();
    if (!base) return;
    IGES_SurfaceTranslator nested(faceSpan);
    // The base is written under this translator's map, on a nested translator so that its entity
    // does not land in our own `result`.
    nested.parameterMap().compose(parameterMap(), false);
    if (!senseFlag()) nested.senseFlag() = !nested.senseFlag();
    base->traverse(&nested);
    // Writing the base may have changed the map, and the offset shares its base's parameters, so
    // the nested map becomes ours.
    parameterMap() = nested.parameterMap();
    // The 140 needs its base surface: without one nothing is written.
    result = iges_surface_write::offsetSurface(*base, nested.getSurface(),
                                               senseFlag() ? def.distance() : -def.distance());
}
