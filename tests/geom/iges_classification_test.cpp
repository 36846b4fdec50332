// Entity classification by type number.
#include <gtest/gtest.h>

#include "vandu_geom/iges_geomutil.h"

namespace {

// Runs a table of entity type numbers through the three classification functions and compares each
// answer, including numbers that belong to no set.
TEST(EntityClassification, TypeSets) {
    struct Case {
        int type;
        bool surface, curve, freeSurface;
    };
    const Case cases[] = {
        {100, false, true, false}, {102, false, true, false}, {104, false, true, false},
        {106, false, true, false}, {110, false, true, false}, {112, false, true, false},
        {126, false, true, false}, {130, false, true, false}, {108, true, false, true},
        {114, true, false, true},  {118, true, false, true},  {120, true, false, true},
        {122, true, false, true},  {128, true, false, true},  {140, true, false, true},
        {143, true, false, false}, {144, true, false, false}, {142, false, false, false},
        {190, false, false, false}, {198, false, false, false}, {116, false, false, false},
        {510, false, false, false}, {124, false, false, false}, {0, false, false, false},
        {-110, false, false, false},
    };
    for (const Case& k : cases) {
        // Types 143 and 144 are surfaces but not free surfaces, so the first and last checks
        // cannot stand in for each other. The entry -110 shows that the sign counts: 110 is a
        // curve, its negative is nothing.
        EXPECT_EQ(IGES_GeomUtil::isASurface(k.type), k.surface) << k.type;
        EXPECT_EQ(IGES_GeomUtil::isACurve(k.type), k.curve) << k.type;
        EXPECT_EQ(IGES_GeomUtil::isAFreeSurface(k.type), k.freeSurface) << k.type;
    }
}

}  // namespace
