/*
 * Turns the definition of a traversed kernel curve into an IGES curve entity, left in `result`.
 * The traversal calls the doCallback that fits the definition, and each one starts with
 * preProcessMap, so the code after it reads the map from the traversed curve's parameter to the
 * definition's. Lines and circles under a spline option, and other ellipses in any case, become a
 * kernel B-spline first and go on to the B-spline overload. That overload inverts the map again,
 * so the map is set to the identity before the hand-over. A conversion may also replace `domain`,
 * which the later steps then read.
 */
#include "vandu_geom/iges_curvexltr.h"

#include <cmath>

#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_conicarc_104.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_engine/iges_option_doc.h"

namespace {

constexpr double kTwoPi = Gk_Def::KIVOPI + Gk_Def::KIVOPI;

// Either spline option on; an option not registered counts as off.
bool splinesWanted() {
    bool curves = false, inBody = false;
    IGES_OptionDoc::getOptWriteCurvesAsSplines(curves);
    IGES_OptionDoc::getOptWriteCurvesAsSplineinSplineBody(inBody);
    return curves || inBody;
}

iges_genpoint3 genpoint(const KIVOPoint3D& p) { return iges_genpoint3(p.x(), p.y(), p.z()); }

}  // namespace

IGES_CurveTranslator::~IGES_CurveTranslator() = default;

// The tag is local and gone on return, so the curve is handed out in a handle of its own.
KIVOBaseCurve3DHandle IGES_CurveTranslator::getData() const {
    if (!result) return KIVOBaseCurve3DHandle();
    const IGES_CurveTag tag(result, false, false);
    return KIVOBaseCurve3DHandle(tag.gkCurve.get());
}

// Inverts on each call, so a second call without a reset would bring the forward map back. With
// the identity for m, t = 2s + 1 becomes s = 0.5t - 0.5.
void IGES_CurveTranslator::preProcessMap(const Gk_LinMap& m) {
    map().compose(m, false);
    map() = map().inverse();
}

void IGES_CurveTranslator::doCallback(const KIVOLineDef3D& def) {
    const bool splines = splinesWanted();
    preProcessMap(Gk_LinMap(1.0, 0.0));
    // The definition's s = a t + b of the traversed curve's t: the line in t
    // has the root P + b D and the direction a D.
    const double a = map().scale(), b = map().offset();
    // With a = 2 and b = 1, t = 3 gives P + D + 3(2D) = P + 7D, the definition's point at s = 7.
    const KIVOLine3D line(def.rootPoint() + def.direction() * b, def.direction() * a);
    if (!splines) {
        result = new iges_line_110(genpoint(line.eval(domain.low(), nullptr)),
                                   genpoint(line.eval(domain.high(), nullptr)), nullptr);
        return;
    }
    KIVOBSplineDef3D spline = line.bspline(domain, 0.0, nullptr);
    if (domain.length() == 0.0) return;
    // Spline and domain move to [0, 1] together, so the clamping in the B-spline overload keeps
    // the whole line.
    domain = Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot);
    spline.reparametrize(domain);
    map() = Gk_LinMap(1.0, 0.0);
    doCallback(KIVOBSCurveDef3D(spline));
}

void IGES_CurveTranslator::doCallback(const KIVOEllipseDef3D& def) {
    preProcessMap(Gk_LinMap(1.0, 0.0));
    const bool splines = splinesWanted();
    // The ratio is compared, not the radii, so the tolerance is relative to the size of the
    // circle.
    const bool circle = std::fabs(def.radiusRatio() - 1.0) < Gk_Def::FuzzPos;
    if (circle && !splines) {
        result = iwx_circle(def);
        return;
    }
    // A curve that runs against its definition turns the other way round.
    const KIVOPoint3D minor = map().isReversed() ? -def.minorAxis() : def.minorAxis();
    const KIVOEllipse3D ellipse(def.center(), def.majorAxis(), minor);
    if (!(domain.length() > Gk_Def::FuzzReal))
        domain = Gk_Domain(domain.low(), domain.low() + kTwoPi, Gk_Def::FuzzKnot);
    const KIVOBSplineDef3D spline = ellipse.bspline(domain, 0.0, nullptr);
    // The reversal is already in the minor axis; leaving it in the map would apply it twice.
    map() = Gk_LinMap(1.0, 0.0);
    doCallback(KIVOBSCurveDef3D(spline));
}

