// The entity factory: dispatch by type, the entity cache (one object per
// entry, transforms anew per reference), invalid results kept once, entries
// of another kind, and reference cycles cut by the read guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/base/kivo_stream.h"
#include "support/iges_composer.h"
#include "support/mesg_recorder.h"
#include "support/scanned_file.h"
#include "support/sink_lines.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_bsplinesurf_128.h"
#include "vandu_dat_ent/iges_offsetcrv_130.h"
#include "vandu_dat_ent/iges_trimsurf_144.h"
#include "vandu_dat_io/iges_entity_cache.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_engine/iges_system.h"

using vandu_test::ComposedEntity;
using vandu_test::IgesComposer;
using vandu_test::pointerList;

namespace {

using File = vandu_test::ComposedFile;

// The start point (0,0,0) comes first, then the end point (1,0,0). The type number is left out
// here, whereas brokenLine writes its "110," into the text itself.
const char kUnitLine[] = "0.,0.,0.,1.,0.,0.";
// Twelve matrix values row by row, with the translation closing each row. The fourth value, 10, is
// therefore what getElement(0, 3) returns later, a shift of 10 along x.
const char kTranslation[] = "1.,0.,0.,10.,0.,1.,0.,0.,0.,0.,1.,0.";

// The base curve's entry number leads the list, so a test can aim the offset at a line, at another
// offset or at itself. The rest stays fixed: one uniform distance of 2.5, the normal (0,0,1) and
// the parameter range 0 to 1.
std::string offsetParams(int base) { return std::to_string(base) + ",1,0,0,0,2.5,0.,0.,0.,0.,0.,1.,0.,1."; }

// A line whose Parameter Data has no record delimiter: message 829, invalid.
ComposedEntity brokenLine() {
    // The text brings its own type number and stops after the last coordinate with no ';'. The
    // coordinates themselves are those of kUnitLine, so the missing delimiter is the one thing
    // that makes the entry invalid.
    ComposedEntity broken;
    broken.type = 110;
    broken.rawRecord = true;
    broken.params = "110,0.,0.,0.,1.,0.,0.";
    return broken;
}

// The count comes from sinkLinesEqualTo, so callers pass the full line, with entry number, count
// and closing full stop.
int sinkLinesContaining(const std::string& text) { return vandu_test::sinkLinesEqualTo(text); }

// An entity of a kind the curve factory must never hand out as a curve.
class NotACurve : public iges_entity {
public:
    // It derives from iges_entity directly, so it cannot pass as an iges_curve. The other
    // overrides return fixed results and touch no file, which lets a test create one without a
    // scanner.
    int entity_id() const override { return 116; }
    int read_from_iges_file(FILE*) override { return 1; }
    int write_to_iges_file(FILE*, FILE*) override { return 0; }
    int convert() override { return 1; }
};

TEST(EntityFactory, TwoReferrersOfOneCurveGetTheSameObject) {
    // An entry number is the first of an entity's two Directory lines, so the numbers here run 1,
    // 3, 5. Both composites point at entry 1.
    IgesComposer c;
    const int line = c.add(110, kUnitLine);
    const int first = c.add(102, pointerList({line}));
    const int second = c.add(102, pointerList({line}));
    File f(c);
    // One composite is fetched through the entity factory and the other through the curve factory,
    // so the shared member is reached by both routes. The casts give access to getCurve.
    iges_compcur_102Handle a = kivoHandleCast<iges_compcur_102>(get_new_iges_entity(first, f.scan));
    iges_compcur_102Handle b = kivoHandleCast<iges_compcur_102>(get_new_iges_curve(second, f.scan));
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->getNumCurves(), 1);
    ASSERT_EQ(b->getNumCurves(), 1);
    // Handles compare by the object they point to, so equality here means one line object and not
    // two lines with equal coordinates.
    EXPECT_EQ(a->getCurve(0), b->getCurve(0));
    EXPECT_EQ(get_new_iges_curve(line, f.scan), a->getCurve(0));
    EXPECT_EQ(get_new_iges_entity(line, f.scan).get(), a->getCurve(0).get());
    // Whichever factory built it, every later request gets the same object.
    EXPECT_EQ(get_new_iges_curve(first, f.scan).get(), a.get());
    EXPECT_EQ(get_new_iges_entity(second, f.scan).get(), b.get());
    // The slot is looked up by entry number, and the entry number it records must be the one asked
    // for.
    iges_cache_slot* slot = f.scan.entity_cache()->slot(line);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->DE, line);
}

