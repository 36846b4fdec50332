// The trim-loop builder: loops of 142, 141, 102 and single curves, the
// flattening of boundary curves, the validity screen and the trusted curves.
#include <gtest/gtest.h>

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_events.h"
#include "tplgy/trim_support.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/iges_option_doc.h"

namespace {

using trim_test::Scene;
using trim_test::dist;
using trim_test::endOf;
using trim_test::isRing;
using trim_test::startOf;
using vandu_test::reals;

using trim_test::de;

void setIgnoreInvalidFaces(bool on) {
    IGES_OptionDoc::initialize();
    IGES_OptionDoc::IgnoreInvalidfaces->SetValue(on);
}

KIVOPoint3D vertexAt(const IGES_VertexTagHandle& v) { return v->getPoint(); }

// The triangle (0,0)-(1,0)-(0,1) on the unit patch, in model space and in
// parameters.
struct Triangle {
    explicit Triangle(Scene& s) {
        m[0] = s.line(0, 0, 1, 0);
        m[1] = s.line(1, 0, 0, 1);
        m[2] = s.line(0, 1, 0, 0);
        p[0] = s.line(0, 0, 1, 0);
        p[1] = s.line(1, 0, 0, 1);
        p[2] = s.line(0, 1, 0, 0);
    }
    // A 142 of the two as composites on the unit patch; the file read and
    // the face on the patch. Answers the 142's DE.
    int onPatch(Scene& s) const {
        const int c = s.composite({m[0], m[1], m[2]}), b = s.composite({p[0], p[1], p[2]});
        const int patch = s.patch();
        const int curve = s.c.add(142, "1," + de(patch) + "," + de(b) + "," + de(c) + ",1");
        s.read();
        s.onSurface(patch);
        return curve;
    }
    int m[3], p[3];
};

TEST(TrimLoop, CompositesOfThreeCurvesGiveThreeCoedgesInARing) {
    Scene s;
    const Triangle t(s);
    const int curve = t.onPatch(s);
    const IGES_LoopTagHandle loop = s.loop(curve);
    EXPECT_TRUE(loop->isValidLoop());
    ASSERT_EQ(loop->getNumberOfCoedges(), 3);
    EXPECT_TRUE(loop->isRingBuilt());
    EXPECT_TRUE(isRing(loop));
    for (int i = 0; i < 3; ++i) {
        const IGES_CoedgeTagHandle coedge = loop->getCoedgeAt(i);
        EXPECT_EQ(IGES_CurveTag::getTagPointer(coedge->getEdge()->getCurve())->igesCurve, s.curve(t.m[i]));
        EXPECT_EQ(coedge->getIGESEntity(), iges_entityHandle(s.curve(t.p[i])));
    }
    EXPECT_EQ(loop->getTrimCrvPref(), Gk_Region::ParameterSpace);
}

// The third coedge has a parameter curve only: its edge runs between the
// surface points at the curve's ends.
TEST(TrimLoop, ACoedgeWithoutModelCurveTakesItsEdgeFromTheSurface) {
    Scene s;
    const Triangle t(s);
    const int patch = s.readOnPatch();
    const IGES_LoopTagHandle loop = s.bare(s.entity(patch));
    loop->makeTrimLoop(s.curves({t.m[0], t.m[1]}), s.curves({t.p[0], t.p[1], t.p[2]}), KIVODynamicArray<int>());
    ASSERT_EQ(loop->getNumberOfCoedges(), 3);
    const IGES_CoedgeTagHandle third = loop->getCoedgeAt(2);
    ASSERT_TRUE(third->getEdge());
    EXPECT_FALSE(third->getEdge()->getCurve());
    EXPECT_LT(dist(vertexAt(third->startVertex()), KIVOPoint3D(0, 1, 0)), 1e-9);
    EXPECT_LT(dist(vertexAt(third->endVertex()), KIVOPoint3D(0, 0, 0)), 1e-9);
    EXPECT_TRUE(isRing(loop));
}

TEST(TrimLoop, ABoundingCompositeGivesModelCurvesOnly) {
    Scene s;
    const Triangle t(s);
    const int c = s.composite({t.m[0], t.m[1], t.m[2]});
    s.readOnPatch();
    const IGES_LoopTagHandle loop = s.loop(c);
    ASSERT_EQ(loop->getNumberOfCoedges(), 3);
    for (const IGES_CoedgeTagHandle& coedge : loop->getCoedges()) EXPECT_FALSE(coedge->getPCurve());
    EXPECT_EQ(loop->getTrimCrvPref(), Gk_Region::ModelSpace);
}

TEST(TrimLoop, SenseFlagsReverseByPosition) {
    Scene s;
    const int a = s.line(0, 0, 1, 0), bBack = s.line(0, 1, 1, 0), c = s.line(0, 1, 0, 0);
    const int patch = s.readOnPatch();
    const IGES_LoopTagHandle loop = s.bare(s.entity(patch));
    loop->makeTrimLoop(s.curves({a, bBack, c}), KIVODynamicArray<iges_curveHandle>(), KIVODynamicArray<int>{1, 0});
    ASSERT_EQ(loop->getNumberOfCoedges(), 3);
    // Reversed before any test: the chain is in order as given.
    EXPECT_LT(dist(startOf(loop->getCoedgeAt(1)->getEdge()->getCurve()), KIVOPoint3D(1, 0, 0)), 1e-9);
    EXPECT_LT(dist(startOf(loop->getCoedgeAt(2)->getEdge()->getCurve()), KIVOPoint3D(0, 1, 0)), 1e-9);
}

// A 141 of type 0 gives no parameter curves; a record of sense 2 flags each
// of its pieces 0, so each is reversed.
TEST(TrimLoop, ABoundaryOfTypeZeroAndARecordOfSenseTwo) {
    Scene s;
    const Triangle t(s);
    const int back = s.composite({s.line(0, 0, 0, 1), s.line(0, 1, 1, 0)});
    const int patch = s.patch();
    const int boundary = s.c.add(141, "0,0," + de(patch) + ",2," + de(t.m[0]) + ",1,1," + de(t.p[0]) + "," +
                                          de(back) + ",2,0");
    s.read();
    s.onSurface(patch);
    const IGES_LoopTagHandle loop = s.loop(boundary);
    ASSERT_EQ(loop->getNumberOfCoedges(), 3);
    for (const IGES_CoedgeTagHandle& coedge : loop->getCoedges()) EXPECT_FALSE(coedge->getPCurve());
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(dist(endOf(loop->getCoedgeAt(i)->getEdge()->getCurve()),
                       startOf(loop->getCoedgeAt((i + 1) % 3)->getEdge()->getCurve())),
                  1e-9);
}

TEST(TrimLoop, TheValidityScreen) {
    Scene s;
    // A half circle: its ends lie 2.0 apart.
    const int half = s.c.add(100, "0.,0.,0.,1.,0.,-1.,0.");
    // An open chain whose closing gap is 0.5, one of its chords 0.4.
    const int l1 = s.line(0, 0, 2, 0), l2 = s.line(2, 0, 2, 0.4), l3 = s.line(2, 0.4, 0, 0.5);
    // A closed chain above the spline surface.
    const int h1 = s.line3(0, 0, 200, 1, 0, 200), h2 = s.line3(1, 0, 200, 0, 0, 200);
    const int patch = s.readOnPatch();
    const KIVODynamicArray<iges_curveHandle> none;
    const KIVODynamicArray<int> forward;
    auto build = [&](const std::vector<int>& model) {
        const IGES_LoopTagHandle loop = s.bare(s.entity(patch));
        loop->makeTrimLoop(s.curves(model), none, forward);
        return loop;
    };
    KIVOEventBus& bus = *KIVOEventBus::GetEventBus();
    setIgnoreInvalidFaces(true);
    IGES_LoopTagHandle loop = build({half});
    EXPECT_FALSE(loop->isValidLoop());
    EXPECT_EQ(loop->getNumberOfCoedges(), 0);
    EXPECT_EQ(loop->getTrimCrvPref(), Gk_Region::NoPreference);
    EXPECT_TRUE(bus.EventsOfKind("WarningEvent").empty());
    EXPECT_FALSE(build({l1, l2, l3})->isValidLoop());
    loop = build({h1, h2});
    EXPECT_FALSE(loop->isValidLoop());
    const auto warnings = bus.EventsOfKind("WarningEvent");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].field("message"), "Face with loop curves not lying on the surface. Deleted.");
    // Sending system 6 is never screened.
    IGES_Def::sending_system_id = 6;
    EXPECT_EQ(build({half})->getNumberOfCoedges(), 1);
    IGES_Def::sending_system_id = 0;
    setIgnoreInvalidFaces(false);
    EXPECT_EQ(build({half})->getNumberOfCoedges(), 1);
}

