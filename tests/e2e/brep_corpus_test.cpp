// Every manifold solid, trimmed surface and bounded surface of the corpus is
// read (as the root reader builds them: directly, valid ones kept), written
// into a new file and read back from it with the same structure: shells,
// faces, loops and unique edges and vertices; boundaries and their surfaces.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/brep_cube.h"
#include "support/host_run.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu_dat_ent/iges_bddsurf_143.h"
#include "vandu_dat_ent/iges_msbo_186.h"
#include "vandu_dat_ent/iges_trimsurf_144.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_dat_io/iges_write.h"

namespace {

namespace fs = std::filesystem;

// What must survive the round trip, as numbers.
std::vector<int> shape(iges_entity& root) {
    // The type number comes first, so roots of different kinds never compare equal. A root of any
    // other kind gives this one number alone.
    std::vector<int> s{root.entity_id()};
    if (auto* solid = dynamic_cast<iges_msbo_186*>(&root)) {
        // Called for their effect on the solid: the results are dropped and the n_unique_ fields
        // are read just after, so these calls must come first.
        solid->getUniqueEdges();
        solid->getUniqueVertices();
        s.push_back(solid->voids.Count());
        s.push_back(solid->n_unique_edges);
        s.push_back(solid->n_unique_vertices);
        // Only the faces of the main shell are walked; voids enter the vector by their count
        // alone.
        for (const iges_514_dataHandle& r : solid->shell->faces) {
            // A missing or invalid face leaves -1, which keeps its place in the sequence and
            // differs from a face with 0 loops. A valid face with one loop of count 4 gives 1, its
            // outer_flag, its surface's type, then 4.
            s.push_back(r->face && r->face->checkValidity() ? r->face->loops.Count() : -1);
            if (r->face && r->face->checkValidity()) {
                s.push_back(r->face->outer_flag);
                s.push_back(r->face->surface->entity_id());
                for (const iges_loop_508Handle& loop : r->face->loops) s.push_back(loop->count());
            }
        }
    } else if (auto* trim = dynamic_cast<iges_trimsurf_144*>(&root)) {
        s.push_back(trim->surface->entity_id());
        // A missing outer boundary and an invalid one both give 0.
        s.push_back(trim->outer && trim->outer->checkValidity() ? 1 : 0);
        s.push_back(trim->N2);
    } else if (auto* bounded = dynamic_cast<iges_bddsurf_143*>(&root)) {
        s.push_back(bounded->surface ? bounded->surface->entity_id() : 0);
        for (const iges_boundary_141Handle& b : bounded->boundaries) s.push_back(b->N);
    }
    return s;
}

// Callers use the result without a null check in readRoots, so each type listed there needs a case
// here.
iges_entityHandle construct(int type, int DE, iges_scan& scan) {
    switch (type) {
    case 186:
        return iges_entityHandle(new iges_msbo_186(DE, scan));
    case 144:
        return iges_entityHandle(new iges_trimsurf_144(DE, scan));
    case 143:
        return iges_entityHandle(new iges_bddsurf_143(DE, scan));
    default:
        return iges_entityHandle();
    }
}

// The solids, then the trimmed and bounded surfaces not read with them.
KIVODynamicArray<iges_entityHandle> readRoots(iges_scan& scan) {
    KIVODynamicArray<iges_entityHandle> roots;
    const int deLines = scan.section_line_count(iges_scan::DirectorySection);
    // The order matters: building a solid marks the entities it reads, so the surfaces that belong
    // to it are passed over when 144 and 143 have their turn.
    for (int type : {186, 144, 143}) {
        for (int de = 1; de < deLines; de += 2) {
            if (get_entity_id(de, scan) != type || scan.entity_record(de)->read) continue;
            iges_entityHandle root = construct(type, de, scan);
            // Invalid entities are dropped here, so the counts compared later cover valid roots
            // only.
            if (!root->checkValidity()) continue;
            root->set_root(1);
            roots.Add(root);
        }
    }
    return roots;
}

// Writes the roots into `path`; the number written.
int writeRoots(const std::string& path, KIVODynamicArray<iges_entityHandle>& roots) {
    FILE* file = std::fopen(path.c_str(), "wb+");
    int written = 0;
    const int ok = iges_write_main(file, path.c_str(), roots, written);
    std::fclose(file);
    // A failed write gives -1, which no root count equals, so the caller's one comparison catches
    // both a failure and a short count.
    return ok == 1 ? written : -1;
}

// An ASSERT that fails in here leaves only this function; a caller looping over files goes on to
// the next one.
void expectSameAfterCopy(const std::string& what, iges_scan& scan, const std::string& copyPath) {
    KIVODynamicArray<iges_entityHandle> roots = readRoots(scan);
    ASSERT_EQ(iges_read_guard::depth(), 0) << what;
    if (roots.IsEmpty()) return;
    std::vector<std::vector<int>> before;
    // The shapes are taken before the write, so they describe the entities as they were read.
    for (const iges_entityHandle& r : roots) before.push_back(shape(*r));
    ASSERT_EQ(writeRoots(copyPath, roots), roots.Count()) << what;

    vandu_test::ScannedFile copy(vandu_test::readFile(copyPath));
    ASSERT_EQ(copy.check(), 1) << what;
    for (int i = 0; i < roots.Count(); ++i) {
        // DE_line() is asked after the write and looked up in the copy, so this relies on the
        // writer having given each root its line in the new file.
        iges_entityHandle back = construct(roots[i]->entity_id(), roots[i]->DE_line(), *copy);
        ASSERT_TRUE(back && back->checkValidity()) << what << " DE " << roots[i]->DE_line();
        EXPECT_EQ(shape(*back), before[static_cast<size_t>(i)]) << what << " DE " << roots[i]->DE_line();
    }
}

TEST(BrepCorpus, CubeReadsWritesAndReadsBackTheSameSolid) {
    vandu_test::TempDir out;
    iges_options::set_iw_temp_path(out.path().c_str());
    for (bool withVoid : {false, true}) {
        vandu_test::CubeFile cube({}, withVoid);
        vandu_test::ComposedFile f(cube.c);
        KIVODynamicArray<iges_entityHandle> roots = readRoots(f.scan);
        ASSERT_EQ(roots.Count(), 1);
        // By the order in shape(), s[1] is the number of voids, s[2] the unique edges and s[3] the
        // unique vertices. A cube has 12 and 8, and the expected numbers stay the same with the
        // void.
        const std::vector<int> s = shape(*roots[0]);
        ASSERT_GE(s.size(), 4u);
        EXPECT_EQ(s[1], withVoid ? 1 : 0);
        EXPECT_EQ(s[2], 12);
        EXPECT_EQ(s[3], 8);
        expectSameAfterCopy("cube", f.scan, out.file("cube.igs"));
    }
}

TEST(BrepCorpus, SolidsTrimmedAndBoundedSurfacesCopy) {
    const fs::path folder = fs::path(vandu_test::corpusDir()) / "files";
    ASSERT_TRUE(vandu_test::corpusPresent());
    vandu_test::TempDir out;
    iges_options::set_iw_temp_path(out.path().c_str());
    std::map<int, int> read;
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        vandu_test::ScannedFile f(vandu_test::readFile(entry.path().string()));
        // A file that does not pass the check is skipped, not failed.
        if (f.check() != 1) continue;
        iges_scan& scan = *f;
        bool any = false;
        for (int type : {186, 144, 143}) any = any || scan.type_counts(type).count > 0;
        if (!any) continue;
        // Counts files that hold at least one of the three types, whether or not a valid root
        // comes out of them.
        ++files;
        {
            // The block ends the life of these roots before the file is scanned a second time.
            KIVODynamicArray<iges_entityHandle> roots = readRoots(scan);
            for (const iges_entityHandle& r : roots) ++read[r->entity_id()];
        }
        // A fresh scan: the read flags of the first reading are set.
        vandu_test::ScannedFile again(vandu_test::readFile(entry.path().string()));
        ASSERT_EQ(again.check(), 1);
        // The same copy.igs serves every file: opening it with "wb+" empties it first.
        expectSameAfterCopy(entry.path().filename().string(), *again, out.file("copy.igs"));
    }
    // These floors keep the test from passing when the loop skipped nearly everything: at least 41
    // files must have held such entities, and each kind must have given a valid root.
    EXPECT_GT(files, 40);
    EXPECT_GT(read[186], 0);
    EXPECT_GT(read[144], 0);
    EXPECT_GT(read[143], 0);
    std::printf("%d files: %d solids, %d trimmed and %d bounded surfaces\n", files, read[186], read[144], read[143]);
}

}  // namespace
