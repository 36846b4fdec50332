// The analytic surfaces 190 to 198: parameters per type and form, members
// read anew per surface and checked by type, the AutoCAD cone angle, apply,
// copies, building from data (the sphere's axis) and the writer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "support/entity_records.h"
#include "vandu_dat_ent/iges_analyticsurf_190_198.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_system.h"

using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

// Compared exactly in the bounds test, so it must be the very double that getBounds returns. Its
// quarter is exact too, since dividing by 4 changes the exponent alone.
const double kTwoPi = 6.283185307179586;

// A file whose DE 1 is a point, DE 3 and DE 5 directions, DE 7 a line, and
// DE 9 the surface.
struct SurfaceFile {
    // Each entity takes two directory lines, so the five entries begin at 1, 3, 5, 7 and 9. The
    // parameter strings of the tests use these numbers, so adding or reordering entities here
    // changes what they point to.
    SurfaceFile(int type, int form, const std::string& params) {
        IgesComposer c;
        c.add(116, "1.,2.,3.");
        c.add(123, "0.,0.,1.");
        c.add(123, "1.,0.,0.");
        c.add(110, "0.,0.,0.,1.,0.,0.");
        ComposedEntity e;
        e.type = type;
        e.form = form;
        e.params = params;
        c.addEntity(e);
        file.reset(new ComposedFile(c));
    }
    // Call it while the fixture is alive: the scan belongs to `file`, and tests look at its read
    // flags afterwards.
    iges_surfaceHandle read() { return get_new_iges_surface(9, file->scan); }
    std::unique_ptr<ComposedFile> file;
};

// Uses a fresh writer per call, so numbering starts at 1 again. The point, the axis and the
// reference direction then get 1, 3 and 5, the numbers they have in SurfaceFile, and the written
// record can be compared with the parameters read. EXPECT is used because ASSERT cannot leave a
// function that returns a value.
std::vector<std::string> written(iges_base_entity& e) {
    vandu_test::RecordWriter w;
    EXPECT_EQ(w.write(e), 1);
    // Members first: the point and directions take DE 1, 3 (and 5).
    return w.parameters(e.DE_line());
}

// The record holds the expected texts without the type number, which the tests put in front. It
// stays empty for the cases where nothing is written.
struct Case {
    int type, form;
    const char* params;
    std::vector<std::string> record;  // as written, after the type
};

TEST(AnalyticSurfaces, EveryTypeAndFormWithItsParameterCount) {
    // Several rows carry more parameters than their form uses. Form 2 of 190 and form 0 of 196
    // name valid directions, yet these must be neither kept nor written back.
    const Case cases[] = {
        {190, 0, "1,3", {"1", "3"}},
        {190, 1, "1,3,5", {"1", "3", "5"}},
        {190, 2, "1,3,5", {"1", "3"}},
        {192, 0, "1,3,2.5", {"1", "3", "2.5"}},
        {192, 0, "1,3,2.5,5", {"1", "3", "2.5"}},  // a fourth parameter ignored
        {192, 1, "1,3,2.5,5", {"1", "3", "2.5", "5"}},
        {194, 0, "1,3,2.5,0.5", {"1", "3", "2.5", "0.5"}},
        {194, 1, "1,3,2.5,0.5,5", {"1", "3", "2.5", "0.5", "5"}},
        {196, 0, "1,2.5,3,5", {"1", "2.5"}},
        {196, 1, "1,2.5,3,5", {"1", "2.5", "3", "5"}},
        {198, 0, "1,3,5.,1.", {"1", "3", "5.", "1."}},
        {198, 1, "1,3,5.,1.,5", {"1", "3", "5.", "1.", "5"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.type) + " form " + std::to_string(k.form) + ": " + k.params);
        SurfaceFile f(k.type, k.form, k.params);
        iges_surfaceHandle s = f.read();
        ASSERT_TRUE(s && s->checkValidity());
        EXPECT_EQ(s->entity_id(), k.type);
        EXPECT_EQ(s->form(), k.form);
        // Point and directions are read with the surface.
        EXPECT_EQ(vandu_test::readFlag(f.file->scan, 1), 1);
        // DE 5 is the reference direction in these cases. Only form 1 may read it, even where
        // another form has the parameter.
        EXPECT_EQ(vandu_test::readFlag(f.file->scan, 5), k.form == 1 ? 1 : 0);
        std::vector<std::string> want{std::to_string(k.type)};
        want.insert(want.end(), k.record.begin(), k.record.end());
        EXPECT_EQ(written(*s), want);
    }
}