TEST(EntityFactory, TwoReferrersOfOneMatrixGetDistinctObjects) {
    vandu_test::recordMessages();
    IgesComposer c;
    const int matrix = c.add(124, kTranslation);
    // One description is added twice with the same matrix entry and different end points. The
    // result is two line entries that refer to a single 124 entry.
    ComposedEntity e;
    e.type = 110;
    e.params = kUnitLine;
    e.transform = matrix;
    const int first = c.addEntity(e);
    e.params = "0.,0.,0.,2.,0.,0.";
    const int second = c.addEntity(e);
    File f(c);
    // Messages from composing and scanning the file are dropped here, so the empty list expected
    // at the end speaks for the factory calls alone.
    vandu_test::clearMessages();
    iges_curveHandle a = get_new_iges_curve(first, f.scan);
    iges_curveHandle b = get_new_iges_curve(second, f.scan);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->get_xform() && b->get_xform());
    // The matrices must be equal in value but separate as objects. With a shared one, a change
    // made through the first line would also move the second.
    EXPECT_NE(a->get_xform(), b->get_xform());
    EXPECT_DOUBLE_EQ(a->get_xform()->getElement(0, 3), 10.0);
    EXPECT_DOUBLE_EQ(b->get_xform()->getElement(0, 3), 10.0);
    // A matrix is not an entity the factory hands out.
    EXPECT_FALSE(get_new_iges_entity(matrix, f.scan));
    EXPECT_TRUE(vandu_test::recordedMessages().empty());
}

// Trimmed surfaces over one plane, two of them moved by matrices of their own
// (+20 and +40 in x): each moved one reads the plane apart, so baking its
// matrix moves its own copy alone, and whichever is read and baked first,
// each surface ends where its own matrix puts it and the unmoved one where
// the file does.
TEST(EntityFactory, AnEntryMovedByItsOwnMatrixReadsWhatItHoldsApart) {
    IgesComposer c;
    // A flat bilinear patch with the corners (0,0), (1,0), (0,1) and (1,1) in the plane z = 0 and
    // all weights 1. The first and last control points have x = 0 and x = 1, the values the checks
    // below start from.
    const int plane = c.add(128, "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.,1.,0.,"
                                 "1.,1.,0.,0.,1.,0.,1.",
                            0, "00010000");
    // A shift of 0 stands for a face without a matrix entry. That face must keep the patch where
    // the file puts it.
    const double shifts[3] = {20.0, 40.0, 0.0};
    int faces[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        // The face names the patch as its surface and has zeros for the trimming data, so it has
        // no boundary curves that would have to move with it.
        ComposedEntity face = vandu_test::composedEntity(144, std::to_string(plane) + ",0,0,0");
        if (shifts[i] != 0.0)
            face.transform = c.add(124, "1.,0.,0.," + std::to_string(shifts[i]) + ",0.,1.,0.,0.,0.,0.,1.,0.");
        faces[i] = c.addEntity(face);
    }
    // A new File for each order means a new scanner and an empty cache. Without that, the second
    // order would get back faces whose matrices were already applied.
    for (const std::vector<int>& order : {std::vector<int>{0, 1, 2}, std::vector<int>{2, 1, 0}, std::vector<int>{1, 2, 0}}) {
        SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
        File f(c);
        iges_trimsurf_144Handle read[3];
        for (int i : order) {
            read[i] = kivoHandleCast<iges_trimsurf_144>(get_new_iges_entity(faces[i], f.scan));
            ASSERT_TRUE(read[i] && read[i]->checkValidity() && read[i]->surface);
            read[i]->apply();  // the own matrix baked into what the face holds
        }
        // Three different surfaces are expected although the file has one patch. If two faces
        // shared it, applying one matrix would shift the other face as well.
        EXPECT_NE(read[0]->surface, read[1]->surface);
        EXPECT_NE(read[0]->surface, read[2]->surface);
        EXPECT_NE(read[1]->surface, read[2]->surface);
        for (int i = 0; i < 3; ++i) {
            // The face holds its surface through a more general type, and getCtrlPoint belongs to
            // the B-spline class, hence the cast.
            const auto* surface = dynamic_cast<const iges_bsplinesurf_128*>(read[i]->surface.get());
            ASSERT_TRUE(surface);
            iges_genpoint3* points = surface->getCtrlPoint();
            ASSERT_TRUE(points);
            // Each coordinate must carry its own shift exactly once. For the first face, x = 0
            // becomes 20 and x = 1 becomes 21; a second matrix applied to the same patch would
            // give 60.
            EXPECT_DOUBLE_EQ(points[0].x(), shifts[i]) << i;
            EXPECT_DOUBLE_EQ(points[3].x(), shifts[i] + 1.0) << i;
            // The caller owns the array from getCtrlPoint. The two checks above use EXPECT, which
            // carries on after a failure, so the array is still released.
            delete[] points;
        }
    }
}