// A full circle has no chord: it counts with its circumference.
TEST(TrimLoop, AFullCircleCountsWithItsCircumference) {
    Scene s;
    const int circle = s.c.add(100, "0.,0.,2.,0.,0.,0.,0.");
    const int out = s.line(0, 0, 1, 0), back = s.line(1, 0, 0.4, 0.3);
    const int patch = s.readOnPatch();
    setIgnoreInvalidFaces(true);
    const IGES_LoopTagHandle loop = s.bare(s.entity(patch));
    loop->makeTrimLoop(s.curves({circle, out, back}), KIVODynamicArray<iges_curveHandle>(), KIVODynamicArray<int>());
    EXPECT_TRUE(loop->isValidLoop());
}

TEST(TrimLoop, EmptyListsGiveAValidLoopWithoutCoedges) {
    Scene s;
    const int patch = s.readOnPatch();
    Gk_ErrMgr::clearAsserts();
    const IGES_LoopTagHandle loop = s.bare(s.entity(patch));
    loop->makeTrimLoop(KIVODynamicArray<iges_curveHandle>(), KIVODynamicArray<iges_curveHandle>(),
                       KIVODynamicArray<int>());
    EXPECT_TRUE(loop->isValidLoop());
    EXPECT_EQ(loop->getNumberOfCoedges(), 0);
    EXPECT_FALSE(loop->isRingBuilt());
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 1);
}

