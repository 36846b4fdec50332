// Reading entities from scanned files: the Directory Entry, the constructor
// protocol of the line, matrix and colour entities, the links and the cycle
// guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/iges_composer.h"
#include "support/memory_file.h"
#include "support/mesg_recorder.h"
#include "support/scanned_file.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_dat_io/iges_scan.h"

using vandu_test::ComposedEntity;
using vandu_test::IgesComposer;

namespace {

// A composed file, scanned and ready to read from. The base class is built first, so scan can
// refer to its scanner: one star gives the ScannedFile, the second the iges_scan inside it. The
// reference is valid as long as this object lives.
struct File : vandu_test::ScannedFile {
    explicit File(const IgesComposer& c) : ScannedFile(c.build()), scan(**this) { EXPECT_EQ(check(), 1); }
    // The flag becomes 1 when an entity has been read successfully and stays 0 when its
    // constructor rejected it.
    int readFlag(int DE) { return scan.entity_record(DE)->read; }
    iges_scan& scan;
};

const char kUnitLine[] = "0.,0.,0.,1.,0.,0.";

// Fields not set here keep the defaults of ComposedEntity, so a test names just the ones it is
// about.
ComposedEntity entity(int type, const std::string& params) {
    ComposedEntity e;
    e.type = type;
    e.params = params;
    return e;
}

TEST(DirectoryEntryReading, FieldsOfTheEntry) {
    IgesComposer c;
    ComposedEntity e = entity(110, kUnitLine);
    e.lineFont = 2;
    e.level = -4;
    e.lineWeight = 3;
    e.color = 5;
    e.form = 1;
    e.label = "AB";
    // Read in pairs: blank 1, subordinate 2 (logical), use 3 and a last pair of 01. The
    // subordinate value makes the entity a non-root.
    e.status = "01020301";
    int de = c.addEntity(e);
    File f(c);
    // The counter is global and may already have been raised by earlier reads, so the test
    // compares the difference.
    const int processed = iges_options::n_entities_processed;
    iges_line_110 line(de, f.scan);
    ASSERT_TRUE(line.checkValidity());
    EXPECT_EQ(line.DE_line(), de);
    EXPECT_EQ(line.line_font(), 2);
    EXPECT_EQ(line.level(), -4);
    EXPECT_EQ(line.line_weight(), 3);
    EXPECT_EQ(line.color(), iges_entity_attribs::IGES_YELLOW);
    EXPECT_EQ(line.form(), 1);
    // The label field is eight columns wide and right-justified. The leading blanks are kept on
    // reading, giving six blanks before AB.
    EXPECT_STREQ(line.name(), "      AB");
    EXPECT_EQ(line.hidden(), 1);
    EXPECT_TRUE(line.logically_dependent());
    EXPECT_EQ(line.entity_use(), 3);
    EXPECT_EQ(line.isa_root(), 0);
    EXPECT_EQ(line.get_PD_pointer(), 1);
    EXPECT_EQ(line.get_PD_line_count(), 1);
    EXPECT_EQ(line.get_xformPtr(), 0);
    EXPECT_EQ(iges_options::n_entities_processed, processed + 1);
    EXPECT_EQ(f.readFlag(de), 1);
}

TEST(DirectoryEntryReading, WrittenBackTheEntryKeepsItsFields) {
    IgesComposer c;
    ComposedEntity e = entity(110, kUnitLine);
    e.lineFont = 2;
    e.level = 9;
    e.lineWeight = 3;
    e.color = 6;
    e.form = 1;
    e.label = "EDGE1";
    // The writer ends the status with 01, so the composed status has to end that way too for field
    // 9 to match.
    e.status = "00010001";
    int de = c.addEntity(e);
    File f(c);
    iges_line_110Handle line(new iges_line_110(de, f.scan));
    ASSERT_TRUE(line->checkValidity());

    iges_LineCount::reset();
    igw_create_write_buffer();
    vandu_test::MemoryFile out, pd;
    ASSERT_EQ(line->write_to_iges_file(out.get(), pd.get()), 1);
    igw_free_write_buffer();
    std::vector<std::string> written = out.lines();
    std::vector<std::string> composed = c.lines();
    // The composed file: S, G lines, then the entry.
    const int firstDE = f.scan.section_line_count(0) + f.scan.section_line_count(1);
    ASSERT_GE(written.size(), 2u);
    ASSERT_GT(composed.size(), static_cast<size_t>(firstDE) + 1);
    const std::string& a = composed[static_cast<size_t>(firstDE)];
    const std::string& b = composed[static_cast<size_t>(firstDE) + 1];
    // Field n starts at (n - 1) * 8 on the first line and (n - 11) * 8 on the second: field 13,
    // the colour, is at column offset 16. The section letter and sequence columns are left out of
    // the comparison.
    for (int n : {1, 2, 4, 5, 7, 9}) EXPECT_EQ(written[0].substr((n - 1) * 8, 8), a.substr((n - 1) * 8, 8)) << n;
    for (int n : {11, 12, 13, 14, 15, 18}) EXPECT_EQ(written[1].substr((n - 11) * 8, 8), b.substr((n - 11) * 8, 8)) << n;
}

TEST(DirectoryEntryReading, ColourLabelStatusAndRootRules) {
    struct Case {
        const char* what;
        int color;
        std::string label;
        std::string status;
        int readDimension;
        int wantColor, wantPtr;
        const char* wantLabel;
        int blank, subordinate, use, root;
    };
    // Colour -7 is a pointer, so the colour reads as 9 and the pointer is kept. Colour 12 is
    // outside the standard range and reads as 0. An independent entity with use 0 is a root, and
    // one with use 1 becomes a root when ir_read_Dimension is set. A dependent one stays a
    // non-root even then.
    const Case cases[] = {
        {"colour definition pointer", -7, "", "00000000", 0, 9, -7, "", 0, 0, 0, 1},
        {"colour out of range", 12, "", "00000000", 0, 0, 0, "", 0, 0, 0, 1},
        {"standard colour", 8, "", "00000000", 0, 8, 0, "", 0, 0, 0, 1},
        {"blank label", 0, "        ", "00000000", 0, 0, 0, "", 0, 0, 0, 1},
        {"label as it stands", 0, " X ", "00000000", 0, 0, 0, "      X ", 0, 0, 0, 1},
        {"independent annotation", 0, "", "00000100", 0, 0, 0, "", 0, 0, 1, 0},
        {"annotation read as dimension", 0, "", "00000100", 1, 0, 0, "", 0, 0, 1, 1},
        {"dependent", 0, "", "00010000", 1, 0, 0, "", 0, 1, 0, 0},
        {"blanked, both dependencies", 0, "", "01030500", 0, 0, 0, "", 1, 3, 5, 0},
        {"blank status digits", 0, "", "  000000", 0, 0, 0, "", 0, 0, 0, 1},
    };
    for (const Case& k : cases) {
        IgesComposer c;
        ComposedEntity e = entity(110, kUnitLine);
        e.color = k.color;
        e.label = k.label;
        e.status = k.status;
        int de = c.addEntity(e);
        File f(c);
        // The option is looked at while the entity is constructed, so it must be set before the
        // line is read.
        iges_options::ir_read_Dimension = k.readDimension;
        iges_line_110 line(de, f.scan);
        EXPECT_TRUE(line.checkValidity()) << k.what;
        EXPECT_EQ(line.color(), k.wantColor) << k.what;
        EXPECT_EQ(line.get_colorEntityPtr(), k.wantPtr) << k.what;
        EXPECT_STREQ(line.name(), k.wantLabel) << k.what;
        EXPECT_EQ(line.hidden(), k.blank) << k.what;
        EXPECT_EQ(line.entity_use(), k.use) << k.what;
        EXPECT_EQ(line.isa_root(), k.root) << k.what;
        EXPECT_EQ(line.independent(), k.subordinate == 0) << k.what;
        EXPECT_EQ(line.logic_and_phy_dependent(), k.subordinate == 3) << k.what;
        EXPECT_FALSE(line.get_colorEnt()) << k.what;  // no 314 at DE 7
    }
}

TEST(DirectoryEntryReading, NumbersThatNameNoEntryGiveAnInvalidEntity) {
    vandu_test::recordMessages();
    IgesComposer c;
    c.add(110, kUnitLine);
    c.add(110, "0.,0.,0.,2.,0.,0.");
    File f(c);
    const int processed = iges_options::n_entities_processed;
    // The two lines occupy DE 1 to 4. Zero and negative numbers name nothing, 2 and 4 are second
    // lines of an entry, and 5 is the first number past the end. The largest int checks that the
    // index arithmetic does not overflow.
    for (int de : {0, -1, -3, 2, 4, 5, 7, 1001, 2147483647}) {
        iges_line_110 line(de, f.scan);
        EXPECT_FALSE(line.checkValidity()) << de;
        EXPECT_EQ(line.DE_line(), 0) << de;
        // The defaults of an entity made in memory are still in place, so nothing was taken over
        // from a neighbouring entry.
        EXPECT_EQ(line.line_font(), 1) << de;
        EXPECT_TRUE(line.physically_dependent()) << de;
        iges_xform_124 matrix(de, f.scan);
        EXPECT_FALSE(matrix.checkValidity()) << de;
        iges_color_314 colour(de, f.scan);
        EXPECT_FALSE(colour.checkValidity()) << de;
        EXPECT_FALSE(get_iges_color(de, f.scan)) << de;
        EXPECT_FALSE(get_iges_transform(de, f.scan)) << de;
    }
    // Refused numbers leave no trace: the counter and the read flags of the two real lines are
    // unchanged.
    EXPECT_EQ(iges_options::n_entities_processed, processed);
    EXPECT_EQ(f.readFlag(1), 0);
    EXPECT_EQ(f.readFlag(3), 0);
    EXPECT_EQ(vandu_test::messageCount(829), 0);  // no Parameter Data was asked for
}

// A line needs two different end points with coordinates in range. 2147483647 is still accepted,
// while 3.0D9 and -2147483648 are not. With "0.,0.,0." the missing end point reads as the origin,
// which equals the start, so the line is invalid.
TEST(LineReading, ValidityOfTheSegment) {
    struct Case {
        const char* params;
        bool valid;
    };
    const Case cases[] = {
        {"0.,0.,0.,1.,0.,0.", true},
        {"1.,1.,1.,1.,1.,1.", false},
        {"3.0D9,0.,0.,1.,0.,0.", false},
        {"2147483647.,0.,0.,1.,0.,0.", true},
        {"0.,0.,0.,0.,0.,-2147483648.", false},
        {"0.,0.,0.,1.", true},  // missing parameters read as 0
        {"0.,0.,0.", false},
    };
    for (const Case& k : cases) {
        IgesComposer c;
        ComposedEntity e = entity(110, k.params);
        // Points forward to the matrix, which is added after the line and so gets DE 3.
        e.transform = 3;
        int de = c.addEntity(e);
        c.add(124, "1.,0.,0.,5.,0.,1.,0.,0.,0.,0.,1.,0.");
        File f(c);
        iges_line_110 line(de, f.scan);
        EXPECT_EQ(line.checkValidity(), k.valid) << k.params;
        EXPECT_EQ(f.readFlag(de), k.valid ? 1 : 0) << k.params;
        // The matrix is attached to a valid line and left off an invalid one.
        EXPECT_EQ(static_cast<bool>(line.get_xform()), k.valid) << k.params;
        EXPECT_TRUE(line.start_point()) << k.params;  // an invalid line keeps its points
    }
}

TEST(LineReading, UnreadableParameterDataIsInvalid) {
    vandu_test::recordMessages();
    IgesComposer c;
    ComposedEntity e;
    e.type = 110;
    // A raw record is composed from the text as it stands, so the type number is part of it and no
    // delimiter is added.
    e.rawRecord = true;
    e.params = "110,0.,0.,0.,1.,0.,0.";  // no record delimiter
    int de = c.addEntity(e);
    File f(c);
    iges_line_110 line(de, f.scan);
    EXPECT_FALSE(line.checkValidity());
    // Unlike a line with equal ends, this one has no points at all, because the parameters could
    // not be read. Code that handles an invalid line must therefore expect a null start point.
    EXPECT_FALSE(line.start_point());
    EXPECT_EQ(f.readFlag(de), 0);
    EXPECT_GE(vandu_test::messageCount(829), 1);
}

TEST(TransformReading, ValuesAndTheirBounds) {
    IgesComposer c;
    int a = c.add(124, "1.,0.,0.,5.,0.,1.,0.,0.,0.,0.,1.,3.0D10");
    ComposedEntity wrong;
    wrong.type = 124;
    wrong.rawRecord = true;
    // The Directory Entry says 124 but the Parameter Data begins with 126. The mismatch makes the
    // read fail and gives a null handle.
    wrong.params = "126,1.,0.,0.,5.,0.,1.,0.,0.,0.,0.,1.,0.;";
    int b = c.addEntity(wrong);
    File f(c);
    iges_xform_124Handle t = get_iges_transform(a, f.scan);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getElement(0, 3), 5.0);
    // The coordinate limit of the line does not apply to matrix elements.
    EXPECT_EQ(t->getElement(2, 3), 3.0e10);  // a large value is kept, never 0
    EXPECT_EQ(t->getElement(1, 1), 1.0);
    EXPECT_EQ(t->getScale(), 1.0);
    EXPECT_EQ(t->isa_root(), 0);
    EXPECT_EQ(f.readFlag(a), 1);
    EXPECT_FALSE(get_iges_transform(b, f.scan));
    EXPECT_EQ(f.readFlag(b), 0);
}

