/*
 * Exercises a vertex tag through its three sources: a point by value, a point held by handle, and
 * an entity. A vertex made from a point carries a position, its own IGES point and a list of
 * incident edges, while one made from an entity has no IGES point or edges and passes attributes
 * through to that entity. Cases that attach real edges call unHook before they end, which empties
 * the edge list and keeps the position.
 */
#include <gtest/gtest.h>

#include "kivo/base/kivo_morph.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_io/iges_entity_attribs.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

IGES_EdgeTagHandle newEdge() { return IGES_EdgeTagHandle(new IGES_EdgeTag); }

TEST(VertexTag, MadeAtAPointWithItsFirstEdge) {
    IGES_EdgeTagHandle edge = newEdge();
    IGES_VertexTagHandle vertex(new IGES_VertexTag(edge, iges_genpoint3(1, 2, 3)));
    EXPECT_EQ(vertex->getType(), 3);
    EXPECT_EQ(vertex->getPoint(), KIVOPoint3D(1, 2, 3));
    ASSERT_TRUE(vertex->getIGESPoint());
    EXPECT_EQ(vertex->getIGESPoint()->z(), 3.0);
    EXPECT_FALSE(vertex->getIGESEntity());
    ASSERT_EQ(vertex->getNumberOfEdges(), 1);
    EXPECT_EQ(vertex->getEdgeAt(0), edge);
    EXPECT_FALSE(vertex->getEdgeAt(1));  // at the count
    // An index outside the list gives a null handle, on either side.
    EXPECT_FALSE(vertex->getEdgeAt(-1));
    EXPECT_TRUE(vertex->getFaces().IsEmpty());
    EXPECT_TRUE(vertex->setTolerance());
    vertex->unHook();
}

TEST(VertexTag, AddingAndRemovingIncidentEdges) {
    IGES_EdgeTagHandle a = newEdge(), b = newEdge(), c = newEdge(), stranger = newEdge();
    IGES_VertexTagHandle vertex(new IGES_VertexTag(a, iges_genpoint3(0, 0, 0)));
    // An edge is listed once; a repeat returns false and leaves the count alone.
    EXPECT_FALSE(vertex->setEdge(a));  // already incident
    EXPECT_EQ(vertex->getNumberOfEdges(), 1);
    EXPECT_TRUE(vertex->setEdge(b));
    EXPECT_EQ(vertex->getEdgeAt(1), b);
    EXPECT_TRUE(vertex->setEdge(c));
    EXPECT_FALSE(vertex->removeEdge(stranger));
    EXPECT_TRUE(vertex->removeEdge(a));
    ASSERT_EQ(vertex->getNumberOfEdges(), 2);
    // Removal closes the gap and keeps the order, so b moves from index 1 to 0. An index held
    // across removeEdge may then name another edge.
    EXPECT_EQ(vertex->getEdgeAt(0), b);
    EXPECT_EQ(vertex->getEdgeAt(1), c);
    EXPECT_EQ(vertex->getEdges(), vertex->getIncidentEdges());
    EXPECT_FALSE(vertex->removeEdge(a));
    vertex->unHook();
    EXPECT_EQ(vertex->getNumberOfEdges(), 0);
    EXPECT_EQ(vertex->getPoint(), KIVOPoint3D(0, 0, 0));
    // Just the local handle is left, so unHook gave up the vertex's reference.
    EXPECT_EQ(b->GetReferenceCount(), 1);
}

TEST(VertexTag, DotVertexListsItsNullEdge) {
    IGES_VertexTagHandle dot(new IGES_VertexTag(IGES_EdgeTagHandle(), iges_genpoint3(4, 5, 6)));
    // The null edge takes a real place in the list. getEdgeAt(0) looks the same as an index out of
    // range, so the count is what tells them apart.
    ASSERT_EQ(dot->getNumberOfEdges(), 1);
    EXPECT_FALSE(dot->getEdgeAt(0));
    // After construction a null edge can be neither added nor removed.
    EXPECT_FALSE(dot->setEdge(IGES_EdgeTagHandle()));
    EXPECT_FALSE(dot->removeEdge(IGES_EdgeTagHandle()));
    EXPECT_EQ(dot->getNumberOfEdges(), 1);
}

