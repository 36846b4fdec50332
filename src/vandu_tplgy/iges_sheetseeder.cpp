#include "vandu_tplgy/iges_sheetseeder.h"

#include <cmath>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/base/kivo_options.h"
#include "kivo/kernel/kivo_curve.h"
#include "vandu_dat_ent/iges_boundary_141.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_crvparsurf_142.h"
#include "vandu_geom/iges_curvexltr.h"
#include "vandu_geom/iges_pcurvexltr.h"
#include "vandu_geom/iges_surfacexltr.h"
#include "vandu_geom/iges_trimsurfacexltr.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_options.h"

namespace {

// The write trim-curve preferences this seeder tells apart.
constexpr int kModelOnly = 3;
constexpr int kParamFirst = 4;
constexpr int kBothAsThree = 5;
// The 2D curve preference that keeps parameter-space boundaries only where
// the surface needs them.
constexpr int kParamWhereNeeded = 0;
constexpr int kBSplineSurfaceType = 10;
constexpr int kPlaneWithoutParameters = 108;
// The B-spline approximation of a model-space piece, in model units.
constexpr double kSplineTolerance = 0.001;
// The entity use of parameter-space curves.
constexpr int kUseParametric2D = 5;

int writePreferenceOption() {
    IGES_OptionDoc::eWriteTrimCurvePref pref{};
    IGES_OptionDoc::getOptWriteTrimCurvePref(pref);
    return static_cast<int>(pref);
}

// The preference the pieces are chosen by: the preference as read picks
// them as preference 0 does.
int trimCurvePreference() {
    const int pref = writePreferenceOption();
    return pref == iges_options::WriteTrimCurveAsRead ? 0 : pref;
}

// The PREF of a 142 written with both curves: the region's own under the
// preference as read (the one its source stated), else the option's.
int bothCurvesPref(const Gk_Region& region) {
    const int pref = writePreferenceOption();
    if (pref == kBothAsThree) return 3;
    if (pref != iges_options::WriteTrimCurveAsRead) return pref;
    switch (region.getTrimCrvPref()) {
    case Gk_Region::ParameterSpace:
        return 1;
    case Gk_Region::ModelSpace:
        return 2;
    default:
        return 0;
    }
}

// A value of the extra-element option other than 3 asks for model-space
// pieces as splines from now on; an option without an integer value changes
// nothing.
void applyExtraElementOption() {
    const Gk_Option* option = Gk_Option::fetch(KIVOOptionName::Vandu_WriteTrimCurvePreference_XBelm, false);
    int value = kModelOnly;
    if (option && KIVRResult::IsSuccess(option->GetValue(value)) && value != kModelOnly)
        IGES_OptionDoc::setOptWriteCurvesAsSplines(true);
}

bool modelPiecesAsSplines() {
    bool curves = false, inSplineBody = false;
    IGES_OptionDoc::getOptWriteCurvesAsSplines(curves);
    IGES_OptionDoc::getOptWriteCurvesAsSplineinSplineBody(inSplineBody);
    return curves || inSplineBody;
}

// The curve replaced by its B-spline approximation over the domain; the
// curve itself when it gives none.
KIVOCurve3DHandle asSpline(const KIVOCurve3DHandle& curve, const Gk_Domain& domain) {
    double err = 0.0;
    const KIVOBSplineDef3D spline = curve->bspline(domain, kSplineTolerance, &err);
    if (spline.isEmpty()) return curve;
    const KIVOBaseCurve3DHandle base(new KIVOBSCurve3D(KIVOBSCurveDef3D(spline)));
    return KIVOCurve3DHandle(new KIVOCurve3D(base, Gk_LinMap(1.0, 0.0)));
}

iges_curveHandle modelPiece(const KIVOCurve3DHandle& curve, const Gk_Domain& domain) {
    const KIVOCurve3DHandle written = modelPiecesAsSplines() ? asSpline(curve, domain) : curve;
    IGES_CurveTranslator translator(domain);
    written->traverse(&translator);
    return translator.getCurve();
}

void markParametric(const iges_compcur_102Handle& composite) {
    composite->set_entity_use(kUseParametric2D);
    for (int i = 0; i < composite->getNumCurves(); ++i)
        if (const iges_curveHandle member = composite->getCurve(i)) member->set_entity_use(kUseParametric2D);
}

void dropIfEmpty(iges_compcur_102Handle& composite) {
    if (composite && composite->getNumCurves() == 0) composite = iges_compcur_102Handle();
}

// A boundary curve is sampled at nine even steps over its domain, ends
// included.
constexpr int kSamples = 9;
double sampleAt(const Gk_Domain& d, int i) { return d.low() + i * d.length() / (kSamples - 1); }

// The extent on the surface of the region's boundary: the samples of every
// Jordan curve's model-space curve inverted onto the surface, or of its
// parameter-space curve when it has no model-space one. Two empty domains
// for a region without boundary curves.
Gk_Span boundarySpan(const Gk_RegionHandle& region, const Gk_Surface3& surface) {
    Gk_Span span;
    for (const Gk_ContourHandle& contour : region->getContourList()) {
        if (!contour) continue;
        for (const Gk_JordonHandle& jordon : contour->getJordonList()) {
            if (!jordon) continue;
            const KIVOCurve3DHandle& curve = jordon->getCurve();
            const KIVOCurve2DHandle& pcurve = jordon->getPCurve();
            if (!curve && !pcurve) continue;
            for (int i = 0; i < kSamples; ++i) {
                const double t = sampleAt(jordon->domain(), i);
                span.extend(curve ? surface.invert(curve->eval(t, nullptr), nullptr) : pcurve->eval(t, nullptr));
            }
        }
    }
    return span;
}

// The domain grown to hold `other`, running the way it ran; an end that
// `other` passes by no more than FuzzPos (a boundary point inverted onto
// the span's end) stays where it is.
Gk_Domain grownToHold(Gk_Domain d, const Gk_Domain& other) {
    if (other.isEmpty() || !other.isFinite()) return d;
    const double lo = other.low() < d.low() - Gk_Def::FuzzPos ? other.low() : d.low();
    const double hi = other.high() > d.high() + Gk_Def::FuzzPos ? other.high() : d.high();
    if (d.start() <= d.end())
        d.set(lo, hi);
    else
        d.set(hi, lo);
    return d;
}

// The span the face's surface is written over. A face on an unbounded
// surface (a plane, for one) may have no span of its own in that direction:
// with `fillMissing` it takes its boundary's extent there, as the face span
// that a source gives. Where the surface has no bound (a plane, the axis of
// a cylinder or cone, an extrusion) a span of its own is the file's nominal
// range at best ([0, 1] along a 192's axis), no extent of the face; the
// surface is written over the span (a 120's generatrix runs its length), so
// there the span is grown to hold the boundary, which would otherwise run
// off the written surface, its parameter curves out of the surface's range.
// A real span without width is kept as it is.
Gk_Span faceSpan(const Gk_RegionHandle& region, const Gk_Surface3& surface, bool fillMissing) {
    Gk_Span span = region->getSpan();
    const bool unbounded[2] = {!surface.uPrincipalRange().isFinite(), !surface.vPrincipalRange().isFinite()};
    bool computed = false;
    Gk_Span boundary;
    for (int k = 0; k < 2; ++k) {
        Gk_Domain& d = span.domain(k);
        const bool missing = !d.isFinite();
        if (missing ? !fillMissing : !(unbounded[k] && d.length() > Gk_Def::FuzzReal)) continue;
        if (!computed) boundary = boundarySpan(region, surface);
        computed = true;
        d = missing ? boundary.domain(k) : grownToHold(d, boundary.domain(k));
    }
    return span;
}

bool samePlace(const KIVOPoint3D& a, const KIVOPoint3D& b) { return (a - b).Length() <= Gk_Def::FuzzPos; }

KIVOPoint3D middleOf(const Gk_Jordon& jordon) { return jordon.getCurve()->eval(jordon.domain().mid(), nullptr); }

// The surface meets itself across the span: its two sides of constant u (or
// of constant v) lie on one another, as across the seam of a closed
// surface. Sampled at the ends and the middle of the other direction.
bool closesAcross(const Gk_Surface3& surface, const Gk_Span& span) {
    const Gk_Domain u = span.uDomain(), v = span.vDomain();
    bool inU = true, inV = true;
    for (double f : {0.0, 0.5, 1.0}) {
        const double atV = v.low() + f * v.length(), atU = u.low() + f * u.length();
        inU = inU && samePlace(surface.eval(KIVOPoint2D(u.low(), atV), nullptr),
                               surface.eval(KIVOPoint2D(u.high(), atV), nullptr));
        inV = inV && samePlace(surface.eval(KIVOPoint2D(atU, v.low()), nullptr),
                               surface.eval(KIVOPoint2D(atU, v.high()), nullptr));
    }
    return inU || inV;
}

// A seam is cut into a few pieces at most; a contour of more curves is not
// taken for one, which keeps the pairing below small.
constexpr size_t kMostSeamPieces = 16;

// Whether the contour encloses nothing in model space: each of its curves
// is run back by another of them (the two sides of a seam), or is a pole (a
// point without a curve, or a curve that stays at one point). Such is the
// one loop of a face that covers a closed surface whole, a sphere cut along
// a meridian: as a boundary of model-space curves it bounds no area, and a
// reader that builds the face from it gets none.
bool onlySeams(const Gk_ContourHandle& contour) {
    if (!contour) return false;
    std::vector<const Gk_Jordon*> sides;
    for (const Gk_JordonHandle& jordon : contour->getJordonList()) {
        if (!jordon) continue;
        const bool closed = samePlace(jordon->startPoint(), jordon->endPoint());
        if (!jordon->getCurve()) {
            // A piece only in parameter space, or a gap: a boundary of its own.
            if (jordon->getPCurve() || !closed) return false;
            continue;
        }
        if (closed && samePlace(middleOf(*jordon), jordon->startPoint())) continue;
        sides.push_back(jordon.get());
        if (sides.size() > kMostSeamPieces) return false;
    }
    if (sides.empty()) return false;
    std::vector<bool> paired(sides.size(), false);
    for (size_t i = 0; i < sides.size(); ++i) {
        if (paired[i]) continue;
        const Gk_Jordon& a = *sides[i];
        for (size_t k = i + 1; k < sides.size() && !paired[i]; ++k) {
            const Gk_Jordon& b = *sides[k];
            if (paired[k] || !samePlace(a.startPoint(), b.endPoint()) || !samePlace(a.endPoint(), b.startPoint()) ||
                !samePlace(middleOf(a), middleOf(b)))
                continue;
            paired[i] = paired[k] = true;
        }
        if (!paired[i]) return false;
    }
    return true;
}

// Whether every Jordan curve of the contour that has a curve has one in
// model space, and whether every one has one in parameter space.
struct Wholeness {
    bool model = true, param = true;
};
Wholeness wholenessOf(const Gk_ContourHandle& contour) {
    Wholeness w;
    if (!contour) return w;
    for (const Gk_JordonHandle& jordon : contour->getJordonList()) {
        if (!jordon || (!jordon->getCurve() && !jordon->getPCurve())) continue;
        w.model = w.model && jordon->getCurve();
        w.param = w.param && jordon->getPCurve();
    }
    return w;
}

}  // namespace