// The parent is applied after the child. The child's translation (1,2,3) is turned by the parent
// to (-2,1,3) and then moved by 10 in x, giving (8,1,3) in the last column.
TEST(TransformReading, ChainsComposeIntoOneMatrix) {
    IgesComposer c;
    ComposedEntity child = entity(124, "1.,0.,0.,1.,0.,1.,0.,2.,0.,0.,1.,3.");
    child.transform = 3;
    int de = c.addEntity(child);
    c.add(124, "0.,-1.,0.,10.,1.,0.,0.,0.,0.,0.,1.,0.");
    File f(c);
    iges_xform_124Handle t = get_iges_transform(de, f.scan);
    ASSERT_TRUE(t);
    const double want[3][4] = {{0, -1, 0, 8}, {1, 0, 0, 1}, {0, 0, 1, 3}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(t->getElement(i, j), want[i][j]) << i << "," << j;
    // The parent is already contained in the elements. A pointer left in place would invite a
    // second application.
    EXPECT_EQ(t->get_xformPtr(), 0);
    // The parent was consumed on the way, so it too is marked as read.
    EXPECT_EQ(f.readFlag(3), 1);
}

// A field 7 that names something other than a matrix does not spoil the child, which keeps its own
// elements. The line it points to stays unread. A cycle is treated more strictly and makes the
// entity invalid.
TEST(TransformReading, ABrokenParentIsLeftOut) {
    IgesComposer c;
    ComposedEntity child = entity(124, "1.,0.,0.,1.,0.,1.,0.,2.,0.,0.,1.,3.");
    child.transform = 3;  // a line, not a matrix
    int de = c.addEntity(child);
    c.add(110, kUnitLine);
    File f(c);
    iges_xform_124Handle t = get_iges_transform(de, f.scan);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getElement(0, 3), 1.0);
    EXPECT_EQ(f.readFlag(3), 0);
}