void IGES_CurveTranslator::doCallback(const KIVOBSCurveDef3D& def) {
    preProcessMap(Gk_LinMap(1.0, 0.0));
    KIVOBSplineDef3D spline = def.getData().Copy();
    // Into the traversed curve's parameter, in which the domain is given:
    // the traversal's own map, which preProcessMap left inverted.
    spline.apply(map().inverse());
    const int n = spline.size();
    iges_point3_array points(n);
    KIVODynamicArray<double> weights;
    for (int i = 0; i < n; ++i) {
        const KIVOWeightPoint3D& q = spline.controlPoint(i);
        // Control points are stored multiplied by their weight: (4, 2, 0) with weight 2 is written
        // as the point (2, 1, 0) and the weight 2. A weight near zero cannot be divided by, so its
        // coordinates stay as they are.
        const double w = q.GetWeight();
        const bool keep = !(std::fabs(w) > Gk_Def::FuzzReal);
        points.Add(keep ? q[0] : q[0] / w, keep ? q[1] : q[1] / w, keep ? q[2] : q[2] / w);
        weights.Add(w);
    }
    const KIVODynamicArray<double> knots = spline.knots().knotList(true);
    const bool periodic = spline.isPeriodic();
    // The third flag is 1 for a polynomial curve and 0 for a rational one, the opposite sense of
    // isRational().
    iges_bsplinecrv_126Handle curve(new iges_bsplinecrv_126(n, spline.degree(), 0, periodic ? 1 : 0,
                                                            spline.isRational() ? 0 : 1, periodic ? 1 : 0, knots,
                                                            weights, points, iges_genpoint3(0, 0, 0),
                                                            iges_xform_124Handle()));
    const Gk_Domain k = spline.knots().domain();
    double v0 = domain.low(), v1 = domain.high();
    if (!periodic) {
        // With knots over [0, 1], a domain [-0.5, 0.4] is cut to [0, 0.4], while [2, 3] misses the
        // knots and gives the whole range [0, 1].
        if (v1 < k.low() || v0 > k.high()) {
            v0 = k.low();
            v1 = k.high();
        } else {
            if (v0 < k.low()) v0 = k.low();
            if (v1 > k.high()) v1 = k.high();
        }
    }
    curve->setStartPoint(v0);
    curve->setEndPoint(v1);
    result = iges_curveHandle(curve.get());
}

iges_curveHandle IGES_CurveTranslator::iwx_circle(const KIVOEllipseDef3D& def) {
    // An arc 100 runs counterclockwise about its z axis, so a reversed circle is written by
    // turning the normal over, with the angles unchanged.
    const KIVOPoint3D normal = map().isReversed() ? -def.normal() : def.normal();
    KIVOMorph3D toLocal, toModel;
    iw_get_transform(def.center(), def.majorAxis(), normal, &toLocal, &toModel);
    iges_arc_100Handle arc(
        new iges_arc_100(iges_genpoint2(0.0, 0.0), 0.0, def.majorRadius(), IGES_GeomUtil::getIGES_GK_Transform(toModel)));
    arc->setStartPoint(domain.low());
    arc->setEndPoint(domain.high());
    // Equal angles stand for the full circle here: [1, 1] ends at 1 + 2 pi.
    if (!(domain.length() > Gk_Def::FuzzReal)) arc->setEndPoint(domain.low() + kTwoPi);
    return iges_curveHandle(arc.get());
}

iges_curveHandle IGES_CurveTranslator::iwx_conic(const KIVOEllipseDef3D& def) {
    const bool reversed = map().isReversed();
    const double a = def.majorAxis().Length(), b = def.minorAxis().Length();
    const KIVOPoint3D normal = reversed ? -def.normal() : def.normal();
    const KIVOPoint3D minor = reversed ? -def.minorAxis() : def.minorAxis();
    const KIVOEllipse3D ellipse(def.center(), def.majorAxis(), minor);
    KIVOMorph3D toLocal, toModel;
    iw_get_transform(def.center(), def.majorAxis(), normal, &toLocal, &toModel);
    // The equation b²x² + a²y² - a²b² = 0 in the order A to F. For a = 2 and b = 1 it is x² + 4y²
    // - 4 = 0, which (2, 0) and (0, 1) satisfy.
    const double coefficients[6] = {b * b, 0.0, a * a, 0.0, 0.0, -(b * b * a * a)};
    iges_conicarc_104Handle conic(
        new iges_conicarc_104(coefficients, 0.0, IGES_GeomUtil::getIGES_GK_Transform(toModel)));
    conic->set_form(1);
    // The ends are evaluated in model space but stored in the conic's own plane, hence toLocal.
    conic->setStartPoint(genpoint(toLocal.Transform(ellipse.eval(domain.low(), nullptr))));
    conic->setEndPoint(genpoint(toLocal.Transform(ellipse.eval(domain.high(), nullptr))));
    return iges_curveHandle(conic.get());
}

int iw_get_transform(KIVOPoint3D origin, KIVOPoint3D xAxis, KIVOPoint3D zAxis, KIVOMorph3D* toLocal,
                     KIVOMorph3D* toModel) {
    const KIVOPoint3D x = xAxis.Normalize(), z = zAxis.Normalize();
    // The axes passed must be perpendicular, since x is not corrected against z. Turning z over
    // turns y over too: x = (1, 0, 0) with z = (0, 0, -1) gives y = (0, -1, 0).
    const KIVOPoint3D y = z.cross(x).Normalize();
    const KIVOMorph3D model(KIVOAffine3D::fromColumns(x, y, z), origin, 1.0);
    if (toModel) *toModel = model;
    if (toLocal) *toLocal = model.inverse();
    return 1;
}