IGES_SheetBody::IGES_SheetBody() = default;
IGES_SheetBody::~IGES_SheetBody() = default;

bool IGES_SheetBody::Close2DParametricLoop(iges_compcur_102Handle param, iges_genpoint3& from, iges_genpoint3& to) {
    const iges_point3_array points{iges_genpoint3(from.x(), from.y(), 0.0), iges_genpoint3(to.x(), to.y(), 0.0)};
    KIVODynamicArray<double> knots;
    for (double k : {0.0, 0.0, 1.0, 1.0}) knots.Add(k);
    KIVODynamicArray<double> weights;
    weights.Add(1.0);
    weights.Add(1.0);
    iges_bsplinecrv_126Handle segment(new iges_bsplinecrv_126(2, 1, 1, 0, 1, 0, knots, weights, points,
                                                              iges_genpoint3(0.0, 0.0, 1.0), iges_xform_124Handle()));
    segment->setStartPoint(0.0);
    segment->setEndPoint(1.0);
    if (param) param->addCurve(iges_curveHandle(segment.get()));
    return true;
}

bool IGES_SheetBody::seedJordon(const Gk_JordonHandle& jordon, iges_compcur_102Handle model,
                                iges_compcur_102Handle param, const Gk_BiLinMap& map, bool last) {
    return seedJordonAs(jordon, model, param, map, last, trimCurvePreference());
}

