/*
 * Drives the importer's static functions with answers from a fake source and checks what they
 * leave in the attribute records of IGES entities built in memory. A case typically sets answers
 * on a Source, hands a tag and the source's element address to the importer, then reads the entity
 * back through the tag. A first transfer fills the whole record, while a later one changes only
 * some fields, so the order of transfers decides the result. Named colour definitions are shared
 * through the static IGES_colorMap, and the cases that expect it empty need a process where no
 * named colour was stored before them.
 */
#include "vandu_representation/iges_attrib_importer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "representation/attribute_source.h"
#include "support/scanned_file.h"
#include "support/written_file.h"
#include "vandu_dat_ent/iges_analyticsurf_190_198.h"
#include "vandu_dat_ent/iges_face_510.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_io/iges_entity_attribs.h"
#include "vandu_engine/iges_options.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"

namespace {

using vandu_test::AttributeSource;
using Importer = KIVOIgesAttribImporter;

// A face tag over a new 510 on the plane z = 0, with its surface tag.
IGES_FaceTagHandle newFaceTag() {
    iges_face_510Handle face(new iges_face_510());
    face->surface = iges_surfaceHandle(new iges_planesurf_190(iges_genpoint3(0, 0, 0), iges_genpoint3(0, 0, 1),
                                                              nullptr, iges_xform_124Handle()));
    IGES_FaceTagHandle tag(new IGES_FaceTag(iges_entityHandle(face), true));
    tag->setIGESEnttity(iges_entityHandle(face));
    return tag;
}

// An edge tag over a new line, as the solid creator's edge stage makes it.
IGES_EdgeTagHandle newCurveTag(double x = 0.0) {
    iges_curveHandle line(new iges_line_110(iges_genpoint3(x, 0, 0), iges_genpoint3(x, 1, 0), nullptr));
    IGES_EdgeTagHandle tag(new IGES_EdgeTag());
    tag->setIgesCurve(line);
    return tag;
}

// The tag must have an entity, as nothing is checked before the dereference. The reference stays
// good only while the tag, or another handle, keeps that entity.
iges_entity& entityOf(const IGES_EntityTagHandle& tag) { return *tag->getIGESEntity(); }

// The address of element is the key under which the exporter finds the attributes; its value plays
// no part. A copied Source would have a new address and so would not find the attributes set on
// the first.
struct Source {
    AttributeSource exporter;
    int element = 0;
    void* source() { return &element; }
    vandu_test::SourceAttributes& attributes() { return exporter[&element]; }
};

// Two faces of one source colour, each through transferAttributes.
struct TwoFaces {
    // Checks in a constructor must be EXPECT, because a gtest ASSERT returns from the function and
    // cannot be used here. A failed transfer is therefore recorded and the case goes on.
    explicit TwoFaces(float r, float g, float b) {
        source.attributes().color = KIVORGBColor(r, g, b);
        // The loop variable is a reference so that the new tags land in the array and outlive the
        // constructor.
        for (IGES_FaceTagHandle& face : faces) {
            face = newFaceTag();
            EXPECT_TRUE(Importer::transferAttributes(face.get(), source.source(), &source.exporter, false));
        }
    }
    // The base handle is a temporary over the raw pointer; faces[i] keeps the tag, and with it the
    // entity, after the temporary is gone.
    iges_entity& face(int i) { return entityOf(IGES_EntityTagHandle(faces[i].get())); }
    Source source;
    IGES_FaceTagHandle faces[2];
};

TEST(AttribImporter, StandardColourGetsItsNumberAndNoDefinition) {
    TwoFaces two(1.0f, 0.0f, 0.0f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(two.face(i).color(), iges_entity_attribs::IGES_RED);
        EXPECT_FALSE(two.face(i).get_colorEnt());
    }
    // A standard colour is stored as a bare number, so it must not leave an entry in the map
    // either.
    EXPECT_EQ(Importer::IGES_colorMap.Count(), 0);
}

TEST(AttribImporter, NamedColourSharesOneDefinition) {
    // 0.5 is exact in binary, so it gives exactly 50 percent in single and in double precision,
    // and the name is found whichever way the product is formed.
    TwoFaces two(0.5f, 0.5f, 0.5f);
    const iges_color_314Handle first = two.face(0).get_colorEnt();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, two.face(1).get_colorEnt());
    EXPECT_STREQ(first->get_color_name(), "Grey");
    EXPECT_EQ(first->get_color_component(0), 50.0);
    EXPECT_EQ(two.face(0).color(), iges_entity_attribs::IGES_RGB_COLOR);
    iges_color_314Handle kept;
    // The map is keyed by the colour's name, and Find hands the stored definition back through its
    // second argument.
    ASSERT_TRUE(Importer::IGES_colorMap.Find("Grey", kept));
    EXPECT_EQ(kept, first);
}