TEST(EntityFactory, TypesWithoutAClassAndNumbersWithoutAnEntry) {
    vandu_test::recordMessages();
    IgesComposer c;
    const int note = c.add(212, "0");
    const int colour = c.add(314, "100.,0.,0.");
    File f(c);
    EXPECT_FALSE(get_new_iges_entity(note, f.scan));
    EXPECT_FALSE(get_new_iges_entity(colour, f.scan));
    // The message gives the entity type and the entry number. Both entries exist in the file, so
    // the types 212 and 314 can be named.
    EXPECT_EQ(vandu_test::messageTexts(832),
              (std::vector<std::string>{"Entity #212 (DE: 1) is not supported. Ignored.",
                                        "Entity #314 (DE: 3) is not supported. Ignored."}));
    vandu_test::clearMessages();
    // The file has entries 1 and 3, so 5 is the first number past the end and 99 lies far beyond
    // it. With no entry to take a type from, the messages below print type 0.
    for (int de : {0, -5, 5, 99}) {
        EXPECT_FALSE(get_new_iges_entity(de, f.scan)) << de;
        EXPECT_FALSE(get_new_iges_curve(de, f.scan)) << de;  // no message from the curve factory
        EXPECT_FALSE(f.scan.make_entity_cache().slot(de)) << de;
    }
    EXPECT_EQ(vandu_test::messageTexts(832),
              (std::vector<std::string>{"Entity #0 (DE: 0) is not supported. Ignored.",
                                        "Entity #0 (DE: -5) is not supported. Ignored.",
                                        "Entity #0 (DE: 5) is not supported. Ignored.",
                                        "Entity #0 (DE: 99) is not supported. Ignored."}));
    vandu_test::clearMessages();
    // Entry 1 exists, but the curve factory stays silent about its unsupported type as well. Only
    // the entity factory reports 832.
    EXPECT_FALSE(get_new_iges_curve(note, f.scan));
    EXPECT_TRUE(vandu_test::recordedMessages().empty());
}

TEST(EntityFactory, AnInvalidCurveIsBuiltOnceAndReportsOnce) {
    vandu_test::recordMessages();
    IgesComposer c;
    const int bad = c.addEntity(brokenLine());
    const int good = c.add(110, kUnitLine);
    const int first = c.add(102, pointerList({bad, good}));
    const int second = c.add(102, pointerList({bad}));
    File f(c);
    // Each request returns an empty handle, yet only the first may parse the record. Later ones
    // have to find the invalid result in the cache.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(get_new_iges_curve(bad, f.scan));
    iges_curveHandle a = get_new_iges_curve(first, f.scan);
    iges_curveHandle b = get_new_iges_curve(second, f.scan);
    // Losing a member does not make a composite invalid. Even the second one, whose only member is
    // the broken line, is handed out.
    ASSERT_TRUE(a && b);
    // The broken line has been requested five times by now, three times directly and once by each
    // composite, and message 829 still appears once.
    EXPECT_EQ(vandu_test::messageCount(829), 1);
    // The entity factory hands out the same invalid object every time.
    iges_entityHandle entity = get_new_iges_entity(bad, f.scan);
    ASSERT_TRUE(entity);
    EXPECT_FALSE(entity->checkValidity());
    EXPECT_EQ(get_new_iges_entity(bad, f.scan), entity);
    EXPECT_EQ(vandu_test::messageCount(829), 1);
    EXPECT_EQ(sinkLinesContaining("Composite Curve #" + std::to_string(first) + " contained 1 invalid curve(s)."), 1);
}

