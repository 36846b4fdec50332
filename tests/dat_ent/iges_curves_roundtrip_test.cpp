// One file holding every curve, point and direction entity and every copious
// form once: read, written by the file writer and read back through the
// scanner, each entity keeps its parameters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/entity_records.h"
#include "support/test_env.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_conicarc_104.h"
#include "vandu_dat_ent/iges_copsdata_106.h"
#include "vandu_dat_ent/iges_direction_123.h"
#include "vandu_dat_ent/iges_parsplcrv_112.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_write.h"

using vandu_test::ComposedEntity;
using vandu_test::IgesComposer;

namespace {

// One row of the fixture. The parameter text leaves out the leading type number, and transformed
// says whether Directory Entry field 7 is to point to the shared matrix, which the test checks
// again in the written file.
struct FixtureEntity {
    int type, form;
    const char* params;
    bool transformed;
};

// Row i belongs to fixtureDE[i] and roots[i] in the test, so the three must stay in the same
// order. A new row needs a matching class in readEntity. In the 106 rows the second number counts
// the points: "1,3,0.75" is followed by three x,y pairs that share the z value 0.75, while "2,3"
// in form 12 is followed by three x,y,z triples.
const FixtureEntity kFixture[] = {
    {100, 0, "1.5,1.,2.,4.,6.,-2.,2.", true},
    {104, 1, "0.25,0.,1.,0.,0.,-1.,0.5,2.,0.,0.,1.", false},
    {116, 0, "1.,-2.,3.5", true},
    {123, 0, "0.,0.6,0.8", false},
    {112, 0,
     "3,1,3,2,0.,2.,2.5,1.,3.,-1.,0.25,0.,1.,0.,0.,2.,0.,0.,0.,5.,1.,1.,1.,1.,0.5,0.,0.,0.,0.,0.,0.",
     true},
    {126, 0, "2,2,1,0,0,0,0.,0.,0.,1.,1.,1.,1.,0.5,1.,0.,0.,0.,1.,1.,0.,2.,0.,0.,0.,1.,0.,0.,1.", false},
    {106, 1, "1,3,0.75,0.,0.,1.,0.,1.,1.", false},
    {106, 2, "2,2,0.,0.,0.,1.,2.,3.", false},
    {106, 11, "1,2,-3.,0.,0.,4.,0.", true},
    {106, 12, "2,3,0.,0.,0.,1.,0.,0.,1.,1.,1.", true},
    {106, 13, "3,2,0.,0.,0.,0.,0.,1.,1.,0.,0.,0.,1.,0.", true},
    {106, 20, "1,2,0.,0.,0.,1.,1.", false},
    {106, 21, "1,2,0.,0.,0.,1.,1.", false},
    {106, 31, "1,4,0.,0.,0.,1.,0.,0.,1.,1.,1.", false},
    {106, 32, "1,2,0.,0.,0.,1.,1.", false},
    {106, 33, "1,2,0.,0.,0.,1.,1.", false},
    {106, 34, "1,2,0.,0.,0.,1.,1.", false},
    {106, 35, "1,2,0.,0.,0.,1.,1.", false},
    {106, 36, "1,2,0.,0.,0.,1.,1.", false},
    {106, 37, "1,2,0.,0.,0.,1.,1.", false},
    {106, 38, "1,2,0.,0.,0.,1.,1.", false},
    {106, 40, "1,3,2.5,0.,0.,1.,0.,2.,0.", false},
    {106, 63, "1,4,0.,0.,0.,1.,0.,1.,1.,0.,0.", false},
};

// The entity of the fixture's type and form, read by its class.
iges_entityHandle readEntity(int type, int form, int DE, iges_scan& scan) {
    // Types with a single class are settled here. Type 106 falls through to the tests below,
    // because its class depends on the form.
    switch (type) {
        case 100: return iges_entityHandle(new iges_arc_100(DE, scan));
        case 104: return iges_entityHandle(new iges_conicarc_104(DE, scan));
        case 116: return iges_entityHandle(new iges_point_116(DE, scan));
        case 123: return iges_entityHandle(new iges_direction_123(DE, scan));
        case 112: return iges_entityHandle(new iges_parsplcrv_112(DE, scan));
        case 126: return iges_entityHandle(new iges_bsplinecrv_126(DE, scan));
        default: break;
    }
    if (form == 2 || form == 12) return iges_entityHandle(new iges_copsdata_106_form12(DE, scan));
    if (form == 13) return iges_entityHandle(new iges_copsdata_106_form3_13(DE, scan));
    if (form == 1 || form == 11 || form == 63) return iges_entityHandle(new iges_copsdata_106_form11_63(DE, scan));
    if (form == 40) return iges_entityHandle(new iges_copsdata_106_form40(DE, scan));
    // Takes the remaining forms of the table, 20, 21 and 31 to 38, and would also take any other
    // form or type that has no branch above.
    return iges_entityHandle(new iges_copsdata_106_form20_38(DE, scan));
}

// The parameters of the entity at DE (index 0 the type), as numbers.
std::vector<double> parametersAt(vandu_test::ScannedFile& file, int DE) {
    int ok = 0;
    iges_parbuf parameters(*file, file.deField(DE, 2), file.deField(DE, 14), DE, ok, 0);
    std::vector<double> values;
    // An unreadable record gives an empty vector. Two empty vectors compare equal, so the caller
    // first asserts that the wanted one holds something.
    if (!ok) return values;
    // The upper bound is included because index 0 is the type number and the count covers the
    // parameters after it.
    for (int i = 0; i <= parameters.GetParameterCount(); ++i) values.push_back(parameters.get_double(i));
    return values;
}

TEST(CurveRoundTrip, EveryEntityAndFormKeepsItsParameters) {
    IgesComposer c;
    // A quarter turn about z followed by a move: the point (1,0,0) goes to (10,1,-5). It is added
    // first, so its DE is known before the rows that refer to it.
    const int shift = c.add(124, "0.,-1.,0.,10.,1.,0.,0.,0.,0.,0.,1.,-5.");
    std::vector<int> fixtureDE;
    for (const FixtureEntity& k : kFixture) {
        ComposedEntity e;
        e.type = k.type;
        e.form = k.form;
        e.params = k.params;
        e.transform = k.transformed ? shift : 0;
        fixtureDE.push_back(c.addEntity(e));
    }
    vandu_test::ComposedFile fixture(c);

    KIVODynamicArray<iges_entityHandle> roots;
    for (size_t i = 0; i < fixtureDE.size(); ++i) {
        iges_entityHandle entity = readEntity(kFixture[i].type, kFixture[i].form, fixtureDE[i], fixture.scan);
        ASSERT_TRUE(entity->checkValidity()) << kFixture[i].type << " form " << kFixture[i].form;
        entity->set_root(1);  // witness lines are read as non-roots
        roots.Add(entity);
    }

    vandu_test::TempDir dir;
    const std::string path = dir.file("curves.igs");
    FILE* out = std::fopen(path.c_str(), "wb+");
    int written = 0;
    ASSERT_EQ(iges_write_main(out, path.c_str(), roots, written), 1);
    // Closing flushes the buffered output, and the file is opened again by path just below.
    std::fclose(out);
    // The count covers the roots handed over and leaves out the matrices written along with them.
    ASSERT_EQ(written, roots.Count());

    vandu_test::ScannedFile back(vandu_test::readFile(path));
    ASSERT_EQ(back.check(), 1);
    for (size_t i = 0; i < fixtureDE.size(); ++i) {
        const FixtureEntity& k = kFixture[i];
        SCOPED_TRACE(std::to_string(k.type) + " form " + std::to_string(k.form));
        const int oldDE = fixtureDE[i];
        // The writer numbers entities anew, so the position in the new file has to come from the
        // entity and not from fixtureDE.
        const int newDE = roots[static_cast<int>(i)]->DE_line();
        EXPECT_EQ(back.deField(newDE, 1), k.type);
        EXPECT_EQ(back.deField(newDE, 15), k.form);
        // Only the presence of a matrix is compared, since its DE number may differ between the
        // two files.
        EXPECT_EQ(back.deField(newDE, 7) != 0, k.transformed);
        const std::vector<double> want = parametersAt(fixture, oldDE);
        ASSERT_FALSE(want.empty());
        // The doubles are compared exactly, so a value such as 0.6 must be written with enough
        // digits to read back as the same number.
        EXPECT_EQ(parametersAt(back, newDE), want);
        // Equal numbers are not enough: the class must also accept the written record and find its
        // matrix again through the new pointer.
        iges_entityHandle again = readEntity(k.type, k.form, newDE, *back);
        EXPECT_TRUE(again->checkValidity());
        EXPECT_EQ(static_cast<bool>(again->get_xform()), k.transformed);
    }
}

}  // namespace
