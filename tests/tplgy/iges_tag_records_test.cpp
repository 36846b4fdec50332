/*
 * Checks the face, edge, loop, coedge and vertex tags as plain records, built by hand with no file
 * read. The TagBase tests look at what the tags have in common: the type number, the entity behind
 * a tag and its attributes, and the reference count that handles share. The TagRecords tests look
 * at the links between tags, access by position, and the answers of tags that nothing has been
 * built into. Links are counted handles too, so the order in which handles are set and cleared
 * decides when a tag is deleted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_result.h"
#include "kivo/base/kivo_stream.h"
#include "vandu_dat_ent/iges_bddsurf_143.h"
#include "vandu_dat_ent/iges_face_510.h"
#include "vandu_dat_ent/iges_plane_108.h"
#include "vandu_dat_ent/iges_trimsurf_144.h"
#include "vandu_dat_io/iges_entity_attribs.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

// Number of CountedFace objects alive. It outlives them, so it can still be read once the last
// handle has deleted the face.
int g_faces = 0;
struct CountedFace : IGES_FaceTag {
    CountedFace() { ++g_faces; }
    ~CountedFace() override { --g_faces; }
};

IGES_CoedgeTagHandle newCoedge() { return IGES_CoedgeTagHandle(new IGES_CoedgeTag); }

TEST(TagBase, TypeNumbers) {
    EXPECT_EQ(IGES_FaceTag().getType(), 1);
    EXPECT_EQ(IGES_EdgeTag().getType(), 2);
    // Loop, coedge and vertex share the number 3, so getType() alone cannot tell these three
    // apart.
    EXPECT_EQ(IGES_LoopTag().getType(), 3);
    EXPECT_EQ(IGES_CoedgeTag().getType(), 3);
    EXPECT_EQ(IGES_VertexTag().getType(), 3);
}

// A face answers the attributes of its own entity: the 510, 144 or 143, and
// the surface itself only for the face of a free surface.
TEST(TagBase, FaceAttributesComeFromItsOwnEntity) {
    iges_entityHandle plane(new iges_plane_108);
    plane->set_level(5);
    struct Case { const char* name; iges_entityHandle entity; int level; };
    const Case cases[] = {
        {"510", iges_entityHandle(new iges_face_510), 11},
        {"144", iges_entityHandle(new iges_trimsurf_144), 12},
        {"143", iges_entityHandle(new iges_bddsurf_143), 13},
        {"free surface", plane, 5},
    };
    for (const Case& c : cases) {
        c.entity->set_level(c.level);
        // The sense is passed as false because a face without an entity answers forward; a
        // constructor that dropped the argument would show here.
        IGES_FaceTagHandle face(new IGES_FaceTag(c.entity, false));
        EXPECT_TRUE(face->isValidFace()) << c.name;
        EXPECT_FALSE(face->isForward()) << c.name;
        EXPECT_EQ(face->getIGESEntity(), c.entity) << c.name;
        EXPECT_EQ(face->getIGESInfo().get(), c.entity.get()) << c.name;
        iges_entity_attribs attribs;
        EXPECT_EQ(face->getAttribs(attribs), 1) << c.name;
        EXPECT_EQ(attribs.getLevel(), c.level) << c.name;
        // The new level differs from the one just read, 11 becoming 51 for the 510, so a write
        // that never reached the entity would be seen.
        attribs.setLevel(40 + c.level);
        face->setAttribs(attribs);
        EXPECT_EQ(c.entity->level(), 40 + c.level) << c.name;
    }
}

TEST(TagBase, TagsWithoutEntityLeaveTheRecord) {
    IGES_LoopTagHandle loop(new IGES_LoopTag);
    IGES_EdgeTagHandle edge(new IGES_EdgeTag);
    IGES_CoedgeTagHandle coedge(new IGES_CoedgeTag);
    IGES_FaceTagHandle face(new IGES_FaceTag);
    // The pointers are lent by the handles above, which keep the tags alive; std::function turns
    // each into a base pointer so that one loop covers four types.
    const std::function<IGES_EntityTag*()> tags[] = {
        [&] { return loop.get(); }, [&] { return edge.get(); }, [&] { return coedge.get(); },
        [&] { return face.get(); }};
    for (const auto& tag : tags) {
        iges_entity_attribs attribs;
        // Recognisable values go in first: a getAttribs() that answers 0 must leave level and
        // label as they were, not reset them.
        attribs.setLevel(42);
        attribs.setLabel("KEPT");
        EXPECT_EQ(tag()->getAttribs(attribs), 0);
        EXPECT_EQ(attribs.getLevel(), 42);
        EXPECT_EQ(std::string(attribs.getLabel()), "KEPT");
        tag()->setAttribs(attribs);  // nothing to write to
        EXPECT_FALSE(tag()->getIGESEntity());
    }
    EXPECT_FALSE(loop->getEnt());
    EXPECT_FALSE(face->getIGESInfo());
}

TEST(TagBase, HandlesShareOneCount) {
    g_faces = 0;
    CountedFace* raw = new CountedFace;
    {
        IGES_FaceTagHandle first(raw);
        {
            // Made from the raw pointer and not from the first handle, yet the count goes to 2: it
            // lives in the tag itself, so wrapping the same pointer twice does not give two
            // separate owners.
            IGES_FaceTagHandle second(raw);
            EXPECT_EQ(first, second);
            EXPECT_EQ(raw->GetReferenceCount(), 2);
            // A handle of the base shares the count too.
            IGES_EntityTagHandle base(first);
            EXPECT_EQ(base.get(), static_cast<IGES_EntityTag*>(raw));
            EXPECT_EQ(raw->GetReferenceCount(), 3);
        }
        // Leaving the inner block released two handles, 3 down to 1, so the face is still alive
        // and raw may still be read.
        EXPECT_EQ(g_faces, 1);
        EXPECT_EQ(raw->GetReferenceCount(), 1);
    }
    // The last handle is gone and the face with it; raw dangles now, so only the counter is read.
    EXPECT_EQ(g_faces, 0);
    IGES_EdgeTagHandle none(nullptr);
    EXPECT_EQ(static_cast<IGES_EdgeTag*>(none), nullptr);
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(IGES_VertexTagHandle(), IGES_VertexTagHandle(nullptr));
}

TEST(TagRecords, CoedgeSenseCountsOnlyWithAnEdge) {
    IGES_CoedgeTagHandle coedge = newCoedge();
    EXPECT_TRUE(coedge->isForward());  // a default coedge starts forward
    EXPECT_FALSE(coedge->isCoedgeValid());
    // This false is kept, though isForward() goes on answering true for want of an edge; it comes
    // out below as soon as the edge is set.
    coedge->setSense(false);
    EXPECT_TRUE(coedge->isForward());
    coedge->setEdge(IGES_EdgeTagHandle());  // ignored
    EXPECT_FALSE(coedge->getEdge());
    IGES_EdgeTagHandle edge(new IGES_EdgeTag);
    coedge->setEdge(edge);
    EXPECT_EQ(coedge->getEdge(), edge);
    EXPECT_FALSE(coedge->isForward());
    EXPECT_FALSE(edge->getCoedge());  // the edge's own links are not touched
    coedge->setSense(true);
    EXPECT_TRUE(coedge->isForward());
}

TEST(TagRecords, LinksSetTheirCounterpartWhenItIsFree) {
    // Pointers to members let one body test three kinds of link. The counterpart of next is
    // previous and the other way round, while partner is its own counterpart.
    struct Case {
        const char* name;
        void (IGES_CoedgeTag::*set)(IGES_CoedgeTagHandle);
        IGES_CoedgeTagHandle (IGES_CoedgeTag::*get)() const;
        IGES_CoedgeTagHandle (IGES_CoedgeTag::*counterpart)() const;
    };
    const Case cases[] = {
        {"next", &IGES_CoedgeTag::setNext, &IGES_CoedgeTag::getNext, &IGES_CoedgeTag::getPrevious},
        {"prev", &IGES_CoedgeTag::setPrev, &IGES_CoedgeTag::getPrevious, &IGES_CoedgeTag::getNext},
        {"partner", &IGES_CoedgeTag::setPartner, &IGES_CoedgeTag::getPartner, &IGES_CoedgeTag::getPartner},
    };
    for (const Case& c : cases) {
        IGES_CoedgeTagHandle a = newCoedge(), b = newCoedge(), other = newCoedge();
        // B's counterpart is free: it becomes A.
        ((*a).*c.set)(b);
        EXPECT_EQ(((*a).*c.get)(), b) << c.name;
        EXPECT_EQ(((*b).*c.counterpart)(), a) << c.name;
        // B's counterpart already names A: another coedge taking B leaves it.
        ((*other).*c.set)(b);
        EXPECT_EQ(((*other).*c.get)(), b) << c.name;
        EXPECT_EQ(((*b).*c.counterpart)(), a) << c.name;
        // An empty handle only clears the link.
        ((*a).*c.set)(IGES_CoedgeTagHandle());
        EXPECT_FALSE(((*a).*c.get)()) << c.name;
        EXPECT_EQ(((*b).*c.counterpart)(), a) << c.name;
        // Break the cycles the links made.
        for (IGES_CoedgeTag* t : {a.get(), b.get(), other.get()}) {
            // Clearing one side leaves the other, as just checked, so each coedge has its own
            // three links cleared; two coedges holding each other would keep their counts above
            // zero and never be deleted.
            t->setNext(IGES_CoedgeTagHandle());
            t->setPrev(IGES_CoedgeTagHandle());
            t->setPartner(IGES_CoedgeTagHandle());
        }
    }
    IGES_CoedgeTagHandle c = newCoedge();
    EXPECT_FALSE(c->inPartner());
    EXPECT_FALSE(c->outPartner());
}

TEST(TagRecords, AccessorsByPositionOutsideTheListAreEmpty) {
    IGES_LoopTagHandle loop(new IGES_LoopTag);
    KIVODynamicArray<IGES_CoedgeTagHandle> coedges;
    coedges.Add(newCoedge());
    coedges.Add(newCoedge());
    loop->setCoedgeVector(coedges);
    ASSERT_EQ(loop->getNumberOfCoedges(), 2);
    EXPECT_EQ(loop->getCoedgeAt(1), coedges[1]);
    EXPECT_EQ(loop->getCoedges(), coedges);
    // The positions just below and just past a list of two; the second equals the count.
    for (int i : {-1, 2}) EXPECT_FALSE(loop->getCoedgeAt(i)) << i;
    IGES_FaceTagHandle face(new IGES_FaceTag);
    for (int i : {-1, 0, 1}) {
        EXPECT_FALSE(face->getLoopAt(i)) << i;
        EXPECT_FALSE(face->getEdgeAt(i)) << i;
    }
}

TEST(TagRecords, ConstantAnswers) {
    IGES_FaceTagHandle face(new IGES_FaceTag);
    EXPECT_TRUE(face->isForward());
    EXPECT_FALSE(face->isValidFace());
    EXPECT_EQ(face->getTrimCrvPref(), Gk_Region::NoPreference);
    EXPECT_EQ(face->addLoop(IGES_LoopTagHandle(new IGES_LoopTag)), 0);
    EXPECT_EQ(face->getNumberOfLoops(), 0);
    EXPECT_TRUE(face->getVertices().IsEmpty());
    // The face has no surface to measure from, so this 0.0 does not mean that the point lies on
    // it.
    EXPECT_EQ(face->getDistance(KIVOPoint3D(1, 2, 3)), 0.0);
    face->ReleaseGeometry();
    EXPECT_FALSE(face->getSurface());
    IGES_CoedgeTagHandle coedge = newCoedge();
    EXPECT_EQ(coedge->getPreferedForm(), Gk_Region::NoPreference);
    EXPECT_FALSE(coedge->getFace());
    IGES_LoopTagHandle loop(new IGES_LoopTag);
    EXPECT_TRUE(loop->isOuterLoop());
    EXPECT_FALSE(loop->isValidLoop());
    EXPECT_TRUE(loop->is2dLoopCorrect());
    EXPECT_EQ(loop->getTrimCrvPref(), Gk_Region::NoPreference);
    loop->setTrimCrvPref(Gk_Region::ParameterSpace);
    EXPECT_EQ(loop->getTrimCrvPref(), Gk_Region::ParameterSpace);
    IGES_EdgeTagHandle edge(new IGES_EdgeTag);
    EXPECT_EQ(edge->getType(), 2);
    EXPECT_TRUE(edge->isForward());
    EXPECT_EQ(edge->getDistance(KIVOPoint3D(1, 2, 3)), 0.0);
    EXPECT_EQ(edge->setTolerance(), 1);
    // The vertex setters leave the vertices' lists alone.
    IGES_VertexTagHandle vertex(new IGES_VertexTag);
    edge->setStartVertex(vertex);
    edge->setEndVertex(vertex);
    EXPECT_EQ(edge->getStartVertex(), vertex);
    EXPECT_EQ(vertex->getNumberOfEdges(), 0);
    edge->setCoedge(coedge);
    EXPECT_EQ(edge->getCoedge(), coedge);
}

TEST(TagRecords, BoundingBoxesAnswerWhatTheBoxSays) {
    IGES_FaceTag face;
    IGES_EdgeTag edge;
    KIVOBox3D box;
    // The answer depends on the box passed in: an empty one stays empty and gets a code other than
    // success, while a filled one keeps its high corner and gets KIVR_SUCCESS.
    EXPECT_EQ(face.GetBoundingBox(box), KIVR_UNSUPPORTED);
    EXPECT_EQ(edge.GetBoundingBox(box), 0x1000001);
    EXPECT_TRUE(box.isEmpty());
    KIVOBox3D full(KIVOPoint3D(0, 0, 0), KIVOPoint3D(1, 1, 1));
    EXPECT_EQ(face.GetBoundingBox(full), KIVR_SUCCESS);
    EXPECT_EQ(edge.GetBoundingBox(full), KIVR_SUCCESS);
    EXPECT_EQ(full.high(), KIVOPoint3D(1, 1, 1));
}

TEST(TagRecords, DumpWritesNothing) {
    KIVOStreamFormatter out;
    IGES_FaceTag().dump(out);
    IGES_CoedgeTag().dump(out);
    IGES_EdgeTag().dump(out);
    IGES_VertexTag().dump(out);
    EXPECT_EQ(out.lineCount(), 0);
    EXPECT_TRUE(out.pendingText().empty());
}

}  // namespace
