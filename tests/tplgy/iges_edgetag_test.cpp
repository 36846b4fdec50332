#include <gtest/gtest.h>

#include "kivo/base/gk_def.h"
#include "kivo/base/kivo_morph.h"
#include "tplgy_support.h"
#include "vandu_dat_io/iges_entity_attribs.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

using tplgy_test::Curves;
using tplgy_test::File;
using tplgy_test::Tree;


TEST(EdgeTag, EndsCloserThan1e6ShareOneVertex) {
    Curves k;
    File f(k.c);
    Tree t;
    IGES_EdgeTagHandle edge = t.keep(IGES_EdgeTag::make(f.curve(k.tiny), false));
    ASSERT_TRUE(edge->getStartVertex());
    EXPECT_EQ(edge->getStartVertex(), edge->getEndVertex());
    EXPECT_EQ(edge->getStartVertex()->getNumberOfEdges(), 1);
    IGES_EdgeTagHandle apart = t.keep(IGES_EdgeTag::make(f.curve(k.micro), false));
    EXPECT_NE(apart->getStartVertex(), apart->getEndVertex());
    // The first end of the second edge meets the first edge's vertex.
    EXPECT_EQ(apart->getStartVertex(), edge->getStartVertex());
    EXPECT_EQ(edge->getStartVertex()->getNumberOfEdges(), 2);
    // Points given by coordinates share the same way.
    IGES_EdgeTagHandle given = t.keep(
        IGES_EdgeTag::make(IGES_CoedgeTagHandle(), iges_curveHandle(), iges_genpoint3(9e-7, 0, 0), iges_genpoint3(1e-6, 0, 0)));
    EXPECT_EQ(given->getStartVertex(), edge->getStartVertex());
    EXPECT_EQ(given->getEndVertex(), apart->getEndVertex());
    EXPECT_FALSE(given->getCurve());
}

TEST(EdgeTag, SharingByPointObject) {
    Curves k;
    File f(k.c);
    Tree t;
    iges_vertlist_502Handle list = f.vertices(k.points);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 3);
    const iges_curveHandle line = f.curve(k.unit);
    // Points 1 and 2 lie at equal coordinates: two vertices.
    IGES_EdgeTagHandle a = t.keep(IGES_EdgeTag::make(IGES_CoedgeTagHandle(), line, list->get_vertex(1), list->get_vertex(3)));
    IGES_EdgeTagHandle b = t.keep(IGES_EdgeTag::make(IGES_CoedgeTagHandle(), line, list->get_vertex(2), list->get_vertex(3)));
    EXPECT_NE(a->getStartVertex(), b->getStartVertex());
    // Point 3 named by both: one vertex listing both edges.
    ASSERT_EQ(a->getEndVertex(), b->getEndVertex());
    EXPECT_EQ(a->getEndVertex()->getEdgeAt(0), a);
    EXPECT_EQ(a->getEndVertex()->getEdgeAt(1), b);
    // The vertex keeps a copy, not the list's point.
    EXPECT_NE(a->getEndVertex()->getIGESPoint(), list->get_vertex(3));
    // Made by object, never found by coordinates, and the other way round.
    IGES_EdgeTagHandle byCoordinates = t.keep(
        IGES_EdgeTag::make(IGES_CoedgeTagHandle(), line, iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0)));
    EXPECT_NE(byCoordinates->getStartVertex(), a->getStartVertex());
    EXPECT_NE(byCoordinates->getEndVertex(), a->getEndVertex());
    EXPECT_FALSE(IGES_ShellTag::vertMap().find(iges_genpoint3Handle(new iges_genpoint3(1, 0, 0))));
}