TEST(AnalyticSurfaces, FieldsAsRead) {
    SurfaceFile cone(194, 1, "1,3,2.5,30.,5");
    iges_conesurf_194Handle c = kivoHandleCast<iges_conesurf_194>(cone.read());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->location->getPoint(), iges_genpoint3(1, 2, 3));
    EXPECT_EQ(c->axis->getDirection(), iges_genpoint3(0, 0, 1));
    EXPECT_EQ(c->refDirection->getDirection(), iges_genpoint3(1, 0, 0));
    EXPECT_EQ(c->radius, 2.5);
    // Kept as the number in the file; the next test turns on the option that converts it.
    EXPECT_EQ(c->semiAngle, 30.0);

    SurfaceFile torus(198, 0, "1,3,5.,1.,5");
    iges_torsurf_198Handle t = kivoHandleCast<iges_torsurf_198>(torus.read());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->majorRadius, 5.0);
    EXPECT_EQ(t->minorRadius, 1.0);
    // The fifth parameter names a valid direction, but form 0 does not take it: the handle stays
    // null and DE 5 stays unread.
    EXPECT_FALSE(t->refDirection);
    EXPECT_EQ(vandu_test::readFlag(torus.file->scan, 5), 0);

    SurfaceFile sphere(196, 0, "1,2.");
    iges_sphsurf_196Handle s = kivoHandleCast<iges_sphsurf_196>(sphere.read());
    ASSERT_TRUE(s);
    // A sphere read as form 0 has no axis, so code that uses it must check the handle. One built
    // from data differs: BuiltFromData expects a z axis there.
    EXPECT_FALSE(s->axis);
    EXPECT_EQ(s->radius, 2.0);

    // Nothing follows the last comma: the radius is read as 0 and the surface still counts as
    // valid.
    SurfaceFile empty(192, 0, "1,3,");
    iges_cylsurf_192Handle e = kivoHandleCast<iges_cylsurf_192>(empty.read());
    ASSERT_TRUE(e && e->checkValidity());
    EXPECT_EQ(e->radius, 0.0);
}

TEST(AnalyticSurfaces, TheAutoCADConeAngleIsInDegrees) {
    iges_options::ir_read_for_AutoCAD = 1;
    SurfaceFile f(194, 0, "1,3,2.5,30.");
    iges_conesurf_194Handle c = kivoHandleCast<iges_conesurf_194>(f.read());
    ASSERT_TRUE(c);
    // 30 * pi / 180. The conversion happens once, on reading; apply with a scale of 2 must leave
    // the angle alone, as scaling does not change angles.
    EXPECT_DOUBLE_EQ(c->semiAngle, 0.5235987755982988);
    iges_xform_124 doubling;
    doubling.setScale(2.0);
    c->apply(doubling);
    EXPECT_DOUBLE_EQ(c->semiAngle, 0.5235987755982988);
}

TEST(AnalyticSurfaces, PointersThatNameNoValidMemberOfTheirType) {
    // All of these are of form 0 and spoil the location or the axis, which a surface cannot do
    // without. A bad reference direction is treated more gently, as the next test shows.
    const Case cases[] = {
        {190, 0, "7,3", {}},       // the location is a line
        {190, 0, "1,1", {}},       // the normal is a point
        {192, 0, "0,3,1.", {}},    // no location
        {192, 0, "1,4,1.", {}},    // the second line of an entry
        {198, 0, "1,999,1.,2.", {}},  // beyond the section
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.type) + ": " + k.params);
        SurfaceFile f(k.type, k.form, k.params);
        iges_surfaceHandle s = f.read();
        // Reading returns an object even when a member is missing. Callers must ask
        // checkValidity() and cannot rely on a null handle.
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->checkValidity());
        // An invalid surface is not marked as read, and the writer below refuses it by returning
        // 0.
        EXPECT_EQ(vandu_test::readFlag(f.file->scan, 9), 0);
        vandu_test::RecordWriter w;
        EXPECT_EQ(w.write(*s), 0);
    }
}

