// Every arc, conic, copious data, parametric spline, point, direction and
// B-spline curve of every corpus file is read without a crash or sanitizer
// report; the valid ones are written into a new file, which reads back to
// valid entities with the same end points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/host_run.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_conicarc_104.h"
#include "vandu_dat_ent/iges_copsdata_106.h"
#include "vandu_dat_ent/iges_direction_123.h"
#include "vandu_dat_ent/iges_parsplcrv_112.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_write.h"

namespace {

namespace fs = std::filesystem;

// The class of the entry's type and form; null for the others.
iges_entityHandle readEntity(int type, int form, int DE, iges_scan& scan) {
    // Most types have one class, so the type number settles it. Type 106 breaks out to the second
    // switch, since its class depends on the form. A line, type 110, falls to the default, and the
    // null tells the caller to pass over the entry.
    switch (type) {
        case 100: return iges_entityHandle(new iges_arc_100(DE, scan));
        case 104: return iges_entityHandle(new iges_conicarc_104(DE, scan));
        case 112: return iges_entityHandle(new iges_parsplcrv_112(DE, scan));
        case 116: return iges_entityHandle(new iges_point_116(DE, scan));
        case 123: return iges_entityHandle(new iges_direction_123(DE, scan));
        case 126: return iges_entityHandle(new iges_bsplinecrv_126(DE, scan));
        case 106: break;
        default: return iges_entityHandle();
    }
    switch (form) {
        case 2: case 12: return iges_entityHandle(new iges_copsdata_106_form12(DE, scan));
        case 13: return iges_entityHandle(new iges_copsdata_106_form3_13(DE, scan));
        case 1: case 11: case 63: return iges_entityHandle(new iges_copsdata_106_form11_63(DE, scan));
        case 40: return iges_entityHandle(new iges_copsdata_106_form40(DE, scan));
        case 20: case 21: case 31: case 32: case 33: case 34: case 35: case 36: case 37: case 38:
            return iges_entityHandle(new iges_copsdata_106_form20_38(DE, scan));
        default: return iges_entityHandle();
    }
}

// The places that identify the entity: its end points, or its point.
std::vector<iges_genpoint3> places(const iges_entityHandle& e) {
    // An entity that is none of the three kinds gives an empty list; the caller then compares two
    // empty lists, and the validity check alone covers it.
    if (iges_curveHandle c = kivoHandleCast<iges_curve>(e)) return {c->getStartPoint(), c->getEndPoint()};
    if (iges_point_116Handle p = kivoHandleCast<iges_point_116>(e)) return {p->getPoint()};
    if (iges_direction_123Handle d = kivoHandleCast<iges_direction_123>(e)) return {d->getDirection()};
    return {};
}

// The tolerance is relative above 1 and absolute below it, scaled by the first argument: a
// coordinate of 2000 may differ by 2e-6, one of 0.5 by 1e-9.
bool near(const iges_genpoint3& a, const iges_genpoint3& b) {
    auto close = [](double u, double v) { return std::fabs(u - v) <= 1e-9 * std::max(1.0, std::fabs(u)); };
    return close(a.x(), b.x()) && close(a.y(), b.y()) && close(a.z(), b.z());
}

TEST(CurveCorpus, CurvesPointsAndDirectionsReadAndWriteBack) {
    const fs::path folder = fs::path(vandu_test::corpusDir()) / "files";
    ASSERT_TRUE(vandu_test::corpusPresent());
    vandu_test::TempDir out;
    iges_options::set_iw_temp_path(out.path().c_str());
    int files = 0, read = 0, invalid = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        vandu_test::ScannedFile f(vandu_test::readFile(entry.path().string()));
        // A file that does not pass the check is skipped, not failed; the lower bound on files at
        // the end keeps the test from passing on skips alone.
        if (f.check() != 1) continue;
        ++files;
        iges_scan& scan = *f;
        KIVODynamicArray<iges_entityHandle> roots;
        std::vector<int> types;
        const int deLines = scan.section_line_count(iges_scan::DirectorySection);
        // A directory entry takes two lines and is named by its first, so the numbers are odd: six
        // lines give entries 1, 3 and 5.
        for (int de = 1; de < deLines; de += 2) {
            const int type = get_entity_id(de, scan);
            // Field 15 of a directory entry is its form number.
            iges_entityHandle e = readEntity(type, f.deField(de, 15), de, scan);
            if (!e) continue;
            if (!e->checkValidity()) {
                ++invalid;
                std::printf("invalid: %s DE %d type %d\n", entry.path().filename().c_str(), de, type);
                continue;
            }
            // A spline without segments has nothing to write.
            iges_parsplcrv_112Handle spline = kivoHandleCast<iges_parsplcrv_112>(e);
            // Skipped before either list grows, so types[i] stays the type of roots[i], which the
            // read-back loop depends on.
            if (spline && spline->getNoOfSegments() == 0) continue;
            e->set_root(1);
            roots.Add(e);
            types.push_back(type);
        }
        if (roots.IsEmpty()) continue;
        read += roots.Count();

        // Each corpus file reuses this one path; mode wb+ empties it first, so nothing of a longer
        // earlier copy is left behind.
        const std::string path = out.file("copy.igs");
        FILE* file = std::fopen(path.c_str(), "wb+");
        int written = 0;
        ASSERT_EQ(iges_write_main(file, path.c_str(), roots, written), 1) << entry.path();
        // Closing flushes the buffered output, which has to be on disk before the copy is read
        // below.
        std::fclose(file);
        ASSERT_EQ(written, roots.Count()) << entry.path();

        vandu_test::ScannedFile copy(vandu_test::readFile(path));
        ASSERT_EQ(copy.check(), 1) << entry.path();
        for (int i = 0; i < roots.Count(); ++i) {
            const iges_entityHandle& e = roots[i];
            // DE_line() is taken after the write and used as an entry number in the copy, so the
            // writer must have given each root its new place. A root read from entry 7 may stand
            // at entry 1 now.
            iges_entityHandle back = readEntity(types[static_cast<size_t>(i)], e->form(), e->DE_line(), *copy);
            ASSERT_TRUE(back) << entry.path() << " DE " << e->DE_line();
            ASSERT_TRUE(back->checkValidity()) << entry.path() << " DE " << e->DE_line();
            const std::vector<iges_genpoint3> want = places(e), got = places(back);
            ASSERT_EQ(got.size(), want.size());
            for (size_t k = 0; k < want.size(); ++k)
                EXPECT_TRUE(near(got[k], want[k])) << entry.path() << " DE " << e->DE_line() << " type " << e->entity_id();
        }
    }
    // Without these bounds an empty or unreadable corpus would pass, as the loop would have
    // compared nothing.
    EXPECT_GT(files, 50);
    EXPECT_GT(read, 0);
    std::printf("%d files, %d entities read and written back, %d invalid\n", files, read, invalid);
}

}  // namespace