// The vertex keeps its own copy: moving it leaves the vertex list's point.
TEST(VertexTag, ApplyMovesThePositionAndItsOwnPoint) {
    iges_genpoint3Handle listPoint(new iges_genpoint3(1, 0, 0));
    IGES_VertexTagHandle vertex(new IGES_VertexTag(newEdge(), listPoint));
    EXPECT_NE(vertex->getIGESPoint(), listPoint);
    KIVOMorph3D move(KIVOPoint3D(10, 20, 30));
    move.setScale(2.0);
    vertex->apply(move);
    // The scale comes before the translation: 1 * 2 + 10 = 12. The other order would give (1 + 10)
    // * 2 = 22.
    EXPECT_EQ(vertex->getPoint(), KIVOPoint3D(12, 20, 30));
    EXPECT_DOUBLE_EQ(vertex->getIGESPoint()->x(), 12.0);
    EXPECT_DOUBLE_EQ(vertex->getIGESPoint()->y(), 20.0);
    EXPECT_DOUBLE_EQ(vertex->getIGESPoint()->z(), 30.0);
    EXPECT_EQ(listPoint->x(), 1.0);
    EXPECT_EQ(listPoint->y(), 0.0);
    vertex->unHook();
}

TEST(VertexTag, SetPointLeavesTheIgesPoint) {
    IGES_VertexTagHandle vertex(new IGES_VertexTag(IGES_EdgeTagHandle(), iges_genpoint3(1, 1, 1)));
    vertex->setPoint(KIVOPoint3D(7, 8, 9));
    EXPECT_EQ(vertex->getPoint(), KIVOPoint3D(7, 8, 9));
    // Position and IGES point are stored apart. setPoint changes the first alone, whereas apply
    // moves both.
    EXPECT_EQ(vertex->getIGESPoint()->x(), 1.0);
}

// The point creator holds the tag by a handle, so the attribute transfer can
// take handles on it.
TEST(VertexTag, MadeFromAPointEntity) {
    iges_entityHandle point(new iges_point_116(iges_genpoint3(1, 2, 3), iges_xform_124Handle()));
    point->set_level(9);
    IGES_VertexTagHandle vertex(new IGES_VertexTag(point));
    EXPECT_EQ(vertex->getIGESEntity(), point);
    EXPECT_FALSE(vertex->getIGESPoint());
    // No edge is listed at all, unlike a vertex made with a null edge, which counts one.
    EXPECT_EQ(vertex->getNumberOfEdges(), 0);
    iges_entity_attribs attribs;
    // The result is 1 when there is an entity to read from and 0 when there is none.
    EXPECT_EQ(vertex->getAttribs(attribs), 1);
    EXPECT_EQ(attribs.getLevel(), 9);
    attribs.setLevel(3);
    {
        // The block ends this extra handle before the reference count is checked below.
        IGES_EntityTagHandle held(vertex);  // what the transfer takes
        held->setAttribs(attribs);
    }
    EXPECT_EQ(point->level(), 3);
    EXPECT_EQ(vertex->GetReferenceCount(), 1);
}

TEST(VertexTag, AnEntityThatIsNoValidPointIsNotKept) {
    iges_entityHandle line(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr));
    iges_entityHandle invalid(new iges_point_116(iges_genpoint3(1, 2, 3), iges_xform_124Handle()));
    invalid->setValidity(false);
    // Three ways to be refused: another entity type, a point marked invalid, and null.
    // Construction still succeeds, leaving a tag without an entity.
    for (const iges_entityHandle& entity : {line, invalid, iges_entityHandle()}) {
        IGES_VertexTagHandle vertex(new IGES_VertexTag(entity));
        EXPECT_FALSE(vertex->getIGESEntity());
        iges_entity_attribs attribs;
        // A marker value: if getAttribs wrote anything without an entity, 77 would be lost.
        attribs.setLevel(77);
        EXPECT_EQ(vertex->getAttribs(attribs), 0);
        vertex->setAttribs(attribs);
        EXPECT_EQ(attribs.getLevel(), 77);
    }
    // The level 77 passed to setAttribs never reached the refused line.
    EXPECT_EQ(line->level(), 0);
}

}  // namespace