TEST(EdgeTag, ANullPointObjectTakesTheCurveEnd) {
    Curves k;
    File f(k.c);
    Tree t;
    iges_vertlist_502Handle list = f.vertices(k.points);
    IGES_EdgeTagHandle edge = t.keep(
        IGES_EdgeTag::make(IGES_CoedgeTagHandle(), f.curve(k.other), list->get_vertex(3), iges_genpoint3Handle()));
    ASSERT_TRUE(edge->getEndVertex());
    EXPECT_EQ(edge->getEndVertex()->getPoint(), KIVOPoint3D(1, 2, 0));
    // By coordinates: the next edge ending there shares it.
    IGES_EdgeTagHandle next = t.keep(
        IGES_EdgeTag::make(IGES_CoedgeTagHandle(), iges_curveHandle(), iges_genpoint3(1, 2, 0), iges_genpoint3(5, 5, 5)));
    EXPECT_EQ(next->getStartVertex(), edge->getEndVertex());
    // Without a kernel curve such an end gets no vertex.
    IGES_EdgeTagHandle none = t.keep(
        IGES_EdgeTag::make(IGES_CoedgeTagHandle(), f.curve(k.centre), iges_genpoint3Handle(), list->get_vertex(1)));
    EXPECT_FALSE(none->getStartVertex());
    EXPECT_TRUE(none->getEndVertex());
}

TEST(EdgeTag, EqualEndsInTwoBuildsGiveTwoVertices) {
    Curves k;
    File f(k.c);
    IGES_VertexTagHandle first;
    {
        Tree t;
        first = t.keep(IGES_EdgeTag::make(f.curve(k.unit), false))->getStartVertex();
    }
    Tree t;
    IGES_EdgeTagHandle again = t.keep(IGES_EdgeTag::make(f.curve(k.unit), false));
    EXPECT_NE(again->getStartVertex(), first);
    EXPECT_EQ(again->getStartVertex()->getPoint(), first->getPoint());
}

// Every curve that gives no kernel curve met at one vertex at the origin:
// such an edge gets no vertices.
TEST(EdgeTag, ACurveWithoutKernelCurveGivesNoVertices) {
    Curves k;
    File f(k.c);
    Tree t;
    const iges_curveHandle centre = f.curve(k.centre);
    ASSERT_TRUE(centre);
    IGES_EdgeTagHandle edge = t.keep(IGES_EdgeTag::make(centre, false));
    EXPECT_FALSE(edge->getStartVertex());
    EXPECT_FALSE(edge->getEndVertex());
    EXPECT_FALSE(edge->getCurve());
    EXPECT_FALSE(edge->getIGESEntity());  // a copious form that is not converted: no curve tag
    EXPECT_TRUE(IGES_ShellTag::vertMap().getPointTree().empty());
    // A sequence-curve handle whose tag built no kernel curve.
    KIVOSequenceBaseCurveHandle tag(new IGES_CurveTag(centre, false, false));
    ASSERT_FALSE(IGES_CurveTag::getTagPointer(tag)->gkCurve);
    IGES_EdgeTagHandle shared = t.keep(IGES_EdgeTag::make(tag, IGES_CoedgeTagHandle(), false));
    EXPECT_FALSE(shared->getCurve());
    EXPECT_FALSE(shared->getStartVertex());
    EXPECT_FALSE(shared->getIGESEntity());
    EXPECT_FALSE(t.keep(IGES_EdgeTag::make(static_cast<iges_curve*>(nullptr), IGES_CoedgeTagHandle(), true))->getStartVertex());
}

TEST(EdgeTag, SharesACurveTagWithAKernelCurve) {
    Curves k;
    File f(k.c);
    Tree t;
    KIVOSequenceBaseCurveHandle tag(new IGES_CurveTag(f.curve(k.other), false, false));
    IGES_CoedgeTagHandle coedge(new IGES_CoedgeTag);
    IGES_EdgeTagHandle edge = t.keep(IGES_EdgeTag::make(tag, coedge, false));
    EXPECT_EQ(edge->getCurve(), tag);  // shared, not copied
    EXPECT_EQ(edge->getCoedge(), coedge);
    EXPECT_EQ(edge->getStartVertex()->getPoint(), KIVOPoint3D(1, 0, 0));
    EXPECT_EQ(edge->getEndVertex()->getPoint(), KIVOPoint3D(1, 2, 0));
    EXPECT_EQ(edge->getIGESEntity(), iges_entityHandle(f.curve(k.other).get()));
    EXPECT_EQ(edge->getIGESInfo().get(), f.curve(k.other).get());
    // The attributes go to and come from the curve entity.
    iges_entity_attribs attribs;
    EXPECT_EQ(edge->getAttribs(attribs), 1);
    attribs.setLevel(27);
    edge->setAttribs(attribs);
    EXPECT_EQ(f.curve(k.other)->level(), 27);
    const Gk_Domain d = edge->getDomain();
    EXPECT_EQ(d.low(), IGES_CurveTag::getTagPointer(tag)->getDomain().low());
    // The straight line between two points.
    IGES_EdgeTagHandle line = t.keep(IGES_EdgeTag::make(iges_genpoint3(0, 0, 0), iges_genpoint3(0, 3, 0), coedge, false));
    ASSERT_TRUE(line->getCurve());
    EXPECT_EQ(line->getIGESEntity()->entity_id(), 110);
    EXPECT_EQ(line->getEndVertex()->getPoint(), KIVOPoint3D(0, 3, 0));
}