// Straight model curves cannot lie on a spline surface that is not
// bilinear: the closed parameter chain is trusted instead.
TEST(TrimLoop, StraightCurvesOffACurvedSurfaceGiveWayToTheParameterCurves) {
    Scene s;
    const int m1 = s.line(0, 0, 1, 0), m2 = s.line(1, 0, 1, 1), m3 = s.line(1, 1, 0, 1), m4 = s.line(0, 1, 0, 0);
    const int p1 = s.line(0, 0, 1, 0), p2 = s.line(1, 0, 1, 1), p3 = s.line(1, 1, 0, 1), p4 = s.line(0, 1, 0, 0);
    const int c = s.composite({m1, m2, m3, m4}), b = s.composite({p1, p2, p3, p4});
    const int cubic = s.patch(3);
    const int curve = s.c.add(142, "1," + de(cubic) + "," + de(b) + "," + de(c) + ",2");
    s.read();
    s.onSurface(cubic);
    EXPECT_EQ(s.loop(curve)->getTrimCrvPref(), Gk_Region::ParameterSpace);
    IGES_OptionDoc::setTrimCurvesPrefRead(IGES_OptionDoc::ReadTrimCurveModelSpace);
    EXPECT_EQ(s.loop(curve)->getTrimCrvPref(), Gk_Region::ModelSpace);
}

// The square on the unit patch, its parameter curves round it from (0,0)
// and its model curves in the same order, the first one given backwards: the
// 3D chain takes that curve's direction and so runs round the other way.
// Each coedge still gets the model curve of its own side, turned to run
// with its parameter curve.
TEST(TrimLoop, AModelChainRunningAgainstTheParameterCurvesIsPairedBySide) {
    Scene s;
    const double x[] = {0, 1, 1, 0}, y[] = {0, 0, 1, 1};
    int m[4], p[4];
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        m[i] = i == 0 ? s.line(x[j], y[j], x[i], y[i]) : s.line(x[i], y[i], x[j], y[j]);
        p[i] = s.line(x[i], y[i], x[j], y[j]);
    }
    const int c = s.composite({m[0], m[1], m[2], m[3]}), b = s.composite({p[0], p[1], p[2], p[3]});
    const int patch = s.patch();
    const int curve = s.c.add(142, "1," + de(patch) + "," + de(b) + "," + de(c) + ",1");
    s.read();
    s.onSurface(patch);
    const IGES_LoopTagHandle loop = s.loop(curve);
    ASSERT_EQ(loop->getNumberOfCoedges(), 4);
    EXPECT_TRUE(isRing(loop));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const IGES_CoedgeTagHandle coedge = loop->getCoedgeAt(i);
        EXPECT_EQ(coedge->getIGESEntity(), iges_entityHandle(s.curve(p[i])));
        const KIVOSequenceBaseCurveHandle edgeCurve = coedge->getEdge()->getCurve();
        ASSERT_TRUE(edgeCurve);
        EXPECT_EQ(IGES_CurveTag::getTagPointer(edgeCurve)->igesCurve, s.curve(m[i]));
        EXPECT_LT(dist(startOf(edgeCurve), KIVOPoint3D(x[i], y[i], 0)), 1e-9);
        EXPECT_LT(dist(vertexAt(coedge->startVertex()), KIVOPoint3D(x[i], y[i], 0)), 1e-9);
    }
}