TEST(TransformReading, EveryReferenceReadsItsOwnMatrix) {
    IgesComposer c;
    ComposedEntity l = entity(110, kUnitLine);
    // The two lines take DE 1 and 3, so the matrix added after them is at DE 5.
    l.transform = 5;
    int first = c.addEntity(l);
    int second = c.addEntity(l);
    c.add(124, "1.,0.,0.,5.,0.,1.,0.,0.,0.,0.,1.,0.");
    File f(c);
    iges_line_110 a(first, f.scan), b(second, f.scan);
    ASSERT_TRUE(a.get_xform());
    ASSERT_TRUE(b.get_xform());
    // The handles must differ: two objects with equal values, so changing the matrix of one line
    // leaves the other alone.
    EXPECT_NE(a.get_xform(), b.get_xform());
    EXPECT_EQ(a.get_xform()->getElement(0, 3), 5.0);
    EXPECT_EQ(b.get_xform()->getElement(0, 3), 5.0);
}

TEST(TransformReading, CyclesAreCutAndMakeTheEntityInvalid) {
    struct Case {
        const char* what;
        // Entry i is the parent of the matrix at DE 3 + 2i, and 0 ends the chain.
        std::vector<int> chain;  // DE field 7 of the matrices at DE 3, 5, 7
    };
    // In the last row the path is 3, 5, 7, 5: the loop does not contain the matrix the line points
    // to, so comparing with the starting DE alone would miss it.
    const Case cases[] = {
        {"itself", {3, 0, 0}},
        {"two matrices", {5, 3, 0}},
        {"three matrices", {5, 7, 3}},
        {"a loop further up", {5, 7, 5}},
    };
    for (const Case& k : cases) {
        IgesComposer c;
        ComposedEntity l = entity(110, kUnitLine);
        l.transform = 3;
        int de = c.addEntity(l);
        for (int parent : k.chain) {
            ComposedEntity m = entity(124, "1.,0.,0.,1.,0.,1.,0.,0.,0.,0.,1.,0.");
            m.transform = parent;
            c.addEntity(m);
        }
        File f(c);
        iges_line_110 line(de, f.scan);
        // A cycle reaches down to the line itself, which becomes invalid, has no matrix and is not
        // marked as read.
        EXPECT_FALSE(line.checkValidity()) << k.what;
        EXPECT_FALSE(line.get_xform()) << k.what;
        EXPECT_EQ(f.readFlag(de), 0) << k.what;
        EXPECT_FALSE(get_iges_transform(3, f.scan)) << k.what;
        // Giving up in the middle of a chain must still release the guard entries taken on the
        // way, or later reads would meet keys that seem to be open.
        EXPECT_EQ(iges_read_guard::depth(), 0) << k.what;
    }
}

