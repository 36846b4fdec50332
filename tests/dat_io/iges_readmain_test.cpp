// The root entity reader: the passes and their option gates, the masks both
// ways, the root tests (hidden, dependent, annotation use, already read, in
// a list, degenerate), the counters, the copious option given back, the
// interrupt between passes, and the annotation entities that never become
// roots.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "support/curves_file.h"
#include "support/entity_list.h"
#include "support/iges_composer.h"
#include "support/mesg_recorder.h"
#include "support/scanned_file.h"
#include "support/sink_lines.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_entity_cache.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_dat_io/iges_masks.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_readmain.h"
#include "vandu_dat_io/iges_readmain_entities.h"
#include "vandu_dat_io/iges_scan.h"

using vandu_test::ComposedFile;
using vandu_test::IgesComposer;
using vandu_test::pointerList;

namespace {

// Both lines start at the origin and have length 1, A along x and B along y, so neither is
// degenerate.
const char kLineA[] = "0.,0.,0.,1.,0.,0.";
const char kLineB[] = "0.,0.,0.,0.,1.,0.";
const char kDependent[] = "00010000";

struct Read {
    // The read runs in the constructor body, after all members have their first values. A result
    // or count still at -1 was never set by the reader. The roots are declared after the file and
    // so are destroyed before it.
    explicit Read(const IgesComposer& c) : file(c) { result = iges_read_main(file.scan, count, roots); }
    ComposedFile file;
    int result = -1;
    int count = -1;
    KIVODynamicArray<iges_entityHandle> roots;
};

// Sets both lists on each call, and an empty one clears what an earlier call left. The lists are
// copied because the api functions take pointers to non-const int.
void setMasks(const std::vector<int>& types, const std::vector<int>& des, int inclusive) {
    std::vector<int> t = types, d = des;
    api_iges_mask_entities(static_cast<int>(t.size()), t.data());
    api_iges_mask_entities_with_DE(static_cast<int>(d.size()), d.data());
    iges_options::ir_mask_inclusive = inclusive;
}

TEST(RootReader, FreeCurvesInDirectoryEntryOrderAndTheReadIsReleased) {
    Read r(vandu_test::curvesFile());
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(vandu_test::deNumbers(r.roots), (std::vector<int>{1, 3, 5}));
    ASSERT_EQ(r.roots.Count(), 3);
    // Count and number of roots agree for plain curves; for arrays with position lists they can
    // differ.
    EXPECT_EQ(r.count, 3);
    for (int i = 0; i < r.roots.Count(); ++i) EXPECT_TRUE(r.roots[i]->isInList());
    EXPECT_EQ(r.roots[2]->entity_id(), 102);
    // The per-entity table, the cache and the masks belong to the read alone.
    EXPECT_EQ(r.file.scan.entity_table_size(), 0);
    EXPECT_EQ(r.file.scan.entity_cache(), nullptr);
    EXPECT_EQ(r.file.scan.read_masks(), nullptr);
}

TEST(RootReader, CurvesAreReadOnlyWithBothCurveOptions) {
    struct Case {
        int freeCurves;
        int wires;
        std::vector<int> roots;
    };
    // The two options are joined by and: either one at 0 leaves out the lines and the composite
    // alike.
    const Case cases[] = {
        {1, 1, {1, 3, 5}},
        {0, 1, {}},
        {1, 0, {}},
        {0, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "FreeCrv " << k.freeCurves << " Wires " << k.wires);
        iges_options::ir_read_FreeCrv = k.freeCurves;
        iges_options::ir_read_Wires = k.wires;
        Read r(vandu_test::curvesFile());
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(vandu_test::deNumbers(r.roots), k.roots);
        EXPECT_EQ(r.count, static_cast<int>(k.roots.size()));
    }
}

TEST(RootReader, MasksExcludeOrIncludeByTypeAndByDirectoryEntry) {
    struct Case {
        const char* name;
        std::vector<int> types;
        std::vector<int> des;
        int inclusive;
        std::vector<int> roots;
    };
    // Exclusive lists work as a union: being in either keeps an entry out. Inclusive lists work as
    // an intersection, with an empty list setting no limit. For types {110} and DEs {1, 5}, DE 3
    // is not in the second list and DE 5 is a 102, so only DE 1 is left.
    const Case cases[] = {
        {"no list", {}, {}, 0, {1, 3, 5}},
        {"no list, inclusive", {}, {}, 1, {1, 3, 5}},
        {"type excluded", {110}, {}, 0, {5}},
        {"only the type", {110}, {}, 1, {1, 3}},
        {"DE excluded", {}, {3}, 0, {1, 5}},
        {"only the DE", {}, {3}, 1, {3}},
        {"either excluded", {102}, {1}, 0, {3}},
        {"in both lists", {110}, {1, 5}, 1, {1}},
        {"in one list only", {102}, {1}, 1, {}},
        // A member is read by its composite whatever the masks say.
        {"members of a masked type", {110}, {}, 0, {5}},
        {"an even number names no entry", {}, {2}, 1, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        setMasks(k.types, k.des, k.inclusive);
        Read r(vandu_test::curvesFile());
        EXPECT_EQ(vandu_test::deNumbers(r.roots), k.roots);
    }
}

TEST(RootReader, IsMaskedFollowsTheListsOutsideARead) {
    ComposedFile f(vandu_test::curvesFile());
    setMasks({110}, {}, 1);
    // The second argument is the index of the entry from 0, not its DE number: index i is DE 2 * i
    // + 1. No read is under way and no mask table has been made, so the answer comes from the
    // lists as they stand at the call.
    EXPECT_EQ(is_masked(f.scan, 0), 0);
    EXPECT_EQ(is_masked(f.scan, 2), 1);  // the composite, DE 5
    setMasks({}, {5}, 0);
    EXPECT_EQ(is_masked(f.scan, 2), 1);
    EXPECT_EQ(is_masked(f.scan, 0), 0);
}

// A long DE list: every other line of a large file masked, the rest read.
TEST(RootReader, LongDirectoryEntryMaskReadsTheOthers) {
    IgesComposer c;
    const int lines = 3000;
    std::vector<int> masked;
    for (int i = 0; i < lines; ++i) {
        // The end point is at x = i + 1, so even the first line has a length and none is dropped
        // as degenerate. Line i gets DE 2 * i + 1.
        int de = c.add(110, "0.,0.,0.," + std::to_string(i + 1) + ".,0.,0.");
        if (i % 2 == 0) masked.push_back(de);
    }
    // Starts at 6001, just past the last entry at 5999. With these the list has 1500 + 20000 =
    // 21500 numbers, so searching it from end to end for each of the 3000 lines would take some 64
    // million comparisons.
    for (int extra = 0; extra < 20000; ++extra) masked.push_back(2 * lines + 1 + 2 * extra);  // no such entries
    setMasks({}, masked, 0);
    Read r(c);
    ASSERT_EQ(r.roots.Count(), lines / 2);
    // The even i are masked, which are DE 1, 5, 9 and so on; left are 3, 7, 11, that is 4 * i + 3.
    for (int i = 0; i < r.roots.Count(); ++i) EXPECT_EQ(r.roots[i]->DE_line(), 4 * i + 3);
}

TEST(RootReader, RootTestsOfAFreeLine) {
    struct Case {
        const char* status;
        int readHidden;
        int readDimension;
        bool root;
        int hiddenCounted;
    };
    // The status digits go in pairs: blank status, subordinate switch, entity use, hierarchy. A
    // blanked line raises the hidden counter whether or not it is read, so the option decides on
    // the root but not on the count.
    const Case cases[] = {
        {"00000000", 1, 0, true, 0},
        {"01000000", 1, 0, true, 1},   // blanked, hidden entities read
        {"01000000", 0, 0, false, 1},  // blanked: counted all the same
        {"00010000", 1, 0, false, 0},  // physically dependent, nobody's member
        {"00020000", 1, 0, false, 0},  // logically dependent
        {"00030000", 1, 0, false, 0},
        {"00000100", 1, 0, false, 0},  // annotation use
        {"00000100", 1, 1, true, 0},   // annotation read as geometry
        {"00000200", 1, 0, true, 0},   // definition use
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.status << " hidden " << k.readHidden << " dimension " << k.readDimension);
        iges_options::ir_read_HiddenEnt = k.readHidden;
        iges_options::ir_read_Dimension = k.readDimension;
        // The counter adds up over reads, so it starts from 0 for each case.
        iges_options::n_root_entities_hidden = 0;
        IgesComposer c;
        c.add(110, kLineA, 0, k.status);
        Read r(c);
        EXPECT_EQ(r.roots.Count(), k.root ? 1 : 0);
        EXPECT_EQ(r.count, k.root ? 1 : 0);
        EXPECT_EQ(iges_options::n_root_entities_hidden, k.hiddenCounted);
    }
}

TEST(RootReader, DegenerateAndInvalidCurvesAreNotRoots) {
    IgesComposer c;
    c.add(110, "1.,2.,3.,1.,2.,3.");  // a point
    vandu_test::ComposedEntity broken;  // no record delimiter: invalid
    broken.type = 110;
    // The record is given whole, with its leading type number and without the closing semicolon;
    // an ordinary add takes only the parameters after the type.
    broken.rawRecord = true;
    broken.params = "110,0.,0.,0.,1.,0.,0.";
    c.addEntity(broken);
    c.add(110, kLineA);
    c.add(110, "0.,0.,0.,1.E-9,0.,0.");  // valid, but within the curve tolerance
    Read r(c);
    // The lines are DE 1, 3, 5 and 7, and only the third has a usable curve. Coinciding end points
    // (DE 1) already fail as parameters, whereas the line of length 1.E-9 (DE 7) passes that test
    // and is dropped by the length test, hence the two texts.
    EXPECT_EQ(vandu_test::deNumbers(r.roots), (std::vector<int>{5}));
    // Each root curve left out is said, with its DE.
    EXPECT_EQ(vandu_test::sinkLinesEqualTo("Entity 110 not read: its parameters make no valid curve. DE: 1"), 1);
    EXPECT_EQ(vandu_test::sinkLinesEqualTo("Entity 110 not read: its parameters make no valid curve. DE: 3"), 1);
    EXPECT_EQ(vandu_test::sinkLinesEqualTo(
                  "Entity 110 not read: the curve is degenerate (its length is within the curve tolerance). DE: 7"),
              1);
    // The line that was read must not be reported.
    EXPECT_EQ(vandu_test::sinkLinesContaining("DE: 5"), 0);
}

TEST(RootReader, EntitiesReadByOthersAreNotRootsAgain) {
    // The composite at DE 1 reads its independent member at DE 3 first.
    IgesComposer c;
    // Points forward to DE 3, the number the next entity gets. That line is independent and would
    // be a root if the walk came to it unread.
    c.add(102, pointerList({3}));
    c.add(110, kLineA);
    Read r(c);
    EXPECT_EQ(vandu_test::deNumbers(r.roots), (std::vector<int>{1}));
}

TEST(RootReader, CurveInAListIsPassedOverAndItsSlotCleared) {
    ComposedFile f(vandu_test::curvesFile());
    // The pass is called directly here, without iges_read_main, so the test makes the cache it
    // needs.
    f.scan.create_entity_cache();
    iges_entityHandle listed(new iges_line_110(3, f.scan));
    listed->setInlist(true);
    store_in_cache(f.scan, 3, listed);
    // With the record's flag at 0, it is the cached entity with its list mark that tells the pass
    // this line is taken.
    f.scan.entity_record(3)->read = 0;

    int count = 0;
    KIVODynamicArray<iges_entityHandle> roots;
    EXPECT_EQ(read_free_curves_points(f.scan, count, roots), 1);
    // DE 3 is neither added nor counted again, and the pass empties its slot, while the slots of
    // the new roots stay filled.
    EXPECT_EQ(vandu_test::deNumbers(roots), (std::vector<int>{1, 5}));
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(is_already_read(f.scan, 3));
    EXPECT_TRUE(is_already_read(f.scan, 1));  // roots keep their slots
}

TEST(RootReader, FiltersOfHiddenAndDependentEntities) {
    struct Case {
        int subordinate;
        int blank;
        int root;
        int readHidden;
        int readGroups;
        int passes;
        bool asserts;
    };
    // An independent entity (0) fails only when blanked with hidden ones not read. Switches 1 and
    // 3 pass whatever the options say. Switch 2 must pass both tests: with groups read it still
    // fails if it is blanked and hidden entities are off, as the last case shows.
    const Case cases[] = {
        {0, 0, 1, 0, 0, 1, false},
        {0, 1, 1, 0, 1, 0, false},
        {0, 1, 1, 1, 0, 1, false},
        {1, 1, 0, 0, 0, 1, false},  // physically dependent: always through
        {3, 1, 0, 0, 0, 1, false},
        {1, 0, 1, 1, 1, 1, true},   // ... and reported when it claims to be a root
        {2, 0, 0, 1, 0, 0, false},  // logically dependent, groups not read
        {2, 0, 0, 1, 1, 1, false},
        {2, 1, 0, 0, 1, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "switch " << k.subordinate << " blank " << k.blank);
        // Asserts pile up over the cases, so the count is cleared to stand for one call.
        Gk_ErrMgr::clearAsserts();
        iges_options::ir_read_HiddenEnt = k.readHidden;
        iges_options::ir_read_GroupEnt = k.readGroups;
        iges_line_110 line;
        line.set_iges_status(k.subordinate);
        line.set_blank_status(k.blank);
        line.set_root(k.root);
        EXPECT_EQ(check_hidden_and_non_geometric_ent(&line), k.passes);
        EXPECT_EQ(Gk_ErrMgr::assertCount(), k.asserts ? 1 : 0);
        if (k.asserts) {
            EXPECT_EQ(Gk_ErrMgr::lastAssert().file, "iges_readmain");
            EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 365);
        }
    }
    // Null is answered with 0 and is not an error.
    EXPECT_EQ(check_hidden_and_non_geometric_ent(nullptr), 0);
}