// The loop has one coedge for each of the model curves `des`, in that order,
// their edge curves head to tail.
void expectModelChain(Scene& s, const IGES_LoopTagHandle& loop, const std::vector<int>& des) {
    const int n = static_cast<int>(des.size());
    ASSERT_EQ(loop->getNumberOfCoedges(), n);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const KIVOSequenceBaseCurveHandle curve = loop->getCoedgeAt(i)->getEdge()->getCurve();
        const KIVOSequenceBaseCurveHandle next = loop->getCoedgeAt((i + 1) % n)->getEdge()->getCurve();
        ASSERT_TRUE(curve && next);
        EXPECT_EQ(IGES_CurveTag::getTagPointer(curve)->igesCurve, s.curve(des[static_cast<size_t>(i)]));
        EXPECT_LT(dist(endOf(curve), startOf(next)), 1e-9);
    }
}

// A strip narrower than the chaining tolerance (five times the data layer's
// 0.01), its sides given out of order: the chain may close across the last
// short side, which was then lost. Every side gets its coedge, head to tail.
TEST(TrimLoop, AStripNarrowerThanTheChainingToleranceKeepsItsShortSides) {
    Scene s;
    const double h = 0.02;
    const int bottom = s.line(0, 0, 1, 0), right = s.line(1, 0, 1, h), top = s.line(1, h, 0, h),
              left = s.line(0, h, 0, 0);
    const int patch = s.readOnPatch();
    IGES_Def::tolerance = 0.01;
    const IGES_LoopTagHandle loop = s.bare(s.entity(patch));
    loop->makeTrimLoop(s.curves({bottom, top, right, left}), KIVODynamicArray<iges_curveHandle>(),
                       KIVODynamicArray<int>());
    expectModelChain(s, loop, {bottom, right, top, left});
}

// The unit square's left side drawn backwards and stopping 0.02 short of the
// corner, the loop going on by a notch to the middle and back (its curves
// long, its mouth narrower than the chaining tolerance of 0.05): the chain
// closed across the mouth and the notch was lost. Every curve gets its
// coedge, in the order given, head to tail.
TEST(TrimLoop, AModelLoopKeepsANotchNarrowerThanTheChainingTolerance) {
    Scene s;
    const double h = 0.02;
    const int curves[] = {s.line(0, 0, 1, 0), s.line(1, 0, 1, 1),     s.line(1, 1, 0, 1),
                          s.line(0, h, 0, 1), s.line(0, h, 0.5, 0.5), s.line(0.5, 0.5, 0, 0)};
    const int patch = s.readOnPatch();
    IGES_Def::tolerance = 0.01;
    const IGES_LoopTagHandle loop = s.bare(s.entity(patch));
    loop->makeTrimLoop(s.curves({curves[0], curves[1], curves[2], curves[3], curves[4], curves[5]}),
                       KIVODynamicArray<iges_curveHandle>(), KIVODynamicArray<int>());
    expectModelChain(s, loop, {curves[0], curves[1], curves[2], curves[3], curves[4], curves[5]});
}