TEST(AttribImporter, ColourWithoutNameGetsADefinitionOfItsOwn) {
    TwoFaces two(0.3f, 0.4f, 0.5f);
    const iges_color_314Handle a = two.face(0).get_colorEnt(), b = two.face(1).get_colorEnt();
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    // "MixedColor" stands for whatever has no name of its own. Keyed by it, the map would give one
    // mixed colour the definition of another, which is why the two transfers make two definitions
    // and the map stays empty.
    EXPECT_NE(a, b);
    EXPECT_STREQ(a->get_color_name(), "MixedColor");
    EXPECT_STREQ(b->get_color_name(), "MixedColor");
    EXPECT_EQ(Importer::IGES_colorMap.Count(), 0);
}

// 0.65 as a float, widened and times 100.0, is not 65; times 100 in single
// precision it is.
TEST(AttribImporter, OrangeByEachRoad) {
    // The float nearest 0.65 is about 0.649999976. In double precision that gives 64.9999976
    // percent, which does not match the 65 of Orange, so transferAttributes ends with an unnamed
    // colour.
    TwoFaces two(1.0f, 0.65f, 0.0f);
    EXPECT_STREQ(two.face(0).get_colorEnt()->get_color_name(), "MixedColor");
    EXPECT_NE(two.face(0).get_colorEnt(), two.face(1).get_colorEnt());

    const IGES_FaceTagHandle a = newFaceTag(), b = newFaceTag();
    // setColor multiplies in single precision, where floats near 65 lie about 0.0000076 apart, so
    // 64.9999976 rounds to exactly 65 and the name is found. Changing the precision on either road
    // changes which definition files receive.
    ASSERT_TRUE(Importer::setColor(a.get(), KIVORGBColor(1.0f, 0.65f, 0.0f)));
    ASSERT_TRUE(Importer::setColor(b.get(), KIVORGBColor(1.0f, 0.65f, 0.0f)));
    const iges_color_314Handle orange = a->getIGESEntity()->get_colorEnt();
    ASSERT_TRUE(orange);
    EXPECT_STREQ(orange->get_color_name(), "Orange");
    EXPECT_EQ(orange, b->getIGESEntity()->get_colorEnt());
    EXPECT_EQ(a->getIGESEntity()->color(), iges_entity_attribs::IGES_RGB_COLOR);
}

TEST(AttribImporter, ComponentOutOfRangeGivesNoColour) {
    // 1.5 would be 150 percent. The transfer still returns true, as TwoFaces expects, and only the
    // colour is left out; setColor below reports the same kind of input with false.
    TwoFaces two(1.5f, 0.2f, 0.2f);
    EXPECT_EQ(two.face(0).color(), iges_entity_attribs::IGES_NO_COLOR);
    EXPECT_FALSE(two.face(0).get_colorEnt());

    // setColor refuses what no definition can hold.
    const IGES_FaceTagHandle face = newFaceTag();
    EXPECT_FALSE(Importer::setColor(face.get(), KIVORGBColor(-0.1f, 0.2f, 0.2f)));
    EXPECT_FALSE(face->getIGESEntity()->get_colorEnt());
}

