// The subfigures and groups of the corpus: every singular instance, array
// and group read as the root reader reads them, their definitions and
// members consistent, and the instances and groups written and read back to
// the same placements, names and member counts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/host_run.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "support/written_file.h"
#include "vandu_dat_ent/iges_associate_402.h"
#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_dat_io/iges_scan.h"

namespace {

namespace fs = std::filesystem;

// An ASSERT here leaves this function alone and the calling test goes on. It is needed for the
// null check, because the next line dereferences the member.
void expectConsistent(const iges_subfigdef_308& def, const std::string& where) {
    EXPECT_EQ(def.N, def.members.Count()) << where;
    EXPECT_GT(def.N, 0) << where;
    for (const iges_entityHandle& m : def.members) {
        ASSERT_TRUE(m) << where;
        EXPECT_TRUE(m->checkValidity()) << where;
    }
}

// What an instance held when read from the corpus, kept by value so that it can be compared after
// the write. The entries stand in the order of the 408s among the roots.
struct Placed {
    double X, Y, Z, S;
    std::string name;
    int members;
};

// Works file by file in two passes. The first reads the entries, checks them and gathers valid
// instances and groups as roots, with their expected values beside them; the second writes the
// roots to a new file and compares that with the expected values in the same order.
TEST(StructureCorpus, InstancesArraysAndGroupsReadAndWriteBack) {
    const fs::path folder = fs::path(vandu_test::corpusDir()) / "files";
    ASSERT_TRUE(vandu_test::corpusPresent());
    int instances = 0, generated = 0, groups = 0, definitions = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string path = entry.path().string();
        vandu_test::ScannedFile f(vandu_test::readFile(path));
        if (f.check() != 1) continue;
        iges_scan& scan = *f;
        const int deLines = scan.section_line_count(iges_scan::DirectorySection);
        KIVODynamicArray<iges_entityHandle> roots;
        std::vector<Placed> placed;
        std::vector<int> groupSizes;
        // A directory entry takes two lines and is named by the first, so the numbers are odd: six
        // lines give entries 1, 3 and 5.
        for (int de = 1; de < deLines; de += 2) {
            const std::string where = path + " " + std::to_string(de);
            switch (get_entity_id(de, scan)) {
            case 408: {
                iges_subfiginst_408Handle instance(new iges_subfiginst_408(de, scan));
                // An instance may be invalid just because its definition is absent or invalid; any
                // other cause fails the test. Past this block the definition is dereferenced
                // without a further check.
                if (!instance->checkValidity()) {
                    EXPECT_TRUE(!instance->definition || !instance->definition->checkValidity()) << where;
                    break;
                }
                expectConsistent(*instance->definition, where);
                ++instances;
                roots.Add(instance);
                placed.push_back({instance->X, instance->Y, instance->Z, instance->S, instance->definition->name.str(),
                                  instance->definition->N});
                break;
            }
            case 412:
            case 414: {
                // Both array types share one path through their base class, so the type is asked
                // again to choose the constructor. Arrays are expanded and counted, but do not
                // join the roots and are not written.
                iges_subfig_arrayHandle array(
                    get_entity_id(de, scan) == 412
                        ? static_cast<iges_subfig_array*>(new iges_rectangular_subfiginst_412(de, scan))
                        : static_cast<iges_subfig_array*>(new iges_circular_subfiginst_414(de, scan)));
                if (!array->checkValidity()) break;
                KIVODynamicArray<iges_entityHandle> out;
                array->getInstances(out);
                EXPECT_EQ(out.Count(), array->instance_count()) << where;
                generated += out.Count();
                break;
            }
            case 402: {
                iges_associate_402Handle group(new iges_associate_402(de, scan));
                if (!group->checkValidity()) break;
                // Stops the test on a mismatch, because the second pass indexes `members` up to
                // `N`.
                ASSERT_EQ(group->N, group->members.Count()) << where;
                ++groups;
                roots.Add(group);
                groupSizes.push_back(group->N);
                break;
            }
            case 308:
                ++definitions;
                break;
            default:
                break;
            }
        }
        // The depth is shared by all readers, so one left above zero would carry over into the
        // next file.
        ASSERT_EQ(iges_read_guard::depth(), 0) << path;
        if (roots.IsEmpty()) continue;

        vandu_test::ScannedFile back(vandu_test::writtenFile(roots));
        ASSERT_EQ(back.check(), 1) << path;
        // The roots mix both kinds, so each list has its own counter. Roots 408, 402, 408 use
        // `placed[0]`, `groupSizes[0]` and `placed[1]`.
        size_t nextPlaced = 0, nextGroup = 0;
        for (const iges_entityHandle& root : roots) {
            // Once written, a root's `DE_line` is its entry in the new file. That makes it the key
            // for reading the entity back, and it is why the write has to come first.
            const std::string where = path + " written " + std::to_string(root->DE_line());
            if (root->entity_id() == 408) {
                iges_subfiginst_408 again(root->DE_line(), *back);
                ASSERT_TRUE(again.checkValidity()) << where;
                const Placed& p = placed[nextPlaced++];
                // The tolerance is absolute near zero and relative for large values: 1e-9 at X =
                // 0, about 1e-6 at X = 1000.
                EXPECT_NEAR(again.X, p.X, 1e-9 * (1 + std::fabs(p.X))) << where;
                EXPECT_NEAR(again.Y, p.Y, 1e-9 * (1 + std::fabs(p.Y))) << where;
                EXPECT_NEAR(again.Z, p.Z, 1e-9 * (1 + std::fabs(p.Z))) << where;
                EXPECT_NEAR(again.S, p.S, 1e-9 * (1 + std::fabs(p.S))) << where;
                EXPECT_EQ(again.definition->name.str(), p.name) << where;
                EXPECT_EQ(again.definition->N, p.members) << where;
            } else {
                // The record as written: the writer gives every dependent
                // entity the status "physically dependent", which the group
                // reader would pass over, so the members are compared by type.
                iges_associate_402Handle group = kivoHandleCast<iges_associate_402>(root);
                int ok = 0;
                iges_parbuf record(*back, root->get_PD_pointer(), root->get_PD_line_count(), root->DE_line(), ok, 0);
                ASSERT_EQ(ok, 1) << where;
                // Parameter 1 is the member count and the members' entry numbers follow from
                // parameter 2, so a group of three has them in parameters 2, 3 and 4.
                ASSERT_EQ(record.get_int(1), groupSizes[nextGroup++]) << where;
                for (int i = 0; i < group->N; ++i)
                    EXPECT_EQ(get_entity_id(record.get_int(2 + i), *back), group->members[i]->entity_id()) << where;
            }
        }
    }
    // Files that do not scan and invalid entries are passed over above, so these totals make sure
    // that each kind was really met.
    EXPECT_GT(instances, 0);
    EXPECT_GT(definitions, 0);
    EXPECT_GT(groups, 0);
    EXPECT_GT(generated, 0);
}

}  // namespace
