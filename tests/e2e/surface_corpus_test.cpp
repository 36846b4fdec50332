// Every surface entry of every corpus file is read through the surface
// factory without a crash or sanitizer report; the valid surfaces are
// written into a new file, which reads back to valid surfaces, and written
// again from there they keep every parameter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/host_run.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_dat_io/iges_write.h"

namespace {

namespace fs = std::filesystem;

// Reads the raw record behind an entry: directory field 2 points to its first parameter line and
// field 14 gives the number of lines. A record that cannot be read gives an empty list.
std::vector<double> parametersAt(vandu_test::ScannedFile& file, int DE) {
    int ok = 0;
    iges_parbuf parameters(*file, file.deField(DE, 2), file.deField(DE, 14), DE, ok, 0);
    std::vector<double> values;
    if (!ok) return values;
    // The upper bound is included and parameter 0 is taken too, so a count of 5 gives six values.
    for (int i = 0; i <= parameters.GetParameterCount(); ++i) values.push_back(parameters.get_double(i));
    return values;
}

// Relative to `a` above 1 and absolute below: 2e-6 is allowed at 2000, 1e-9 at 0.001. A NaN on
// either side compares false and so fails the check.
bool near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)); }

// The valid surfaces of the file, read through the factory.
KIVODynamicArray<iges_entityHandle> surfacesOf(iges_scan& scan, std::map<int, int>& valid, std::map<int, int>& invalid) {
    // The two tallies are added to, not cleared. The test passes one pair for the whole corpus, to
    // print totals, and a fresh pair for each copy, to see what that copy lost.
    KIVODynamicArray<iges_entityHandle> roots;
    const int deLines = scan.section_line_count(iges_scan::DirectorySection);
    for (int de = 1; de < deLines; de += 2) {
        const int type = get_entity_id(de, scan);
        if (!is_iges_surface_type(type)) continue;
        iges_surfaceHandle s = get_new_iges_surface(de, scan);
        EXPECT_EQ(iges_read_guard::depth(), 0);
        // A null surface counts as invalid along with one that fails its check, so each surface
        // entry lands in one of the two tallies.
        if (!s || !s->checkValidity()) {
            ++invalid[type];
            continue;
        }
        ++valid[type];
        s->set_root(1);
        roots.Add(iges_entityHandle(s.get()));
    }
    return roots;
}

// The mode empties an existing file, so the same two file names serve for the whole corpus.
// Success takes both an answer of 1 and a count equal to the number of roots passed in.
void write(const KIVODynamicArray<iges_entityHandle>& roots, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb+");
    int written = 0;
    ASSERT_EQ(iges_write_main(file, path.c_str(), roots, written), 1);
    std::fclose(file);
    ASSERT_EQ(written, roots.Count());
}

TEST(SurfaceCorpus, SurfacesReadWrittenAndReadBack) {
    const fs::path folder = fs::path(vandu_test::corpusDir()) / "files";
    ASSERT_TRUE(vandu_test::corpusPresent());
    vandu_test::TempDir out;
    // This option is set for the whole process, so once before the first write is enough.
    iges_options::set_iw_temp_path(out.path().c_str());
    int files = 0, withSurfaces = 0, surfaces = 0;
    std::map<int, int> valid, invalid;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        vandu_test::ScannedFile f(vandu_test::readFile(entry.path().string()));
        if (f.check() != 1) continue;
        ++files;
        KIVODynamicArray<iges_entityHandle> roots = surfacesOf(*f, valid, invalid);
        if (roots.IsEmpty()) continue;
        ++withSurfaces;
        surfaces += roots.Count();
        SCOPED_TRACE(entry.path().filename().string());

        const std::string first = out.file("first.igs");
        write(roots, first);
        vandu_test::ScannedFile copy(vandu_test::readFile(first));
        ASSERT_EQ(copy.check(), 1);
        std::map<int, int> again, lost;
        // The copy must give as many valid surfaces as went into it, and no invalid one.
        EXPECT_EQ(surfacesOf(*copy, again, lost).Count(), roots.Count());
        EXPECT_TRUE(lost.empty());
        // The same surfaces in the same order, so the second file is laid
        // out as the first.
        KIVODynamicArray<iges_entityHandle> back;
        // After the write `DE_line` is the entry's number in the first copy, so each surface is
        // read from there in the order of `roots`.
        for (const iges_entityHandle& root : roots)
            back.Add(iges_entityHandle(get_new_iges_surface(root->DE_line(), *copy).get()));

        const std::string second = out.file("second.igs");
        write(back, second);
        vandu_test::ScannedFile copy2(vandu_test::readFile(second));
        ASSERT_EQ(copy2.check(), 1);
        // The two written files are compared with each other, not with the source. Parameters that
        // point to other entities hold entry numbers, and those can be compared as plain values
        // just because both files have the same layout, which the check of `de2` against `de1`
        // confirms.
        for (int i = 0; i < roots.Count(); ++i) {
            const int de1 = roots[i]->DE_line(), de2 = back[i]->DE_line();
            EXPECT_EQ(de2, de1);
            const std::vector<double> want = parametersAt(copy, de1), got = parametersAt(copy2, de2);
            // The loop below indexes both lists by one counter, so unequal lengths end the test
            // here.
            ASSERT_EQ(got.size(), want.size()) << "DE " << de1;
            for (size_t k = 0; k < want.size(); ++k)
                EXPECT_TRUE(near(got[k], want[k])) << "DE " << de1 << " parameter " << k << ": " << got[k] << " "
                                                   << want[k];
            // Field 7 points to the transformation matrix. Just its presence is compared.
            EXPECT_EQ(copy2.deField(de2, 7) != 0, copy.deField(de1, 7) != 0) << "DE " << de1;
        }
    }
    EXPECT_GT(files, 50);
    EXPECT_GT(withSurfaces, 0);
    std::printf("%d files, %d with surfaces, %d surfaces written back\n", files, withSurfaces, surfaces);
    // `invalid[t.first]` adds a zero for a type that had no invalid entry. The next loop skips
    // those types because they are in `valid`, so no type is printed twice.
    for (const auto& t : valid) std::printf("  %d: %d valid, %d invalid\n", t.first, t.second, invalid[t.first]);
    for (const auto& t : invalid)
        if (!valid.count(t.first)) std::printf("  %d: 0 valid, %d invalid\n", t.first, t.second);
}

}  // namespace
