// The note utility: every string of a note drawn, placed by its start point
// and rotation, carried by the note's transform unless it is the identity,
// and given the note's attributes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "annotation_geom/annotation_params.h"
#include "annotation_geom/drawn_curves.h"
#include "support/iges_composer.h"
#include "support/scanned_file.h"
#include "vandu_annotation_geom/iges_gennote_util.h"
#include "vandu_annotation_geom/iges_note_layout.h"
#include "vandu_geom/iges_geomutil.h"

using namespace drawn_curves;
using vandu_test::ComposedEntity;
using vandu_test::composedEntity;
using vandu_test::IgesComposer;

namespace {

using File = vandu_test::ComposedFile;

using annotation_params::Text;
const auto noteParams = annotation_params::note;

// Draws through a temporary utility and returns the list by value, so the curve handles stay
// usable after the utility is gone.
KIVODynamicArray<iges_entityHandle> drawn(File& f, int de) {
    return IGES_GenNoteUtil(iges_generalnote_212Handle(new iges_generalnote_212(de, f.scan))).getCurves();
}


// Point (x, y, z) through a curve's transform.
iges_genpoint3 through(const iges_entityHandle& curve, double x, double y, double z) {
    iges_genpoint3 p(x, y, z);
    // A curve without a transform leaves the point as it is, so a caller can test any curve
    // without asking first.
    if (iges_xform_124Handle t = curve->get_xform()) p.apply(*t);
    return p;
}

TEST(GenNoteUtil, StringsInTheirOrderAndEmptyNotes) {
    IgesComposer c;
    // Three ways to have nothing to draw: a parameter record with a string count of 0, a null note
    // handle, and one string with no characters. Each must give an empty list.
    const int none = c.add(212, "0");
    const int empty = c.add(212, noteParams({{""}}));
    const int two = c.add(212, noteParams({{"AB"}, {"1", 3.0, 1.0}}));
    File f(c);
    EXPECT_EQ(drawn(f, none).Count(), 0);
    EXPECT_EQ(IGES_GenNoteUtil(iges_generalnote_212Handle()).getCurves().Count(), 0);
    EXPECT_EQ(drawn(f, empty).Count(), 0);
    KIVODynamicArray<iges_entityHandle> both = drawn(f, two);
    // The expected list is laid out string by string and joined in the note's order. "AB" names no
    // sizes of its own and is expected at 4 by 2, while "1" brings 3 and 1. The comparison is
    // exact, so a swapped order fails as well as a changed value.
    auto want = values(iges_annotation_geom::lay_out_text("AB", 2, 4.0, 2.0, 1001, 0));
    const auto second = values(iges_annotation_geom::lay_out_text("1", 1, 3.0, 1.0, 1001, 0));
    want.insert(want.end(), second.begin(), second.end());
    EXPECT_EQ(values(both), want);
}

TEST(GenNoteUtil, EveryCurveCarriesThePlacement) {
    IgesComposer c;
    Text turned{"A"};
    // A quarter turn takes (1, 0, 0) to (0, 1, 0), and the start point (10, 20, 5) then moves it
    // to (10, 21, 5). Turning after the shift would give another point.
    turned.angle = M_PI / 2;
    turned.xs = 10;
    turned.ys = 20;
    turned.zs = 5;
    const int de = c.add(212, noteParams({turned}));
    const int still = c.add(212, noteParams({{"A"}}));
    File f(c);
    for (const iges_entityHandle& curve : drawn(f, de)) {
        const iges_genpoint3 p = through(curve, 1, 0, 0);
        EXPECT_NEAR(p.x(), 10, 1e-12);
        EXPECT_NEAR(p.y(), 21, 1e-12);
        EXPECT_NEAR(p.z(), 5, 1e-12);
    }
    // Even at the origin without a turn the placement is attached.
    for (const iges_entityHandle& curve : drawn(f, still)) {
        // Stops the test on a null transform, because the next line dereferences it.
        ASSERT_TRUE(curve->get_xform().IsValid());
        EXPECT_TRUE(curve->get_xform()->isIdentity());
    }
}

TEST(GenNoteUtil, TheNotesTransformComesAfterThePlacement) {
    IgesComposer c;
    // The twelve values run row by row, three of rotation and then one of translation. The fourth
    // value is therefore the shift along x: 0 here, 100 in the entity below.
    const int identity = c.add(124, "1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.");
    const int shift = c.add(124, "1.,0.,0.,100.,0.,1.,0.,0.,0.,0.,1.,0.");
    Text moved{"A"};
    moved.xs = 1;
    ComposedEntity withIdentity = composedEntity(212, noteParams({moved}));
    // The link to the transform is the directory number that add returned, so the 124 entity has
    // to be added before the note that uses it.
    withIdentity.transform = identity;
    ComposedEntity withShift = composedEntity(212, noteParams({moved}));
    withShift.transform = shift;
    const int a = c.addEntity(withIdentity), b = c.addEntity(withShift);
    File f(c);
    for (const iges_entityHandle& curve : drawn(f, a)) EXPECT_NEAR(through(curve, 0, 0, 0).x(), 1, 1e-12);
    // The frame's origin goes to x = 1 by the placement and to 101 by the note. Two shifts give
    // the same sum in either order, so this shows that both are applied; the quarter turn in the
    // next test settles the order.
    for (const iges_entityHandle& curve : drawn(f, b)) EXPECT_NEAR(through(curve, 0, 0, 0).x(), 101, 1e-12);
}

TEST(GenNoteUtil, TheNotesTurnAppliesToThePlacedText) {
    IgesComposer c;
    // The rows give x' = -y and y' = x. In the opposite order the turn would leave the origin in
    // place and the shift would end at (1, 0, 0).
    const int quarter = c.add(124, "0.,-1.,0.,0.,1.,0.,0.,0.,0.,0.,1.,0.");
    Text moved{"A"};
    moved.xs = 1;
    ComposedEntity e = composedEntity(212, noteParams({moved}));
    e.transform = quarter;
    const int de = c.addEntity(e);
    File f(c);
    // The text frame's origin goes to (1, 0, 0), which the note turns to (0, 1, 0).
    for (const iges_entityHandle& curve : drawn(f, de)) {
        const iges_genpoint3 p = through(curve, 0, 0, 0);
        EXPECT_NEAR(p.x(), 0, 1e-12);
        EXPECT_NEAR(p.y(), 1, 1e-12);
    }
}

TEST(GenNoteUtil, TheNotesAttributes) {
    IgesComposer c;
    const int colour = c.add(314, "10.,20.,30.");
    ComposedEntity coloured = composedEntity(212, noteParams({{"AB"}}));
    coloured.level = 9;
    coloured.lineFont = 3;
    coloured.lineWeight = 2;
    // A negative colour field points to a colour definition entity by its directory number, while
    // a positive one, such as the 5 below, is a colour number with no entity behind it.
    coloured.color = -colour;
    coloured.label = "NOTE";
    ComposedEntity numbered = composedEntity(212, noteParams({{"E"}}));
    numbered.color = 5;
    const int a = c.addEntity(coloured), b = c.addEntity(numbered);
    File f(c);
    // The note is kept in a handle so that its own colour entity can be compared with the one on
    // the curves.
    iges_generalnote_212Handle note(new iges_generalnote_212(a, f.scan));
    const KIVODynamicArray<iges_entityHandle> curves = IGES_GenNoteUtil(note).getCurves();
    // Fixing the count first makes sure the loop below has curves to check.
    ASSERT_EQ(curves.Count(), 6);
    for (const iges_entityHandle& curve : curves) {
        EXPECT_EQ(curve->DE_line(), a);
        EXPECT_EQ(curve->level(), 9);
        EXPECT_EQ(curve->line_font(), 3);
        EXPECT_EQ(curve->line_weight(), 2);
        EXPECT_EQ(curve->get_colorEnt(), note->get_colorEnt());
        // Two null handles would also compare equal, so the line above needs this one to show that
        // a colour entity is there.
        EXPECT_TRUE(curve->get_colorEnt().IsValid());
    }
    for (const iges_entityHandle& curve : drawn(f, b)) {
        EXPECT_EQ(curve->color(), 5);
        EXPECT_FALSE(curve->get_colorEnt().IsValid());
    }
}

TEST(GenNoteUtil, SlantAndMirrorChangeNothing) {
    IgesComposer c;
    Text plain{"AS8"};
    // A copy of the plain text, so the two notes differ in slant and mirror alone.
    Text slanted = plain;
    slanted.slant = 0.4;
    slanted.mirror = 2;
    const int a = c.add(212, noteParams({plain})), b = c.add(212, noteParams({slanted}));
    File f(c);
    EXPECT_EQ(values(drawn(f, a)), values(drawn(f, b)));
}

TEST(GenNoteUtil, TheNoteConverterGivesTheUtilitysList) {
    IgesComposer c;
    const int de = c.add(212, noteParams({{"A1"}, {"B", 2.0, 1.0}}));
    File f(c);
    // The converter takes the general entity handle, so the note is held as one here. A null
    // handle gives an empty list.
    iges_entityHandle note(new iges_generalnote_212(de, f.scan));
    EXPECT_EQ(values(IGES_GeomUtil::make_entities_from_general_note_entity(note)), values(drawn(f, de)));
    EXPECT_EQ(IGES_GeomUtil::make_entities_from_general_note_entity(iges_entityHandle()).Count(), 0);
}

}  // namespace
