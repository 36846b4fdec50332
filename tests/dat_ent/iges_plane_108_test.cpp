// The plane 108: bounded and unbounded forms, the bound option and message
// 834, the base of a trimmed surface, apply moving plane and curve together,
// the distance test, copies and the writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/entity_records.h"
#include "support/mesg_recorder.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_plane_108.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_options.h"

using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

// Runs from (0, 0, 0) to (1, 0, 0), so tests can tell the curve's own end point from one moved or
// scaled by a transform.
const char kLine[] = "0.,0.,0.,1.,0.,0.";
// Three rows of four values: an identity rotation whose last column moves x by 10.
const char kShift[] = "1.,0.,0.,10.,0.,1.,0.,0.,0.,0.,1.,0.";
const std::string kFree = "00000000";
// The third and fourth digits are the subordinate switch; 01 marks an entity that depends on a
// parent. That exempts an unbounded plane from refusal, so tests use it to read one without
// setting the option.
const std::string kDependent = "00010000";

// Returns the directory line of the new plane, the number that pointers and the reading calls
// take. `transform` is likewise the directory line of a 124 added earlier, with 0 for none.
int addPlane(IgesComposer& c, int form, const std::string& params, const std::string& status = kFree,
             int transform = 0) {
    ComposedEntity e;
    e.type = 108;
    e.form = form;
    e.params = params;
    e.status = status;
    e.transform = transform;
    return c.addEntity(e);
}

// One plane record and what reading it must give. `bound` is the upper limit expected in both u
// and v, and `curve` tells both whether the plane holds a curve and whether the line's record gets
// marked as read.
struct ReadCase {
    const char* name;
    int form;
    bool pointer;  // PTR names the line, else 0
    std::string status;
    double option;
    bool valid;
    double bound;
    bool curve;
};

// A plane counts as bounded when its form is not 0 and its pointer is not 0; it then gets bound 1.
// Any other plane takes its bound from the option if that is positive. With no positive option a
// free plane is refused with message 834, while a dependent one stays valid with bound 0.
TEST(Plane108, BoundedAndUnboundedForms) {
    const ReadCase cases[] = {
        {"form 1 with a curve", 1, true, kFree, 0.0, true, 1.0, true},
        {"form 2 with a curve", 2, true, kFree, 0.0, true, 1.0, true},
        {"form 1 without a curve is unbounded", 1, false, kFree, 0.0, false, 0.0, false},
        {"form 0 with a pointer is unbounded", 0, true, kFree, 0.0, false, 0.0, false},
        {"unbounded with the option", 0, false, kFree, 500.0, true, 500.0, false},
        {"form 0 with a pointer and the option", 0, true, kFree, 500.0, true, 500.0, false},
        {"dependent unbounded without the option", 0, false, kDependent, 0.0, true, 0.0, false},
        {"negative option", 0, false, kFree, -1.0, false, 0.0, false},
    };
    vandu_test::recordMessages();
    for (const ReadCase& k : cases) {
        SCOPED_TRACE(k.name);
        vandu_test::clearMessages();
        // The option is global, so each case sets it, even to 0; otherwise the 500 of one case
        // would carry over into the next.
        iges_options::ir_read_UnboundPlnBnd = k.option;
        IgesComposer c;
        const int line = c.add(110, kLine);
        // A to D are 0, 0, 1, 2, then come the pointer, the symbol point (3, 4, 5) and the symbol
        // size 6.
        const int de = addPlane(c, k.form, std::string("0.,0.,1.,2.,") + (k.pointer ? "1" : "0") + ",3.,4.,5.,6.",
                                k.status);
        ComposedFile f(c);
        iges_plane_108 plane(de, f.scan);
        EXPECT_EQ(plane.checkValidity(), k.valid);
        EXPECT_EQ(vandu_test::readFlag(f.scan, de), k.valid ? 1 : 0);
        EXPECT_EQ(vandu_test::messageCount(834), k.valid ? 0 : 1);
        EXPECT_EQ(plane.boundingCurve.IsValid(), k.curve);
        // A curve named by an unbounded plane is not read.
        EXPECT_EQ(vandu_test::readFlag(f.scan, line), k.curve ? 1 : 0);
        // A refused plane keeps its default symbol fields although the record gives 3, 4, 5 and 6,
        // so its other values are not compared either.
        if (!k.valid) {
            EXPECT_EQ(vandu_test::messageTexts(834).at(0),
                      "Entity #108 (DE: " + std::to_string(de) + ") Free unbounded plane surface is not supported. "
                      "Ignored.");
            EXPECT_EQ(plane.symbolSize, 0.0);
            EXPECT_EQ(plane.symbolPoint, iges_genpoint3(0, 0, 0));
            continue;
        }
        double u0, u1, v0, v1;
        plane.getBounds(&u0, &u1, &v0, &v1);
        EXPECT_EQ(u0, 0.0);
        EXPECT_EQ(u1, k.bound);
        EXPECT_EQ(v0, 0.0);
        EXPECT_EQ(v1, k.bound);
        EXPECT_EQ(plane.C, 1.0);
        EXPECT_EQ(plane.D, 2.0);
        EXPECT_EQ(plane.symbolPoint, iges_genpoint3(3, 4, 5));
        EXPECT_EQ(plane.symbolSize, 6.0);
    }
}