TEST(EdgeTag, CopiousDataBecomesABSplineCurveTag) {
    Curves k;
    File f(k.c);
    Tree t;
    IGES_EdgeTagHandle edge = t.keep(IGES_EdgeTag::make(f.curve(k.path), false));
    ASSERT_TRUE(edge->getCurve());
    EXPECT_EQ(edge->getIGESEntity()->entity_id(), 126);
    EXPECT_EQ(edge->getStartVertex()->getPoint(), KIVOPoint3D(0, 0, 0));
    EXPECT_EQ(edge->getEndVertex()->getPoint(), KIVOPoint3D(1, 1, 0));
    // setIgesCurve hands the B-spline back in the caller's handle.
    IGES_EdgeTagHandle written = t.keep(IGES_EdgeTagHandle(new IGES_EdgeTag));
    iges_curveHandle path = f.curve(k.path);
    written->setIgesCurve(path);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->entity_id(), 126);
    EXPECT_EQ(written->getIGESEntity(), iges_entityHandle(path.get()));
    EXPECT_FALSE(written->getStartVertex());
}

TEST(EdgeTag, SetIgesCurve) {
    Curves k;
    File f(k.c);
    Tree t;
    IGES_EdgeTagHandle edge = t.keep(IGES_EdgeTagHandle(new IGES_EdgeTag));
    iges_curveHandle none;
    edge->setIgesCurve(none);
    EXPECT_FALSE(edge->getIGESEntity());
    iges_curveHandle line = f.curve(k.unit);
    edge->setIgesCurve(line);
    EXPECT_EQ(edge->getIGESEntity(), iges_entityHandle(line.get()));
    EXPECT_TRUE(edge->getCurve());
    EXPECT_FALSE(edge->getStartVertex());  // no vertex is made
    EXPECT_TRUE(IGES_ShellTag::vertMap().getPointTree().empty());
    // A copious form that is not converted empties the caller's handle and
    // leaves the edge's curve.
    iges_curveHandle centre = f.curve(k.centre);
    edge->setIgesCurve(centre);
    EXPECT_FALSE(centre);
    EXPECT_EQ(edge->getIGESEntity(), iges_entityHandle(line.get()));
}

TEST(EdgeTag, SetCurveLooksTheVerticesUpAnew) {
    Curves k;
    File f(k.c);
    Tree t;
    IGES_EdgeTagHandle edge = t.keep(IGES_EdgeTag::make(f.curve(k.unit), false));  // (0,0,0) to (1,0,0)
    const IGES_VertexTagHandle oldStart = edge->getStartVertex(), oldEnd = edge->getEndVertex();
    KIVOSequenceBaseCurveHandle other(new IGES_CurveTag(f.curve(k.other), false, false));  // (1,0,0) to (1,2,0)
    edge->setCurve(other);
    EXPECT_EQ(edge->getCurve(), other);
    EXPECT_EQ(edge->getStartVertex(), oldEnd);  // (1,0,0) is shared
    EXPECT_EQ(edge->getEndVertex()->getPoint(), KIVOPoint3D(1, 2, 0));
    // The old start no longer lists the edge; the kept vertex lists it once.
    EXPECT_EQ(oldStart->getNumberOfEdges(), 0);
    EXPECT_EQ(oldEnd->getNumberOfEdges(), 1);
    // Without a usable curve and without a first coedge: no vertices.
    edge->setCurve(KIVOSequenceBaseCurveHandle());
    EXPECT_FALSE(edge->getStartVertex());
    EXPECT_FALSE(edge->getEndVertex());
    EXPECT_EQ(oldEnd->getNumberOfEdges(), 0);
    EXPECT_FALSE(edge->getCurve());
}