// A band of the hex nut (DE 795), 0.0254 high against a chaining tolerance
// of 0.05, its model curves listed in the order of its parameter curves but
// each as it was drawn: with the loop correction on or off, each of its four
// coedges has the model curve of its side, and that curve fits its parameter
// curve as it runs.
TEST(TrimLoop, TheHexNutBandHasTheModelCurveOfEverySide) {
    const std::string path = vandu_test::corpusDir() + "/files/swconv__hex_nut_jam_am_with_all_extras.IGS";
    int count = 0;
    KIVODynamicArray<iges_entityHandle> roots;
    ASSERT_EQ(api_iges_read(path.c_str(), 0, count, roots), 1);
    iges_entityHandle band;
    for (const iges_entityHandle& root : roots)
        if (root && root->DE_line() == 795) band = root;
    ASSERT_TRUE(band);
    IGES_OptionDoc::initialize();
    for (const bool correction : {false, true}) {
        SCOPED_TRACE(correction);
        IGES_OptionDoc::setLoopCorrection(correction);
        trim_test::BuiltFace b(band);
        ASSERT_TRUE(b.face->isValidFace());
        ASSERT_EQ(b.face->getNumberOfLoops(), 1);
        const IGES_LoopTagHandle loop = b.face->getLoopAt(0);
        ASSERT_EQ(loop->getNumberOfCoedges(), 4);
        EXPECT_TRUE(isRing(loop));
        std::vector<int> model;
        for (const IGES_CoedgeTagHandle& coedge : loop->getCoedges()) {
            const IGES_CurveTag* curve = IGES_CurveTag::getTagPointer(coedge->getEdge()->getCurve());
            ASSERT_TRUE(curve);
            model.push_back(curve->igesCurve->DE_line());
            bool drop3d = false, flip = true;
            EXPECT_TRUE(coedge->correctCoedgeEdgeSense(IGES_EdgeTagHandle(), drop3d, flip));
            EXPECT_FALSE(flip);
        }
        EXPECT_EQ(model, (std::vector<int>{763, 117, 287, 127}));
    }
}

