// The sense matching of trim loops: one coedge's parameter curve against an
// edge, the matching of a loop, the matcher of coedges and edges, and the
// loop correction of trimmed faces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tplgy/trim_support.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_representation/iges_option_doc.h"
#include "vandu_representation/iges_system.h"
#include "vandu_tplgy/iges_matchedgecoedge.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

using trim_test::Scene;
using trim_test::dist;
using trim_test::isRing;
using vandu_test::reals;

using trim_test::de;

void tolerances() {
    IGES_Def::tolerance = 0.0001;
    IGES_Def::surftolerance = 0.001;
}

std::vector<std::string> sinkLines(const char* prefix) {
    std::vector<std::string> out;
    for (const std::string& line : IGES_System::Instance.getSink().lines())
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// A coedge of the loop over the edge curve and the parameter curve.
IGES_CoedgeTagHandle coedgeOf(Scene& s, const IGES_LoopTagHandle& loop, const KIVOSequenceBaseCurveHandle& edge,
                              const KIVOSequenceBaseCurveHandle& pcurve, bool sense) {
    const IGES_CoedgeTagHandle c = IGES_CoedgeTag::make(edge, pcurve, loop, IGES_CoedgeTagHandle(), sense, false);
    s.coedges.push_back(c);
    return c;
}

struct Verdict {
    bool fits, flip, drop3d;
};

Verdict test(const IGES_CoedgeTagHandle& c) {
    Verdict v{false, false, false};
    v.fits = c->correctCoedgeEdgeSense(IGES_EdgeTagHandle(), v.drop3d, v.flip);
    return v;
}

TEST(CoedgeEdgeSense, Table) {
    tolerances();
    Scene s;
    const int edge = s.line(0.2, 0.2, 0.8, 0.2);
    const int along = s.line(0.2, 0.2, 0.8, 0.2), back = s.line(0.8, 0.2, 0.2, 0.2);
    const int outside = s.line(0.2, 0.2, 5.0, 0.2);
    // From (0.2, 0.2) to (0.8, 0.2), its middle 0.02 off the edge: inside
    // the edge's box widened by a tenth of its diagonal.
    const int bulge = s.c.add(126, "2,2,0,0,1,0,0.,0.,0.,1.,1.,1.,1.,1.,1.," +
                                       reals({0.2, 0.2, 0, 0.5, 0.24, 0, 0.8, 0.2, 0}) + ",0.,1.,0.,0.,1.");
    const int circle = s.c.add(100, "0.,0.5,0.5,0.7,0.5,0.7,0.5");
    const int uvCircle = s.c.add(100, "0.,0.5,0.5,0.7,0.5,0.7,0.5");
    s.readOnPatch();
    const IGES_LoopTagHandle loop = s.bare();
    const struct {
        int edge, pcurve;
        bool sense, reversed;
        Verdict want;
    } cases[] = {
        {edge, back, true, false, {true, true, false}},     {edge, back, false, false, {true, false, false}},
        {edge, along, true, false, {true, false, false}},   {edge, along, false, false, {true, true, false}},
        {edge, outside, true, false, {false, false, false}}, {edge, bulge, true, false, {false, false, false}},
        {circle, uvCircle, true, false, {true, false, false}}, {circle, uvCircle, true, true, {true, true, false}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.pcurve) + (k.sense ? " forward" : " reversed"));
        const KIVOSequenceBaseCurveHandle pcurve = s.tag2(k.pcurve);
        if (k.reversed) pcurve->reverse();
        const Verdict v = test(coedgeOf(s, loop, s.tag3(k.edge), pcurve, k.sense));
        EXPECT_EQ(v.fits, k.want.fits);
        EXPECT_EQ(v.flip, k.want.flip);
        EXPECT_EQ(v.drop3d, k.want.drop3d);
    }
}