bool IGES_SheetBody::seedJordonAs(const Gk_JordonHandle& jordon, const iges_compcur_102Handle& model,
                                  const iges_compcur_102Handle& param, const Gk_BiLinMap& map, bool last, int pref) {
    if (!jordon) return false;
    const Gk_Domain domain = jordon->domain();
    const KIVOCurve3DHandle curve = jordon->getCurve();
    const KIVOCurve2DHandle pcurve = jordon->getPCurve();
    applyExtraElementOption();
    const bool hasModel = model && curve;
    const bool hasParam = param && pcurve;

    iges_curveHandle piece;
    if (hasParam && pref != kModelOnly) piece = addParamPiece(pcurve, domain, map, param, last);
    // With the preference for parameter-space pieces the model-space piece
    // stands in where the parameter-space one is missing, and the other way
    // round with the preference for model-space pieces (a face read with
    // parameter-space boundaries only), so the boundary keeps no gap.
    const bool writeModel = hasModel && (pref != kParamFirst || !piece);
    iges_curveHandle written;
    if (writeModel) written = modelPiece(curve, domain);
    if (written) model->addCurve(written);
    if (hasParam && pref == kModelOnly && !written) addParamPiece(pcurve, domain, map, param, last);
    return hasModel || hasParam;
}

iges_curveHandle IGES_SheetBody::addParamPiece(const KIVOCurve2DHandle& pcurve, const Gk_Domain& domain,
                                               const Gk_BiLinMap& map, const iges_compcur_102Handle& param, bool last) {
    const iges_curveHandle piece = IGES_PCurveTranslator::translate(*pcurve, domain, map);
    bool close = false;
    IGES_OptionDoc::getOptCloseParametricLoop(close);
    if (close && piece && param->getNumCurves() > 0) {
        iges_genpoint3 from = param->getCurve(param->getNumCurves() - 1)->getEndPoint();
        iges_genpoint3 to = piece->getStartPoint();
        if (!(from == to)) Close2DParametricLoop(param, from, to);
    }
    if (piece) param->addCurve(piece);
    if (close && last && piece) {
        iges_genpoint3 from = piece->getEndPoint();
        iges_genpoint3 to = param->getCurve(0)->getStartPoint();
        if (!(from == to)) Close2DParametricLoop(param, from, to);
    }
    return piece;
}

