// Every surface entry of every corpus file gets a surface tag through the
// surface factory without a crash or sanitizer report; every valid plane
// surface 190 gives a defined tag whose kernel plane holds its location.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "support/host_run.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu_dat_ent/iges_analyticsurf_190_198.h"
#include "vandu_dat_ent/iges_xform_124.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_geom/iges_surfacetag.h"

namespace {

namespace fs = std::filesystem;

bool isSurfaceType(int type) {
    switch (type) {
    case 108: case 114: case 118: case 120: case 122: case 128: case 140:
    case 190: case 192: case 194: case 196: case 198: return true;
    default: return false;
    }
}

TEST(SurfaceTagCorpus, EverySurfaceGetsATagAndPlaneSurfacesHoldTheirLocation) {
    const fs::path folder = fs::path(vandu_test::corpusDir()) / "files";
    ASSERT_TRUE(vandu_test::corpusPresent());
    std::map<int, int> tags, defined;
    int planes = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        vandu_test::ScannedFile f(vandu_test::readFile(entry.path().string()));
        if (f.check() != 1) continue;
        iges_scan& scan = *f;
        const int deLines = scan.section_line_count(iges_scan::DirectorySection);
        for (int de = 1; de < deLines; de += 2) {
            const int type = get_entity_id(de, scan);
            if (!isSurfaceType(type)) continue;
            iges_surfaceHandle surface = get_new_iges_surface(de, scan);
            if (!surface) continue;
            IGES_SurfaceTag tag(surface, false);
            ++tags[type];
            if (tag.isDefined()) ++defined[type];
            const iges_planesurf_190* plane = dynamic_cast<const iges_planesurf_190*>(surface.get());
            if (!plane || !surface->checkValidity()) continue;
            ++planes;
            const std::string where = entry.path().filename().string() + " DE " + std::to_string(de);
            ASSERT_TRUE(tag.isDefined()) << where;
            iges_genpoint3 location = plane->location->getPoint();
            if (iges_xform_124Handle xform = surface->get_xform()) location.apply(*xform);
            const KIVOPoint3D p(location.x(), location.y(), location.z());
            const KIVOPoint3D foot = tag.eval(tag.invert(p, nullptr), nullptr);
            EXPECT_LE((foot - p).Length(), 1e-9 * std::fmax(1.0, p.Length())) << where;
        }
    }
    for (const auto& t : tags) std::printf("type %d: %d tags, %d defined\n", t.first, t.second, defined[t.first]);
    EXPECT_GT(planes, 0);
    EXPECT_GT(tags[128], 0);
}

}  // namespace
