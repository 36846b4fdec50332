// The annotation dispatch up to the hooks: which types are annotations, the
// entries it refuses, the cache, and the kinds without a record (message 832).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/iges_composer.h"
#include "support/mesg_recorder.h"
#include "support/scanned_file.h"
#include "vandu_annotation/iges_annotation_dispatch.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_entity_cache.h"
#include "vandu_geom/iges_geomutil.h"

using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

TEST(AnnotationDispatch, AnnotationTypes) {
    const std::set<int> annotations = {202, 204, 206, 210, 212, 214, 216, 218, 220, 222, 228, 230};
    for (int type = -5; type < 1000; ++type)
        EXPECT_EQ(IGES_GeomUtil::isADimension(type), annotations.count(type) == 1) << type;
}

// One entity of each annotation type (records of zeros), and a line.
IgesComposer everyAnnotation() {
    IgesComposer c;
    for (int type : {202, 204, 206, 210, 212, 214, 216, 218, 220, 222, 228, 230}) c.add(type, "0,0");
    c.add(110, "0.,0.,0.,1.,0.,0.");
    return c;
}

TEST(AnnotationDispatch, EntriesThatAreNoAnnotationGiveNothing) {
    vandu_test::recordMessages();
    ComposedFile f(everyAnnotation());
    vandu_test::clearMessages();
    for (int de : {0, -1, -3, 25, 27, 1001})  // 25 is the line
        EXPECT_FALSE(get_new_iges_dimension(de, f.scan)) << de;
    EXPECT_EQ(vandu_test::recordedMessages().size(), 0u);
}

TEST(AnnotationDispatch, WithoutHooksNothingIsReadAndOnlyKindsWithoutRecordsReport) {
    vandu_test::recordMessages();
    ComposedFile f(everyAnnotation());
    f.scan.create_entity_cache();
    for (int de = 1; de <= 23; de += 2) EXPECT_FALSE(get_new_iges_dimension(de, f.scan)) << de;
    for (int de = 1; de <= 23; de += 2) {
        EXPECT_FALSE(is_already_read(f.scan, de)) << de;
        EXPECT_EQ(f.readFlag(de), 0) << de;
    }
    EXPECT_EQ(vandu_test::messageTexts(832),
              (std::vector<std::string>{"Entity #210 (DE: 7) is not supported. Ignored.",
                                        "Entity #228 (DE: 21) is not supported. Ignored.",
                                        "Entity #230 (DE: 23) is not supported. Ignored."}));
}

TEST(AnnotationDispatch, AnEntityInTheCacheIsHandedOutUnchanged) {
    vandu_test::recordMessages();
    ComposedFile f(everyAnnotation());
    for (int de : {5, 7}) {  // a diameter dimension, and a label that would report
        iges_entityHandle held(new iges_line_110(25, f.scan));
        store_in_cache(f.scan, de, held);
        EXPECT_EQ(get_new_iges_dimension(de, f.scan), held) << de;
    }
    EXPECT_EQ(vandu_test::messageCount(832), 0);
}

}  // namespace