TEST(AttribImporter, FirstPassStoresLabelWeightFontAndVisibility) {
    struct Case {
        const char* label;
        double thickness;
        const char* expectedLabel;
        int expectedWeight;
    };
    // The label is cut to eight characters. The thickness is cut toward zero, not rounded: 2.9
    // gives 2 and -0.5 gives 0. 1e300 is held at the largest 32-bit int, since converting a double
    // that does not fit an int is undefined in C++.
    const Case cases[] = {
        {"BRACKET-LEFT", 2.9, "BRACKET-", 2},
        {"", -0.5, "", 0},
        {"PIN", 1e300, "PIN", 2147483647},
    };
    for (const Case& c : cases) {
        Source source;
        source.attributes().label = c.label;
        source.attributes().thickness = c.thickness;
        source.attributes().lineFont = 3;
        source.attributes().show = false;
        source.attributes().layer = 12;
        const IGES_EdgeTagHandle tag = newCurveTag();
        ASSERT_TRUE(Importer::transferAttributes(tag.get(), source.source(), &source.exporter, false));
        iges_entity& line = *tag->getIGESEntity();
        EXPECT_STREQ(line.name(), c.expectedLabel) << c.label;
        EXPECT_EQ(line.line_weight(), c.expectedWeight) << c.thickness;
        EXPECT_EQ(line.line_font(), 3);
        // The source says whether to show and the record says whether to hide, so false becomes 1.
        EXPECT_EQ(line.hidden(), 1);
        EXPECT_EQ(line.level(), 12);
        // Once the record is marked as set, another transfer onto this entity is a second pass
        // with narrower effects.
        EXPECT_TRUE(line.isAttribSet());
    }
}

TEST(AttribImporter, UnansweredQueriesKeepTheFreshRecord) {
    Source source;
    // Called only to give the element an attribute entry in which nothing is set.
    source.attributes();
    const IGES_EdgeTagHandle tag = newCurveTag();
    ASSERT_TRUE(Importer::transferAttributes(tag.get(), source.source(), &source.exporter, false));
    iges_entity& line = *tag->getIGESEntity();
    EXPECT_EQ(line.color(), iges_entity_attribs::IGES_NO_COLOR);
    EXPECT_EQ(line.level(), 0);
    // The fresh record is not all zeros: font and weight start at 1, level and hidden at 0.
    EXPECT_EQ(line.line_font(), 1);
    EXPECT_EQ(line.line_weight(), 1);
    EXPECT_EQ(line.hidden(), 0);
    EXPECT_STREQ(line.name(), "");
}

TEST(AttribImporter, LayerFlagLeavesTheLevelToTransferLayer) {
    Source source;
    source.attributes().layer = 7;
    const IGES_EdgeTagHandle tag = newCurveTag();
    // A level put there beforehand, to show below that the first pass replaces the whole record.
    tag->getIGESEntity()->set_level(5);
    ASSERT_TRUE(Importer::transferAttributes(tag.get(), source.source(), &source.exporter, true));
    // With the flag set the source is not even asked for a layer. The 5 from before is gone too,
    // so transferLayer has to run after transferAttributes; a level given earlier would be lost to
    // the new record.
    EXPECT_EQ(source.exporter.layerQueries, 0);
    EXPECT_EQ(tag->getIGESEntity()->level(), 0);
    ASSERT_TRUE(Importer::transferLayer(tag.get(), source.source(), &source.exporter));
    EXPECT_EQ(tag->getIGESEntity()->level(), 7);

    // No level to give: still true, the level kept.
    Source silent;
    EXPECT_TRUE(Importer::transferLayer(tag.get(), silent.source(), &silent.exporter));
    EXPECT_EQ(tag->getIGESEntity()->level(), 7);
}

