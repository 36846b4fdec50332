/*
 * Checks the trimmed-region classes: a Gk_Jordon holds a curve with its domain, contours list such
 * curves, regions list contours on a surface, and an envelope lists regions. The Test classes only
 * return the lists and handles they were given, so the behaviour under test is that of the base
 * classes: default values, the B-spline conversion, the bounding box and the dump. The box test
 * runs through the whole nesting, from the envelope down to the curves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kernel_test_util.h"
#include "kivo/base/gk_def.h"
#include "kivo/kernel/gk_region.h"
#include "kivo/kernel/gk_surface_defs.h"

using namespace kernel_test;

namespace {

// A contour with fixed answers, which leaves the inherited dump as the code being exercised.
class TestContour : public Gk_Contour {
public:
    TestContour(const KIVODynamicArray<Gk_JordonHandle>& jordons, bool outer) : m_jordons(jordons), m_outer(outer) {}
    KIVODynamicArray<Gk_JordonHandle> getJordonList() const override { return m_jordons; }
    bool isOuter() const override { return m_outer; }

private:
    KIVODynamicArray<Gk_JordonHandle> m_jordons;
    bool m_outer;
};

// The surface handle may be empty and the span defaults to Gk_Span(). Both accessors return just
// what was passed in, so a test decides what the inherited methods get to see.
class TestRegion : public Gk_Region {
public:
    TestRegion(const KIVODynamicArray<Gk_ContourHandle>& contours, const Gk_Surface3Handle& surface,
               const Gk_Span& span = Gk_Span())
        : m_contours(contours), m_surface(surface), m_span(span) {}
    KIVODynamicArray<Gk_ContourHandle> getContourList() const override { return m_contours; }
    Gk_Span getSpan() const override { return m_span; }
    Gk_Surface3Handle getSurface() const override { return m_surface; }

private:
    KIVODynamicArray<Gk_ContourHandle> m_contours;
    Gk_Surface3Handle m_surface;
    Gk_Span m_span;
};

// The region list may contain empty handles; the box test relies on that.
class TestEnvelope : public Gk_Envelope {
public:
    explicit TestEnvelope(const KIVODynamicArray<Gk_RegionHandle>& regions) : m_regions(regions) {}
    KIVODynamicArray<Gk_RegionHandle> getRegionList() const override { return m_regions; }

private:
    KIVODynamicArray<Gk_RegionHandle> m_regions;
};

KIVOCurve3DHandle line(const KIVOPoint3D& a, const KIVOPoint3D& b) {
    // The direction is b − a, not a unit vector, so parameter 0 gives a and parameter 1 gives b.
    // The expected boxes below depend on this scale.
    return new KIVOCurve3D(KIVOBaseCurve3DHandle(new KIVOLine3D(a, b - a)), Gk_LinMap());
}

Gk_JordonHandle jordon(const KIVOCurve3DHandle& curve, const Gk_Domain& d) {
    // Both end points are default ones. A box as far out as (5.5, 5, 6) therefore has to come from
    // evaluating the curve over its domain.
    return new Gk_Jordon(curve, d, KIVOPoint3D(), KIVOPoint3D(), Gk_Surface3Handle(), KIVOCurve2DHandle(), nullptr);
}

Gk_Surface3Handle plane() {
    Gk_BaseSurface3Handle base(new Gk_Plane3(Gk_Plane3Def(KIVOPoint3D(1, 2, 3), KIVOPoint3D(2, 0, 0), KIVOPoint3D(0, 0, 1))));
    return new Gk_Surface3(base, Gk_BiLinMap(), true);
}

const Gk_Domain kUnit(0.0, 1.0, Gk_Def::FuzzKnot);

TEST(Region, JordanCurveKeepsItsSevenValues) {
    KIVOCurve3DHandle curve = line(KIVOPoint3D(0, 0, 0), KIVOPoint3D(4, 0, 0));
    Gk_Surface3Handle surface = plane();
    KIVOCurve2DHandle pcurve(
        new KIVOCurve2D(KIVOBaseCurve2DHandle(new KIVOLine2D(KIVOPoint2D(0, 0), KIVOPoint2D(1, 0))), Gk_LinMap()));
    int owner = 0;
    const Gk_Domain d(0.25, 0.75, Gk_Def::FuzzKnot);
    // The end points match the curve: x = 4t gives 1 at t = 0.25 and 3 at t = 0.75.
    Gk_JordonHandle j(new Gk_Jordon(curve, d, KIVOPoint3D(1, 0, 0), KIVOPoint3D(3, 0, 0), surface, pcurve, &owner));
    EXPECT_EQ(j->getCurve(), curve);
    EXPECT_TRUE(j->domain().isSame(d, 0.0));
    EXPECT_EQ(j->startPoint(), KIVOPoint3D(1, 0, 0));
    EXPECT_EQ(j->endPoint(), KIVOPoint3D(3, 0, 0));
    EXPECT_EQ(j->getSurface(), surface);
    EXPECT_EQ(j->getPCurve(), pcurve);
    EXPECT_EQ(j->userData(), &owner);
    // The Jordan curve holds its curves and surface.
    EXPECT_EQ(surface->GetReferenceCount(), 2);
    j = Gk_JordonHandle();
    EXPECT_EQ(surface->GetReferenceCount(), 1);
}

TEST(Region, KernelDefaultsOfARegion) {
    Gk_Surface3Handle surface = plane();
    Gk_RegionHandle region(new TestRegion({}, surface));
    // Without an override, the second surface is the same object that getSurface returns.
    EXPECT_EQ(region->getSurface2(), surface);
    EXPECT_EQ(region->getTrimCrvPref(), Gk_Region::NoPreference);
    // The numeric value is pinned as well, so reordering the enumeration would fail here.
    EXPECT_EQ(static_cast<int>(Gk_Region::NoPreference), 2);
    region->setTrimCrvPref(Gk_Region::ModelSpace);
    EXPECT_EQ(region->getTrimCrvPref(), Gk_Region::ModelSpace);
    EXPECT_EQ(region->getProgenitorId(), 0ul);
    int face = 0;
    region->setProgenitorId(reinterpret_cast<unsigned long>(&face));
    EXPECT_EQ(reinterpret_cast<int*>(region->getProgenitorId()), &face);
}

TEST(Region, BsplineDelegatesToTheSurface) {
    Gk_Surface3Handle surface = plane();
    Gk_RegionHandle region(new TestRegion({}, surface));
    // The span is not the unit square and differs in u and v, so a net that ignored it or swapped
    // the directions would not match.
    const Gk_Span span(Gk_Domain(-1.0, 2.0, Gk_Def::FuzzKnot), Gk_Domain(0.5, 3.0, Gk_Def::FuzzKnot));
    KIVOBSplineNetDef3D net = region->bspline(span, nullptr, nullptr);
    ASSERT_FALSE(net.isEmpty());
    for (int a = 0; a <= 4; ++a)
        for (int b = 0; b <= 4; ++b) {
            double u = -1.0 + 3.0 * a / 4, v = 0.5 + 2.5 * b / 4;
            // Net and surface are evaluated at the same (u, v): the conversion has to keep the
            // parameters as well as the shape.
            KIVOPoint3D want = surface->eval(KIVOPoint2D(u, v), nullptr);
            EXPECT_LE((net.eval(u, v) - want).Length(), 1e-12 * sizeOf(want));
        }
    // With no surface to delegate to, the result is an empty net, not a failure.
    Gk_RegionHandle bare(new TestRegion({}, Gk_Surface3Handle()));
    EXPECT_TRUE(bare->bspline(span, nullptr, nullptr).isEmpty());
}

TEST(Region, EnvelopeBoxCoversTheCurvesOverTheirDomains) {
    Gk_ContourHandle a1(new TestContour({jordon(line({0, 0, 0}, {1, 0, 0}), kUnit),
                                         jordon(line({1, 0, 0}, {1, 2, 0}), kUnit),
                                         jordon(KIVOCurve3DHandle(), kUnit)},
                                        true));
    // Only half of the segment is in the domain: it ends at (5.5, 5, 6), while the full curve
    // would reach (6, 5, 7). The contour is not an outer one, yet it counts too.
    Gk_ContourHandle b1(new TestContour({jordon(line({5, 5, 5}, {6, 5, 7}), Gk_Domain(0.0, 0.5, Gk_Def::FuzzKnot))},
                                        false));
    KIVODynamicArray<Gk_RegionHandle> regions{new TestRegion({a1}, plane()), new TestRegion({b1}, plane())};
    Gk_EnvelopeHandle envelope(new TestEnvelope(regions));
    // The box starts far from the curves, so the expected low corner (0, 0, 0) shows that it is
    // replaced and not extended.
    KIVOBox3D box(KIVOPoint3D(-50, -50, -50), KIVOPoint3D(-40, -40, -40));
    ASSERT_EQ(envelope->GetBoundingBox(box), KIVR_SUCCESS);
    EXPECT_LE((box.low() - KIVOPoint3D(0, 0, 0)).Length(), 1e-12);
    EXPECT_LE((box.high() - KIVOPoint3D(5.5, 5, 6)).Length(), 1e-12);

    // No curve at all: "not done", the box as it was.
    Gk_ContourHandle hollow(new TestContour({jordon(KIVOCurve3DHandle(), kUnit)}, true));
    Gk_EnvelopeHandle empty(new TestEnvelope({new TestRegion({hollow}, plane()), Gk_RegionHandle()}));
    KIVOBox3D kept(KIVOPoint3D(1, 1, 1), KIVOPoint3D(2, 2, 2));
    EXPECT_EQ(empty->GetBoundingBox(kept), KIVR_UNSUPPORTED);
    EXPECT_EQ(kept.low(), KIVOPoint3D(1, 1, 1));
    EXPECT_EQ(kept.high(), KIVOPoint3D(2, 2, 2));
}

TEST(Region, ContourDumpWritesCountAndOuterFlag) {
    KIVOStreamFormatter out;
    // The count includes Jordan curves that have no curve; the flag is written as 1 or 0.
    TestContour({jordon(KIVOCurve3DHandle(), kUnit), jordon(KIVOCurve3DHandle(), kUnit)}, true).dump(out);
    EXPECT_EQ(out.lastLine(), "Contour 2 1");
    TestContour({}, false).dump(out);
    EXPECT_EQ(out.lastLine(), "Contour 0 0");
}

}  // namespace