TEST(TransformReading, ChainsDeeperThanTheGuardAllowsAreInvalid) {
    IgesComposer c;
    // Taken from the guard's own limit, so the chain stays too long if that limit is changed.
    const int matrices = iges_read_guard::MaxDepth + 50;
    ComposedEntity l = entity(110, kUnitLine);
    l.transform = 3;
    int de = c.addEntity(l);
    for (int i = 0; i < matrices; ++i) {
        ComposedEntity m = entity(124, "1.,0.,0.,1.,0.,1.,0.,0.,0.,0.,1.,0.");
        // Matrix i stands at DE 3 + 2i and points to its successor. The last one gets 0, so the
        // chain is long but has no cycle.
        m.transform = i + 1 < matrices ? 3 + 2 * (i + 1) : 0;
        c.addEntity(m);
    }
    File f(c);
    iges_line_110 line(de, f.scan);
    EXPECT_FALSE(line.checkValidity());
    EXPECT_EQ(iges_read_guard::depth(), 0);
    // A chain within the limit composes every translation.
    iges_xform_124Handle t = get_iges_transform(3 + 2 * (matrices - 20), f.scan);
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(t->getElement(0, 3), 20.0);
}

TEST(ColourReading, ComponentsAndName) {
    IgesComposer c;
    int red = c.add(314, "100.,0.,0.,3HRED");
    // No name parameter: the colour is still valid, and its name becomes "Unknown" instead of
    // null.
    int unnamed = c.add(314, "10.,20.,30.");
    File f(c);
    iges_color_314Handle a = get_iges_color(red, f.scan);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->get_color_component(0), 100.0);
    EXPECT_EQ(a->get_color_component(1), 0.0);
    EXPECT_STREQ(a->get_color_name(), "RED");
    EXPECT_EQ(f.readFlag(red), 1);
    iges_color_314Handle b = get_iges_color(unnamed, f.scan);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->get_color_component(2), 30.0);
    EXPECT_STREQ(b->get_color_name(), "Unknown");

    iges_LineCount::reset();
    igw_create_write_buffer();
    vandu_test::MemoryFile de, pd;
    ASSERT_EQ(a->write_to_iges_file(de.get(), pd.get()), 1);
    ASSERT_EQ(b->write_to_iges_file(de.get(), pd.get()), 1);
    igw_free_write_buffer();
    EXPECT_EQ(pd.lines()[0].substr(0, 20), "314,100.,0.,0.,3HRED");
    // The substitute name is written like a real one, so after a round trip the record has a
    // parameter that the file it came from lacked.
    EXPECT_EQ(pd.lines()[1].substr(0, 26), "314,10.,20.,30.,7HUnknown;");
}