TEST(AttribImporter, SecondPassKeepsAColourAndGivesOneToAnEntityWithout) {
    Source faceSource, bodySource;
    faceSource.attributes().color = KIVORGBColor(0.0f, 1.0f, 0.0f);
    bodySource.attributes().color = KIVORGBColor(0.3f, 0.4f, 0.5f);
    bodySource.attributes().label = "BODY";
    const IGES_FaceTagHandle green = newFaceTag(), plain = newFaceTag();
    Importer::transferAttributes(green.get(), faceSource.source(), &faceSource.exporter, false);
    // A first transfer with no answers still sets the record of the plain face, only without a
    // colour. Without it the loop below would be that face's first pass and would store the label
    // "BODY" too.
    Source nothing;
    nothing.attributes();
    Importer::transferAttributes(plain.get(), nothing.source(), &nothing.exporter, false);

    // The list copies handles, not tags, so the transfers reach the same two faces as before.
    for (const IGES_FaceTagHandle& face : {green, plain})
        ASSERT_TRUE(Importer::transferAttributes(face.get(), bodySource.source(), &bodySource.exporter, false));
    // Green keeps its standard number, and no definition for the body's colour may be attached
    // beside it.
    EXPECT_EQ(green->getIGESEntity()->color(), iges_entity_attribs::IGES_GREEN);
    EXPECT_FALSE(green->getIGESEntity()->get_colorEnt());
    EXPECT_EQ(plain->getIGESEntity()->color(), iges_entity_attribs::IGES_RGB_COLOR);
    ASSERT_TRUE(plain->getIGESEntity()->get_colorEnt());
    EXPECT_EQ(plain->getIGESEntity()->get_colorEnt()->get_color_component(2), 50.0);
    // Labels are not touched by a second pass.
    EXPECT_STREQ(plain->getIGESEntity()->name(), "");
}

TEST(AttribImporter, SecondPassGivesALevelToCurvesButNotToFaces) {
    Source first, second;
    first.attributes().layer = 3;
    second.attributes().layer = 9;
    const IGES_FaceTagHandle face = newFaceTag();
    const IGES_EdgeTagHandle curve = newCurveTag();
    // The casts give both pointers one type, which the braced list needs. The handles above keep
    // the tags during the loop.
    for (IGES_EntityTag* tag : {static_cast<IGES_EntityTag*>(face.get()), static_cast<IGES_EntityTag*>(curve.get())}) {
        Importer::transferAttributes(tag, first.source(), &first.exporter, false);
        Importer::transferAttributes(tag, second.source(), &second.exporter, false);
    }
    // Both entities went through the same two transfers: the face keeps level 3 from the first,
    // while the curve's 3 is replaced by 9.
    EXPECT_EQ(face->getIGESEntity()->level(), 3);
    EXPECT_EQ(curve->getIGESEntity()->level(), 9);
}

// A body of three points, as the point body creator makes it: the first
// and the last point with attributes of their own (the last without a
// colour), the middle one without any.
struct PointBody {
    PointBody() : body(new IGES_BodyTag()) {
        for (int i = 0; i < 3; ++i) {
            points[i] = iges_entityHandle(new iges_point_116(iges_genpoint3(i, 0, 0), iges_xform_124Handle()));
            points[i]->setValidity(true);
        }
        // Setting a record by hand puts the outer points in the state a first pass leaves.
        // points[1] gets none, so a transfer onto the body still treats it as new.
        iges_entity_attribs red, plain;
        red.setColor(iges_entity_attribs::IGES_RED);
        red.setLevel(4);
        plain.setLevel(5);
        points[0]->setAttrib(red);
        points[2]->setAttrib(plain);
        for (const iges_entityHandle& p : points) body->addEnt(p);
    }
    // In the destructor the release also happens when a failed ASSERT leaves a case early.
    ~PointBody() { body->release(); }
    IGES_BodyTagHandle body;
    iges_entityHandle points[3];
};