void IGES_SheetBody::seedContour(const Gk_ContourHandle& contour, const Gk_BiLinMap& map, bool wantParam, int pref,
                                 iges_compcur_102Handle& model, iges_compcur_102Handle& param) {
    model = iges_compcur_102Handle(new iges_compcur_102());
    param = wantParam ? iges_compcur_102Handle(new iges_compcur_102()) : iges_compcur_102Handle();
    const KIVODynamicArray<Gk_JordonHandle> jordons = contour ? contour->getJordonList() : KIVODynamicArray<Gk_JordonHandle>();
    for (int j = 0; j < jordons.Count(); ++j) seedJordonAs(jordons[j], model, param, map, j == jordons.Count() - 1, pref);
    dropIfEmpty(model);
    dropIfEmpty(param);
}

bool IGES_SheetBody::getBox(const Gk_RegionHandle& region, KIVOBox3D& box) {
    if (!region) return true;
    bool first = true;
    for (const Gk_ContourHandle& contour : region->getContourList()) {
        if (!contour) continue;
        for (const Gk_JordonHandle& jordon : contour->getJordonList()) {
            if (!jordon || !jordon->getCurve()) continue;
            const KIVOCurve3DHandle& curve = jordon->getCurve();
            const Gk_Domain& d = jordon->domain();
            if (first) {
                box = KIVOBox3D(curve->eval(d.low(), nullptr), curve->eval(d.high(), nullptr));
                first = false;
            }
            for (int i = 0; i < kSamples; ++i) box.ExtendTo(curve->eval(sampleAt(d, i), nullptr));
        }
    }
    return true;
}