TEST(RootReader, CopiousOptionHasTheUsersValueAfterARead) {
    // Both values are tried, since a reader that always left the same value behind would pass with
    // one of them.
    for (int value : {0, 1}) {
        iges_options::ir_copious_to_many = value;
        Read r(vandu_test::curvesFile());
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(iges_options::ir_copious_to_many, value);
    }
}

TEST(RootReader, AnAbortEndsTheReadAndGivesTheCopiousOptionBack) {
    iges_options::ir_copious_to_many = 0;
    ComposedFile f(vandu_test::curvesFile());
    int count = 0;
    KIVODynamicArray<iges_entityHandle> roots;
    // The request is pending before the read starts, so the read meets it at its first check.
    // Where that check lies is left open: the list may hold one root by then, but no more.
    Gk_ErrMgr::requestAbort();
    EXPECT_THROW(iges_read_main(f.scan, count, roots), KIVOAbortException);
    // The request has to be withdrawn here, or it would still be pending for whatever checks for
    // it next.
    Gk_ErrMgr::clearAbort();
    EXPECT_EQ(iges_options::ir_copious_to_many, 0);
    EXPECT_LE(roots.Count(), 1);
}

// A result other than 0 asks the reader to stop.
int interrupted() { return 1; }

TEST(RootReader, InterruptStopsBetweenPassesAndLeavesTheReadInPlace) {
    ComposedFile f(vandu_test::curvesFile());
    iges_set_callback_function(interrupted);
    // Not 0 at the start, so the check below proves that the reader sets the count itself.
    int count = 7;
    KIVODynamicArray<iges_entityHandle> roots;
    EXPECT_EQ(iges_read_main(f.scan, count, roots), 0);
    // The callback is global and would stop later reads too. The check above is an EXPECT, so this
    // line is reached even when it fails.
    iges_set_callback_function(nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(roots.Count(), 0);
    // Unlike a finished read, an interrupted one answers 0 and keeps the cache and the table with
    // its five entries.
    EXPECT_NE(f.scan.entity_cache(), nullptr);
    EXPECT_EQ(f.scan.entity_table_size(), 5);
}

TEST(RootReader, AnnotationEntitiesNeverBecomeRoots) {
    vandu_test::recordMessages();
    IgesComposer c;
    c.add(212, "1,5,1.,1.,0.,0.,0.,0,0,0.,0.,0.,2Hab");  // general note
    c.add(214, "1,1.,1.,0.,0.,0.,0.,0.");                // leader
    const int label = c.add(210, "0,0");                 // general label
    c.add(228, "0,0");                                   // general symbol
    const int area = c.add(230, "0,0");                  // sectional area
    c.add(110, kLineA);
    iges_options::ir_read_Dimension = 1;  // annotation use is not what keeps them out
    Read r(c);
    // Five annotation entities take DE 1 to 9, so the line is DE 11.
    EXPECT_EQ(vandu_test::deNumbers(r.roots), (std::vector<int>{11}));
    // The whole list is compared, so the note (212) and the leader (214) must bring no such
    // message, and the other three exactly one each, in file order.
    EXPECT_EQ(vandu_test::messageTexts(832),
              (std::vector<std::string>{"Entity #210 (DE: " + std::to_string(label) + ") is not supported. Ignored.",
                                        "Entity #228 (DE: 7) is not supported. Ignored.",
                                        "Entity #230 (DE: " + std::to_string(area) + ") is not supported. Ignored."}));

    // Masked annotation entities are not even looked at.
    vandu_test::clearMessages();
    setMasks({210, 228, 230}, {}, 0);
    Read masked(c);
    EXPECT_EQ(vandu_test::messageCount(832), 0);
}

// One entity of every kind the passes read, in an order that is not the
// passes' order: a definition of one line, a singular instance, a 3 x 2
// array, a circular array of four with positions 1 and 3 left out, a group
// of a logically dependent line, a free line, a free point and a centre line
// of two strokes, and a free surface.
IgesComposer everyPass() {
    // Each entity takes the next odd DE number, given at the end of its line. The pointers in the
    // parameters depend on these, so a new entity can only go at the end without renumbering them.
    IgesComposer c;
    c.add(110, kLineA, 0, "00010200");                                        // 1
    c.add(308, "0," + vandu_test::hollerith("PART") + "," + pointerList({1}), 0, "00010200");  // 3
    c.add(408, "3,10.,0.,0.,1.");                                             // 5
    // Three columns by two rows and no position list: 6 instances.
    c.add(412, "3,1.,0.,0.,0.,3,2,10.,5.,0.,0");                              // 7
    // Four positions a quarter turn apart, a list of 2 and flag 1 (leave the listed ones out):
    // positions 2 and 4 remain.
    c.add(414, "3,4,0.,0.,0.,1.,0.,1.5707963267948966,2,1,1,3");              // 9
    c.add(110, kLineB, 0, "00020000");                                        // 11
    c.add(402, pointerList({11}), 7);                                         // 13
    c.add(110, "5.,5.,0.,6.,5.,0.");                                          // 15
    c.add(116, "1.,2.,3.");                                                   // 17
    // Four points taken in pairs: strokes from x = 0 to 1 and from 2 to 3, with a gap between
    // them.
    c.add(106, "1,4,0.,0.,0.,1.,0.,2.,0.,3.,0.", 20);                         // 19
    // 21: a bilinear B-spline patch
    c.add(128, "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,"
               "0.,0.,0.,1.,0.,0.,0.,1.,0.,1.,1.,1.,0.,1.,0.,1.");
    return c;
}

// The roots come in the order of the passes, each pass only when its option
// is on; the arrays count the instances they declare.
TEST(RootReader, PassesInTheirOrderAndTheirGates) {
    const std::vector<int> instances(9, 408);  // the 408, six of the 412, two of the 414
    auto with = [&](std::vector<int> tail) {
        std::vector<int> all = instances;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    struct Case {
        const char* name;
        int* option;
        int value;
        std::vector<int> types;
    };
    // Subfigure instances come first, then groups, surfaces, curves and points. The strokes of the
    // centre line follow the free line, as they belong to the curve pass. Trimmed surfaces and
    // solids do not occur in the file, so switching their passes off changes nothing.
    const Case cases[] = {
        {"defaults", nullptr, 0, with({402, 128, 110})},
        {"ir_read_Subfig 0", &iges_options::ir_read_Subfig, 0, {402, 128, 110}},
        {"ir_read_GroupEnt 0", &iges_options::ir_read_GroupEnt, 0, with({128, 110})},
        {"ir_treat_GroupEntAsSubfig 1", &iges_options::ir_treat_GroupEntAsSubfig, 1, with({408, 128, 110})},
        {"ir_read_FreeCrv 0", &iges_options::ir_read_FreeCrv, 0, with({402, 128})},
        // Without wires the definition and the group lose their only member:
        // the instance is invalid, the arrays place the empty definition all
        // the same, and the group is not read.
        {"ir_read_Wires 0", &iges_options::ir_read_Wires, 0, {408, 408, 408, 408, 408, 408, 408, 408, 128}},
        {"ir_read_FreePoint 1", &iges_options::ir_read_FreePoint, 1, with({402, 128, 110, 116})},
        {"ir_read_Dimension 1", &iges_options::ir_read_Dimension, 1, with({402, 128, 110, 110, 110})},
        {"ir_read_TrimSurf 0", &iges_options::ir_read_TrimSurf, 0, with({402, 128, 110})},
        {"ir_read_MSBO 0", &iges_options::ir_read_MSBO, 0, with({402, 128, 110})},
        {"ir_read_FreeSurf 0", &iges_options::ir_read_FreeSurf, 0, with({402, 110})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A case writes through its option pointer and the value would stay for the next case. The
        // reset therefore comes first, then the two options set to 0 for all cases, and the case's
        // own value last, so that it can override them.
        iges_options::reset_all_options();
        iges_options::ir_read_FreePoint = 0;
        iges_options::ir_read_Dimension = 0;
        if (k.option) *k.option = k.value;
        Read r(everyPass());
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(vandu_test::entityTypes(r.roots), k.types);
        EXPECT_EQ(r.count, static_cast<int>(k.types.size()));
    }
}

TEST(RootReader, ArraysCountWhatTheyDeclareAndAreMaskedWhole) {
    IgesComposer c;
    c.add(110, kLineA, 0, "00010200");
    c.add(308, "0," + vandu_test::hollerith("PART") + "," + pointerList({1}), 0, "00010200");
    c.add(412, "3,1.,0.,0.,0.,3,2,10.,5.,0.,0", 0, "01000000");  // blanked, counted
    // Four positions less two listed declares 2. Position 9 does not exist, so only position 1 is
    // left out and 3 instances are placed.
    c.add(412, "3,1.,0.,0.,0.,2,2,10.,5.,0.,2,1,1,9");            // position 9 does not exist
    // Flag 0 places the listed positions: three are declared, but only 1 and 2 are among the five,
    // so 2 are placed.
    c.add(414, "3,5,0.,0.,0.,1.,0.,1.,3,0,1,2,7");                // listed only; 7 does not exist
    iges_options::n_root_entities_hidden = 0;
    {
        Read r(c);
        // The count adds what the arrays declare and the roots what is placed. Both sums come to
        // 11 here, by different terms; the masked read below tells them apart with 3 and 2.
        EXPECT_EQ(r.count, 6 + 2 + 3);
        ASSERT_EQ(r.roots.Count(), 6 + 3 + 2);
        // The blanked array counts as one hidden root and not as six.
        EXPECT_EQ(iges_options::n_root_entities_hidden, 1);
        for (int i = 0; i < r.roots.Count(); ++i) EXPECT_TRUE(r.roots[i]->isInList());
    }
    setMasks({412}, {}, 0);
    Read masked(c);
    EXPECT_EQ(masked.count, 3);
    EXPECT_EQ(masked.roots.Count(), 2);
}

TEST(RootReader, GroupsOfOtherFormsAreNotRead) {
    vandu_test::recordMessages();
    IgesComposer c;
    c.add(110, kLineA, 0, "00020000");
    const int group = c.add(402, pointerList({1}), 5);
    Read r(c);
    // The line is logically dependent, so it does not become a root in place of the group that was
    // refused.
    EXPECT_EQ(r.roots.Count(), 0);
    EXPECT_EQ(vandu_test::messageTexts(837),
              std::vector<std::string>{"Entity #402(DE: " + std::to_string(group) + ") Form 5 is not supported."});
}

TEST(RootReader, GroupAsSubfigureStandsInItsPlace) {
    // Only the group is in the file, with no subfigure definition, so the 408 found below is made
    // from the group.
    iges_options::ir_treat_GroupEntAsSubfig = 1;
    IgesComposer c;
    c.add(110, kLineA, 0, "00020000");
    c.add(402, pointerList({1}), 7, "01000000");
    Read r(c);
    ASSERT_EQ(r.roots.Count(), 1);
    EXPECT_EQ(r.roots[0]->entity_id(), 408);
    EXPECT_EQ(r.roots[0]->DE_line(), 3);  // the group's attributes
    EXPECT_EQ(r.roots[0]->hidden(), 1);
    EXPECT_EQ(iges_options::n_root_entities_hidden, 1);
}

TEST(RootReader, CentreLinesBecomeLinesOnlyWhenDimensionsAreRead) {
    // Only the value 1 turns centre lines into roots; 2 behaves like 0.
    for (int dimension : {0, 1, 2}) {
        SCOPED_TRACE(dimension);
        iges_options::ir_read_Dimension = dimension;
        IgesComposer c;
        c.add(106, "1,5,2.,0.,0.,1.,0.,2.,0.,3.,0.,9.,9.", 31);  // two strokes; the fifth point pairs with none
        c.add(106, "1,4,0.,0.,0.,0.,0.,1.,1.,2.,2.", 20);        // the first stroke has no length
        ComposedFile f(c);
        int count = 0;
        KIVODynamicArray<iges_entityHandle> roots;
        f.scan.create_entity_cache();
        EXPECT_EQ(read_free_curves_points(f.scan, count, roots), 1);
        if (dimension == 1) {
            // Two strokes from the first entity and one from the second, whose other pair is (0,0)
            // twice: 2 + 1 = 3 lines.
            ASSERT_EQ(roots.Count(), 3);
            EXPECT_EQ(count, 3);
            EXPECT_EQ(vandu_test::entityTypes(roots), (std::vector<int>{110, 110, 110}));
            iges_line_110Handle first = kivoHandleCast<iges_line_110>(roots[0]);
            ASSERT_TRUE(first);
            // The third parameter is the common height of all points, so z is 2 at both ends.
            EXPECT_EQ(first->getStartPoint(), iges_genpoint3(0., 0., 2.));
            EXPECT_EQ(first->getEndPoint(), iges_genpoint3(1., 0., 2.));
            // A stroke has no entry of its own and carries the DE number of the centre line it
            // came from.
            EXPECT_EQ(first->DE_line(), 1);
            // The slot still holds the copious entity itself, marked as listed, so it counts as
            // used up.
            EXPECT_TRUE(is_already_read(f.scan, 1)->isInList());
        } else {
            EXPECT_EQ(roots.Count(), 0);
            EXPECT_EQ(count, 0);
            EXPECT_TRUE(is_already_read(f.scan, 1));  // neither a root nor let go
            EXPECT_FALSE(is_already_read(f.scan, 1)->isInList());
        }
    }
}

TEST(RootReader, CopiousDataArrivesAsCompositesOnTheWalk) {
    IgesComposer c;
    c.add(106, "1,3,0.,0.,0.,1.,0.,1.,1.", 11);
    // With the option at 0 the reader still delivers a 102, so iges_read_main works with its own
    // setting during the walk and puts the user's 0 back afterwards.
    iges_options::ir_copious_to_many = 0;
    Read r(c);
    EXPECT_EQ(vandu_test::entityTypes(r.roots), (std::vector<int>{102}));
    EXPECT_EQ(iges_options::ir_copious_to_many, 0);
}

TEST(RootReader, ParametricSplinesWithoutSegmentsAreNeverRoots) {
    IgesComposer c;
    // The fourth parameter is the number of segments, 0 here. A composite whose only member is
    // such a spline is dropped as well, although its own pointer list is not empty.
    c.add(112, "3,1,3,0,0.");                  // 1: no segment
    c.add(102, pointerList({5}));              // 3: made of such splines only
    c.add(112, "3,1,3,0,0.", 0, kDependent);   // 5
    c.add(110, kLineA);                        // 7
    Read r(c);
    EXPECT_EQ(vandu_test::deNumbers(r.roots), (std::vector<int>{7}));
}

TEST(RootReader, FreePointsTakeTheRootTests) {
    iges_options::ir_read_FreePoint = 1;
    iges_options::ir_read_HiddenEnt = 0;
    IgesComposer c;
    c.add(116, "1.,2.,3.");
    c.add(116, "4.,5.,6.", 0, "01000000");
    c.add(116, "7.,8.,9.", 0, kDependent);
    c.add(116, "1.,1.,1.");
    // Masks the last point, which would otherwise pass. The one at DE 3 is blanked and the one at
    // DE 5 dependent, which leaves DE 1.
    setMasks({}, {7}, 0);
    Read r(c);
    EXPECT_EQ(vandu_test::deNumbers(r.roots), (std::vector<int>{1}));
    // The blanked point is not read as a root but is counted.
    EXPECT_EQ(iges_options::n_root_entities_hidden, 1);
    EXPECT_EQ(r.roots[0]->entity_id(), 116);
}

TEST(RootReader, FreeSurfacesTakeTheRootTestsAndLetGoOfTheOthers) {
    const std::string patch =
        "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,"
        "0.,0.,0.,1.,0.,0.,0.,1.,0.,1.,1.,1.,0.,1.,0.,1.";
    IgesComposer c;
    c.add(128, patch);                 // 1: a root
    c.add(128, patch, 0, kDependent);  // 3: a member of nothing
    c.add(128, patch, 0, "01000000");  // 5: blanked, hidden entities not read
    c.add(128, patch);                 // 7: masked
    iges_options::ir_read_HiddenEnt = 0;
    iges_options::n_root_entities_hidden = 0;
    setMasks({}, {7}, 0);
    ComposedFile f(c);
    // iges_read_main would set up the cache and the masks; a pass called directly needs both from
    // the test. The mask lists are set before the masks are made.
    f.scan.create_entity_cache();
    f.scan.create_read_masks();
    int count = 0;
    KIVODynamicArray<iges_entityHandle> roots;
    EXPECT_EQ(read_free_surfaces(f.scan, count, roots), 1);
    EXPECT_EQ(vandu_test::deNumbers(roots), (std::vector<int>{1}));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(iges_options::n_root_entities_hidden, 1);
    ASSERT_EQ(roots.Count(), 1);
    // The slot and the root list share one entity.
    EXPECT_EQ(is_already_read(f.scan, 1), roots[0]);
    for (int de : {3, 5, 7}) EXPECT_FALSE(is_already_read(f.scan, de)) << de;
    // A masked surface is not even read, so its flag stays 0.
    EXPECT_EQ(f.readFlag(7), 0);
}

TEST(RootReader, DeclaredInstancesOfAnArray) {
    struct Case {
        long long positions;
        int LC;
        int SF;
        long long declared;
    };
    // Without a list all positions count. With one, flag 1 gives positions less LC, flag 0 gives
    // LC itself and other flags give 0. For 6 positions with 9 listed, 6 - 9 = -3 is raised to 0.
    // The LL suffixes make the large product a long long before it could overflow an int.
    const Case cases[] = {
        {6, 0, 0, 6},          // every position
        {6, 0, 7, 6},          // the flag is not read without a list
        {6, 2, 1, 4},          // all but the listed ones
        {6, 2, 0, 2},          // the listed ones
        {6, 2, 2, 0},          // another flag: none
        {6, 9, 1, 0},          // more listed than there are: never below 0
        {0, 0, 0, 0},
        {100000LL * 100000LL, 0, 0, 10000000000LL},  // beyond int, no overflow
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.positions << " " << k.LC << " " << k.SF);
        EXPECT_EQ(ir_declared_instances(k.positions, k.LC, k.SF), k.declared);
    }
}

TEST(RootReader, RootCountStopsAtTheLargestInt) {
    // Only 2 below the limit: a plain int sum would overflow, whereas the count stops at INT_MAX
    // and stays there on further raises. A negative raise changes nothing, so the count never
    // falls.
    int count = INT_MAX - 2;
    ir_raise_count(count, 10000000000LL);
    EXPECT_EQ(count, INT_MAX);
    ir_raise_count(count, 1);
    EXPECT_EQ(count, INT_MAX);
    count = 5;
    ir_raise_count(count, -3);
    EXPECT_EQ(count, 5);
}

TEST(RootReader, CentreLineAndSectionForms) {
    // Covers both sides of each range: 19 and 22, 30 and 39, as well as the negative form -1.
    for (short form = -1; form < 70; ++form) {
        const bool expected = form == 20 || form == 21 || (form >= 31 && form <= 38);
        EXPECT_EQ(isCentreLineOrSection(form), expected ? 1 : 0) << form;
    }
}

}  // namespace