// A square on a patch 2000 wide whose parameters run 0 to 1, its left side
// drawn backwards and stopping 5e-6 short of the corner in parameters (0.01
// on the surface, ten times the data layer's 0.001); the loop goes on to
// the corner by a short piece, or by a notch to the middle and back. The
// parameter curves chained at 1e-5 closed across that gap, leaving the
// piece or the notch out. The loop bounded in parameter space alone keeps a
// coedge for every curve, in the file's order, head to tail.
TEST(TrimLoop, AParameterLoopKeepsWhatBridgesAGapNarrowerThanTheChainingTolerance) {
    const double lo = 0.1, hi = 0.9, mid = 0.5, step = 0.000005, width = 2000.0;
    struct Case {
        const char* name;
        std::vector<std::vector<double>> last;  // the curves after the left side
    };
    const Case cases[] = {{"short piece", {{lo, lo + step, lo, lo}}},
                          {"notch", {{lo, lo + step, mid, mid}, {mid, mid, lo, lo}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        std::vector<int> p = {s.line(lo, lo, hi, lo), s.line(hi, lo, hi, hi), s.line(hi, hi, lo, hi),
                              s.line(lo, lo + step, lo, hi)};
        for (const std::vector<double>& e : c.last) p.push_back(s.line(e[0], e[1], e[2], e[3]));
        const int b = s.composite(p);
        const int patch = s.c.add(
            128, "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.," +
                     reals({0.0, 0.0, 0.0, width, 0.0, 0.0, 0.0, width, 0.0, width, width, 0.0}) + ",0.,1.,0.,1.");
        const int curve = s.c.add(142, "1," + de(patch) + "," + de(b) + ",0,1");
        const int face = s.c.add(144, de(patch) + ",1,0," + de(curve));
        s.read();
        IGES_Def::tolerance = 0.001;
        trim_test::BuiltFace f(s.entity(face));
        ASSERT_TRUE(f.face->isValidFace());
        ASSERT_EQ(f.face->getNumberOfLoops(), 1);
        const IGES_LoopTagHandle loop = f.face->getLoopAt(0);
        const int n = static_cast<int>(p.size());
        ASSERT_EQ(loop->getNumberOfCoedges(), n);
        EXPECT_TRUE(isRing(loop));
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            const IGES_CoedgeTagHandle coedge = loop->getCoedgeAt(i);
            EXPECT_EQ(coedge->getIGESEntity(), iges_entityHandle(s.curve(p[static_cast<size_t>(i)])));
            const IGES_PCurveTag* pcurve = IGES_PCurveTag::getTagPointer(coedge->getPCurve());
            const IGES_PCurveTag* next = IGES_PCurveTag::getTagPointer(loop->getCoedgeAt((i + 1) % n)->getPCurve());
            ASSERT_TRUE(pcurve && next);
            const KIVOPoint2D end = pcurve->eval(pcurve->getDomain().high(), nullptr);
            const KIVOPoint2D start = next->eval(next->getDomain().low(), nullptr);
            EXPECT_LT((end - start).Length(), 1e-12);
        }
    }
}

TEST(TrimLoop, AnEntityNoBuilderTakesGivesAValidEmptyLoop) {
    Scene s;
    const int line = s.line(0, 0, 1, 0);
    s.readOnPatch();
    const IGES_LoopTagHandle loop = s.loop(line);
    EXPECT_TRUE(loop->isValidLoop());
    EXPECT_EQ(loop->getNumberOfCoedges(), 0);
    EXPECT_EQ(loop->getTrimCrvPref(), Gk_Region::NoPreference);
}

TEST(ExtractCurves, FlattensCompositesDepthFirst) {
    Scene s;
    const int a = s.line(0, 0, 1, 0), b = s.line(1, 0, 2, 0), c = s.line(2, 0, 3, 0), d = s.line(3, 0, 4, 0);
    const int inner = s.composite({b, c});
    const int outer = s.composite({a, inner, d});
    const int path = s.c.add(106, "2,3,0.,0.,0.,1.,0.,0.,1.,1.,0.", 12);
    s.read();
    const KIVODynamicArray<iges_curveHandle> flat = ig_extract_curves(s.curve(outer));
    ASSERT_EQ(flat.Count(), 4);
    EXPECT_EQ(flat[0], s.curve(a));
    EXPECT_EQ(flat[1], s.curve(b));
    EXPECT_EQ(flat[2], s.curve(c));
    EXPECT_EQ(flat[3], s.curve(d));
    const KIVODynamicArray<iges_curveHandle> spline = ig_extract_curves(s.curve(path));
    ASSERT_EQ(spline.Count(), 1);
    EXPECT_EQ(spline[0]->entity_id(), 126);
    EXPECT_EQ(ig_extract_curves(iges_curveHandle()).Count(), 0);
}

// A composite that reaches itself is left out where it recurs; one met
// again on another branch is flattened again.
TEST(ExtractCurves, ACycleEndsAndASharedCompositeRepeats) {
    Scene s;
    const int a = s.line(0, 0, 1, 0), b = s.line(1, 0, 2, 0);
    s.read();
    iges_compcur_102Handle shared(new iges_compcur_102);
    shared->addCurve(s.curve(a));
    shared->addCurve(s.curve(b));
    iges_compcur_102Handle twice(new iges_compcur_102);
    twice->addCurve(iges_curveHandle(shared.get()));
    twice->addCurve(iges_curveHandle(shared.get()));
    EXPECT_EQ(ig_extract_curves(iges_curveHandle(twice.get())).Count(), 4);
    iges_compcur_102Handle cycle(new iges_compcur_102);
    cycle->addCurve(s.curve(a));
    cycle->addCurve(iges_curveHandle(cycle.get()));
    const KIVODynamicArray<iges_curveHandle> flat = ig_extract_curves(iges_curveHandle(cycle.get()));
    ASSERT_EQ(flat.Count(), 1);
    EXPECT_EQ(flat[0], s.curve(a));
    // The cycle is the test's own: break it.
    cycle->removeCurve(1);
}

// The abort poll after the first coedge throws out of the loop's build; what
// was built is taken out of the tree (the sanitizers see no leak).
TEST(TrimLoop, AnAbortAfterTheFirstCoedgeLeavesTheBuild) {
    Scene s;
    const Triangle t(s);
    const int curve = t.onPatch(s);
    const iges_entityHandle entity = s.entity(curve);
    Gk_ErrMgr::requestAbort();
    EXPECT_THROW(IGES_LoopTag::make(entity, s.face, true), KIVOAbortException);
    Gk_ErrMgr::clearAbort();
}

}  // namespace