TEST(Plane108, APointerToNoCurveLeavesTheFormAndNoCurve) {
    IgesComposer c;
    c.add(116, "1.,2.,3.");
    const int de = addPlane(c, 1, "0.,0.,1.,0.,1");
    ComposedFile f(c);
    iges_plane_108 plane(de, f.scan);
    EXPECT_TRUE(plane.checkValidity());
    EXPECT_FALSE(plane.boundingCurve);
    EXPECT_EQ(plane.form(), 1);
    EXPECT_EQ(plane.bound, 1.0);
}

// The plane's transform is applied to the curve on reading, and to a separate object. Moving the
// shared line instead would shift it by 10 for every other entity that points to it.
TEST(Plane108, ATransformedPlaneHoldsItsCurveInModelSpaceForItselfAlone) {
    IgesComposer c;
    const int shift = c.add(124, kShift);
    const int line = c.add(110, kLine);
    const int de = addPlane(c, 1, "0.,0.,1.,0.," + std::to_string(line), kFree, shift);
    ComposedFile f(c);
    iges_plane_108Handle plane = kivoHandleCast<iges_plane_108>(get_new_iges_surface(de, f.scan));
    ASSERT_TRUE(plane && plane->checkValidity());
    ASSERT_TRUE(plane->boundingCurve);
    ASSERT_TRUE(plane->boundingCurve->get_xform());
    EXPECT_EQ(plane->boundingCurve->get_xform()->getElement(0, 3), 10.0);
    // Other holders of the line see it where the file puts it.
    iges_curveHandle shared = get_new_iges_curve(line, f.scan);
    ASSERT_TRUE(shared);
    EXPECT_NE(shared, plane->boundingCurve);
    EXPECT_FALSE(shared->get_xform());
    // The coefficients stay in definition space.
    EXPECT_EQ(plane->C, 1.0);
    // The plane keeps its transform for the coefficients, while the curve already includes it;
    // applying it to the curve again would move that by 20 instead of 10.
    EXPECT_TRUE(plane->get_xform());
}

// With nothing to apply there is no need for a separate object, so the plane holds the very one
// the factory returns for that line.
TEST(Plane108, WithoutATransformTheCurveIsShared) {
    IgesComposer c;
    const int line = c.add(110, kLine);
    const int de = addPlane(c, 1, "0.,0.,1.,0.," + std::to_string(line));
    ComposedFile f(c);
    iges_plane_108Handle plane = kivoHandleCast<iges_plane_108>(get_new_iges_surface(de, f.scan));
    ASSERT_TRUE(plane);
    EXPECT_EQ(plane->boundingCurve, get_new_iges_curve(line, f.scan));
}

// A trimmed surface brings its own boundary, so its base plane is read without the curve and gets
// bound 1 in either form. Form 0 with a free status, refused elsewhere with message 834, is valid
// here.
TEST(Plane108, TheBaseOfATrimmedSurfaceIsNeverRefusedAndHasNoCurve) {
    vandu_test::recordMessages();
    IgesComposer c;
    const int line = c.add(110, kLine);
    const int bounded = addPlane(c, 1, "0.,0.,1.,0.," + std::to_string(line));
    const int unbounded = addPlane(c, 0, "0.,0.,1.,0.,0");
    ComposedFile f(c);
    for (int de : {bounded, unbounded}) {
        // This call has to come first for each plane, because the first reader fixes how the
        // cached object is built.
        iges_surfaceHandle base = get_new_iges_plane_for_trimSrf(de, f.scan);
        iges_plane_108Handle plane = kivoHandleCast<iges_plane_108>(base);
        ASSERT_TRUE(plane);
        EXPECT_TRUE(plane->checkValidity());
        EXPECT_FALSE(plane->boundingCurve);
        EXPECT_EQ(plane->bound, 1.0);
        EXPECT_TRUE(plane->conv_ok());
        // One cached object, whichever factory asks next.
        EXPECT_EQ(get_new_iges_surface(de, f.scan), base);
    }
    // The line stays unread even though the bounded plane names it.
    EXPECT_EQ(vandu_test::readFlag(f.scan, line), 0);
    EXPECT_EQ(vandu_test::messageCount(834), 0);
    // The other way round the first reader decides too.
    IgesComposer c2;
    c2.add(110, kLine);
    const int de2 = addPlane(c2, 1, "0.,0.,1.,0.,1");
    ComposedFile f2(c2);
    // Read as a free surface first, the plane keeps its curve, and the later request for a trim
    // base returns that same object with the curve still in it.
    iges_surfaceHandle free = get_new_iges_surface(de2, f2.scan);
    EXPECT_EQ(get_new_iges_plane_for_trimSrf(de2, f2.scan), free);
    EXPECT_TRUE(kivoHandleCast<iges_plane_108>(free)->boundingCurve);
}

