/*
 * Builds coedges through the overloads of IGES_CoedgeTag::make, from points, from curve tags and
 * from IGES curves, and checks the edge, parameter curve and links that result. A coedge combines
 * a shared edge with a sense of its own, so most checks compare the coedge's domain, vertices and
 * parameter curve with those of its edge. The previous coedge passed to make is changed too: on
 * success its next link is set to the new coedge. Later tests alter a finished coedge with
 * reparamPCurve, reverse and unHook, and look at what changes and what stays.
 */
#include <gtest/gtest.h>

#include "kivo/base/gk_def.h"
#include "tplgy_support.h"
#include "vandu_dat_io/iges_entity_attribs.h"
#include "vandu_geom/iges_basecurve.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_pcurvetag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

using tplgy_test::Curves;
using tplgy_test::File;
using tplgy_test::Tree;


// Holds what the curve-based tests share. The constructor takes the Curves by reference, so they
// must be declared before this object and outlive it.
struct Built {
    explicit Built(Curves& k) : f(k.c) {}
    KIVOSequenceBaseCurveHandle model(int de) { return KIVOSequenceBaseCurveHandle(new IGES_CurveTag(f.curve(de), false, false)); }
    KIVOSequenceBaseCurveHandle uv(int de) { return KIVOSequenceBaseCurveHandle(new IGES_PCurveTag(f.curve(de))); }
    // With no previous coedge given, the new one stands alone; the loop handle is null in either
    // case. The sense is the caller's choice, and the last flag of make stays false.
    IGES_CoedgeTagHandle trim(const KIVOSequenceBaseCurveHandle& curve, const KIVOSequenceBaseCurveHandle& pcurve,
                              bool sense, const IGES_CoedgeTagHandle& previous = IGES_CoedgeTagHandle()) {
        return t.keep(IGES_CoedgeTag::make(curve, pcurve, IGES_LoopTagHandle(), previous, sense, false));
    }
    // Declared before t, so it is destroyed after t and the coedges kept there.
    File f;
    Tree t;
};

// Two model points closer than FuzzPos make no edge, and the failed coedge must leave its
// predecessor unlinked so that the chain can still be continued from it.
TEST(CoedgeTag, CoincidentModelPointsGiveAnInvalidCoedge) {
    Tree t;
    IGES_CoedgeTagHandle previous = t.keep(IGES_CoedgeTag::make(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0),
                                                                 iges_genpoint2Handle(), iges_genpoint2Handle(),
                                                                 IGES_LoopTagHandle(), IGES_CoedgeTagHandle(), false));
    ASSERT_TRUE(previous->isCoedgeValid());
    ASSERT_TRUE(previous->getEdge());
    // The points are half of FuzzPos apart in the model but a full unit apart in parameter space,
    // so the model distance alone decides.
    IGES_CoedgeTagHandle close = t.keep(IGES_CoedgeTag::make(
        iges_genpoint3(1, 0, 0), iges_genpoint3(1 + 0.5 * Gk_Def::FuzzPos, 0, 0), iges_genpoint2Handle(new iges_genpoint2(0, 0)),
        iges_genpoint2Handle(new iges_genpoint2(1, 0)), IGES_LoopTagHandle(), previous, false));
    EXPECT_FALSE(close->isCoedgeValid());
    EXPECT_FALSE(close->getEdge());
    EXPECT_FALSE(close->getPCurve());
    EXPECT_FALSE(previous->getNext());
    // Far enough apart: an edge, a straight parameter curve, linked.
    IGES_CoedgeTagHandle next = t.keep(IGES_CoedgeTag::make(
        iges_genpoint3(1, 0, 0), iges_genpoint3(1, 1, 0), iges_genpoint2Handle(new iges_genpoint2(0, 0)),
        iges_genpoint2Handle(new iges_genpoint2(1, 0)), IGES_LoopTagHandle(), previous, false));
    EXPECT_TRUE(next->isCoedgeValid());
    EXPECT_EQ(previous->getNext(), next);
    // Neighbouring coedges share the vertex itself, not merely an equal position: the handles are
    // compared.
    EXPECT_EQ(next->getEdge()->getStartVertex(), previous->getEdge()->getEndVertex());
    ASSERT_TRUE(next->getPCurve());
    // Type 110 is the IGES line, made here from the two parameter points.
    EXPECT_EQ(next->getIGESEntity()->entity_id(), 110);
}

