// Every entry of every corpus file is asked of the entity factory and of the
// curve factory: no crash, no sanitizer report, no open guard scope, the same
// object for a second request, curves from the cache that are valid, and
// every leader built.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/host_run.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_geom/iges_geomutil.h"

namespace {

namespace fs = std::filesystem;

TEST(FactoryCorpus, EveryEntryThroughTheFactories) {
    const fs::path folder = fs::path(vandu_test::corpusDir()) / "files";
    ASSERT_TRUE(vandu_test::corpusPresent());
    int files = 0, curves = 0, composites = 0, leaders = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        vandu_test::ScannedFile f(vandu_test::readFile(entry.path().string()));
        if (f.check() != 1) continue;
        ++files;
        iges_scan& scan = *f;
        const int deLines = scan.section_line_count(iges_scan::DirectorySection);
        // Curves first, as the free-curve pass asks for them, then everything.
        for (int de = 1; de < deLines; de += 2) {
            iges_curveHandle curve = get_new_iges_curve(de, scan);
            if (!curve) continue;
            ASSERT_TRUE(curve->checkValidity()) << entry.path() << " " << de;
            ++curves;
            composites += curve->entity_id() == 102;
            ASSERT_EQ(get_new_iges_curve(de, scan), curve) << entry.path() << " " << de;
            IGES_GeomUtil::isCurveDegenerate(curve, 0.001);
        }
        for (int de = 1; de < deLines; de += 2) {
            iges_entityHandle entity = get_new_iges_entity(de, scan);
            if (get_entity_id(de, scan) == 214) {
                // Every leader is built, as the member of a definition or a group.
                ASSERT_TRUE(entity) << entry.path() << " " << de;
                EXPECT_EQ(entity->entity_id(), 214);
                ++leaders;
            }
            if (!entity) continue;
            ASSERT_EQ(get_new_iges_entity(de, scan), entity) << entry.path() << " " << de;
        }
        ASSERT_EQ(iges_read_guard::depth(), 0) << entry.path();
        scan.free_entity_cache();
    }
    EXPECT_GT(files, 50);
    EXPECT_GT(curves, 1000);
    EXPECT_GT(composites, 0);
    EXPECT_GT(leaders, 0);
}

}  // namespace
