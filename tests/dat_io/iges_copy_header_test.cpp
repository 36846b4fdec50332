// A file written from the entities of a file read keeps the header that says
// what its coordinates mean: unit flag (0 included) and name, resolution,
// scale, maximum coordinate and sending system; the coordinates are written
// as read. The dump takes the same header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/iges_composer.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_dump.h"
#include "vandu_dat_io/iges_write.h"

using vandu_test::hollerith;
using vandu_test::IgesComposer;
using vandu_test::TempDir;

namespace {

// The strings go into the Global section exactly as spelled here, so a text carries its own
// Hollerith count ("2HIN" is the two characters IN) and a real may use a D exponent. The last two
// members are expectations: readFlag for the header read from the input, writtenName for the
// header of a file written from it.
struct UnitCase {
    const char* what;
    std::string flag;   // Global 14 as composed
    std::string name;   // Global 15 as composed ("" leaves it empty)
    std::string resolution;
    int readFlag;       // what the header record of the input holds
    // Kept apart from name because the two can differ: the row with flag 0 leaves the name empty,
    // yet the written file is expected to say IN.
    const char* writtenName;
};

// The first row also serves the test with a plain record, which depends on its unit being
// something other than millimetres and its resolution something other than 0.001.
const UnitCase kUnits[] = {
    {"inches", "1", "2HIN", "1.0E-8", 1, "IN"},
    {"metres", "6", "1HM", "2.5D-5", 6, "M"},
    {"flag 0", "0", "", "0.0001", 0, "IN"},
    {"flag 3 with a name", "3", "4HFOOT", "0.001", 3, "FOOT"},
};

// Composes a file with one line entity and recognisable header values. The maximum coordinate
// 123.5 is smaller than the x of 1000.5 in the line, so a copied value can be told from one worked
// out again from the geometry. The sender texts pass through hollerith() here, while k.name is
// inserted as it stands because the table already holds it encoded.
std::string unitFile(const UnitCase& k) {
    IgesComposer c;
    c.setGlobalParam(3, hollerith("Sender 7"));
    c.setGlobalParam(5, hollerith("Quorla 12"));
    c.setGlobalParam(6, hollerith("Quorla IGES 4"));
    c.setGlobalParam(13, "2.0");
    c.setGlobalParam(14, k.flag);
    c.setGlobalParam(15, k.name);
    c.setGlobalParam(19, k.resolution);
    c.setGlobalParam(20, "123.5");
    c.add(110, "1.25,-2.5,3.0625,1000.5,0.001,-7.75");
    return c.build();
}

// Coordinates are compared with the numbers composed, so a unit conversion on the way would show:
// 1000.5 inches turned into millimetres would come back as 25412.7. The two ASSERT lines guard the
// index and the pointer used after them; when one fails it leaves this helper, not the calling
// test.
void expectLine(const KIVODynamicArray<iges_entityHandle>& roots) {
    ASSERT_EQ(roots.Count(), 1);
    auto* line = dynamic_cast<iges_line_110*>(roots[0].get());
    ASSERT_NE(line, nullptr);
    iges_genpoint3 a = line->getStartPoint(), b = line->getEndPoint();
    EXPECT_DOUBLE_EQ(a.x(), 1.25);
    EXPECT_DOUBLE_EQ(a.y(), -2.5);
    EXPECT_DOUBLE_EQ(a.z(), 3.0625);
    EXPECT_DOUBLE_EQ(b.x(), 1000.5);
    EXPECT_DOUBLE_EQ(b.y(), 0.001);
    EXPECT_DOUBLE_EQ(b.z(), -7.75);
}

// The unit name is passed in rather than taken from `in`, since a file without a name gets one
// when written. Resolution and scale are compared after narrowing to float, so a difference beyond
// float precision is accepted; the maximum coordinate is compared as a double.
void expectSameHeader(const IGES_FILE_INFO& in, const IGES_FILE_INFO& out, const char* name) {
    EXPECT_EQ(out.unit_flag, in.unit_flag);
    EXPECT_STREQ(out.unit_name, name);
    EXPECT_EQ(static_cast<float>(out.resolution), static_cast<float>(in.resolution));
    EXPECT_EQ(static_cast<float>(out.model_scale), static_cast<float>(in.model_scale));
    EXPECT_DOUBLE_EQ(out.max_coordinate, in.max_coordinate);
    EXPECT_STREQ(out.sending_product_id, in.sending_product_id);
    EXPECT_STREQ(out.native_system_id, in.native_system_id);
    EXPECT_STREQ(out.preprocessor_version, in.preprocessor_version);
}

// Reads `in`, writes its roots to `out` under the header of the file read,
// and reads the copy back.
void copyAndReadBack(const std::string& in, const std::string& out, IGES_FILE_INFO& header, IGES_FILE_INFO& copy,
                     KIVODynamicArray<iges_entityHandle>& back) {
    KIVODynamicArray<iges_entityHandle> roots;
    int count = 0;
    ASSERT_EQ(api_iges_read(in.c_str(), &header, 1, count, roots), 1);
    // api_iges_write takes no header argument, so the header must be handed over beforehand, and
    // only after the read above has filled it.
    api_iges_define_header_of_file(header);
    int written = 0;
    ASSERT_EQ(api_iges_write(out.c_str(), roots, written, 0), 1);
    // `count` is reused for the second read; callers judge the result by the number of handles in
    // `back`.
    ASSERT_EQ(api_iges_read(out.c_str(), &copy, 1, count, back), 1);
}

TEST(CopyHeader, TheCopyKeepsTheUnitResolutionAndCoordinatesOfTheFileRead) {
    for (const UnitCase& k : kUnits) {
        // Adds the name of the row to failures, including those reported inside the helpers, where
        // the row is not otherwise visible.
        SCOPED_TRACE(k.what);
        TempDir dir;
        const std::string in = dir.file("in.igs"), out = dir.file("out.igs");
        ASSERT_TRUE(vandu_test::writeFile(in, unitFile(k)));
        IGES_FILE_INFO header{}, copy{};
        KIVODynamicArray<iges_entityHandle> back;
        copyAndReadBack(in, out, header, copy, back);
        // Checks the input side separately: comparing copy with header alone would also pass if
        // both had been read with the same wrong flag.
        EXPECT_EQ(header.unit_flag, k.readFlag);
        expectSameHeader(header, copy, k.writtenName);
        expectLine(back);
    }
}

// The same record gives a different result depending on which of the two define calls received it
// last. Here the input is in inches with resolution 1.0E-8, yet the output must say flag 2, MM and
// 0.001.
TEST(CopyHeader, AWholeRecordWithoutTheFileKeepsTheWriteUnit) {
    TempDir dir;
    const std::string in = dir.file("in.igs"), out = dir.file("out.igs");
    ASSERT_TRUE(vandu_test::writeFile(in, unitFile(kUnits[0])));
    IGES_FILE_INFO header{};
    KIVODynamicArray<iges_entityHandle> roots;
    int count = 0;
    ASSERT_EQ(api_iges_read(in.c_str(), &header, 1, count, roots), 1);
    // A header of the file, then a plain record: the plain record holds.
    api_iges_define_header_of_file(header);
    // Must stay after the call for the header of the file, because the test is about the later
    // call replacing the earlier one.
    api_iges_define_header(header);
    int written = 0;
    ASSERT_EQ(api_iges_write(out.c_str(), roots, written, 0), 1);
    IGES_FILE_INFO copy{};
    ASSERT_EQ(api_iges_read_header(out.c_str(), &copy), 1);
    EXPECT_EQ(copy.unit_flag, 2);
    EXPECT_STREQ(copy.unit_name, "MM");
    EXPECT_FLOAT_EQ(static_cast<float>(copy.resolution), 1.0e-3f);
}

// The parameter list ends at 12, so the unit flag (14), the unit name (15) and the resolution (19)
// are absent and the reader has to supply values. The copy must repeat the supplied flag and
// resolution and still carry a unit name.
TEST(CopyHeader, ADamagedGlobalSectionIsCopiedAsTheDefaultsItFellBackTo) {
    TempDir dir;
    const std::string in = dir.file("in.igs"), out = dir.file("out.igs");
    IgesComposer c;
    // Numbers where the texts belong and nothing after parameter 12.
    c.setGlobalParams({"1H,", "1H;", "7", "", "", "", "32", "38", "6", "308", "15", "1HX"});
    c.add(110, "1.25,-2.5,3.0625,1000.5,0.001,-7.75");
    ASSERT_TRUE(vandu_test::writeFile(in, c.build()));
    IGES_FILE_INFO header{}, copy{};
    KIVODynamicArray<iges_entityHandle> back;
    copyAndReadBack(in, out, header, copy, back);
    // An ASSERT, because the checks below mean something only if the reader really fell back to
    // flag 0.
    ASSERT_EQ(header.unit_flag, 0);
    EXPECT_EQ(copy.unit_flag, 0);
    EXPECT_STREQ(copy.unit_name, "IN");
    EXPECT_EQ(static_cast<float>(copy.resolution), static_cast<float>(header.resolution));
    expectLine(back);
}

// Reading the dump back must give the header and coordinates of its input, with no define call
// made by the test in between.
TEST(CopyHeader, TheDumpIsInTheUnitOfItsInput) {
    for (const UnitCase& k : kUnits) {
        SCOPED_TRACE(k.what);
        TempDir dir;
        const std::string in = dir.file("in.igs");
        ASSERT_TRUE(vandu_test::writeFile(in, unitFile(k)));
        IGES_FILE_INFO header{};
        ASSERT_EQ(api_iges_read_header(in.c_str(), &header), 1);
        ASSERT_EQ(api_iges_dump(in.c_str(), 1, 0), 1);
        // The dump chooses its own output name; the 1 passed here has to match the 1 given to
        // api_iges_dump for the name to be that of the file just written.
        const std::string out = iges_dump_file_name(in.c_str(), 1);
        IGES_FILE_INFO dump{};
        KIVODynamicArray<iges_entityHandle> back;
        int count = 0;
        ASSERT_EQ(api_iges_read(out.c_str(), &dump, 1, count, back), 1);
        expectSameHeader(header, dump, k.writtenName);
        expectLine(back);
    }
}

}  // namespace