// A parameter curve along the pole of a sphere collapses to one point: it
// fits an edge that collapses too, which loses its curve; an edge of real
// length it does not fit.
TEST(CoedgeEdgeSense, ACollapsedParameterCurveAtAPole) {
    tolerances();
    Scene s;
    const int origin = s.c.add(116, "0.,0.,0.");
    const int sphere = s.c.add(196, de(origin) + ",3.");
    const int pole = s.line(0, 1.5707963267948966, 6.283185307179586, 1.5707963267948966);
    const int tiny = s.line3(0, 0, 3, 0, 0, 3 + 1e-6), real = s.line3(0, 0, 3, 1, 0, 3);
    s.read();
    s.onSurface(sphere);
    const IGES_LoopTagHandle loop = s.bare();
    const IGES_CoedgeTagHandle collapsed = coedgeOf(s, loop, s.tag3(tiny), s.tag2(pole), true);
    const Verdict v = test(collapsed);
    EXPECT_TRUE(v.fits);
    EXPECT_TRUE(v.drop3d);
    const Verdict w = test(coedgeOf(s, loop, s.tag3(real), s.tag2(pole), true));
    EXPECT_FALSE(w.fits);
    EXPECT_TRUE(w.drop3d);
    // The loop's matching takes the curve off the collapsed edge; the coedge
    // stays, and the edge's vertices lie where the parameter curve ends.
    KIVODynamicArray<IGES_CoedgeTagHandle> one;
    one.Add(collapsed);
    loop->setCoedgeVector(one);
    loop->setTrimCrvPref(Gk_Region::ParameterSpace);
    EXPECT_TRUE(loop->correctCoedgeEdgeMatch());
    EXPECT_EQ(loop->getNumberOfCoedges(), 1);
    const IGES_EdgeTagHandle edge = collapsed->getEdge();
    EXPECT_FALSE(edge->getCurve());
    ASSERT_TRUE(edge->getStartVertex());
    const IGES_SurfaceTagHandle surface = s.face->getSurface();
    const IGES_PCurveTag* pcurve = IGES_PCurveTag::getTagPointer(collapsed->getPCurve());
    const KIVOPoint3D at = surface->eval(pcurve->eval(pcurve->getDomain().low(), nullptr), nullptr);
    EXPECT_LT(dist(edge->getStartVertex()->getPoint(), at), 1e-9);
    EXPECT_LT(dist(edge->getEndVertex()->getPoint(), at), 1e-6);
}

// The triangle on the unit patch with its parameter curves listed from the
// second one on, as a 142 of PREF 1, in a 144.
struct CrossedFace {
    CrossedFace() {
        a[0] = s.line(0.1, 0.1, 0.9, 0.1);
        a[1] = s.line(0.9, 0.1, 0.1, 0.9);
        a[2] = s.line(0.1, 0.9, 0.1, 0.1);
        p[0] = s.line(0.1, 0.1, 0.9, 0.1);
        p[1] = s.line(0.9, 0.1, 0.1, 0.9);
        p[2] = s.line(0.1, 0.9, 0.1, 0.1);
        const int c = s.composite({a[0], a[1], a[2]}), b = s.composite({p[1], p[2], p[0]});
        const int patch = s.patch();
        curve = s.c.add(142, "1," + de(patch) + "," + de(b) + "," + de(c) + ",1");
        face = s.c.add(144, de(patch) + ",1,0," + de(curve));
        s.read();
    }
    Scene s;
    int a[3], p[3], curve, face;
};

TEST(LoopCorrection, CrossedCurvesAreRepairedByTheMatcher) {
    tolerances();
    IGES_OptionDoc::initialize();
    CrossedFace f;
    IGES_System::Instance.getSink().clearLines();
    trim_test::BuiltFace b(f.s.entity(f.face));
    ASSERT_TRUE(b.face->isValidFace());
    ASSERT_EQ(b.face->getNumberOfLoops(), 1);
    const IGES_LoopTagHandle loop = b.face->getLoopAt(0);
    ASSERT_EQ(loop->getNumberOfCoedges(), 3);
    EXPECT_TRUE(isRing(loop));
    const std::vector<std::string> lines = sinkLines("New Coedge/Edge match done. DE:");
    EXPECT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_EQ(line.find("New Coedge/Edge match done. DE: "), 0u);
    EXPECT_TRUE(sinkLines("Bad Coedge/Edge match. DE:").empty());
    // Every coedge now fits its own edge.
    for (const IGES_CoedgeTagHandle& c : loop->getCoedges()) EXPECT_TRUE(test(c).fits);
    EXPECT_EQ(b.face->getNumberOfEdges(), 3);
}