TEST(AttribImporter, EachEntityOfABodyTakesThePassItsOwnAttributesCallFor) {
    Source bodySource;
    bodySource.attributes().color = KIVORGBColor(0.3f, 0.4f, 0.5f);
    bodySource.attributes().label = "BODY";
    bodySource.attributes().layer = 8;
    PointBody b;
    ASSERT_TRUE(Importer::transferAttributes(b.body.get(), bodySource.source(), &bodySource.exporter, false));
    // Its own colour and level kept, as a second pass keeps them.
    EXPECT_EQ(b.points[0]->color(), iges_entity_attribs::IGES_RED);
    // The body offers level 8, but the point keeps its 4, since a second pass gives points no
    // level.
    EXPECT_EQ(b.points[0]->level(), 4);
    // The second pass: the body's colour on an entity without one, no label.
    EXPECT_EQ(b.points[2]->color(), iges_entity_attribs::IGES_RGB_COLOR);
    ASSERT_TRUE(b.points[2]->get_colorEnt());
    EXPECT_EQ(b.points[2]->get_colorEnt()->get_color_component(2), 50.0);
    EXPECT_STREQ(b.points[2]->name(), "");
    EXPECT_EQ(b.points[2]->level(), 5) << "a point takes no level from a second pass";
    // The first pass on the entity that had nothing: every attribute, the
    // same definition.
    EXPECT_EQ(b.points[1]->color(), iges_entity_attribs::IGES_RGB_COLOR);
    // This colour has no name, yet both points share one definition: it is made once for a
    // transfer and handed to the entities of the body. Two separate transfers of the same colour,
    // as in TwoFaces, make two.
    EXPECT_EQ(b.points[1]->get_colorEnt(), b.points[2]->get_colorEnt());
    EXPECT_STREQ(b.points[1]->name(), "BODY");
    EXPECT_EQ(b.points[1]->level(), 8);
}

TEST(AttribImporter, ABodysLevelReachesEveryEntity) {
    Source bodySource;
    bodySource.attributes().layer = 12;
    PointBody b;
    ASSERT_TRUE(Importer::transferLayer(b.body.get(), bodySource.source(), &bodySource.exporter));
    // Unlike the second pass of transferAttributes, transferLayer overwrites: levels 4 and 5
    // become 12, and so does the level of the point without a record.
    for (const iges_entityHandle& p : b.points) EXPECT_EQ(p->level(), 12);
}

TEST(AttribImporter, FaceRecordReachesItsSurfaceWithTheDefinition) {
    TwoFaces two(0.5f, 0.5f, 0.5f);
    // Only the face tag was passed to the importer, so whatever the surface entity carries must
    // have been handed on from the face.
    const iges_entityHandle surface = two.faces[0]->getSurface()->getIGESEntity();
    ASSERT_TRUE(surface);
    EXPECT_TRUE(surface->isAttribSet());
    EXPECT_EQ(surface->color(), iges_entity_attribs::IGES_RGB_COLOR);
    EXPECT_EQ(surface->get_colorEnt(), two.face(0).get_colorEnt());
}

TEST(AttribImporter, ZevuFlavourGivesNoColourInPlaceOfADefinition) {
    // The option is a process-wide static. Both transfers run inside the TwoFaces constructor, so
    // it is needed only for that line and is put back before the checks.
    iges_options::iw_write_for_ZEVU = 1;
    TwoFaces two(0.5f, 0.5f, 0.5f);
    iges_options::iw_write_for_ZEVU = 0;
    EXPECT_EQ(two.face(0).color(), iges_entity_attribs::IGES_NO_COLOR);
    EXPECT_FALSE(two.face(0).get_colorEnt());
    EXPECT_EQ(two.faces[0]->getSurface()->getIGESEntity()->color(), iges_entity_attribs::IGES_NO_COLOR);
}

TEST(AttribImporter, SingleSetters) {
    const IGES_EdgeTagHandle tag = newCurveTag();
    iges_entity& line = *tag->getIGESEntity();
    EXPECT_TRUE(Importer::setShow(tag.get(), false));
    EXPECT_EQ(line.hidden(), 1);
    EXPECT_TRUE(Importer::setShow(tag.get(), true));
    EXPECT_EQ(line.hidden(), 0);
    EXPECT_TRUE(Importer::setLayer(tag.get(), 44));
    EXPECT_EQ(line.level(), 44);
    EXPECT_TRUE(Importer::setThickness(tag.get(), 6));
    EXPECT_EQ(line.line_weight(), 6);
    EXPECT_TRUE(Importer::setLabel(tag.get(), "AXLE"));
    EXPECT_STREQ(line.name(), "AXLE");
    // An empty or null label is refused, not taken as a wish to clear the name; "AXLE" must still
    // be there afterwards.
    EXPECT_FALSE(Importer::setLabel(tag.get(), ""));
    EXPECT_FALSE(Importer::setLabel(tag.get(), nullptr));
    EXPECT_STREQ(line.name(), "AXLE");
}

