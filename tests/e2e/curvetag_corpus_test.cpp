// Every line and circular arc of every corpus file as a curve tag: the
// kernel curve starts where the entity starts, moved by its own transform,
// and ends at the line's end or, for an arc, at the point of its circle
// towards the arc's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>

#include "support/host_run.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_parsplcrv_112.h"
#include "vandu_dat_ent/iges_parsplsurf_114.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_surfacetag.h"

namespace {

namespace fs = std::filesystem;

KIVOPoint3D placed(const iges_curve& curve, const iges_genpoint3& p) {
    iges_genpoint3 q = p;
    if (curve.get_xform()) q.apply(*curve.get_xform());
    return KIVOPoint3D(q.x(), q.y(), q.z());
}

// The arc's end direction on its circle: the radius is the start point's.
iges_genpoint3 arcEnd(const iges_arc_100& arc) {
    const double dx = arc.end().x() - arc.centre().x(), dy = arc.end().y() - arc.centre().y();
    const double d = std::hypot(dx, dy);
    if (!(d > 0.0)) return arc.getEndPoint();
    const double r = arc.radius();
    return iges_genpoint3(arc.centre().x() + r * dx / d, arc.centre().y() + r * dy / d, arc.zt());
}

// Matrices in files carry six or so digits, so their rotation parts are
// repaired into exact ones: a point may move by that much of its size.
bool near(const KIVOPoint3D& got, const KIVOPoint3D& want) {
    return (got - want).Length() <= 1e-5 * std::max(1.0, want.Length());
}

TEST(CurveTagCorpus, LinesAndArcsStartAndEndWhereTheirEntitiesDo) {
    const fs::path folder = fs::path(vandu_test::corpusDir()) / "files";
    ASSERT_TRUE(vandu_test::corpusPresent());
    IGES_Def::current_status = 0;
    int files = 0, tags = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        vandu_test::ScannedFile f(vandu_test::readFile(entry.path().string()));
        if (f.check() != 1) continue;
        ++files;
        iges_scan& scan = *f;
        const int deLines = scan.section_line_count(iges_scan::DirectorySection);
        for (int de = 1; de < deLines; de += 2) {
            const int type = get_entity_id(de, scan);
            if (type != 110 && type != 100) continue;
            const iges_curveHandle curve = get_new_iges_curve(de, scan);
            if (!curve) continue;
            const KIVOSequenceBaseCurveHandle h(new IGES_CurveTag(curve, false, false));
            const IGES_CurveTag& t = *IGES_CurveTag::getTagPointer(h);
            ASSERT_TRUE(t.gkCurve) << entry.path() << " DE " << de;
            ++tags;
            const Gk_Domain d = t.getDomain();
            const KIVOPoint3D start = placed(*curve, curve->getStartPoint());
            const iges_arc_100* arc = dynamic_cast<const iges_arc_100*>(curve.get());
            const KIVOPoint3D end = placed(*curve, arc ? arcEnd(*arc) : curve->getEndPoint());
            EXPECT_TRUE(near(t.eval(d.start(), nullptr), start)) << entry.path() << " DE " << de;
            EXPECT_TRUE(near(t.eval(d.end(), nullptr), end)) << entry.path() << " DE " << de;
        }
    }
    EXPECT_GT(files, 50);
    EXPECT_GT(tags, 1000);
    std::printf("%d files, %d line and arc tags\n", files, tags);
}

// Clamped at both ends with exactly p + 1 knots there, and [V0, V1] the
// knot domain: the curve runs from its first pole to its last.
bool endsAtItsPoles(const iges_bsplinecrv_126& c) {
    const int p = c.getDegree(), n = c.getIndex(), count = c.getNoKnots();
    if (count != n + p + 1 || n < p + 1) return false;
    const std::unique_ptr<double[]> t(c.getKnots());
    auto same = [](double a, double b) { return std::fabs(a - b) < Gk_Def::FuzzKnot; };
    for (int i = 1; i <= p; ++i)
        if (!same(t[i], t[0]) || !same(t[count - 1 - i], t[count - 1])) return false;
    if (same(t[p + 1], t[0]) || same(t[count - p - 2], t[count - 1])) return false;
    return c.getStartParam() == t[p] && c.getEndParam() == t[n];
}

TEST(CurveTagCorpus, BSplinesBecomeTagsThatEndAtTheirPoles) {
    const fs::path folder = fs::path(vandu_test::corpusDir()) / "files";
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    IGES_Def::current_status = 0;
    int tags = 0, checked = 0, curves = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        vandu_test::ScannedFile f(vandu_test::readFile(entry.path().string()));
        if (f.check() != 1) continue;
        iges_scan& scan = *f;
        const int deLines = scan.section_line_count(iges_scan::DirectorySection);
        for (int de = 1; de < deLines; de += 2) {
            if (get_entity_id(de, scan) != 126) continue;
            const iges_curveHandle curve = get_new_iges_curve(de, scan);
            if (!curve) continue;
            const KIVOSequenceBaseCurveHandle h(new IGES_CurveTag(curve, false, false));
            const IGES_CurveTag& t = *IGES_CurveTag::getTagPointer(h);
            ++tags;
            if (t.gkCurve) ++curves;
            const iges_bsplinecrv_126& spline = static_cast<const iges_bsplinecrv_126&>(*curve);
            if (!t.gkCurve || !endsAtItsPoles(spline)) continue;
            ++checked;
            const Gk_Domain d = t.getDomain();
            EXPECT_TRUE(near(t.eval(d.start(), nullptr), placed(*curve, curve->getStartPoint())))
                << entry.path() << " DE " << de;
            EXPECT_TRUE(near(t.eval(d.end(), nullptr), placed(*curve, curve->getEndPoint())))
                << entry.path() << " DE " << de;
        }
    }
    EXPECT_GT(checked, 100);
    std::printf("%d B-spline tags, %d with a curve, %d checked at their ends\n", tags, curves, checked);
}

