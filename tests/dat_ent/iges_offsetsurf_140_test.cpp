// The offset surface 140: its parameters, a base it cannot do without,
// apply (a shared base moved once per apply, a mirror keeping the offset
// on its side), bounds and the writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/entity_records.h"
#include "support/mesg_recorder.h"
#include "vandu_dat_ent/iges_offsetsurf_140.h"
#include "vandu_dat_ent/iges_tabcyl_122.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_geom/iges_surfacetag.h"

using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

// DE 1 a line, DE 3 a tabulated cylinder over it.
IgesComposer withBase() {
    IgesComposer c;
    c.add(110, "0.,0.,0.,1.,0.,0.");
    // Directrix DE 1 and terminate point (0, 0, 1), the point whose moves the apply tests follow.
    // Entities that a test adds after this start at DE 5.
    c.add(122, "1,0.,0.,1.");
    return c;
}

TEST(OffsetSurface140, ParametersAsRead) {
    IgesComposer c = withBase();
    const int de = c.add(140, "0.,0.,1.,2.5,3");
    // Empty fields read as 0, so the indicator becomes (0, 0.5, 0) and the distance 0. Only the
    // base reference has to be there.
    const int empty = c.add(140, ",0.5,,,3");
    ComposedFile f(c);
    iges_offsetsurf_140Handle s = kivoHandleCast<iges_offsetsurf_140>(get_new_iges_surface(de, f.scan));
    ASSERT_TRUE(s && s->checkValidity());
    EXPECT_EQ(s->offsetIndicator, iges_genpoint3(0, 0, 1));
    EXPECT_EQ(s->distance, 2.5);
    EXPECT_EQ(s->baseSurface, get_new_iges_surface(3, f.scan));
    EXPECT_EQ(vandu_test::readFlag(f.scan, de), 1);
    iges_offsetsurf_140 e(empty, f.scan);
    ASSERT_TRUE(e.checkValidity());
    EXPECT_EQ(e.offsetIndicator, iges_genpoint3(0, 0.5, 0));
    EXPECT_EQ(e.distance, 0.0);
}

TEST(OffsetSurface140, WithoutAUsableBaseItIsInvalid) {
    // Recording starts before anything is read, since the messages counted at the end come from
    // the reading.
    vandu_test::recordMessages();
    IgesComposer c = withBase();
    const int none = c.add(140, "0.,0.,1.,1.,0");
    const int line = c.add(140, "0.,0.,1.,1.,1");
    const int beyond = c.add(140, "0.,0.,1.,1.,99");
    const int invalidBase = c.add(122, "0,0.,0.,1.");  // no directrix
    const int overInvalid = c.add(140, "0.,0.,1.,1.," + std::to_string(invalidBase));
    // The record names its own DE, so the number has to be written before add returns it. Seven
    // entities come before it, which makes it 2 x 7 + 1 = 15; the assertion below catches a change
    // in that order. Reading it must end in an invalid entity, not in endless recursion.
    const int itself = c.add(140, "0.,0.,1.,1.,15");
    ComposedFile f(c);
    ASSERT_EQ(itself, 15);
    for (int de : {none, line, beyond, overInvalid, itself}) {
        SCOPED_TRACE(de);
        iges_surfaceHandle s = get_new_iges_surface(de, f.scan);
        // The factory hands back an object even when the reading failed, so callers have to ask
        // checkValidity and not just test the handle.
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->checkValidity());
        EXPECT_EQ(vandu_test::readFlag(f.scan, de), 0);
        // An invalid surface must still take these calls without a crash. What getBounds leaves in
        // the four values is not checked.
        double u0 = -1, u1 = -1, v0 = -1, v1 = -1;
        s->getBounds(&u0, &u1, &v0, &v1);
        vandu_test::RecordWriter w;
        EXPECT_EQ(w.write(*s), 0);
        s->apply(iges_xform_124());
    }
    EXPECT_EQ(vandu_test::messageCount(830), 2);  // the line, and type 0 beyond the section
}

