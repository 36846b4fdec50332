// Every surface entry of every corpus file gets a surface tag through the
// surface factory without a crash or sanitizer report; every valid plane
// surface 190 gives a defined tag whose kernel plane holds its location.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "kivo/base/kivo_events.h"
#include "support/host_run.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu_dat_ent/iges_analyticsurf_190_198.h"
#include "vandu_dat_ent/iges_bsplinesurf_128.h"
#include "vandu_dat_ent/iges_xform_124.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_geom/iges_surfacetag.h"

namespace {

namespace fs = std::filesystem;

// Every surface entry of every corpus file that scans, through the surface
// factory: (file name, DE, type, surface).
template <class Visit>
void forEachCorpusSurface(Visit&& visit) {
    const fs::path folder = fs::path(vandu_test::corpusDir()) / "files";
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        vandu_test::ScannedFile f(vandu_test::readFile(entry.path().string()));
        if (f.check() != 1) continue;
        iges_scan& scan = *f;
        const int deLines = scan.section_line_count(iges_scan::DirectorySection);
        for (int de = 1; de < deLines; de += 2) {
            const int type = get_entity_id(de, scan);
            if (!is_iges_surface_type(type)) continue;
            iges_surfaceHandle surface = get_new_iges_surface(de, scan);
            // Null surfaces are dropped here, but invalid ones are passed on, so a visitor that
            // needs a valid surface must check for itself.
            if (surface) visit(entry.path().filename().string(), de, type, surface);
        }
    }
}

TEST(SurfaceTagCorpus, EverySurfaceGetsATagAndPlaneSurfacesHoldTheirLocation) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    std::map<int, int> tags, defined;
    int planes = 0;
    forEachCorpusSurface([&](const std::string& name, int de, int type, const iges_surfaceHandle& surface) {
        // The tag is built before validity is looked at, so invalid surfaces go through the
        // constructor as well.
        IGES_SurfaceTag tag(surface, false);
        ++tags[type];
        if (tag.isDefined()) ++defined[type];
        const iges_planesurf_190* plane = dynamic_cast<const iges_planesurf_190*>(surface.get());
        if (!plane || !surface->checkValidity()) return;
        ++planes;
        const std::string where = name + " DE " + std::to_string(de);
        // An ASSERT inside the lambda ends this visit alone; the walk goes on with the next
        // surface.
        ASSERT_TRUE(tag.isDefined()) << where;
        iges_genpoint3 location = plane->location->getPoint();
        // The location is stored in the plane's own space while the tag answers in model space, so
        // the surface's transform is applied before the two are compared.
        if (iges_xform_124Handle xform = surface->get_xform()) location.apply(*xform);
        const KIVOPoint3D p(location.x(), location.y(), location.z());
        // Inverting and evaluating again gives the tag's point for the parameters of `p`. It comes
        // back to `p` just when `p` lies on the plane. The tolerance grows with the distance from
        // the origin: 1e-6 for a point 1000 away.
        const KIVOPoint3D foot = tag.eval(tag.invert(p, nullptr), nullptr);
        EXPECT_LE((foot - p).Length(), 1e-9 * std::fmax(1.0, p.Length())) << where;
    });
    for (const auto& t : tags) std::printf("type %d: %d tags, %d defined\n", t.first, t.second, defined[t.first]);
    EXPECT_GT(planes, 0);
    EXPECT_GT(tags[128], 0);
}

// Every 128 of the corpus gives a defined tag or its one warning; one with
// clamped knots has its corner control points at its domain corners.
TEST(SurfaceTagCorpus, BSplineSurfacesAreDefinedOrWarnedAndClampedOnesKeepTheirCorners) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    int defined = 0, warned = 0, corners = 0;
    forEachCorpusSurface([&](const std::string& name, int de, int, const iges_surfaceHandle& surface) {
        const iges_bsplinesurf_128* spline = dynamic_cast<const iges_bsplinesurf_128*>(surface.get());
        if (!spline || !spline->checkValidity()) return;
        const std::string where = name + " DE " + std::to_string(de);
        // The event bus is shared, so it is emptied right before the tag is built and counted
        // right after. Work placed between these steps could add warnings that are not the
        // constructor's.
        KIVOEventBus::GetEventBus()->ClearEvents();
        IGES_SurfaceTag tag(surface, false);
        const int warnings = KIVOEventBus::GetEventBus()->CountOfKind("WarningEvent");
        if (tag.isDefined()) {
            ++defined;
            EXPECT_EQ(warnings, 0) << where;
        } else {
            // An undefined tag has nothing to evaluate, so its visit ends once the single warning
            // is confirmed.
            ++warned;
            EXPECT_EQ(warnings, 1) << where;
            return;
        }
        // Clamped knots: p + 1 equal knots at both ends, no surplus run.
        const auto clamped = [](const KIVODynamicArray<double>& k, int p) {
            const int n = k.Count();
            // Two full end runs need 2(p + 1) knots; this also keeps the indexes below in range.
            if (n < 2 * (p + 1)) return false;
            for (int i = 1; i <= p; ++i)
                if (k[i] != k[0] || k[n - 1 - i] != k[n - 1]) return false;
            // The knot next to each end run must differ from it. With p = 3, the knots 0 0 0 0 1 1
            // 1 1 pass, since `k[4]` is 1 and `k[3]` is 0. With p = 1, the knots 0 0 0 1 1 fail
            // because `k[2]` still equals the first knot.
            return k[p + 1] != k[0] && k[n - p - 2] != k[n - 1];
        };
        if (!clamped(spline->knotsU, spline->M1) || !clamped(spline->knotsV, spline->M2)) return;
        ++corners;
        const int nU = spline->nU, nV = spline->nV;
        const Gk_Domain du = tag.span.uDomain(), dv = tag.span.vDomain();
        // Pairs each corner of the tag's domain with the control point that a clamped surface
        // passes through there.
        const struct {
            double u, v;
            int i, j;
        } cs[] = {{du.low(), dv.low(), 0, 0},
                  {du.high(), dv.low(), nU - 1, 0},
                  {du.low(), dv.high(), 0, nV - 1},
                  {du.high(), dv.high(), nU - 1, nV - 1}};
        for (const auto& c : cs) {
            // The V index runs fastest in the control net. With `nU` = 4 and `nV` = 3 the far
            // corner is 3 * 3 + 2 = 11, the last of twelve points.
            iges_genpoint3 p = spline->controlPoints[c.i * nV + c.j];
            if (iges_xform_124Handle xform = surface->get_xform()) p.apply(*xform);
            const KIVOPoint3D want(p.x(), p.y(), p.z());
            const KIVOPoint3D got = tag.eval(KIVOPoint2D(c.u, c.v), nullptr);
            EXPECT_LE((got - want).Length(), 1e-7 * std::fmax(1.0, want.Length())) << where;
        }
    });
    std::printf("128: %d defined, %d degenerate, %d corner checks\n", defined, warned, corners);
    // These floors show that the visits did not end early for nearly every surface: the lambda
    // returns without a failure for other types, invalid splines and unclamped knots.
    EXPECT_GT(defined, 1000);
    EXPECT_GT(corners, 0);
}

}  // namespace
