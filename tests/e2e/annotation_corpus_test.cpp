// Every annotation entity of the corpus files that hold them, built by its
// class from its Directory Entry: no crash, no sanitizer report, no open
// guard scope, and the kinds each file holds all built.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "support/host_run.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu_dat_ent/iges_annotation_ent.h"
#include "vandu_dat_ent/iges_generalnote_212.h"
#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_dat_io/iges_scan.h"

namespace {

// Maps an entity type number to its class. The constructor gets the Directory Entry line and the
// scan, and no separate read call follows before the result is checked. A type outside these
// twelve gives an empty handle, which the loop below takes as "not an annotation, skip".
iges_entityHandle build(int type, int de, iges_scan& scan) {
    switch (type) {
    case 202: return iges_entityHandle(new iges_angulardim_202(de, scan));
    case 204: return iges_entityHandle(new iges_curvedim_204(de, scan));
    case 206: return iges_entityHandle(new iges_diameterdim_206(de, scan));
    case 210: return iges_entityHandle(new iges_generallabel_210(de, scan));
    case 212: return iges_entityHandle(new iges_generalnote_212(de, scan));
    case 214: return iges_entityHandle(new iges_leader_214(de, scan));
    case 216: return iges_entityHandle(new iges_lineardim_216(de, scan));
    case 218: return iges_entityHandle(new iges_oordinatedim_218(de, scan));
    case 220: return iges_entityHandle(new iges_pointdim_220(de, scan));
    case 222: return iges_entityHandle(new iges_radiusdim_222(de, scan));
    case 228: return iges_entityHandle(new iges_generalsymbol_228(de, scan));
    case 230: return iges_entityHandle(new iges_sectionarea_230(de, scan));
    default: return iges_entityHandle();
    }
}

TEST(AnnotationCorpus, EveryAnnotationEntityBuilds) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    // The kinds each file must show, beside whatever else it holds.
    const std::map<std::string, std::set<int>> files = {
        {"bench__nentity.igs", {202, 206, 210, 212, 214, 216, 218, 220, 222, 228, 230}},
        {"bench__cals2.igs", {212, 214}},
        {"bench__apdwg1.igs", {212, 214}},
        {"bench__lgtable.igs", {230}},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.first);
        vandu_test::ScannedFile f(vandu_test::readFile(vandu_test::corpusDir() + "/files/" + file.first));
        ASSERT_EQ(f.check(), 1);
        iges_scan& scan = *f;
        // No ASSERT stands between this call and free_entity_cache, only EXPECTs, so a failed
        // check still reaches the release.
        scan.create_entity_cache();
        std::set<int> valid;
        const int deLines = scan.section_line_count(iges_scan::DirectorySection);
        // A Directory Entry takes two lines, so entries start on odd ones: with 6 lines, de runs
        // 1, 3, 5.
        for (int de = 1; de < deLines; de += 2) {
            const int type = get_entity_id(de, scan);
            iges_entityHandle entity = build(type, de, scan);
            if (!entity) continue;
            EXPECT_EQ(entity->entity_id(), type);
            // An invalid entity is no failure by itself, though its type number must still match.
            if (entity->checkValidity()) valid.insert(type);
        }
        // One valid entity of a kind is enough, and kinds beyond the listed ones are ignored.
        for (int type : file.second) EXPECT_TRUE(valid.count(type)) << type;
        // The entity handles ended with their loop turns, so a depth above zero means that a guard
        // opened while reading was never closed.
        EXPECT_EQ(iges_read_guard::depth(), 0);
        scan.free_entity_cache();
    }
}

}  // namespace