// A reversed coedge runs over the negated domain of its edge: [0, 2] becomes [-2, 0], with the
// bounds swapped so that low stays below high.
TEST(CoedgeTag, AReversedCoedgeTurnsTheEdgeDomain) {
    Curves k;
    Built b(k);
    IGES_CoedgeTagHandle c = b.trim(b.model(k.spline), b.uv(k.uvLine), false);
    ASSERT_TRUE(c->getEdge()->getCurve());
    ASSERT_DOUBLE_EQ(c->getEdge()->getDomain().high(), 2.0);
    EXPECT_FALSE(c->isForward());
    EXPECT_DOUBLE_EQ(c->getDomain().low(), -2.0);
    EXPECT_DOUBLE_EQ(c->getDomain().high(), 0.0);
    // Brings the parameter curve onto the coedge's domain, so that one parameter serves both
    // curves.
    c->reparamPCurve();
    EXPECT_DOUBLE_EQ(c->getPcrvDomain().low(), -2.0);
    EXPECT_DOUBLE_EQ(c->getPcrvDomain().high(), 0.0);
    // The reversed coedge starts at its edge's end vertex.
    EXPECT_EQ(c->startVertex(), c->getEdge()->getEndVertex());
    EXPECT_EQ(c->endVertex(), c->getEdge()->getStartVertex());
    IGES_CoedgeTagHandle forward = b.trim(b.model(k.spline), b.uv(k.uvLine), true);
    EXPECT_EQ(forward->startVertex(), forward->getEdge()->getStartVertex());
    forward->reparamPCurve();
    // With the forward sense the parameter curve is stretched from [0, 1] to the edge's [0, 2].
    EXPECT_DOUBLE_EQ(forward->getPcrvDomain().high(), 2.0);
}

// An edge domain narrower than FuzzReal gives no usable scale, so reparamPCurve leaves the
// parameter curve as it is. The bounds are compared exactly, since nothing may have been
// recomputed.
TEST(CoedgeTag, ADegenerateEdgeDomainLeavesTheParameterCurve) {
    Curves k;
    Built b(k);
    const KIVOSequenceBaseCurveHandle spline = b.model(k.spline);
    // The same curve as the spline's, limited to a domain of half FuzzReal.
    KIVOSequenceBaseCurveHandle tiny(
        new IGES_CurveTag(IGES_CurveTag::getTagPointer(spline)->gkCurve, Gk_Domain(0.0, 0.5 * Gk_Def::FuzzReal)));
    IGES_CoedgeTagHandle c = b.trim(tiny, b.uv(k.uvLine), true);
    const Gk_Domain before = c->getPcrvDomain();
    c->reparamPCurve();
    EXPECT_EQ(c->getPcrvDomain().low(), before.low());
    EXPECT_EQ(c->getPcrvDomain().high(), before.high());
}

// A default-constructed coedge answers its getters with null handles, a default point and the
// domain [0, 0] with tolerance FuzzKnot, instead of failing.
TEST(CoedgeTag, WithoutEdgeOrParameterCurve) {
    Tree t;
    IGES_CoedgeTagHandle c = t.keep(IGES_CoedgeTagHandle(new IGES_CoedgeTag));
    for (const Gk_Domain& d : {c->getDomain(), c->getPcrvDomain()}) {
        EXPECT_EQ(d.low(), 0.0);
        EXPECT_EQ(d.high(), 0.0);
        EXPECT_EQ(d.tolerance(), Gk_Def::FuzzKnot);
    }
    EXPECT_EQ(c->getStartPoint(), KIVOPoint2D());
    EXPECT_FALSE(c->startVertex());
    EXPECT_FALSE(c->endVertex());
    EXPECT_FALSE(c->wrappedPCurve());
    EXPECT_FALSE(c->getIGESInfo());
    c->reverse();
    EXPECT_TRUE(c->isForward());  // no edge: forward whatever the sense
}