TEST(EdgeTag, DomainWithoutCurveAndApply) {
    Curves k;
    File f(k.c);
    Tree t;
    IGES_EdgeTag bare;
    const Gk_Domain d = bare.getDomain();
    EXPECT_EQ(d.low(), 0.0);
    EXPECT_EQ(d.high(), 0.0);
    EXPECT_EQ(d.endCondn(), Gk_Domain::Empty);
    EXPECT_EQ(d.tolerance(), Gk_Def::FuzzKnot);
    bare.apply(KIVOMorph3D(KIVOPoint3D(1, 1, 1)));  // nothing to move
    IGES_EdgeTagHandle edge = t.keep(IGES_EdgeTag::make(f.curve(k.unit), false));
    edge->apply(KIVOMorph3D(KIVOPoint3D(0, 0, 5)));
    const IGES_CurveTag* tag = IGES_CurveTag::getTagPointer(edge->getCurve());
    EXPECT_EQ(tag->eval(tag->getDomain().low(), nullptr), KIVOPoint3D(0, 0, 5));
    EXPECT_EQ(edge->getStartVertex()->getPoint(), KIVOPoint3D(0, 0, 0));  // vertices are moved by their owners
}

TEST(EdgeTag, PartnerRingWalks) {
    Tree t;
    IGES_EdgeTagHandle edge(new IGES_EdgeTag);
    t.keep(edge);
    EXPECT_EQ(edge->getNumberOfCoedges(), 0);  // no first coedge
    EXPECT_TRUE(edge->getCoedges().IsEmpty());
    IGES_CoedgeTagHandle a = t.keep(IGES_CoedgeTagHandle(new IGES_CoedgeTag)), b = t.keep(IGES_CoedgeTagHandle(new IGES_CoedgeTag)),
                         c = t.keep(IGES_CoedgeTagHandle(new IGES_CoedgeTag));
    edge->setCoedge(a);
    EXPECT_EQ(edge->getNumberOfCoedges(), 1);
    a->setPartner(b);
    b->setPartner(c);
    c->setPartner(a);
    ASSERT_EQ(edge->getNumberOfCoedges(), 3);
    EXPECT_EQ(edge->getCoedgeAt(0), a);
    EXPECT_EQ(edge->getCoedgeAt(1), b);
    EXPECT_EQ(edge->getCoedgeAt(2), c);
    EXPECT_FALSE(edge->getCoedgeAt(3));
    EXPECT_FALSE(edge->getCoedgeAt(-1));
    // A chain that comes back to a coedge other than the first ends too.
    c->setPartner(b);
    EXPECT_EQ(edge->getNumberOfCoedges(), 3);
    EXPECT_EQ(edge->getCoedges()[2], c);
}

TEST(EdgeTag, UnHookKeepsVerticesAndCurve) {
    Curves k;
    File f(k.c);
    Tree t;
    IGES_CoedgeTagHandle coedge(new IGES_CoedgeTag);
    IGES_EdgeTagHandle edge = t.keep(IGES_EdgeTag::make(KIVOSequenceBaseCurveHandle(new IGES_CurveTag(f.curve(k.unit), false, false)), coedge, false));
    edge->unHook();
    EXPECT_FALSE(edge->getCoedge());
    ASSERT_TRUE(edge->getStartVertex());
    EXPECT_EQ(edge->getStartVertex()->getNumberOfEdges(), 0);
    EXPECT_EQ(edge->getEndVertex()->getNumberOfEdges(), 0);
    EXPECT_EQ(edge->getEndVertex()->getPoint(), KIVOPoint3D(1, 0, 0));
    EXPECT_TRUE(edge->getCurve());
    EXPECT_EQ(edge->GetReferenceCount(), 2);  // the test's and the guard's handles
}

}  // namespace