TEST(ColourReading, LinesFindTheirColourByPointerEachItsOwn) {
    IgesComposer c;
    ComposedEntity l = entity(110, kUnitLine);
    // The negated DE of the colour, which follows the two lines at DE 1 and 3.
    l.color = -5;
    int first = c.addEntity(l);
    int second = c.addEntity(l);
    c.add(314, "100.,50.,0.,6HORANGE");
    File f(c);
    iges_line_110 a(first, f.scan), b(second, f.scan);
    ASSERT_TRUE(a.get_colorEnt());
    ASSERT_TRUE(b.get_colorEnt());
    // Two reads of one colour entry give two objects, as with matrices.
    EXPECT_NE(a.get_colorEnt(), b.get_colorEnt());
    EXPECT_EQ(a.color(), iges_entity_attribs::IGES_RGB_COLOR);
    iges_entity_attribs attribs;
    a.getAttrib(attribs);
    double r, g, bl;
    attribs.getColorAsRGB(r, g, bl);
    // The percentages 100, 50, 0 of the record arrive as fractions of 1.
    EXPECT_EQ(r, 1.0);
    EXPECT_EQ(g, 0.5);
    EXPECT_EQ(bl, 0.0);
}

// A wrong colour link costs the line its colour entity but not its validity. The colour number
// still says that a definition was meant, so callers have to test get_colorEnt before using it.
TEST(ColourReading, AColourPointerToAnotherEntityReadsNothing) {
    IgesComposer c;
    ComposedEntity l = entity(110, kUnitLine);
    l.color = -3;  // names the second line
    int first = c.addEntity(l);
    int other = c.add(110, "0.,0.,0.,2.,0.,0.");
    File f(c);
    iges_line_110 a(first, f.scan);
    EXPECT_TRUE(a.checkValidity());
    EXPECT_FALSE(a.get_colorEnt());
    EXPECT_EQ(a.color(), iges_entity_attribs::IGES_RGB_COLOR);
    EXPECT_EQ(f.readFlag(other), 0);  // still a root for the reader
    // The same rejection when the colour class is constructed directly on the line's DE: the type
    // does not fit, and the flag stays 0.
    iges_color_314 direct(other, f.scan);
    EXPECT_FALSE(direct.checkValidity());
    EXPECT_EQ(f.readFlag(other), 0);
}