// Calls `visit(scan, DE, type)` for every entry of one of `types` in the
// corpus file `name`.
template <class Visit>
void forEachEntry(const char* name, std::initializer_list<int> types, Visit visit) {
    const fs::path path = fs::path(vandu_test::corpusDir()) / "files" / name;
    vandu_test::ScannedFile f(vandu_test::readFile(path.string()));
    ASSERT_EQ(f.check(), 1) << name;
    iges_scan& scan = *f;
    const int deLines = scan.section_line_count(iges_scan::DirectorySection);
    for (int de = 1; de < deLines; de += 2) {
        const int type = get_entity_id(de, scan);
        if (std::find(types.begin(), types.end(), type) != types.end()) visit(scan, de, type);
    }
}

// The parametric splines, offset curves and copious data of the files that
// hold them: a tag each without a crash; a spline's curve at each break is
// its segment's constant term, moved by its transform.
TEST(CurveTagCorpus, SplinesOffsetsAndCopiousData) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    IGES_Def::current_status = 0;
    int tags = 0, breaks = 0;
    for (const char* name : {"bench__f112x.igs", "bench__130-000.igs", "bench__106-040.igs", "bench__nentity.igs"}) {
        forEachEntry(name, {112, 130, 106}, [&](iges_scan& scan, int de, int type) {
            const iges_curveHandle curve = type == 106 ? new_iges_copsdata_106(de, scan) : get_new_iges_curve(de, scan);
            if (!curve) return;
            const KIVOSequenceBaseCurveHandle h(new IGES_CurveTag(curve, false, false));
            const IGES_CurveTag& t = *IGES_CurveTag::getTagPointer(h);
            ++tags;
            const iges_parsplcrv_112* spline = dynamic_cast<const iges_parsplcrv_112*>(curve.get());
            if (!spline || !t.gkCurve) return;
            const KIVODynamicArray<double>& T = spline->getBreakPoints();
            const KIVODynamicArray<double>& c = spline->getCoefficients();
            bool rising = true;
            for (int i = 0; i < spline->getNoOfSegments(); ++i) rising = rising && T[i + 1] > T[i] + 1e-9;
            if (!rising) return;
            for (int i = 0; i < spline->getNoOfSegments(); ++i, ++breaks) {
                const int at = i * 3 * spline->getStride();
                const iges_genpoint3 constant(c[at], c[at + spline->getStride()], c[at + 2 * spline->getStride()]);
                EXPECT_TRUE(near(t.eval(T[i], nullptr), placed(*curve, constant))) << name << " DE " << de << " " << i;
            }
        });
    }
    EXPECT_GT(tags, 0);
    std::printf("%d tags, %d spline breaks checked\n", tags, breaks);
}

// The parametric spline surfaces of the files that hold them: a tag each;
// at each patch corner (TU(i), TV(j)) the surface is the patch's constant
// term moved by the 114's transform.
TEST(CurveTagCorpus, ParametricSplineSurfaceCorners) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    IGES_Def::current_status = 0;
    int tags = 0, corners = 0;
    for (const char* name : {"bench__114-000.igs", "bench__surf114.igs"}) {
        forEachEntry(name, {114}, [&](iges_scan& scan, int de, int) {
            const iges_surfaceHandle surface = get_new_iges_surface(de, scan);
            if (!surface) return;
            const IGES_SurfaceTag t(surface, false);
            ++tags;
            if (!t.gkSurface) return;
            const iges_parsplsurf_114& s = static_cast<const iges_parsplsurf_114&>(*surface);
            for (int i = 0; i < s.patchCountU; ++i)
                for (int j = 0; j < s.patchCountV; ++j, ++corners) {
                    const double* c = s.coefficients.Data() + 48 * (i * s.patchCountV + j);
                    iges_genpoint3 constant(c[0], c[16], c[32]);
                    if (surface->get_xform()) constant.apply(*surface->get_xform());
                    const KIVOPoint3D got = t.eval(KIVOPoint2D(s.breaksU[i], s.breaksV[j]), nullptr);
                    EXPECT_TRUE(near(got, KIVOPoint3D(constant.x(), constant.y(), constant.z())))
                        << name << " DE " << de << " patch " << i << "," << j;
                }
        });
    }
    EXPECT_GT(tags, 0);
    std::printf("%d surface tags, %d corners checked\n", tags, corners);
}

}  // namespace