iges_surfaceHandle IGES_SheetBody::writeSurface(const Gk_RegionHandle& region, const Gk_Span& span,
                                                Gk_BiLinMap& inverse) {
    KIVOBox3D box;
    getBox(region, box);
    IGES_TrimSurfaceTranslator translator(span, box);
    const Gk_Surface3Handle surface = region->getSurface();
    if (!surface) return iges_surfaceHandle();
    surface->traverse(&translator);
    inverse = translator.parameterMap().inverse();
    return translator.getSurface();
}

bool IGES_SheetBody::seedTrimBody(const Gk_RegionHandle& region) {
    m_trim = iges_trimsurf_144Handle(new iges_trimsurf_144());
    if (!region) return false;
    const Gk_Surface3Handle kernelSurface = region->getSurface();
    if (!kernelSurface) return false;
    Gk_SurfaceType3Callback type;
    kernelSurface->traverse(&type);
    bool splines = false;
    IGES_OptionDoc::getOptWriteAsSplines(splines);
    const Gk_Span span = faceSpan(region, *kernelSurface, true);
    if (span.isDegenerate()) return false;
    Gk_BiLinMap inverse;
    const iges_surfaceHandle surface = writeSurface(region, span, inverse);
    if (!surface) return false;

    const KIVODynamicArray<Gk_ContourHandle> contours = region->getContourList();
    const int pref = trimCurvePreference();
    IGES_OptionDoc::eWrite2DCurvePref pref2d{};
    IGES_OptionDoc::getOptWrite2DCurvePref(pref2d);
    const bool paramWhereNeeded = static_cast<int>(pref2d) == kParamWhereNeeded && !splines &&
                                  type.type != kBSplineSurfaceType;
    // A plane 108 has no parameters of its own that a reader could take
    // parameter-space curves in.
    const bool withoutParameters = surface->entity_id() == kPlaneWithoutParameters;
    // A face that covers its closed surface whole has a seam for its loop:
    // its outer boundary is then the boundary of the surface's domain (N1 0),
    // and every other contour is a hole in it.
    std::vector<bool> seams(static_cast<size_t>(contours.Count()), false);
    bool whole = false;
    for (int c = 0; c < contours.Count(); ++c) {
        seams[static_cast<size_t>(c)] = onlySeams(contours[c]);
        whole = whole || seams[static_cast<size_t>(c)];
    }
    whole = whole && closesAcross(*kernelSurface, span);
    int reportedOuter = 0;
    bool placed = false;
    for (int c = 0; c < contours.Count(); ++c) {
        if (whole && seams[static_cast<size_t>(c)]) continue;
        const bool last = c == contours.Count() - 1;
        const bool reported = !whole && contours[c] && contours[c]->isOuter();
        if (reported) ++reportedOuter;
        iges_compcur_102Handle model, param;
        // A contour whose pieces are not all in both spaces gets a pair of
        // composites of which at least one has gaps: a whole one goes out
        // alone, and without a whole one the contour goes as under the
        // preference for model-space pieces.
        const Wholeness spaces = wholenessOf(contours[c]);
        const bool mixed = pref != kModelOnly && pref != kParamFirst && !(spaces.model && spaces.param);
        const int contourPref = mixed && !spaces.model && !spaces.param ? kModelOnly : pref;
        seedContour(contours[c], inverse, true, contourPref, model, param);
        if (mixed && spaces.model) param = iges_compcur_102Handle();
        if (mixed && !spaces.model && spaces.param) model = iges_compcur_102Handle();
        if (contourPref == kModelOnly && model && param) {
            // Some pieces stood in from parameter space: the model-space
            // composite is not whole. The contour goes out in parameter
            // space, model-space pieces only where a Jordan curve has no
            // parameter-space one.
            seedContour(contours[c], inverse, true, kParamFirst, model, param);
        }
        if ((contourPref == kModelOnly || contourPref == kParamFirst) && model && param) {
            // Some pieces only in parameter space, others only in model
            // space: neither composite is whole, and 142 has no preference
            // for such a pair. The contour goes out in model space alone.
            seedContour(contours[c], inverse, false, contourPref, model, param);
        }
        if (!model && !param) continue;
        if (model && param && (paramWhereNeeded || withoutParameters)) param = iges_compcur_102Handle();
        if (param) markParametric(param);

        iges_crvparsurf_142Handle boundary(new iges_crvparsurf_142());
        boundary->CRTN = 1;
        boundary->B = iges_curveHandle(param.get());
        boundary->C = iges_curveHandle(model.get());
        if (!param)
            boundary->PREF = 2;
        else if (!model)
            boundary->PREF = 1;
        else
            boundary->PREF = bothCurvesPref(*region);
        if (!boundary->isValid()) continue;
        boundary->setValidity(true);

        const bool outer = !whole && (reported || (last && reportedOuter == 0));
        if (outer && !m_trim->outer) {
            m_trim->outer = boundary;
        } else {
            m_trim->inners.Add(boundary);
            ++m_trim->N2;
        }
        m_trim->setValidity(true);
        placed = true;
    }
    if (whole) {
        m_trim->N1 = 0;
        m_trim->setValidity(true);
    } else if (!placed || !m_trim->outer) {
        m_trim = iges_trimsurf_144Handle();
        return false;
    }
    m_trim->surface = surface;
    if (m_trim->outer) m_trim->outer->surface = surface;
    for (const iges_crvparsurf_142Handle& inner : m_trim->inners) inner->surface = surface;
    return true;
}