TEST(ColourReading, NoParameterLinesIsInvalid) {
    IgesComposer c;
    ComposedEntity l = entity(110, kUnitLine);
    l.color = -3;
    int line = c.addEntity(l);
    ComposedEntity colour = entity(314, "100.,0.,0.,3HRED");
    // The Directory Entry claims zero Parameter Data lines although the record exists, so there is
    // nothing the colour could be read from.
    colour.lineCountOverride = 0;
    int de = c.addEntity(colour);
    File f(c);
    EXPECT_FALSE(get_iges_color(de, f.scan));
    iges_line_110 a(line, f.scan);
    EXPECT_TRUE(a.checkValidity());
    EXPECT_FALSE(a.get_colorEnt());
    EXPECT_EQ(a.color(), iges_entity_attribs::IGES_RGB_COLOR);
}

// A scope is keyed by a context address and a number, and the same pair cannot be entered twice
// while it is open. This is what lets the matrix reader notice a cycle.
TEST(ReadGuard, ScopesNestAndRefuseOpenKeys) {
    int context = 0;
    const long refused = iges_read_guard::refused();
    {
        iges_read_guard::scope outer(&context, 1);
        ASSERT_TRUE(outer.entered());
        // The address of refused merely serves as a second context, different from the first. The
        // same number 1 is therefore accepted.
        iges_read_guard::scope other(&refused, 1);  // another file
        EXPECT_TRUE(other.entered());
        iges_read_guard::scope again(&context, 1);
        EXPECT_FALSE(again.entered());
        EXPECT_EQ(iges_read_guard::refused(), refused + 1);
        // The refused scope is counted in refused() but adds no depth, so its destructor must not
        // take away the entry of the outer scope.
        EXPECT_EQ(iges_read_guard::depth(), 2);
        EXPECT_TRUE(iges_read_guard::is_open(&context, 1));
    }
    // The scopes release their keys as the block ends, after which the same pair could be entered
    // again.
    EXPECT_EQ(iges_read_guard::depth(), 0);
    EXPECT_FALSE(iges_read_guard::is_open(&context, 1));
    // The context depends on the text of the name and not on where the string is stored: a literal
    // and a std::string with equal characters give the same key.
    EXPECT_EQ(iges_read_guard::context_of("a.igs"), iges_read_guard::context_of(std::string("a.igs")));
    EXPECT_NE(iges_read_guard::context_of("a.igs"), iges_read_guard::context_of("b.igs"));
}

}  // namespace