// A form 1 surface without a valid reference direction (none, a line or a
// point where the direction should be; for the sphere, its axis too) is the
// same surface of form 0: valid, read, written as form 0, and said once.
TEST(AnalyticSurfaces, AFormOneSurfaceWithoutAReferenceDirectionIsReadAsFormZero) {
    // The expected records are those of form 0. For the sphere that means the axis is dropped as
    // well, even in the row where it is a valid direction and just the reference is absent.
    const Case cases[] = {
        {190, 1, "1,3", {"1", "3"}},
        {190, 1, "1,3,7", {"1", "3"}},
        {192, 1, "1,3,2.5", {"1", "3", "2.5"}},
        {192, 1, "1,3,2.5,1", {"1", "3", "2.5"}},
        {194, 1, "1,3,2.5,0.5,0", {"1", "3", "2.5", "0.5"}},
        {194, 1, "1,3,2.5,0.5,7", {"1", "3", "2.5", "0.5"}},
        {196, 1, "1,2.5,3", {"1", "2.5"}},
        {196, 1, "1,2.5,7,5", {"1", "2.5"}},  // the axis a line
        {198, 1, "1,3,5.,1.", {"1", "3", "5.", "1."}},
        {198, 1, "1,3,5.,1.,1", {"1", "3", "5.", "1."}},
    };
    // The cone's angle as written: not the AutoCAD reading of it.
    struct PlainAngles {
        // The option is global, so it is saved and set back in the destructor; that also covers an
        // ASSERT that leaves the test early.
        int saved = iges_options::ir_read_for_AutoCAD;
        PlainAngles() { iges_options::ir_read_for_AutoCAD = 0; }
        ~PlainAngles() { iges_options::ir_read_for_AutoCAD = saved; }
    } plain;
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.type) + ": " + k.params);
        SurfaceFile f(k.type, k.form, k.params);
        // The sink is shared by the whole process. Clearing it right before the read makes the
        // count of one line below belong to this surface.
        sink.clearLines();
        iges_surfaceHandle s = f.read();
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->checkValidity());
        // The form itself changes on reading, so bounds, copies and the writer treat the object as
        // form 0 from here on.
        EXPECT_EQ(s->form(), 0);
        EXPECT_EQ(vandu_test::readFlag(f.file->scan, 9), 1);
        ASSERT_EQ(sink.lines().size(), 1u);
        EXPECT_EQ(sink.lines()[0], "Surface #" + std::to_string(k.type) +
                                       " (DE: 9) of form 1 has no valid reference direction: read as form 0.");
        std::vector<std::string> want{std::to_string(k.type)};
        want.insert(want.end(), k.record.begin(), k.record.end());
        EXPECT_EQ(written(*s), want);
        // The same surface read as form 0 says nothing.
        SurfaceFile same(k.type, 0, k.params);
        sink.clearLines();
        ASSERT_TRUE(same.read()->checkValidity());
        EXPECT_TRUE(sink.lines().empty());
    }
    // Leaves no lines behind in the shared sink for tests that run later.
    sink.clearLines();
}

// The radii and angles in the file do not enter: a radius of 9 still gives a range of one turn or
// one unit.
TEST(AnalyticSurfaces, BoundsAreFixedPerType) {
    const struct {
        int type;
        const char* params;
        double u1, v0, v1;
    } cases[] = {{190, "1,3", 1.0, 0.0, 1.0},
                 // The file's order: the angle in u, the axis in v.
                 {192, "1,3,9.", kTwoPi, 0.0, 1.0},
                 {194, "1,3,9.,0.2", kTwoPi, 0.0, 1.0},
                 // The latitude from pole to pole.
                 {196, "1,9.", kTwoPi, -kTwoPi / 4.0, kTwoPi / 4.0},
                 {198, "1,3,9.,1.", kTwoPi, 0.0, kTwoPi}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.type);
        SurfaceFile f(k.type, 0, k.params);
        // Start values that no bound is expected to have, so an output that getBounds fails to set
        // is noticed.
        double u0 = -1, u1 = -1, v0 = -1, v1 = -1;
        f.read()->getBounds(&u0, &u1, &v0, &v1);
        EXPECT_EQ(u0, 0.0);
        EXPECT_EQ(u1, k.u1);
        EXPECT_EQ(v0, k.v0);
        EXPECT_EQ(v1, k.v1);
    }
}

