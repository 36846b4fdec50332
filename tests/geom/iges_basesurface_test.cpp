// The kernel surface adapter over a surface tag.
#include <gtest/gtest.h>

#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_ent/iges_analyticsurf_190_198.h"
#include "vandu_dat_ent/iges_bsplinesurf_128.h"
#include "vandu_geom/iges_basesurface.h"

namespace {

// Wraps a surface tag, mostly a cylinder of radius 2 about the z axis, in the kernel adapter and
// compares the two answers. Calls go to the adapter, which passes them to the tag it holds; the
// tests keep their own handle to the tag where they need its direct answer. The remaining cases
// cover an adapter with no tag, which must return neutral values, and the bounding box, which the
// framework and the adapter answer by different routes.
IGES_SurfaceTagHandle cylinderTag() {
    const iges_genpoint3 ref(1, 0, 0);
    return IGES_SurfaceTagHandle(new IGES_SurfaceTag(
        new iges_cylsurf_192(iges_genpoint3(0, 0, 0), iges_genpoint3(0, 0, 1), 2.0, &ref, iges_xform_124Handle()),
        false));
}

TEST(BaseSurface, ForwardsToTheTag) {
    IGES_SurfaceTagHandle tag = cylinderTag();
    IGES_BaseSurfaceHandle adapter(new IGES_BaseSurface(tag));
    EXPECT_TRUE(adapter->isAnalytic());
    const KIVOPoint2D uv(0.5, 1.0);
    const KIVOPoint3D p = adapter->eval(uv, nullptr);
    // A bound of 0.0 demands the same point to the last bit, so the adapter may not recompute or
    // round what the tag returns.
    EXPECT_LE((p - tag->eval(uv, nullptr)).Length(), 0.0);
    const KIVOPoint2D back = adapter->invert(p, nullptr);
    EXPECT_NEAR(back.x(), 0.5, 1e-12);
    EXPECT_NEAR(back.y(), 1.0, 1e-12);
    EXPECT_EQ(adapter->uPrincipalRange().isEmpty(), tag->uPrincipalRange().isEmpty());
    EXPECT_EQ(adapter->vPrincipalRange().high(), tag->vPrincipalRange().high());

    // apply leaves the geometry where it is.
    adapter->apply(KIVOMorph3D(KIVOPoint3D(10, 0, 0)));
    EXPECT_LE((adapter->eval(uv, nullptr) - p).Length(), 0.0);

    // A new snapper each time.
    KIVOSnapper3D* a = adapter->getSnapper();
    KIVOSnapper3D* b = adapter->getSnapper();
    EXPECT_NE(a, nullptr);
    EXPECT_NE(a, b);
    // getSnapper hands over ownership, so the caller deletes both objects; a shared snapper would
    // be freed twice here.
    delete a;
    delete b;

    struct Recorder : Gk_SurfaceCallback3 {
        int cones = 0;
        // The cylinder reaches the callback as a cone definition, so this one override is enough
        // to count it.
        void doCallback(const Gk_Cone3Def&, bool) override { ++cones; }
    } recorder;
    EXPECT_TRUE(adapter->traverse(&recorder));
    EXPECT_EQ(recorder.cones, 1);
}

TEST(BaseSurface, BoundingBoxOfTheFrameworkAndOfTheAdapter) {
    IGES_BaseSurfaceHandle adapter(new IGES_BaseSurface(cylinderTag()));
    const long before = Gk_ErrMgr::assertCount();
    KIVOBox3D box;
    // The call goes through the base class reference to reach the framework's GetBoundingBox,
    // which raises an assert as well as returning unsupported.
    const Gk_BaseSurface3& kernel = *adapter;
    EXPECT_EQ(kernel.GetBoundingBox(Gk_Span(), box), KIVR_UNSUPPORTED);
    // This must stop the test on failure, because the next line reads the last recorded assert.
    ASSERT_EQ(Gk_ErrMgr::assertCount(), before + 1);
    EXPECT_EQ(Gk_ErrMgr::asserts().back().text, "GetBoundingBox not implemented");

    // The adapter's own answers what the tag answers: the box's Verify().
    EXPECT_EQ(adapter->tagBoundingBox(Gk_Span(), box), KIVR_UNSUPPORTED);
    // The box passed in decides the result: the default one above gives unsupported, this unit box
    // gives success, and neither adds an assert.
    KIVOBox3D filled(KIVOPoint3D(0, 0, 0), KIVOPoint3D(1, 1, 1));
    EXPECT_EQ(adapter->tagBoundingBox(Gk_Span(), filled), KIVR_SUCCESS);
    EXPECT_EQ(Gk_ErrMgr::assertCount(), before + 1);
}

TEST(BaseSurface, AnalyticOnlyOverAnalyticTags) {
    // A B-spline surface tag is not analytic, surface or none.
    const KIVODynamicArray<double> knots{0.0, 0.0, 1.0, 1.0}, weights{1.0, 1.0, 1.0, 1.0};
    iges_point3_array points;
    // Integer division and remainder give the corners (0,0), (0,1), (1,0), (1,1) in that order.
    for (int i = 0; i < 4; ++i) points.Add(i / 2, i % 2, 0.0);
    IGES_SurfaceTagHandle spline(new IGES_SurfaceTag(
        new iges_bsplinesurf_128(2, 2, 1, 1, 0, 0, 1, 0, 0, knots, knots, weights, points, iges_xform_124Handle()),
        false));
    EXPECT_FALSE(IGES_BaseSurface(spline).isAnalytic());
    EXPECT_TRUE(IGES_BaseSurface(cylinderTag()).isAnalytic());
}

TEST(BaseSurface, CopyAndAdapterWithoutTagAnswerTheDefaults) {
    IGES_BaseSurface adapter(cylinderTag());
    IGES_BaseSurfaceHandle copy(adapter.copy());
    ASSERT_TRUE(copy);
    // A copy does not take the tag along, which makes it the adapter without a tag that the checks
    // below need.
    EXPECT_FALSE(copy->surfaceTag);
    EXPECT_FALSE(copy->isAnalytic());
    EXPECT_EQ(copy->eval(KIVOPoint2D(1, 1), nullptr).Length(), 0.0);
    const KIVOPoint2D uv = copy->invert(KIVOPoint3D(1, 2, 3), nullptr);
    EXPECT_EQ(uv.x(), 0.0);
    EXPECT_EQ(uv.y(), 0.0);
    EXPECT_TRUE(copy->uPrincipalRange().isEmpty());
    EXPECT_TRUE(copy->vPrincipalRange().isEmpty());
    EXPECT_TRUE(copy->getPoles().IsEmpty());
    EXPECT_TRUE(copy->tagBspline(Gk_Span()).isEmpty());
    Gk_SurfaceCallback3 cb;
    EXPECT_FALSE(copy->traverse(&cb));
    KIVOBox3D box;
    EXPECT_EQ(copy->tagBoundingBox(Gk_Span(), box), KIVR_UNSUPPORTED);
}

}  // namespace
