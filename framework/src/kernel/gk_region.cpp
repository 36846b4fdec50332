/*
 * Out-of-line members of the boundary classes: destructors, plain accessors, a B-spline request
 * passed on to the region's surface, and a box for a whole envelope. The box walks from regions
 * through contours to jordons and merges the boxes of their curves, each taken over the jordon's
 * own domain. Invalid handles are skipped at every level of that walk.
 */
#include "kivo/kernel/gk_region.h"

Gk_Jordon::~Gk_Jordon() = default;
Gk_Contour::~Gk_Contour() = default;
Gk_Region::~Gk_Region() = default;
Gk_Envelope::~Gk_Envelope() = default;

void Gk_Contour::dump(KIVOStreamFormatter& out) const {
    out << "Contour " << getJordonList().Count() << out.sep << (isOuter() ? 1 : 0) << out.endl;
}

Gk_Surface3Handle Gk_Region::getSurface2() const { return getSurface(); }

Gk_Region::preferedCurve Gk_Region::getTrimCrvPref() const { return m_trimCrvPref; }
void Gk_Region::setTrimCrvPref(preferedCurve pref) { m_trimCrvPref = pref; }

unsigned long Gk_Region::getProgenitorId() const { return m_progenitorId; }
void Gk_Region::setProgenitorId(unsigned long id) { m_progenitorId = id; }

KIVOBSplineNetDef3D Gk_Region::bspline(const Gk_Span& span, const Gk_ApproxInfo* approx,
                                       Gk_SurfApproxInfoHandle* info) const {
    // The handle is fetched once, so the validity test and the call use the same surface; without
    // a surface the result is a default net.
    Gk_Surface3Handle surface = getSurface();
    if (!surface.IsValid()) return KIVOBSplineNetDef3D();
    return surface->bspline(span, approx, info);
}

KIVRResult Gk_Envelope::GetBoundingBox(KIVOBox3D& box) const {
    KIVOBox3D all;
    bool found = false;
    KIVODynamicArray<Gk_RegionHandle> regions = getRegionList();
    for (int r = 0; r < regions.Count(); ++r) {
        if (!regions[r].IsValid()) continue;
        KIVODynamicArray<Gk_ContourHandle> contours = regions[r]->getContourList();
        for (int c = 0; c < contours.Count(); ++c) {
            if (!contours[c].IsValid()) continue;
            KIVODynamicArray<Gk_JordonHandle> jordons = contours[c]->getJordonList();
            for (int j = 0; j < jordons.Count(); ++j) {
                if (!jordons[j].IsValid() || !jordons[j]->getCurve().IsValid()) continue;
                KIVOBox3D one;
                jordons[j]->getCurve()->GetBoundingBox(jordons[j]->domain(), one);
                if (one.isEmpty()) continue;
                all.ExtendTo(one);
                found = true;
            }
        }
    }
    // The caller's box is written only on success. An envelope with no regions, or whose curves
    // all give empty boxes, leaves it as it was.
    if (!found) return KIVR_UNSUPPORTED;
    box = all;
    return KIVR_SUCCESS;
}