TEST(EntityFactory, APrivateReadOfAnInvalidCurveKeepsItOnce) {
    vandu_test::recordMessages();
    IgesComposer c;
    const int bad = c.addEntity(brokenLine());
    File f(c);
    // Here the private read comes first, with nothing cached. It has to record the invalid result
    // itself, or the calls below would parse the entry again and repeat message 829.
    EXPECT_FALSE(get_private_iges_curve(bad, f.scan, true));
    EXPECT_FALSE(get_private_iges_curve(bad, f.scan, false));
    EXPECT_FALSE(get_new_iges_curve(bad, f.scan));
    EXPECT_EQ(vandu_test::messageCount(829), 1);
}

TEST(EntityFactory, APrivateReadIsANewObjectNotCached) {
    IgesComposer c;
    const int line = c.add(110, kUnitLine);
    File f(c);
    iges_curveHandle shared = get_new_iges_curve(line, f.scan);
    iges_curveHandle own = get_private_iges_curve(line, f.scan, false);
    ASSERT_TRUE(shared && own);
    EXPECT_NE(shared, own);
    // The private read must leave the slot alone, so a later shared request still returns the
    // first object.
    EXPECT_EQ(get_new_iges_curve(line, f.scan), shared);
    EXPECT_EQ(own->DE_line(), line);
}

TEST(EntityFactory, ACacheSlotOfAnotherKindIsNeverHandedOutAsACurve) {
    IgesComposer c;
    const int line = c.add(110, kUnitLine);
    const int composite = c.add(102, pointerList({line}));
    File f(c);
    iges_entityHandle other(new NotACurve());
    // The slot is filled by hand before anything reads the entry, so the factories meet an object
    // that did not come from the file.
    store_in_cache(f.scan, line, other);
    // The file has a good line at this entry, but the curve factory does not fall back to reading
    // it. An occupied slot decides the answer, and an object that is no curve gives an empty
    // handle.
    EXPECT_FALSE(get_new_iges_curve(line, f.scan));
    EXPECT_FALSE(get_private_iges_curve(line, f.scan, false));
    EXPECT_EQ(get_new_iges_entity(line, f.scan), other);
    iges_compcur_102Handle holder = kivoHandleCast<iges_compcur_102>(get_new_iges_curve(composite, f.scan));
    ASSERT_TRUE(holder);
    // The composite asks for its member through the same cache, gets no curve and ends up with an
    // empty list, while the composite itself is still handed out.
    EXPECT_EQ(holder->getNumCurves(), 0);
}

TEST(EntityFactory, TheCacheIsMadeOnFirstUseAndFreedWithTheScanner) {
    IgesComposer c;
    const int line = c.add(110, kUnitLine);
    File f(c);
    EXPECT_EQ(f.scan.entity_cache(), nullptr);
    EXPECT_FALSE(is_already_read(f.scan, line));
    iges_curveHandle curve = get_new_iges_curve(line, f.scan);
    ASSERT_NE(f.scan.entity_cache(), nullptr);
    EXPECT_EQ(f.scan.entity_cache()->size(), 1);
    // A handle made from the raw pointer joins the count kept in the object, so this temporary
    // neither copies nor frees the curve.
    EXPECT_EQ(is_already_read(f.scan, line), iges_entityHandle(curve.get()));
    // The two references are the local handle and the cache slot. Clearing the slot takes the
    // count to 1, and the curve lives on through the local handle.
    EXPECT_EQ(curve->GetReferenceCount(), 2);
    clear_cache_slot(f.scan, line);
    EXPECT_EQ(curve->GetReferenceCount(), 1);
    // The old curve is still held here, so its address cannot be reused, and a different pointer
    // proves that a new object was built.
    EXPECT_NE(get_new_iges_curve(line, f.scan), curve);  // built again
    // Creating the cache again replaces the filled one with an empty one, so the line read just
    // before is no longer found.
    f.scan.create_entity_cache();
    EXPECT_FALSE(is_already_read(f.scan, line));
    f.scan.free_entity_cache();
    EXPECT_EQ(f.scan.entity_cache(), nullptr);
}