// A parameter curve that cannot be converted is dropped while the edge is still built. getAttribs
// then returns 0, against 1 when a parameter curve's entity can answer.
TEST(CoedgeTag, CopiousParameterCurveThatDoesNotConvert) {
    Curves k;
    Built b(k);
    IGES_CoedgeTagHandle c = b.t.keep(IGES_CoedgeTag::make(b.model(k.spline), b.f.curve(k.centre), IGES_LoopTagHandle(),
                                                          IGES_CoedgeTagHandle(), true, false));
    EXPECT_FALSE(c->getPCurve());
    EXPECT_TRUE(c->getEdge());
    iges_entity_attribs attribs;
    EXPECT_EQ(c->getAttribs(attribs), 0);
    // A curve that converts is kept, and its entity answers.
    IGES_CoedgeTagHandle line = b.t.keep(IGES_CoedgeTag::make(b.model(k.spline), b.f.curve(k.uvLine), IGES_LoopTagHandle(),
                                                             IGES_CoedgeTagHandle(), true, false));
    ASSERT_TRUE(line->getPCurve());
    EXPECT_EQ(line->getIGESEntity(), iges_entityHandle(b.f.curve(k.uvLine).get()));
    EXPECT_EQ(line->getIGESInfo().get(), b.f.curve(k.uvLine).get());
    EXPECT_EQ(line->getAttribs(attribs), 1);
    // A copious path in the plane becomes a B-spline parameter curve.
    IGES_CoedgeTagHandle path = b.t.keep(IGES_CoedgeTag::make(b.model(k.spline), b.f.curve(k.uvPath), IGES_LoopTagHandle(),
                                                             IGES_CoedgeTagHandle(), true, false));
    ASSERT_TRUE(path->getPCurve());
    // Type 126 is the IGES rational B-spline curve, so the answering entity is the converted one,
    // not the copious data passed in.
    EXPECT_EQ(path->getIGESEntity()->entity_id(), 126);
    EXPECT_TRUE(IGES_PCurveTag::getTagPointer(path->getPCurve())->getGkCurve());
    // Wires: IGES curves for both.
    IGES_CoedgeTagHandle wire = b.t.keep(IGES_CoedgeTag::make(b.f.curve(k.spline).get(), static_cast<iges_curve*>(nullptr),
                                                             IGES_LoopTagHandle(), IGES_CoedgeTagHandle(), true, true));
    EXPECT_TRUE(wire->getEdge()->getCurve());
    EXPECT_FALSE(wire->getPCurve());
}

// Reversing maps parameter t to -t, so the old start at 0 is now found at the high end of [-1, 0].
TEST(CoedgeTag, ReverseTogglesSenseAndParameterCurve) {
    Curves k;
    Built b(k);
    IGES_CoedgeTagHandle c = b.trim(b.model(k.spline), b.uv(k.uvLine), true);
    const KIVOPoint2D start = c->getStartPoint();
    c->reverse();
    EXPECT_FALSE(c->isForward());
    EXPECT_DOUBLE_EQ(c->getPcrvDomain().high(), 0.0);  // [0, 1] became [-1, 0]
    const IGES_PCurveTag* tag = IGES_PCurveTag::getTagPointer(c->getPCurve());
    EXPECT_EQ(tag->eval(c->getPcrvDomain().high(), nullptr), start);
}

// Unhooking clears the links to neighbours and partner and the edge's pointer back to the coedge,
// but the coedge keeps its edge and parameter curve.
TEST(CoedgeTag, UnHookKeepsTheEdge) {
    Curves k;
    Built b(k);
    IGES_CoedgeTagHandle a = b.trim(b.model(k.spline), b.uv(k.uvLine), true);
    IGES_CoedgeTagHandle c = b.trim(b.model(k.spline), b.uv(k.uvLine), true, a);
    c->setNext(a);
    c->setPartner(a);
    // Held separately so that the edge can be compared and questioned after the coedge is
    // unhooked.
    const IGES_EdgeTagHandle edge = c->getEdge();
    c->unHook();
    EXPECT_FALSE(c->getLoop());
    EXPECT_FALSE(c->getNext());
    EXPECT_FALSE(c->getPrevious());
    EXPECT_FALSE(c->getPartner());
    EXPECT_EQ(c->getEdge(), edge);
    EXPECT_FALSE(edge->getCoedge());
    EXPECT_TRUE(c->getPCurve());
}

TEST(CoedgeTag, WrappersAreNewOnEveryCall) {
    Curves k;
    Built b(k);
    IGES_CoedgeTagHandle c = b.trim(b.model(k.spline), b.uv(k.uvLine), true);
    // Both handles stay alive together, so different pointers really mean two objects and not one
    // reused address.
    const KIVOCurve2DHandle first = c->wrappedPCurve(), second = c->wrappedPCurve();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getMap().scale(), 1.0);
    EXPECT_EQ(first->getMap().offset(), 0.0);
    // The wrapper is new, but the curve tag beneath it is the coedge's own.
    EXPECT_EQ(static_cast<IGES_BasePCurve*>(first->getBase().get())->curveTag, c->getPCurve());
    const KIVOCurve3DHandle edgeFirst = c->getEdge()->wrappedCurve(), edgeSecond = c->getEdge()->wrappedCurve();
    ASSERT_TRUE(edgeFirst && edgeSecond);
    EXPECT_NE(edgeFirst, edgeSecond);
    EXPECT_EQ(edgeFirst->getMap().scale(), 1.0);
    // With scale 1 the wrapper takes the edge's parameters unchanged: 2.0, the high end of the
    // domain, gives the point (2, 0, 0).
    EXPECT_EQ(edgeFirst->eval(2.0, nullptr), KIVOPoint3D(2, 0, 0));
    EXPECT_FALSE(IGES_EdgeTag().wrappedCurve());
}

}  // namespace