TEST(OffsetSurface140, ApplyScalesTheDistanceAndTurnsTheIndicator) {
    IgesComposer c = withBase();
    const int de = c.add(140, "1.,0.,0.,2.5,3");
    ComposedFile f(c);
    iges_offsetsurf_140Handle s = kivoHandleCast<iges_offsetsurf_140>(get_new_iges_surface(de, f.scan));
    ASSERT_TRUE(s);
    const double own[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}};
    s->setTransform(iges_xform_124Handle(new iges_xform_124(own)));
    const double turn[3][4] = {{0, -1, 0, 7}, {1, 0, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124 plain(turn);
    s->apply(plain);
    EXPECT_EQ(s->distance, 2.5);
    // The y translation of the own transform is still 2 after the unscaled move. The doubling
    // below makes it 4.
    EXPECT_EQ(s->get_xform()->getElement(1, 3), 2.0);
    // A direction: turned, not moved.
    EXPECT_EQ(s->offsetIndicator, iges_genpoint3(0, 1, 0));
    iges_xform_124 doubling;
    doubling.setScale(2.0);
    s->apply(doubling);
    EXPECT_EQ(s->distance, 5.0);
    EXPECT_EQ(s->get_xform()->getElement(1, 3), 4.0);
    // The scale goes into the distance alone; the indicator keeps its unit length.
    EXPECT_EQ(s->offsetIndicator, iges_genpoint3(0, 1, 0));
    // The base moved with it.
    iges_tabcyl_122Handle base = kivoHandleCast<iges_tabcyl_122>(s->baseSurface);
    // Traced from (0, 0, 1): the turn with its shift of 7 in x gives (7, 0, 1), and the doubling
    // gives (14, 0, 2).
    EXPECT_EQ(base->terminatePoint, iges_genpoint3(14, 0, 2));
}

// Moved by a mirror, the offset surface is the mirror image of what it was:
// the mirrored offset point lies on it. A base that moves point by point
// turns its normal against the image, so its distance turns over; a plane
// on a right-handed frame follows the image and keeps it.
TEST(OffsetSurface140, AMirrorKeepsTheOffsetOnItsSide) {
    struct Case {
        const char* what;
        bool plane;  // the base a plane 190, else a bilinear B-spline 128
        double m[3][4];
        double distance;  // after the move
    } const cases[] = {
        {"spline, mirror", false, {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}, -2.0},
        {"spline, turn", false, {{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}}, 2.0},
        {"spline, mirror and move", false, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 5}}, -2.0},
        {"plane, mirror", true, {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IgesComposer composer;
        int base = 0;
        if (c.plane) {
            const int point = composer.add(116, "0.5,0.5,0.", 0, "00010000");
            const int normal = composer.add(123, "0.,0.,1.", 0, "00010000");
            base = composer.add(190, std::to_string(point) + "," + std::to_string(normal), 0, "00010000");
        } else {
            // Degree 1 both ways over the unit square in z = 0, first parameter along x, so the
            // normal is +z. Mirroring x turns the first tangent to -x and the normal to -z, hence
            // distance -2 to stay at z = 2. Mirroring z and moving by 5 keeps the normal at +z
            // with the base at z = 5; the image lies at -2 + 5 = 3, which again needs -2.
            base = composer.add(128, "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,"
                                     "0.,0.,0.,1.,0.,0.,0.,1.,0.,1.,1.,0.,0.,1.,0.,1.",
                                0, "00010000");
        }
        const int de = composer.add(140, "0.,0.,1.,2.," + std::to_string(base));
        ComposedFile f(composer);
        iges_offsetsurf_140Handle s = kivoHandleCast<iges_offsetsurf_140>(get_new_iges_surface(de, f.scan));
        ASSERT_TRUE(s);
        // Evaluated before the move, because apply changes the base in place and the old position
        // is gone afterwards.
        const KIVOPoint3D before = IGES_SurfaceTag(s, false).eval(KIVOPoint2D(0.5, 0.5), nullptr);
        // The offset lies above the base's z = 0.
        EXPECT_NEAR(before.z(), 2.0, 1e-9);
        const iges_xform_124 mirror(c.m);
        s->apply(mirror);
        EXPECT_DOUBLE_EQ(s->distance, c.distance);
        KIVOPoint3D image;
        // The image is worked out from the plain matrix, so the check does not lean on the
        // transform class that apply itself uses.
        for (int k = 0; k < 3; ++k)
            image[k] = c.m[k][0] * before.x() + c.m[k][1] * before.y() + c.m[k][2] * before.z() + c.m[k][3];
        const IGES_SurfaceTag after(s, false);
        ASSERT_TRUE(after.gkSurface);
        // The moved surface may be parametrized differently, so the image is not compared at the
        // same (u, v). It is inverted onto the surface and evaluated again, and comes back to
        // itself only if it lies there.
        const KIVOPoint3D back = after.eval(after.invert(image, nullptr), nullptr);
        EXPECT_NEAR((back - image).Length(), 0.0, 1e-6) << image.x() << " " << image.y() << " " << image.z();
    }
}

TEST(OffsetSurface140, ASharedBaseIsOneObjectMovedOncePerApply) {
    IgesComposer c = withBase();
    const int a = c.add(140, "0.,0.,1.,1.,3");
    const int b = c.add(140, "0.,0.,1.,2.,3");
    ComposedFile f(c);
    iges_offsetsurf_140Handle first = kivoHandleCast<iges_offsetsurf_140>(get_new_iges_surface(a, f.scan));
    iges_offsetsurf_140Handle second = kivoHandleCast<iges_offsetsurf_140>(get_new_iges_surface(b, f.scan));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->baseSurface, second->baseSurface);
    const double rows[3][4] = {{1, 0, 0, 10}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124 shift(rows);
    {
        // While the pass lives, an object reached through several owners is moved once. Without it
        // each apply would move the base again, and the terminate point would end at x = 20
        // instead of 10. The inner scope ends the pass before the results are checked.
        iges_apply_pass pass(shift);
        first->apply(shift);
        second->apply(shift);
    }
    iges_tabcyl_122Handle base = kivoHandleCast<iges_tabcyl_122>(first->baseSurface);
    EXPECT_EQ(base->terminatePoint, iges_genpoint3(10, 0, 1));
    EXPECT_EQ(base->directrix->get_xform()->getElement(0, 3), 10.0);
    EXPECT_EQ(iges_apply_pass::depth(), 0);

    vandu_test::RecordWriter w;
    ASSERT_EQ(w.write(*first), 1);
    ASSERT_EQ(w.write(*second), 1);
    // Taken after the writes, since the records are looked up by the numbers the entities have in
    // the output. Field 5 is the base reference: field 0 is the type 140, then come three
    // indicator values and the distance.
    const std::string baseDE = std::to_string(base->DE_line());
    EXPECT_EQ(w.parameters(first->DE_line()).at(5), baseDE);
    EXPECT_EQ(w.parameters(second->DE_line()).at(5), baseDE);
    EXPECT_EQ(w.de.lines().size(), 10u);  // the line with the transform it took, cylinder, two offsets
    EXPECT_EQ(w.record(first->DE_line()), "140,0.,0.,1.,1.," + baseDE + ";");
}

TEST(OffsetSurface140, BoundsAreTheBasesAndCopiesShareIt) {
    IgesComposer c;
    c.add(116, "0.,0.,0.");
    c.add(123, "0.,0.,1.");
    c.add(192, "1,3,2.");
    const int de = c.add(140, "0.,0.,1.,1.,5");
    ComposedFile f(c);
    iges_offsetsurf_140 s(de, f.scan);
    double u0, u1, v0, v1;
    s.getBounds(&u0, &u1, &v0, &v1);
    // The cylinder's own order: the angle in u, the axis in v.
    EXPECT_EQ(u0, 0.0);
    EXPECT_EQ(u1, 6.283185307179586);
    EXPECT_EQ(v0, 0.0);
    EXPECT_EQ(v1, 1.0);
    // This copy is shallow: it shares the base and keeps the DE line, so moving the base through
    // one moves it for the other.
    iges_offsetsurf_140Handle copied = kivoHandleCast<iges_offsetsurf_140>(s.copy());
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->baseSurface, s.baseSurface);
    EXPECT_EQ(copied->distance, 1.0);
    EXPECT_EQ(copied->DE_line(), de);
}

TEST(OffsetSurface140, ABaseThatDoesNotWriteLeavesItUnwritten) {
    IgesComposer c = withBase();
    const int de = c.add(140, "0.,0.,1.,1.,3");
    ComposedFile f(c);
    iges_offsetsurf_140 s(de, f.scan);
    ASSERT_TRUE(s.checkValidity());
    // The base turns invalid only after the offset was read as valid. The writer must then give up
    // before any DE line goes out, or the offset would name a base that is not in the output.
    s.baseSurface->setValidity(false);
    vandu_test::RecordWriter w;
    EXPECT_EQ(w.write(s), 0);
    EXPECT_TRUE(w.de.lines().empty());
}

}  // namespace
