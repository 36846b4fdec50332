// In-process kernel regions for the sheet seeder: contours of straight
// Jordan curves on planes and on a bilinear B-spline patch, each curve with
// or without its model-space line and its parameter-space segment.
#pragma once

#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/kernel/gk_region.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/gk_surface_defs.h"
#include "kivo/kernel/kivo_bspline_net.h"
#include "kivo/kernel/kivo_curve.h"

namespace region_test {

inline Gk_Domain dom(double a, double b) { return Gk_Domain(a, b, Gk_Def::FuzzKnot); }

// The line from a to b over [0, 1].
inline KIVOCurve3DHandle line3(const KIVOPoint3D& a, const KIVOPoint3D& b) {
    return KIVOCurve3DHandle(new KIVOCurve3D(KIVOBaseCurve3DHandle(new KIVOLine3D(a, b - a)), Gk_LinMap(1.0, 0.0)));
}

// The degree 1 B-spline from a to b over [0, 1].
inline KIVOCurve2DHandle seg2(const KIVOPoint2D& a, const KIVOPoint2D& b) {
    const double knots[] = {0.0, 0.0, 1.0, 1.0};
    KIVOPolygonWeight2D poles;
    poles.append(KIVOWeightPoint2D(a, 1.0, true));
    poles.append(KIVOWeightPoint2D(b, 1.0, true));
    const KIVOBSpline2D spline(Gk_Partition(1, knots, 4, false), poles, false);
    return KIVOCurve2DHandle(
        new KIVOCurve2D(KIVOBaseCurve2DHandle(new KIVOBSCurve2D(KIVOBSCurveDef2D(spline))), Gk_LinMap(1.0, 0.0)));
}

// Which curves a Jordan curve carries.
enum Kinds { Both, ModelOnly, ParamOnly };

// The Jordan curve from a to b on the plane z = 0 whose parameters are x
// and y, over [0, 1].
inline Gk_JordonHandle jordon(const KIVOPoint3D& a, const KIVOPoint3D& b, Kinds kinds = Both,
                              const Gk_Surface3Handle& surface = Gk_Surface3Handle()) {
    const KIVOCurve3DHandle curve = kinds == ParamOnly ? KIVOCurve3DHandle() : line3(a, b);
    const KIVOCurve2DHandle pcurve =
        kinds == ModelOnly ? KIVOCurve2DHandle() : seg2(KIVOPoint2D(a.x(), a.y()), KIVOPoint2D(b.x(), b.y()));
    return Gk_JordonHandle(new Gk_Jordon(curve, dom(0, 1), a, b, surface, pcurve, nullptr));
}

class Contour : public Gk_Contour {
public:
    Contour(const std::vector<Gk_JordonHandle>& jordons, bool outer) : m_outer(outer) {
        for (const Gk_JordonHandle& j : jordons) m_jordons.Add(j);
    }
    KIVODynamicArray<Gk_JordonHandle> getJordonList() const override { return m_jordons; }
    bool isOuter() const override { return m_outer; }

private:
    KIVODynamicArray<Gk_JordonHandle> m_jordons;
    bool m_outer;
};

// The square [x0, x1] x [y0, y1] of z = 0, counter-clockwise, every side of
// the kinds given (or side by side from `sides`).
inline Gk_ContourHandle square(double x0, double y0, double x1, double y1, bool outer, Kinds kinds = Both,
                               std::vector<Kinds> sides = {}) {
    const KIVOPoint3D p[] = {KIVOPoint3D(x0, y0, 0), KIVOPoint3D(x1, y0, 0), KIVOPoint3D(x1, y1, 0),
                             KIVOPoint3D(x0, y1, 0)};
    std::vector<Gk_JordonHandle> jordons;
    for (int i = 0; i < 4; ++i)
        jordons.push_back(jordon(p[i], p[(i + 1) % 4], sides.empty() ? kinds : sides[static_cast<size_t>(i)]));
    return Gk_ContourHandle(new Contour(jordons, outer));
}

inline Gk_ContourHandle contourOf(const std::vector<Gk_JordonHandle>& jordons, bool outer = false) {
    return Gk_ContourHandle(new Contour(jordons, outer));
}

class Region : public Gk_Region {
public:
    Region(const Gk_Surface3Handle& surface, const Gk_Span& span, const std::vector<Gk_ContourHandle>& contours)
        : m_surface(surface), m_span(span) {
        for (const Gk_ContourHandle& c : contours) m_contours.Add(c);
    }
    KIVODynamicArray<Gk_ContourHandle> getContourList() const override { return m_contours; }
    Gk_Span getSpan() const override { return m_span; }
    Gk_Surface3Handle getSurface() const override { return m_surface; }

private:
    Gk_Surface3Handle m_surface;
    Gk_Span m_span;
    KIVODynamicArray<Gk_ContourHandle> m_contours;
};

// The regions given, as an envelope.
class Envelope : public Gk_Envelope {
public:
    explicit Envelope(const KIVODynamicArray<Gk_RegionHandle>& regions) : m_regions(regions) {}
    explicit Envelope(const std::vector<Gk_RegionHandle>& regions) {
        for (const Gk_RegionHandle& r : regions) m_regions.Add(r);
    }
    KIVODynamicArray<Gk_RegionHandle> getRegionList() const override { return m_regions; }

private:
    KIVODynamicArray<Gk_RegionHandle> m_regions;
};

// The plane z = 0 with u along x and v along y.
inline Gk_Surface3Handle plane() {
    const Gk_BaseSurface3Handle base(
        new Gk_Plane3(Gk_Plane3Def(KIVOPoint3D(0, 0, 0), KIVOPoint3D(1, 0, 0), KIVOPoint3D(0, 1, 0))));
    return Gk_Surface3Handle(new Gk_Surface3(base, Gk_BiLinMap(), true));
}

// The bilinear B-spline patch over [0, 4] x [0, 4] of z = 0, parameters
// [0, 1] x [0, 1] (u = x / 4, v = y / 4).
inline Gk_Surface3Handle bsplinePatch() {
    const double knots[] = {0.0, 0.0, 1.0, 1.0};
    KIVOPolygonNetWeight3D poles;
    for (int i = 0; i < 2; ++i) {
        KIVOPolygonWeight3D row;
        for (int j = 0; j < 2; ++j) row.append(KIVOWeightPoint3D(KIVOPoint3D(4.0 * i, 4.0 * j, 0), 1.0, true));
        poles.append(row);
    }
    const KIVOBSplineNetDef3D net(Gk_Partition(1, knots, 4, false), Gk_Partition(1, knots, 4, false), poles, false,
                                  false);
    return Gk_Surface3Handle(new Gk_Surface3(Gk_BaseSurface3Handle(new Gk_BSSurface3(net)), Gk_BiLinMap(), true));
}

inline Gk_RegionHandle region(const std::vector<Gk_ContourHandle>& contours, const Gk_Surface3Handle& surface = plane(),
                              const Gk_Span& span = Gk_Span(dom(0, 4), dom(0, 4))) {
    return Gk_RegionHandle(new Region(surface, span, contours));
}

}  // namespace region_test
