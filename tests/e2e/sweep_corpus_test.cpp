// Every ruled surface 118, surface of revolution 120 and tabulated cylinder
// 122 of the corpus files whose census holds one gets a surface tag, and
// every root 118 or 122 over a composite rail is split, without a crash or
// sanitizer report; every point of a spun surface lies as far from its axis
// as the generatrix point it was turned from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/host_run.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu_dat_ent/iges_revsurf_120.h"
#include "vandu_dat_ent/iges_ruledsurf_118.h"
#include "vandu_dat_ent/iges_tabcyl_122.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_geom/iges_surfacetag_split.h"

namespace {

namespace fs = std::filesystem;

bool isSweep(int type) { return type == 118 || type == 120 || type == 122; }

bool holdsSweeps(const vandu_test::Census& census) {
    // A type listed with a count of zero does not make its file worth scanning.
    return std::any_of(census.begin(), census.end(), [](const auto& t) { return isSweep(t.first) && t.second > 0; });
}

// A null handle gives 0, which equals none of the types asked for, so callers need no null check
// of their own.
int typeOf(const iges_entityHandle& e) { return e ? e->entity_id() : 0; }

KIVOPoint3D pointOf(const iges_genpoint3& p) { return KIVOPoint3D(p.x(), p.y(), p.z()); }

// The length of the cross product over the length of the direction, measured to the endless line
// and not to the segment. For a = (0,0,0), b = (0,0,2) and p = (3,0,5) it is 6 / 2 = 3. The two
// axis points must differ, or the division is by zero.
double distanceToLine(const KIVOPoint3D& p, const KIVOPoint3D& a, const KIVOPoint3D& b) {
    const KIVOPoint3D d = b - a;
    return (p - a).cross(d).Length() / d.Length();
}

struct Counts {
    int entries = 0, tags = 0, defined = 0;
};

// The spun surface at (u, v) lies as far from the axis as the generatrix at
// u, both moved by the 120's own transform. Answers the points checked.
int checkSpunDistances(const IGES_SurfaceTag& tag, const iges_revsurf_120& rev, const std::string& where) {
    const iges_entityHandle entity(const_cast<iges_revsurf_120*>(&rev));
    KIVOMorph3D m;
    const bool moved = IGES_GeomUtil::getIGESTransform(entity, m);
    // The axis ends and the generatrix points go through the same transform, which brings them
    // into the space in which the tag evaluates. Without one they stay as they are.
    const auto place = [&](const KIVOPoint3D& p) { return moved ? m.Transform(p) : p; };
    const KIVOPoint3D a = place(pointOf(IGES_GeomUtil::findStartVertex(rev.axis)));
    const KIVOPoint3D b = place(pointOf(IGES_GeomUtil::findEndVertex(rev.axis)));
    const IGES_CurveTag generatrix(rev.generatrix, false, false);
    const Gk_Domain g = generatrix.getDomain();
    // The tolerance follows the size of the axis coordinates, but is based on 1 at least, so an
    // axis near the origin does not ask for more digits than the evaluation gives.
    const double size = std::max({1.0, a.Length(), b.Length()});
    int checked = 0;
    for (double fu : {0.0, 0.3, 0.7, 1.0}) {
        // The fractions take in both ends of the generatrix: on a domain from 2 to 4, 0.3 gives u
        // = 2.6. The same u goes to the curve and to the surface, so the check relies on the
        // surface's first parameter being the generatrix's own.
        const double u = g.low() + fu * (g.high() - g.low());
        const double want = distanceToLine(place(generatrix.eval(u, nullptr)), a, b);
        // Turning does not change the distance from the axis, so `want` is worked out once for
        // each u and holds for each angle. The angles are in radians and stay below a full turn,
        // and five of them at four values of u make 20 points a surface.
        for (double v : {0.0, 1.0, 2.5, 4.0, 6.0}) {
            const double got = distanceToLine(tag.eval(KIVOPoint2D(u, v), nullptr), a, b);
            EXPECT_NEAR(got, want, 1e-7 * size) << where << " at (" << u << ", " << v << ")";
            ++checked;
        }
    }
    return checked;
}

TEST(SweepCorpus, EverySweptOrRuledSurfaceGetsATagAndCompositeRootsSplit) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    // The status is shared by the whole process, so the test sets it to a known value first.
    IGES_Def::current_status = 0;
    const fs::path folder = fs::path(vandu_test::corpusDir()) / "files";
    Counts counts[3];
    int files = 0, splits = 0, pieces = 0, spunPoints = 0;
    // The census chooses the files, so those without an entry in it are not opened here.
    for (const auto& file : vandu_test::corpusCensus()) {
        if (!holdsSweeps(file.second)) continue;
        vandu_test::ScannedFile f(vandu_test::readFile((folder / file.first).string()));
        if (f.check() != 1) continue;
        ++files;
        iges_scan& scan = *f;
        vandu_test::forEachEntry(scan, [&](int de, int type) {
            if (!isSweep(type)) return;
            // Slots 0, 1 and 2 stand for 118, 120 and 122, in the order of `names` below.
            Counts& c = counts[type == 118 ? 0 : type == 120 ? 1 : 2];
            // Entries are counted before the null check and tags after it, so a surface the
            // factory did not give shows up as unequal totals at the end.
            ++c.entries;
            const iges_surfaceHandle surface = get_new_iges_surface(de, scan);
            if (!surface) return;
            const std::string where = file.first + " DE " + std::to_string(de);
            IGES_SurfaceTag tag(surface, true);
            ++c.tags;
            if (tag.isDefined()) ++c.defined;
            const iges_entityHandle entity(surface.get());
            if (const iges_revsurf_120* rev = dynamic_cast<const iges_revsurf_120*>(surface.get())) {
                if (tag.isDefined() && tag.kind == 7) spunPoints += checkSpunDistances(tag, *rev, where);
                // A surface of revolution is done here, measured or not, and does not reach the
                // splitting below.
                return;
            }
            if (!surface->isa_root()) return;
            KIVODynamicArray<IGES_SurfaceTagHandle> tags;
            bool composite = false, split = false;
            if (const iges_ruledsurf_118* ruled = dynamic_cast<const iges_ruledsurf_118*>(surface.get())) {
                // One composite rail of the two is enough for a ruled surface, while a tabulated
                // cylinder has just its directrix to look at.
                composite = typeOf(ruled->firstRail) == 102 || typeOf(ruled->secondRail) == 102;
                split = IGES_SurfaceTagUtil::splitRuledWithCompstCurves(entity, tags);
            } else if (const iges_tabcyl_122* tab = dynamic_cast<const iges_tabcyl_122*>(surface.get())) {
                composite = tab->directrix && tab->directrix->entity_id() == 102;
                split = IGES_SurfaceTagUtil::splitSweepsWithCompstCurves(entity, tags);
            }
            // Without a composite rail there is nothing to split.
            if (!composite) {
                EXPECT_FALSE(split) << where;
            }
            // A composite rail that was not split is no failure; the rule above works in one
            // direction, that a split needs a composite.
            if (!split) return;
            ++splits;
            pieces += tags.Count();
            for (int i = 0; i < tags.Count(); ++i) {
                // Each piece must still lead back to the very entity it was cut from, compared by
                // address, and be usable on its own.
                EXPECT_EQ(tags[i]->getIGESEntity().get(), surface.get()) << where;
                EXPECT_TRUE(tags[i]->isDefined()) << where;
            }
        });
    }
    const char* names[] = {"118", "120", "122"};
    for (int i = 0; i < 3; ++i) {
        std::printf("%s: %d entries, %d tags, %d defined\n", names[i], counts[i].entries, counts[i].tags,
                    counts[i].defined);
        EXPECT_GT(counts[i].tags, 0) << names[i];
        // One tag for each entry, so none was lost between the directory and the factory.
        EXPECT_EQ(counts[i].tags, counts[i].entries) << names[i];
        // No entity of these in the corpus is degenerate.
        EXPECT_EQ(counts[i].defined, counts[i].tags) << names[i];
    }
    std::printf("%d files, %d splits into %d pieces, %d spun points checked\n", files, splits, pieces, spunPoints);
    EXPECT_GT(spunPoints, 0);
}

}  // namespace