bool IGES_SheetBody::seedBoundedBody(const Gk_RegionHandle& region) {
    m_bounded = iges_bddsurf_143Handle(new iges_bddsurf_143());
    m_bounded->N = 0;
    if (!region || !region->getSurface()) return false;
    Gk_BiLinMap inverse;
    const iges_surfaceHandle surface = writeSurface(region, faceSpan(region, *region->getSurface(), false), inverse);
    if (!surface) return false;

    const int pref = trimCurvePreference();
    bool placed = false;
    for (const Gk_ContourHandle& contour : region->getContourList()) {
        // Only model-space curves bound a 143: no parameter-space composite
        // is asked for, so no model-space piece gives way to one.
        iges_compcur_102Handle model, param;
        seedContour(contour, inverse, false, pref, model, param);
        if (!model) continue;
        iges_141_dataHandle record(new iges_141_data());
        record->model_curve = iges_curveHandle(model.get());
        record->sense = 1;
        record->K = 0;
        iges_boundary_141Handle boundary(new iges_boundary_141());
        boundary->TYPE = 0;
        boundary->PREF = 1;
        boundary->surface = surface;
        boundary->N = 1;
        boundary->records.Add(record);
        boundary->setValidity(true);
        m_bounded->boundaries.Add(boundary);
        ++m_bounded->N;
        m_bounded->setValidity(true);
        placed = true;
    }
    if (!placed) {
        m_bounded = iges_bddsurf_143Handle();
        return false;
    }
    m_bounded->surface = surface;
    m_bounded->TYPE = 0;
    return true;
}