TEST(LoopCorrection, OffOrWhileWritingNothingIsMatched) {
    tolerances();
    IGES_OptionDoc::initialize();
    CrossedFace f;
    for (int round = 0; round < 2; ++round) {
        if (round == 0)
            IGES_OptionDoc::setLoopCorrection(false);
        else {
            IGES_OptionDoc::setLoopCorrection(true);
            IGES_Def::current_status = 1;
        }
        IGES_System::Instance.getSink().clearLines();
        trim_test::BuiltFace b(f.s.entity(f.face));
        EXPECT_TRUE(sinkLines("New Coedge/Edge match done. DE:").empty());
        EXPECT_EQ(b.face->getLoopAt(0)->getNumberOfCoedges(), 3);
    }
    IGES_Def::current_status = 0;
}

// Unmatched coedges lose the curve the loop does not trust.
TEST(LoopCorrection, RejectedCurvesFollowThePreference) {
    tolerances();
    for (Gk_Region::preferedCurve p : {Gk_Region::ParameterSpace, Gk_Region::ModelSpace}) {
        SCOPED_TRACE(p);
        Scene s;
        const int edge = s.line(0.2, 0.2, 0.8, 0.2), other = s.line(0.2, 0.5, 0.8, 0.5);
        s.readOnPatch();
        const IGES_LoopTagHandle loop = s.bare();
        const IGES_CoedgeTagHandle misfit = coedgeOf(s, loop, s.tag3(edge), s.tag2(other), true);
        KIVODynamicArray<IGES_CoedgeTagHandle> one;
        one.Add(misfit);
        loop->setCoedgeVector(one);
        loop->setTrimCrvPref(p);
        EXPECT_FALSE(loop->correctCoedgeEdgeMatch());
        if (p == Gk_Region::ParameterSpace) {
            EXPECT_TRUE(misfit->getPCurve());
            EXPECT_FALSE(misfit->getEdge()->getCurve());
            EXPECT_EQ(loop->getNumberOfCoedges(), 1);
        } else {
            EXPECT_FALSE(misfit->getPCurve());
            EXPECT_TRUE(misfit->getEdge()->getCurve());
            EXPECT_EQ(loop->getNumberOfCoedges(), 1);
        }
    }
}

TEST(Matcher, WithoutEdgesEveryCoedgeIsReportedUnmatched) {
    tolerances();
    Scene s;
    const int edge = s.line(0.2, 0.2, 0.8, 0.2), pcurve = s.line(0.2, 0.5, 0.8, 0.5);
    s.readOnPatch();
    const IGES_LoopTagHandle loop = s.bare();
    KIVODynamicArray<IGES_CoedgeTagHandle> coedges;
    coedges.Add(coedgeOf(s, loop, s.tag3(edge), s.tag2(pcurve), true));
    coedges.Add(coedgeOf(s, loop, s.tag3(edge), KIVOSequenceBaseCurveHandle(), true));
    loop->setCoedgeVector(coedges);
    KIVODynamicArray<IGES_EdgeTagHandle> edges;
    IGES_System::Instance.getSink().clearLines();
    EXPECT_FALSE(IGES_MatchEdgeCoedgeSenses(coedges, edges).matchCoedgesToEdges());
    const std::vector<std::string> lines = sinkLines("Bad Coedge/Edge match. DE:");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Bad Coedge/Edge match. DE: " + de(pcurve) + " " + de(edge));
}

}  // namespace