// The order is turn, scale, then shift, and each kind of member takes a different part of it:
// points take all three, directions the turn, radii the scale.
TEST(AnalyticSurfaces, ApplyMovesThePointTurnsTheDirectionsScalesTheRadii) {
    // A quarter turn about z, a shift of 10 in x, scale 2.
    const double rows[3][4] = {{0, -1, 0, 10}, {1, 0, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124 move(rows);
    move.setScale(2.0);
    // Axis and reference are swapped, pointing to DE 5 and DE 3. The axis is then (1,0,0), which a
    // turn about z visibly moves, while the reference (0,0,1) must stay.
    SurfaceFile f(198, 1, "1,5,5.,1.,3");
    iges_torsurf_198Handle t = kivoHandleCast<iges_torsurf_198>(f.read());
    ASSERT_TRUE(t);
    const double shift[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}};
    t->setTransform(iges_xform_124Handle(new iges_xform_124(shift)));
    t->apply(move);
    // R(1,2,3) = (-2,1,3), doubled (-4,2,6), shifted (6,2,6). The shift of 10 is not doubled.
    EXPECT_EQ(t->location->getPoint(), iges_genpoint3(6, 2, 6));  // 2 R (1,2,3) + (10,0,0)
    EXPECT_EQ(t->axis->getDirection(), iges_genpoint3(0, 1, 0));  // (1,0,0) turned, length kept
    EXPECT_EQ(t->refDirection->getDirection(), iges_genpoint3(0, 0, 1));
    EXPECT_EQ(t->majorRadius, 10.0);
    EXPECT_EQ(t->minorRadius, 2.0);
    // The surface's own transform is not combined with `move`: its translation (1,2,3) is just
    // multiplied by the scale to (2,4,6), without the turn or the shift of 10.
    EXPECT_EQ(t->get_xform()->getElement(0, 3), 2.0);
    EXPECT_EQ(t->get_xform()->getElement(2, 3), 6.0);

    iges_xform_124 plain(rows);
    t->apply(plain);
    EXPECT_EQ(t->get_xform()->getElement(0, 3), 2.0);  // scale 1: the translation stays
    EXPECT_EQ(t->majorRadius, 10.0);

    SurfaceFile p(190, 0, "1,3");
    iges_planesurf_190Handle plane = kivoHandleCast<iges_planesurf_190>(p.read());
    plane->apply(move);
    // Still of length 1: the scale of 2 must not stretch a direction.
    EXPECT_EQ(plane->normal->getDirection(), iges_genpoint3(0, 0, 1));
    // Form 0 has no reference direction, so apply must cope with the null handle and leave it
    // null.
    EXPECT_FALSE(plane->refDirection);
}

TEST(AnalyticSurfaces, EachSurfaceHoldsItsOwnMembersAndCopiesShareThem) {
    IgesComposer c;
    c.add(116, "1.,2.,3.");
    c.add(123, "0.,0.,1.");
    const int a = c.add(194, "1,3,1.,0.5");
    const int b = c.add(194, "1,3,1.,0.5");
    ComposedFile f(c);
    iges_conesurf_194Handle first = kivoHandleCast<iges_conesurf_194>(get_new_iges_surface(a, f.scan));
    iges_conesurf_194Handle second = kivoHandleCast<iges_conesurf_194>(get_new_iges_surface(b, f.scan));
    ASSERT_TRUE(first && second);
    // Both cones name DE 1 as their location, yet each read makes its own point. Without that,
    // applying a shift to one cone would move the other.
    EXPECT_NE(first->location, second->location);
    const double rows[3][4] = {{1, 0, 0, 5}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124 shift(rows);
    first->apply(shift);
    EXPECT_EQ(first->location->getPoint(), iges_genpoint3(6, 2, 3));
    EXPECT_EQ(second->location->getPoint(), iges_genpoint3(1, 2, 3));

    iges_conesurf_194Handle twin = kivoHandleCast<iges_conesurf_194>(first->copy());
    ASSERT_TRUE(twin);
    // A copy shares the member entities but has its own radius. Here the shared point is at
    // (6,2,3) and both radii are 1.
    EXPECT_EQ(twin->location, first->location);
    EXPECT_EQ(twin->DE_line(), a);
    iges_xform_124 doubling(rows);
    doubling.setScale(2.0);
    // Within one pass the shared point moves once.
    {
        // Lives to the end of the block and makes the two calls one pass. The point goes from
        // (6,2,3) to 2 * (6,2,3) + (5,0,0) = (17,4,6) once, while each cone scales its own radius
        // from 1 to 2.
        iges_apply_pass pass(doubling);
        first->apply(doubling);
        twin->apply(doubling);
    }
    EXPECT_EQ(first->location->getPoint(), iges_genpoint3(17, 4, 6));
    EXPECT_EQ(first->radius, 2.0);
    EXPECT_EQ(twin->radius, 2.0);
    // From (17,4,6) the point goes to (39,8,12). The radius of `first` stays 2 because only the
    // twin was applied, so to keep sharing surfaces in step, apply them all within one pass.
    twin->apply(doubling);  // a pass of its own: the shared point moves for both
    EXPECT_EQ(first->location->getPoint(), iges_genpoint3(39, 8, 12));
    EXPECT_EQ(first->radius, 2.0);
    EXPECT_EQ(twin->radius, 4.0);
}

TEST(AnalyticSurfaces, BuiltFromData) {
    const iges_genpoint3 centre(1, 2, 3), x(1, 0, 0), z(0, 0, 1);
    // The two null pointers stand for no axis and no reference direction. The constructor then
    // supplies the axis (0,0,1) itself and picks form 0.
    iges_sphsurf_196 bare(centre, 4.0, nullptr, nullptr, iges_xform_124Handle());
    EXPECT_TRUE(bare.checkValidity());
    EXPECT_EQ(bare.form(), 0);
    ASSERT_TRUE(bare.axis);
    EXPECT_EQ(bare.axis->getDirection(), z);
    EXPECT_EQ(bare.axis->iges_status(), 1);
    EXPECT_EQ(bare.axis->entity_use(), 2);
    // Form 0 writes the centre and the radius only, whatever axis it holds.
    vandu_test::RecordWriter w;
    ASSERT_EQ(w.write(bare), 1);
    EXPECT_EQ(w.parameters(bare.DE_line()), (std::vector<std::string>{"196", "1", "4."}));
    // Two directory lines for each entity; the supplied axis takes none, since form 0 does not
    // refer to it.
    EXPECT_EQ(w.de.lines().size(), 4u);  // the point and the sphere

    // Giving both directions makes it form 1. The axis comes before the reference, and x is used
    // as the axis to tell it from the default z.
    iges_sphsurf_196 full(centre, 4.0, &x, &z, iges_xform_124Handle());
    EXPECT_EQ(full.form(), 1);
    EXPECT_EQ(full.axis->getDirection(), x);
    vandu_test::RecordWriter w2;
    ASSERT_EQ(w2.write(full), 1);
    // The type, the centre, the radius, the axis and the reference direction.
    EXPECT_EQ(w2.parameters(full.DE_line()).size(), 5u);

    iges_xform_124Handle xform(new iges_xform_124());
    // For these surfaces the axis is required and the reference direction is an optional pointer:
    // null gives form 0, an address form 1, as with the cone and the plane below.
    iges_cylsurf_192 cylinder(centre, z, 2.0, nullptr, xform);
    EXPECT_EQ(cylinder.form(), 0);
    EXPECT_FALSE(cylinder.refDirection);
    EXPECT_EQ(cylinder.get_xform(), xform);
    iges_conesurf_194 cone(centre, z, 2.0, 0.25, &x, iges_xform_124Handle());
    EXPECT_EQ(cone.form(), 1);
    EXPECT_EQ(cone.semiAngle, 0.25);
    iges_torsurf_198 torus(centre, z, 3.0, 1.0, nullptr, iges_xform_124Handle());
    EXPECT_EQ(torus.majorRadius, 3.0);
    iges_planesurf_190 plane(centre, z, &x, iges_xform_124Handle());
    EXPECT_EQ(plane.form(), 1);
    EXPECT_EQ(plane.location->getPoint(), centre);
}

TEST(AnalyticSurfaces, WrittenOnceWithTheirMembersOnce) {
    SurfaceFile f(192, 1, "1,3,2.5,5");
    iges_surfaceHandle s = f.read();
    vandu_test::RecordWriter w;
    ASSERT_EQ(w.write(*s), 1);
    // The second call also reports success but adds nothing: the count stays at four entities of
    // two directory lines each.
    ASSERT_EQ(w.write(*s), 1);
    EXPECT_EQ(w.de.lines().size(), 8u);  // point, two directions, cylinder
    const std::vector<std::string> record = w.parameters(s->DE_line());
    // Index 0 is the type, so 1, 2 and 4 are the pointers to the location, the axis and the
    // reference direction; 3 is the radius.
    EXPECT_EQ(record.at(1), "1");
    EXPECT_EQ(record.at(2), "3");
    EXPECT_EQ(record.at(4), "5");
}

}  // namespace