TEST(Plane108, ApplyScalesTheCoefficientsAndMovesTheCurveWithThePlane) {
    IgesComposer c;
    const int line = c.add(110, kLine);
    const int de = addPlane(c, 1, "1.,2.,4.,3.," + std::to_string(line));
    ComposedFile f(c);
    iges_plane_108Handle plane = kivoHandleCast<iges_plane_108>(get_new_iges_surface(de, f.scan));
    ASSERT_TRUE(plane);
    // An identity with scale 1 must leave the coefficients as they are.
    iges_xform_124 same;
    plane->apply(same);
    EXPECT_EQ(plane->A, 1.0);
    EXPECT_EQ(plane->B, 2.0);
    EXPECT_EQ(plane->C, 4.0);

    const double rows[3][4] = {{1, 0, 0, 5}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124 move(rows);
    move.setScale(2.0);
    iges_plane_108Handle fresh = kivoHandleCast<iges_plane_108>(plane->copy());
    // Clearing the transform makes the next apply start from none, so the values checked below
    // come from `move` alone.
    fresh->setTransform(iges_xform_124Handle());
    fresh->apply(move);
    // Scaling by 2 turns A x + B y + C z = D into the same equation with A, B and C halved and D
    // kept: 1, 2, 4 and 3 become 0.5, 1, 2 and 3.
    EXPECT_EQ(fresh->A, 0.5);
    EXPECT_EQ(fresh->B, 1.0);
    EXPECT_EQ(fresh->C, 2.0);
    EXPECT_EQ(fresh->D, 3.0);
    ASSERT_TRUE(fresh->get_xform());
    EXPECT_EQ(fresh->get_xform()->getElement(0, 3), 5.0);
    // The scale has gone into the coefficients, so the plane's transform holds just the movement
    // with scale 1. Keeping it in both places would scale the plane twice.
    EXPECT_EQ(fresh->get_xform()->getScale(), 1.0);
    EXPECT_EQ(fresh->symbolPoint, plane->symbolPoint);
    // The curve took the same transform (a line carries it, its points scaled).
    iges_curveHandle curve = get_new_iges_curve(line, f.scan);
    ASSERT_TRUE(curve->get_xform());
    EXPECT_EQ(curve->get_xform()->getElement(0, 3), 5.0);
    EXPECT_EQ(curve->getEndPoint(), iges_genpoint3(2, 0, 0));
}

// The residual A x + B y + C z - D is divided by the length of the normal before it is compared
// with 0.01, so the result does not depend on how the equation is scaled. The limit itself is
// outside: 0.009 passes and 0.01 does not.
TEST(Plane108, IsPointOnPlaneMeasuresTheDistance) {
    IgesComposer c;
    const int unit = addPlane(c, 0, "0.,0.,1.,0.,0", kDependent);
    const int scaled = addPlane(c, 0, "0.,0.,100.,100.,0", kDependent);
    const int none = addPlane(c, 0, "0.,0.,0.,0.,0", kDependent);
    ComposedFile f(c);
    iges_plane_108 p(unit, f.scan), q(scaled, f.scan), z(none, f.scan);
    EXPECT_TRUE(p.isPointOnPlane(iges_genpoint3(5, 5, 0.009)));
    EXPECT_FALSE(p.isPointOnPlane(iges_genpoint3(5, 5, 0.01)));
    // 100 z = 100: the residual 0.5 is a distance of 0.005.
    EXPECT_TRUE(q.isPointOnPlane(iges_genpoint3(0, 0, 1.005)));
    // The residual is 102 - 100 = 2, which over a normal of length 100 is a distance of 0.02.
    EXPECT_FALSE(q.isPointOnPlane(iges_genpoint3(0, 0, 1.02)));
    // A zero normal defines no plane, so even the origin, where the residual is 0, is not on it.
    EXPECT_FALSE(z.isPointOnPlane(iges_genpoint3(0, 0, 0)));
    EXPECT_TRUE(p.isXYPlane());
    EXPECT_FALSE(p.isYZPlane());
    EXPECT_FALSE(p.isZXPlane());
}

// The copy takes over the directory line, level, form, symbol size and validity, but the curve is
// the same object. A change made to the curve through one plane therefore shows in the other.
TEST(Plane108, CopiesShareTheCurve) {
    IgesComposer c;
    c.add(110, kLine);
    ComposedEntity e;
    e.type = 108;
    e.form = 1;
    e.params = "0.,0.,1.,0.,1,1.,2.,3.,4.";
    e.level = 7;
    const int de = c.addEntity(e);
    ComposedFile f(c);
    iges_plane_108 plane(de, f.scan);
    iges_plane_108Handle copied = kivoHandleCast<iges_plane_108>(plane.copy());
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->boundingCurve, plane.boundingCurve);
    EXPECT_EQ(copied->level(), 7);
    EXPECT_EQ(copied->DE_line(), de);
    EXPECT_EQ(copied->form(), 1);
    EXPECT_EQ(copied->symbolSize, 4.0);
    EXPECT_TRUE(copied->checkValidity());
}