TEST(AttribImporter, NullArgumentsAndTagsWithoutEntityGiveFalse) {
    Source source;
    source.attributes().color = KIVORGBColor(0.5f, 0.5f, 0.5f);
    source.attributes().layer = 4;
    const IGES_EdgeTagHandle tag = newCurveTag();
    EXPECT_FALSE(Importer::transferAttributes(nullptr, source.source(), &source.exporter, false));
    EXPECT_FALSE(Importer::transferAttributes(tag.get(), nullptr, &source.exporter, false));
    EXPECT_FALSE(Importer::transferAttributes(tag.get(), source.source(), nullptr, false));
    EXPECT_FALSE(Importer::transferLayer(nullptr, source.source(), &source.exporter));
    EXPECT_FALSE(Importer::transferLayer(tag.get(), nullptr, &source.exporter));
    EXPECT_FALSE(Importer::transferLayer(tag.get(), source.source(), nullptr));
    const int level = 3;
    EXPECT_FALSE(Importer::setLayer(nullptr, level));
    EXPECT_FALSE(Importer::setLabel(nullptr, "X"));
    EXPECT_FALSE(Importer::setThickness(nullptr, level));
    EXPECT_FALSE(Importer::setShow(nullptr, true));
    EXPECT_FALSE(Importer::setColor(nullptr, KIVORGBColor(0.5f, 0.5f, 0.5f)));
    // The calls that had a valid tag but a null source or exporter must have failed before
    // writing, or the record would now be marked as set.
    EXPECT_FALSE(tag->getIGESEntity()->isAttribSet());

    // An edge tag without a curve has no entity to change.
    const IGES_EdgeTagHandle bare(new IGES_EdgeTag());
    EXPECT_FALSE(Importer::transferAttributes(bare.get(), source.source(), &source.exporter, false));
    EXPECT_FALSE(Importer::transferLayer(bare.get(), source.source(), &source.exporter));
    EXPECT_FALSE(Importer::setLayer(bare.get(), level));
    EXPECT_FALSE(Importer::setLabel(bare.get(), "X"));
    EXPECT_FALSE(Importer::setThickness(bare.get(), level));
    EXPECT_FALSE(Importer::setShow(bare.get(), true));
    EXPECT_FALSE(Importer::setColor(bare.get(), KIVORGBColor(0.5f, 0.5f, 0.5f)));
    // Half grey has a name and would be stored in the map. The count stays 0 only if the missing
    // entity is noticed before the colour is looked up.
    EXPECT_EQ(Importer::IGES_colorMap.Count(), 0);
}

// The map lives for the process; each file written after another still
// holds the definition its entities point to.
TEST(AttribImporter, EachFileHoldsTheSharedDefinitionItsEntitiesName) {
    Source source;
    source.attributes().color = KIVORGBColor(0.0f, 0.5f, 0.5f);
    vandu_test::fixWriteClock();
    iges_color_314Handle shared;
    // The second round writes a new line at x = 1 with the definition the first round made, which
    // has already been written to one file.
    for (int translation = 0; translation < 2; ++translation) {
        const IGES_EdgeTagHandle tag = newCurveTag(translation);
        ASSERT_TRUE(Importer::transferAttributes(tag.get(), source.source(), &source.exporter, false));
        const iges_entityHandle line = tag->getIGESEntity();
        // Only the first round sets the handle; it is declared outside the loop, so the second
        // round is compared with the very same definition.
        if (translation == 0) shared = line->get_colorEnt();
        ASSERT_TRUE(shared);
        EXPECT_EQ(line->get_colorEnt(), shared);

        KIVODynamicArray<iges_entityHandle> roots;
        roots.Add(line);
        const std::string bytes = vandu_test::writtenFile(roots);
        ASSERT_FALSE(bytes.empty());
        vandu_test::ScannedFile file(bytes);
        ASSERT_EQ(file.check(), 1);
        // Read after the write and again in each round, because the number is the definition's
        // place in the file just written.
        const int colourDE = shared->DE_line();
        EXPECT_EQ(file.deField(line->DE_line(), 13), -colourDE) << translation;
        EXPECT_EQ(file.deField(colourDE, 1), 314) << translation;
    }
}

}  // namespace