TEST(EntityFactory, CompositesWhoseMembersLeadBackAreInvalid) {
    IgesComposer c;
    const int l1 = c.add(110, kUnitLine);
    const int l2 = c.add(110, "1.,0.,0.,2.,0.,0.");
    const int l3 = c.add(110, "2.,0.,0.,3.,0.,0.");
    // A holds B and l1, B holds A and l2; R refers into the cycle from outside.
    const int a = 7, b = 9;
    // A must name B before B exists, so both numbers are fixed in advance: three lines take 1, 3
    // and 5, which leaves 7 and 9. These checks fail if the order of the add calls changes.
    EXPECT_EQ(c.add(102, pointerList({b, l1})), a);
    EXPECT_EQ(c.add(102, pointerList({a, l2})), b);
    const int r = c.add(102, pointerList({a, l3}));
    File f(c);
    // Reading R starts A, A starts B, and B asks for A again while A is still being read. The
    // request is refused there, B and then A become invalid, and R keeps only l3.
    iges_compcur_102Handle root = kivoHandleCast<iges_compcur_102>(get_new_iges_curve(r, f.scan));
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->checkValidity());
    ASSERT_EQ(root->getNumCurves(), 1);
    EXPECT_EQ(root->getCurve(0), get_new_iges_curve(l3, f.scan));
    // Both loop members stay cached as invalid objects. The curve factory turns them into empty
    // handles, while the entity factory returns the objects themselves.
    for (int de : {a, b}) {
        EXPECT_FALSE(get_new_iges_curve(de, f.scan)) << de;
        iges_entityHandle cached = get_new_iges_entity(de, f.scan);
        ASSERT_TRUE(cached) << de;
        EXPECT_FALSE(cached->checkValidity()) << de;
    }
    // Each level entered must also be left on the refused paths. A depth left above 0 would use up
    // the limit for later reads.
    EXPECT_EQ(iges_read_guard::depth(), 0);
    EXPECT_EQ(sinkLinesContaining("Composite Curve #" + std::to_string(b) + " contained 1 invalid curve(s)."), 1);
    EXPECT_EQ(sinkLinesContaining("Composite Curve #" + std::to_string(a) + " contained 1 invalid curve(s)."), 1);
}

TEST(EntityFactory, OffsetCurvesWhoseBaseChainLoopsAreInvalid) {
    IgesComposer c;
    const int line = c.add(110, kUnitLine);
    const int o1 = 3, o2 = 5, self = 7;
    EXPECT_EQ(c.add(130, offsetParams(o2)), o1);
    EXPECT_EQ(c.add(130, offsetParams(o1)), o2);
    EXPECT_EQ(c.add(130, offsetParams(self)), self);
    const int good = c.add(130, offsetParams(line));
    const int outside = c.add(130, offsetParams(o1));
    File f(c);
    for (int de : {o1, o2, self}) {
        EXPECT_FALSE(get_new_iges_curve(de, f.scan)) << de;
        // The constructor reads the entry without asking the cache for it, so the loop must be cut
        // even when the invalid result is already stored. There is no check on the object; the
        // test is that the call returns.
        iges_offsetcrv_130 direct(de, f.scan);  // read outside the factory: still ends
    }
    iges_offsetcrv_130Handle ok = kivoHandleCast<iges_offsetcrv_130>(get_new_iges_curve(good, f.scan));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->getBaseCurve(), get_new_iges_curve(line, f.scan));
    // Referring into the loop does not make the referrer part of it.
    iges_offsetcrv_130Handle out = kivoHandleCast<iges_offsetcrv_130>(get_new_iges_curve(outside, f.scan));
    ASSERT_TRUE(out);
    // The outer offset comes back without a base curve, because its base is a loop member and the
    // curve factory gives none for it.
    EXPECT_FALSE(out->getBaseCurve());
    EXPECT_EQ(iges_read_guard::depth(), 0);
}

TEST(EntityFactory, DeepNestingEndsWithoutARunawayRead) {
    IgesComposer c;
    const int line = c.add(110, kUnitLine);
    int inner = line;
    const int levels = iges_read_guard::MaxDepth + 40;
    // Each pass wraps the previous entry in a new composite, so inner ends as the outermost one
    // and the line lies below 40 more levels than the guard allows.
    for (int i = 0; i < levels; ++i) inner = c.add(102, pointerList({inner}));
    File f(c);
    iges_curveHandle outer = get_new_iges_curve(inner, f.scan);
    ASSERT_TRUE(outer);
    EXPECT_EQ(iges_read_guard::depth(), 0);
    // The entries below the guard's depth were read; the chain is cut there.
    int depth = 0;
    for (iges_curveHandle at = outer; at && at->entity_id() == 102; ++depth)
        at = kivoHandleCast<iges_compcur_102>(at)->getCurve(0);
    // A chain read in full would count every one of the levels before reaching the line. A smaller
    // count shows that the walk met an empty handle earlier.
    EXPECT_LT(depth, levels);
}

}  // namespace