TEST(Plane108, WrittenWithItsCurveFirstOrZero) {
    // Without a positive option the free unbounded plane below would be refused, and an invalid
    // plane does not write.
    iges_options::ir_read_UnboundPlnBnd = 10.0;
    IgesComposer c;
    c.add(110, kLine);
    const int bounded = addPlane(c, 1, "0.,0.,1.,2.5,1,1.,2.,3.,0.5");
    const int unbounded = addPlane(c, 0, "1.,0.,0.,0.,0,0.,0.,0.,1.");
    ComposedFile f(c);
    iges_plane_108Handle a(new iges_plane_108(bounded, f.scan)), b(new iges_plane_108(unbounded, f.scan));
    vandu_test::RecordWriter w;
    ASSERT_EQ(w.write(*a), 1);
    ASSERT_EQ(w.write(*b), 1);
    // Writing gives each entity its directory line in the new file, so this is taken after the
    // write. The curve goes first because the plane's record has to name its line.
    const int curveDE = a->boundingCurve->DE_line();
    EXPECT_LT(curveDE, a->DE_line());
    EXPECT_EQ(w.record(a->DE_line()), "108,0.,0.,1.,2.5," + std::to_string(curveDE) + ",1.,2.,3.,0.5;");
    EXPECT_EQ(w.record(b->DE_line()), "108,1.,0.,0.,0.,0,0.,0.,0.,1.;");
    EXPECT_EQ(w.write(*a), 1);  // once

    // A curve that does not write is pointed to as none.
    iges_plane_108Handle c2 = kivoHandleCast<iges_plane_108>(a->copy());
    // A line made without points is invalid and writes nothing; the plane is still written, with 0
    // as its pointer.
    c2->boundingCurve = iges_curveHandle(new iges_line_110());
    vandu_test::RecordWriter w2;
    ASSERT_EQ(w2.write(*c2), 1);
    // Index 0 is the entity type and 1 to 4 are A to D, which puts the pointer at 5.
    EXPECT_EQ(w2.parameters(c2->DE_line()).at(5), "0");
}

// A plane made without a file starts invalid, and filling its fields does not change that. The
// caller has to call setValidity(true) before writing; until then the writer returns 0.
TEST(Plane108, FilledFieldByFieldForWriting) {
    iges_plane_108 plane;
    EXPECT_FALSE(plane.checkValidity());
    vandu_test::RecordWriter w;
    EXPECT_EQ(w.write(plane), 0);
    plane.C = 1.0;
    plane.D = 3.0;
    // The curve lies at z = 3, in the plane z = 3 that C = 1 and D = 3 describe.
    plane.boundingCurve = iges_curveHandle(new iges_line_110(iges_genpoint3(0, 0, 3), iges_genpoint3(1, 0, 3), nullptr));
    plane.set_form(1);
    plane.setValidity(true);
    ASSERT_EQ(w.write(plane), 1);
    EXPECT_EQ(w.record(plane.DE_line()),
              "108,0.,0.,1.,3.," + std::to_string(plane.boundingCurve->DE_line()) + ",0.,0.,0.,0.;");
}

TEST(Plane108, AnInvalidPlaneWritesNothing) {
    IgesComposer c;
    c.add(124, kShift);
    const int de = addPlane(c, 0, "0.,0.,1.,0.,0", kFree, 1);
    ComposedFile f(c);
    iges_plane_108 plane(de, f.scan);  // refused: free and unbounded
    ASSERT_FALSE(plane.checkValidity());
    // The refusal comes before the transform is kept, so the plane has none although its directory
    // entry names one.
    EXPECT_FALSE(plane.get_xform());
    vandu_test::RecordWriter w;
    EXPECT_EQ(w.write(plane), 0);
    // Both sections stay empty, so a refused plane leaves no partial entry behind.
    EXPECT_TRUE(w.de.lines().empty());
    EXPECT_TRUE(w.pd.lines().empty());
}

}  // namespace
