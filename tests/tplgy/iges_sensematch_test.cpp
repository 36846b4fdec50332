// The sense matching of trim loops: one coedge's parameter curve against an
// edge, the matching of a loop, the matcher of coedges and edges, and the
// loop correction of trimmed faces.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "tplgy/trim_support.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_system.h"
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
    const IGES_EdgeTagHandle edge = collapsed->getEdge();
    const IGES_VertexTagHandle oldStart = edge->getStartVertex(), oldEnd = edge->getEndVertex();
    ASSERT_TRUE(oldStart && oldEnd);
    EXPECT_GE(oldStart->getEdges().Find(edge), 0);
    EXPECT_TRUE(loop->correctCoedgeEdgeMatch());
    EXPECT_EQ(loop->getNumberOfCoedges(), 1);
    EXPECT_FALSE(edge->getCurve());
    ASSERT_TRUE(edge->getStartVertex());
    const IGES_SurfaceTagHandle surface = s.face->getSurface();
    const IGES_PCurveTag* pcurve = IGES_PCurveTag::getTagPointer(collapsed->getPCurve());
    const KIVOPoint3D at = surface->eval(pcurve->eval(pcurve->getDomain().low(), nullptr), nullptr);
    EXPECT_LT(dist(edge->getStartVertex()->getPoint(), at), 1e-9);
    EXPECT_LT(dist(edge->getEndVertex()->getPoint(), at), 1e-6);
    // The vertices at the old curve's ends are not the edge's any more and
    // no longer list it.
    for (const IGES_VertexTagHandle& old : {oldStart, oldEnd}) {
        EXPECT_NE(old, edge->getStartVertex());
        EXPECT_NE(old, edge->getEndVertex());
        EXPECT_LT(old->getEdges().Find(edge), 0);
    }
}

// The collapsed parameter curve on an edge of real length goes to the
// matcher with its edge: coedges to edges walks the coedge list, edges to
// coedges the edge list, and each reports the pair it could not match.
TEST(CoedgeEdgeSense, ACollapsedCurveOnARealEdgeSendsBothToTheMatcher) {
    tolerances();
    for (const Gk_Region::preferedCurve p : {Gk_Region::ParameterSpace, Gk_Region::ModelSpace}) {
        SCOPED_TRACE(p);
        Scene s;
        const int origin = s.c.add(116, "0.,0.,0.");
        const int sphere = s.c.add(196, de(origin) + ",3.");
        const int pole = s.line(0, 1.5707963267948966, 6.283185307179586, 1.5707963267948966);
        const int real = s.line3(0, 0, 3, 1, 0, 3);
        s.read();
        s.onSurface(sphere);
        const IGES_LoopTagHandle loop = s.bare();
        KIVODynamicArray<IGES_CoedgeTagHandle> one;
        one.Add(coedgeOf(s, loop, s.tag3(real), s.tag2(pole), true));
        loop->setCoedgeVector(one);
        loop->setTrimCrvPref(p);
        IGES_System::Instance.getSink().clearLines();
        EXPECT_FALSE(loop->correctCoedgeEdgeMatch());
        EXPECT_EQ(sinkLines("Bad Coedge/Edge match. DE:"),
                  std::vector<std::string>{"Bad Coedge/Edge match. DE: " + de(pole) + " " + de(real)});
        EXPECT_EQ(IGES_System::Instance.getSink().lineCount(), 1);
    }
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

// The one loop of a valid face, of `coedges` coedges; null, with a
// failure, when the face is otherwise.
IGES_LoopTagHandle onlyLoop(const IGES_FaceTagHandle& face, int coedges) {
    EXPECT_TRUE(face->isValidFace());
    EXPECT_EQ(face->getNumberOfLoops(), 1);
    if (!face->isValidFace() || face->getNumberOfLoops() != 1) return IGES_LoopTagHandle();
    const IGES_LoopTagHandle loop = face->getLoopAt(0);
    EXPECT_EQ(loop->getNumberOfCoedges(), coedges);
    return loop->getNumberOfCoedges() == coedges ? loop : IGES_LoopTagHandle();
}

TEST(LoopCorrection, CrossedCurvesAreRepairedByTheMatcher) {
    tolerances();
    IGES_OptionDoc::initialize();
    CrossedFace f;
    IGES_System::Instance.getSink().clearLines();
    trim_test::BuiltFace b(f.s.entity(f.face));
    const IGES_LoopTagHandle loop = onlyLoop(b.face, 3);
    ASSERT_TRUE(loop);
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

// The triangle of CrossedFace as a face 510: its edges 504 on the model
// curves, its loop 508 giving each edge the parameter curve of the next.
struct CrossedSolidFace {
    CrossedSolidFace() {
        const double x[] = {0.1, 0.9, 0.1}, y[] = {0.1, 0.1, 0.9};
        for (int i = 0; i < 3; ++i) {
            a[i] = s.line(x[i], y[i], x[(i + 1) % 3], y[(i + 1) % 3]);
            p[i] = s.line(x[i], y[i], x[(i + 1) % 3], y[(i + 1) % 3]);
        }
        const int patch = s.patch();
        const int verts = s.c.add(502, "3," + reals({0.1, 0.1, 0, 0.9, 0.1, 0, 0.1, 0.9, 0}), 1);
        std::string edges = "3", loop = "3";
        for (int i = 0; i < 3; ++i) {
            edges += "," + de(a[i]) + "," + de(verts) + "," + de(i + 1) + "," + de(verts) + "," + de((i + 1) % 3 + 1);
            loop += ",0,%," + de(i + 1) + ",1,1,0," + de(p[(i + 1) % 3]);
        }
        const int edgeList = s.c.add(504, edges, 1);
        for (size_t at = loop.find('%'); at != std::string::npos; at = loop.find('%')) loop.replace(at, 1, de(edgeList));
        face = s.c.add(510, de(patch) + ",1,1," + de(s.c.add(508, loop, 1)), 1);
        s.read();
    }
    Scene s;
    int a[3], p[3], face;
};

// The correction is for trimmed and bounded faces only. A face 510 whose
// loop lists crossed parameter curves keeps its edges as read, in a ring,
// and no line is written.
TEST(LoopCorrection, NeverForAFaceOfASolid) {
    tolerances();
    IGES_OptionDoc::initialize();
    CrossedSolidFace f;
    IGES_System::Instance.getSink().clearLines();
    trim_test::BuiltFace b(f.s.entity(f.face));
    const IGES_LoopTagHandle loop = onlyLoop(b.face, 3);
    ASSERT_TRUE(loop);
    EXPECT_EQ(IGES_System::Instance.getSink().lineCount(), 0);
    EXPECT_TRUE(isRing(loop));
    for (int i = 0; i < 3; ++i) {
        const IGES_EdgeTagHandle edge = loop->getCoedges()[i]->getEdge();
        ASSERT_TRUE(edge && edge->getCurve());
        EXPECT_EQ(IGES_CurveTag::getTagPointer(edge->getCurve())->getIGESEntity()->DE_line(), f.a[i]);
    }
    EXPECT_EQ(b.face->getNumberOfEdges(), 3);
}

// A face 510 of a triangle on the unit patch whose 508 entries each give a
// parameter curve: the first runs with its coedge; the second belongs to a
// coedge against its edge (the edge listed from the third vertex to the
// second) and runs with the edge; the third lies elsewhere on the patch.
// The coedges keep the first two, the second turned to run with its
// coedge, and drop the third; edges, senses and the ring stay as read.
TEST(SolidFace, KeepsTheParameterCurvesThatFitTheirEdges) {
    tolerances();
    IGES_OptionDoc::initialize();
    Scene s;
    const double x[] = {0.1, 0.9, 0.1}, y[] = {0.1, 0.1, 0.9};
    const int a[] = {s.line(x[0], y[0], x[1], y[1]), s.line(x[2], y[2], x[1], y[1]), s.line(x[2], y[2], x[0], y[0])};
    const int p[] = {s.line(x[0], y[0], x[1], y[1]), s.line(x[2], y[2], x[1], y[1]), s.line(0.4, 0.4, 0.5, 0.5)};
    const int patch = s.patch();
    const int verts = s.c.add(502, "3," + reals({x[0], y[0], 0, x[1], y[1], 0, x[2], y[2], 0}), 1);
    const std::string v = de(verts);
    const int edges = s.c.add(504,
                              "3," + de(a[0]) + "," + v + ",1," + v + ",2," + de(a[1]) + "," + v + ",3," + v + ",2," +
                                  de(a[2]) + "," + v + ",3," + v + ",1",
                              1);
    const std::string e = de(edges);
    const int loop508 = s.c.add(
        508, "3,0," + e + ",1,1,1,0," + de(p[0]) + ",0," + e + ",2,0,1,0," + de(p[1]) + ",0," + e + ",3,1,1,0," + de(p[2]),
        1);
    const int face = s.c.add(510, de(patch) + ",1,1," + de(loop508), 1);
    s.read();
    IGES_System::Instance.getSink().clearLines();
    trim_test::BuiltFace b(s.entity(face));
    const IGES_LoopTagHandle loop = onlyLoop(b.face, 3);
    ASSERT_TRUE(loop);
    EXPECT_EQ(IGES_System::Instance.getSink().lineCount(), 0);
    EXPECT_TRUE(isRing(loop));
    EXPECT_EQ(loop->getTrimCrvPref(), Gk_Region::ModelSpace);
    const KIVODynamicArray<IGES_CoedgeTagHandle> coedges = loop->getCoedges();
    const bool senses[] = {true, false, true};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(coedges[i]->isForward(), senses[i]);
        const IGES_EdgeTagHandle edge = coedges[i]->getEdge();
        ASSERT_TRUE(edge && edge->getCurve());
        EXPECT_EQ(IGES_CurveTag::getTagPointer(edge->getCurve())->getIGESEntity()->DE_line(), a[i]);
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const IGES_PCurveTag* pcurve = IGES_PCurveTag::getTagPointer(coedges[i]->getPCurve());
        ASSERT_TRUE(pcurve);
        const Gk_Domain d = pcurve->getDomain();
        const KIVOPoint2D from = pcurve->eval(d.low(), nullptr), to = pcurve->eval(d.high(), nullptr);
        EXPECT_NEAR(from[0], x[i], 1e-9);
        EXPECT_NEAR(from[1], y[i], 1e-9);
        EXPECT_NEAR(to[0], x[i + 1], 1e-9);
        EXPECT_NEAR(to[1], y[i + 1], 1e-9);
        EXPECT_TRUE(test(coedges[i]).fits);
        EXPECT_FALSE(test(coedges[i]).flip);
    }
    EXPECT_FALSE(coedges[2]->getPCurve());
}

// A free surface's face is its natural boundary, each side a curve of the
// surface. A B-spline patch whose last row of poles lies 5e-5 apart, within
// the model tolerance but too far apart for the kernel to take for a pole,
// keeps its side v = 1, whose parameter curve and edge curve both collapse:
// a loop correction would take the edge's curve (and say so). The face of a free surface is not corrected: it keeps every
// curve and reports nothing.
TEST(LoopCorrection, NeverForAFreeSurface) {
    IGES_OptionDoc::initialize();
    tolerances();
    Scene s;
    const int patch = s.c.add(128, "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.," +
                                       reals({0, 0, 0, 1, 0, 0, 0.5, 1, 0, 0.50005, 1, 0}) + ",0.,1.,0.,1.");
    s.read();
    IGES_System::Instance.getSink().clearLines();
    trim_test::BuiltFace b(s.entity(patch));
    const IGES_LoopTagHandle loop = onlyLoop(b.face, 4);
    ASSERT_TRUE(loop);
    EXPECT_EQ(IGES_System::Instance.getSink().lineCount(), 0);
    int collapsed = 0;
    for (const IGES_CoedgeTagHandle& c : loop->getCoedges()) {
        EXPECT_TRUE(c->getEdge() && c->getEdge()->getCurve());
        const Verdict v = test(c);
        EXPECT_TRUE(v.fits);
        collapsed += v.drop3d;
    }
    EXPECT_EQ(collapsed, 1);
    // What the correction would have done to the face.
    EXPECT_TRUE(loop->correctCoedgeEdgeMatch());
    int withCurve = 0;
    for (const IGES_CoedgeTagHandle& c : loop->getCoedges()) withCurve += c->getEdge()->getCurve() ? 1 : 0;
    EXPECT_EQ(withCurve, 3);
    EXPECT_EQ(sinkLines("Edge curve of a collapsed boundary removed. DE:").size(), 1u);
}

// Puts back the model and surface tolerances.
struct KeptTolerances {
    KeptTolerances() = default;
    KeptTolerances(const KeptTolerances&) = delete;
    KeptTolerances& operator=(const KeptTolerances&) = delete;
    ~KeptTolerances() {
        IGES_Def::tolerance = t;
        IGES_Def::surftolerance = s;
    }
    double t = IGES_Def::tolerance, s = IGES_Def::surftolerance;
};

constexpr const char* kRemoved = "Edge curve of a collapsed boundary removed. DE:";

// A trimmed face 0.002 across, read with a model tolerance of 0.01 (as one
// sending system's files give it): every boundary curve, in parameter and
// in model space, lies within the tolerance of its start, but none is a
// point of the face. Each edge keeps its curve and no removal is reported.
TEST(LoopCorrection, TheEdgeCurvesOfAFaceSmallerThanTheToleranceStay) {
    const KeptTolerances kept;
    IGES_Def::tolerance = 0.01;
    IGES_Def::surftolerance = 0.01;
    IGES_OptionDoc::initialize();
    Scene s;
    const double w = 0.002;
    const int surface = s.c.add(128, "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.," +
                                         reals({0, 0, 0, w, 0, 0, 0, w, 0, w, w, 0}) + ",0.,1.,0.,1.");
    const double x[] = {0.1, 0.9, 0.9, 0.1}, y[] = {0.1, 0.1, 0.9, 0.9};
    std::vector<int> b, c;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        b.push_back(s.line(x[i], y[i], x[j], y[j]));
        c.push_back(s.line(w * x[i], w * y[i], w * x[j], w * y[j]));
    }
    const int curve = s.c.add(142, "1," + de(surface) + "," + de(s.composite(b)) + "," + de(s.composite(c)) + ",1");
    const int face = s.c.add(144, de(surface) + ",1,0," + de(curve));
    s.read();
    IGES_System::Instance.getSink().clearLines();
    trim_test::BuiltFace built(s.entity(face));
    const IGES_LoopTagHandle loop = onlyLoop(built.face, 4);
    ASSERT_TRUE(loop);
    EXPECT_TRUE(sinkLines(kRemoved).empty());
    for (const IGES_CoedgeTagHandle& co : loop->getCoedges()) {
        EXPECT_TRUE(co->getPCurve());
        EXPECT_TRUE(co->getEdge() && co->getEdge()->getCurve());
        EXPECT_FALSE(test(co).drop3d);
    }
    EXPECT_EQ(built.face->getNumberOfEdges(), 4);
}

// A face on the sphere of radius 3 about the origin, axis z (u the
// longitude from x, v the latitude): a quarter of the circle at 45 degrees,
// the meridian up to the pole, the pole itself and the meridian down again.
// The pole's parameter curve collapses to the pole, as does its edge (a line
// 1e-6 long): the face is 3 across, so against the model tolerance the pole
// still counts as a point, its edge loses its curve and the sink says which;
// the other edges keep theirs.
TEST(LoopCorrection, ThePoleOfAFaceLosesItsEdgeCurveAndTheRemovalIsReported) {
    tolerances();
    IGES_OptionDoc::initialize();
    Scene s;
    const double pi = 3.14159265358979323846, r = 3.0 / std::sqrt(2.0);
    const int origin = s.c.add(116, "0.,0.,0.");
    const int axis = s.c.add(123, "0.,0.,1."), reference = s.c.add(123, "1.,0.,0.");
    const int sphere = s.c.add(196, de(origin) + ",3.," + de(axis) + "," + de(reference), 1);
    // A meridian as a rational quadratic from latitude 45 to 90 degrees (or
    // back), in the plane of the longitude `along`.
    auto meridian = [&](double along, bool up) {
        const double far = 3.0 / std::cos(pi / 8);
        const KIVOPoint3D low(r * std::cos(along), r * std::sin(along), r), top(0, 0, 3);
        const KIVOPoint3D mid(far * std::cos(3 * pi / 8) * std::cos(along), far * std::cos(3 * pi / 8) * std::sin(along),
                              far * std::sin(3 * pi / 8));
        const KIVOPoint3D a = up ? low : top, z = up ? top : low;
        return s.c.add(126, "2,2,0,0,0,0," + reals({0, 0, 0, 1, 1, 1, 1, std::cos(pi / 8), 1, a.x(), a.y(), a.z(), mid.x(),
                                                      mid.y(), mid.z(), z.x(), z.y(), z.z(), 0, 1, 0, 0, 0}));
    };
    const int pole = s.line3(0, 0, 3, 0, 0, 3 + 1e-6);
    const std::vector<int> model = {s.c.add(100, reals({r, 0, 0, r, 0, 0, r})), meridian(pi / 2, true), pole,
                                    meridian(0, false)};
    const double u[] = {0, pi / 2, pi / 2, 0}, v[] = {pi / 4, pi / 4, pi / 2, pi / 2};
    std::vector<int> uv;
    for (int i = 0; i < 4; ++i) uv.push_back(s.line(u[i], v[i], u[(i + 1) % 4], v[(i + 1) % 4]));
    const int curve =
        s.c.add(142, "1," + de(sphere) + "," + de(s.composite(uv)) + "," + de(s.composite(model)) + ",1");
    const int face = s.c.add(144, de(sphere) + ",1,0," + de(curve));
    s.read();
    IGES_System::Instance.getSink().clearLines();
    trim_test::BuiltFace built(s.entity(face));
    const IGES_LoopTagHandle loop = onlyLoop(built.face, 4);
    ASSERT_TRUE(loop);
    EXPECT_EQ(sinkLines(kRemoved), std::vector<std::string>{std::string(kRemoved) + " " + de(uv[2]) + " " + de(pole)});
    EXPECT_TRUE(sinkLines("Bad Coedge/Edge match. DE:").empty());
    int withCurve = 0;
    for (const IGES_CoedgeTagHandle& co : loop->getCoedges()) {
        ASSERT_TRUE(co->getEdge());
        if (co->getEdge()->getCurve()) ++withCurve;
    }
    EXPECT_EQ(withCurve, 3);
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

// The matcher on its own, over lists the test fills. The lines each test
// expects are whole lines: text, coedge DE, edge DE.
std::string matchedLine(int pcurve, int edge) {
    return "New Coedge/Edge match done. DE: " + de(pcurve) + " " + de(edge);
}

KIVOSequenceBaseCurveHandle none() { return KIVOSequenceBaseCurveHandle(); }

template <class H>
KIVODynamicArray<H> listOf(std::initializer_list<H> items) {
    KIVODynamicArray<H> out;
    for (const H& h : items) out.Add(h);
    return out;
}

// One run of the matcher over the lists, on a cleared sink.
bool runMatcher(KIVODynamicArray<IGES_CoedgeTagHandle>& coedges, KIVODynamicArray<IGES_EdgeTagHandle>& edges,
                bool coedgesToEdges) {
    IGES_System::Instance.getSink().clearLines();
    IGES_MatchEdgeCoedgeSenses matcher(coedges, edges);
    return coedgesToEdges ? matcher.matchCoedgesToEdges() : matcher.matchEdgesToCoedges();
}

KIVOPoint2D startOfPCurve(const IGES_CoedgeTagHandle& c) {
    const IGES_PCurveTag* p = IGES_PCurveTag::getTagPointer(c->getPCurve());
    return p->eval(p->getDomain().low(), nullptr);
}

// Two edges E1 and E2 on one line, with coedges D1 and D2 of their own
// (parameter curves Q1 and Q2 elsewhere when asked for), and coedges C1 and
// C2 on edges X and Y elsewhere whose parameter curves P1 and P2 run along
// the line, P2 against it.
struct TwoEdgesOnALine {
    TwoEdgesOnALine(bool curvesOnD, bool c2Sense) {
        e1 = s.line(0.2, 0.2, 0.8, 0.2);
        e2 = s.line(0.2, 0.2, 0.8, 0.2);
        x = s.line(0.2, 0.5, 0.8, 0.5);
        y = s.line(0.2, 0.7, 0.8, 0.7);
        q1 = s.line(0.2, 0.4, 0.8, 0.4);
        q2 = s.line(0.2, 0.6, 0.8, 0.6);
        p1 = s.line(0.2, 0.2, 0.8, 0.2);
        p2 = s.line(0.8, 0.2, 0.2, 0.2);
        s.readOnPatch();
        const IGES_LoopTagHandle loop = s.bare();
        d1 = coedgeOf(s, loop, s.tag3(e1), curvesOnD ? s.tag2(q1) : none(), true);
        d2 = coedgeOf(s, loop, s.tag3(e2), curvesOnD ? s.tag2(q2) : none(), true);
        c1 = coedgeOf(s, loop, s.tag3(x), s.tag2(p1), true);
        c2 = coedgeOf(s, loop, s.tag3(y), s.tag2(p2), c2Sense);
    }
    Scene s;
    int e1, e2, x, y, q1, q2, p1, p2;
    IGES_CoedgeTagHandle d1, d2, c1, c2;
};

// The first coedge takes the first edge; that edge's entry is emptied, so
// the second coedge, which fits both, takes the second.
TEST(Matcher, CoedgesTakeTheFirstFittingEdgeAndAnEmptiedEntryIsNotTriedAgain) {
    tolerances();
    TwoEdgesOnALine f(false, true);
    const IGES_CoedgeTagHandle &c1 = f.c1, &c2 = f.c2, &d1 = f.d1;
    const int p1 = f.p1, p2 = f.p2, e1 = f.e1, e2 = f.e2;
    const IGES_EdgeTagHandle edge1 = d1->getEdge(), edge2 = f.d2->getEdge(), xEdge = c1->getEdge();
    KIVODynamicArray<IGES_CoedgeTagHandle> coedges = listOf({c1, c2});
    KIVODynamicArray<IGES_EdgeTagHandle> edges = listOf({edge1, edge2});
    EXPECT_TRUE(runMatcher(coedges, edges, true));
    EXPECT_EQ(sinkLines("New Coedge/Edge match done. DE:"),
              (std::vector<std::string>{matchedLine(p1, e1), matchedLine(p2, e2)}));
    EXPECT_EQ(c1->getEdge(), edge1);
    EXPECT_EQ(c2->getEdge(), edge2);
    EXPECT_EQ(edge1->getCoedge(), c1);
    // The former coedges of the edges took the coedges' former edges.
    EXPECT_EQ(d1->getEdge(), xEdge);
    EXPECT_EQ(xEdge->getCoedge(), d1);
    // The second parameter curve runs against the line: the sense turned.
    EXPECT_TRUE(c1->isForward());
    EXPECT_FALSE(c2->isForward());
    EXPECT_FALSE(coedges[0]);
    EXPECT_FALSE(edges[1]);
}

// D1 is listed, D2 not. E1 takes C1's curve onto D1 and empties D1's entry;
// D1 now holds a curve that fits E2, yet E2 takes C2's, the next filled
// entry that fits.
TEST(Matcher, EdgesTakeTheFirstFittingCurveAndAnEmptiedEntryIsNotTriedAgain) {
    tolerances();
    TwoEdgesOnALine f(true, false);
    const IGES_CoedgeTagHandle &c1 = f.c1, &c2 = f.c2, &d1 = f.d1, &d2 = f.d2;
    const int p1 = f.p1, p2 = f.p2, e1 = f.e1, e2 = f.e2, q1 = f.q1, q2 = f.q2;
    const KIVOSequenceBaseCurveHandle curve1 = c1->getPCurve(), curve2 = c2->getPCurve();
    KIVODynamicArray<IGES_CoedgeTagHandle> coedges = listOf({c1, d1, c2});
    KIVODynamicArray<IGES_EdgeTagHandle> edges = listOf({d1->getEdge(), d2->getEdge()});
    EXPECT_TRUE(runMatcher(coedges, edges, false));
    EXPECT_EQ(sinkLines("New Coedge/Edge match done. DE:"),
              (std::vector<std::string>{matchedLine(p1, e1), matchedLine(p2, e2)}));
    // The curves moved with their senses; the edges' coedges kept their
    // edges.
    EXPECT_EQ(d1->getPCurve(), curve1);
    EXPECT_TRUE(d1->isForward());
    EXPECT_EQ(d2->getPCurve(), curve2);
    EXPECT_FALSE(d2->isForward());
    EXPECT_EQ(IGES_PCurveTag::getTagPointer(c1->getPCurve())->getCurve()->DE_line(), q1);
    EXPECT_EQ(IGES_PCurveTag::getTagPointer(c2->getPCurve())->getCurve()->DE_line(), q2);
    EXPECT_EQ(d1->getEdge()->getCoedge(), d1);
    EXPECT_FALSE(coedges[1]);
    EXPECT_TRUE(coedges[0]);
    EXPECT_TRUE(coedges[2]);
    for (const IGES_CoedgeTagHandle& c : {d1, d2}) EXPECT_TRUE(test(c).fits);
}

// A curve a coedge receives in a match is found by a later edge: E1 takes
// C's curve onto D1 and gives C D1's, which fits E2; E2 then takes it onto
// D2.
TEST(Matcher, ACurveReceivedInAMatchFitsALaterEdge) {
    tolerances();
    Scene s;
    // Short edges far apart: E2 looks for curves nowhere near where C's
    // first curve lay.
    const int e1 = s.line(0.1, 0.1, 0.2, 0.1), e2 = s.line(0.8, 0.9, 0.9, 0.9), x = s.line(0.4, 0.5, 0.5, 0.5);
    const int pc = s.line(0.1, 0.1, 0.2, 0.1), pd1 = s.line(0.8, 0.9, 0.9, 0.9), pd2 = s.line(0.4, 0.3, 0.5, 0.3);
    // Listed curves that fit no edge, spread over the patch.
    std::vector<int> strays;
    for (const double at : {0.3, 0.5, 0.7}) {
        strays.push_back(s.line(at, 0.2, at + 0.05, 0.2));
        strays.push_back(s.line(at, 0.6, at + 0.05, 0.6));
    }
    s.readOnPatch();
    const IGES_LoopTagHandle loop = s.bare();
    const IGES_CoedgeTagHandle d1 = coedgeOf(s, loop, s.tag3(e1), s.tag2(pd1), true);
    const IGES_CoedgeTagHandle d2 = coedgeOf(s, loop, s.tag3(e2), s.tag2(pd2), true);
    const IGES_CoedgeTagHandle c = coedgeOf(s, loop, s.tag3(x), s.tag2(pc), true);
    KIVODynamicArray<IGES_CoedgeTagHandle> coedges = listOf({c});
    for (const int stray : strays) coedges.Add(coedgeOf(s, loop, s.tag3(x), s.tag2(stray), true));
    KIVODynamicArray<IGES_EdgeTagHandle> edges = listOf({d1->getEdge(), d2->getEdge()});
    EXPECT_TRUE(runMatcher(coedges, edges, false));
    EXPECT_EQ(sinkLines("New Coedge/Edge match done. DE:"),
              (std::vector<std::string>{matchedLine(pc, e1), matchedLine(pd1, e2)}));
    EXPECT_EQ(IGES_PCurveTag::getTagPointer(c->getPCurve())->getCurve()->DE_line(), pd2);
    for (const IGES_CoedgeTagHandle& fitted : {d1, d2}) EXPECT_TRUE(test(fitted).fits);
}

// A coedge that already fits its own edge, only the other way: no line,
// yet its sense turns (coedges to edges) or its curve is reversed (edges to
// coedges).
TEST(Matcher, AnOwnEdgeFitGivesNoLineButTheDirectionIsSetRight) {
    tolerances();
    for (const bool coedgesToEdges : {true, false}) {
        SCOPED_TRACE(coedgesToEdges);
        Scene s;
        const int edge = s.line(0.2, 0.2, 0.8, 0.2), back = s.line(0.8, 0.2, 0.2, 0.2);
        s.readOnPatch();
        const IGES_LoopTagHandle loop = s.bare();
        const IGES_CoedgeTagHandle c = coedgeOf(s, loop, s.tag3(edge), s.tag2(back), true);
        KIVODynamicArray<IGES_CoedgeTagHandle> coedges = listOf({c});
        KIVODynamicArray<IGES_EdgeTagHandle> edges = listOf({c->getEdge()});
        EXPECT_TRUE(runMatcher(coedges, edges, coedgesToEdges));
        EXPECT_EQ(IGES_System::Instance.getSink().lineCount(), 0);
        const KIVOPoint2D start = startOfPCurve(c);
        if (coedgesToEdges) {
            EXPECT_FALSE(c->isForward());
            EXPECT_NEAR(start[0], 0.8, 1e-9);
        } else {
            EXPECT_TRUE(c->isForward());
            EXPECT_NEAR(start[0], 0.2, 1e-9);
        }
        const Verdict v = test(c);
        EXPECT_TRUE(v.fits);
        EXPECT_FALSE(v.flip);
    }
}

// Two coedges on each other's edges: one line either way, and both fit
// their own edges afterwards.
TEST(Matcher, ASwappedPairGivesOneLine) {
    tolerances();
    for (const bool coedgesToEdges : {true, false}) {
        SCOPED_TRACE(coedgesToEdges);
        Scene s;
        const int g1 = s.line(0.2, 0.2, 0.8, 0.2), g2 = s.line(0.8, 0.2, 0.8, 0.8);
        const int p1 = s.line(0.2, 0.2, 0.8, 0.2), p2 = s.line(0.8, 0.2, 0.8, 0.8);
        s.readOnPatch();
        const IGES_LoopTagHandle loop = s.bare();
        const IGES_CoedgeTagHandle c1 = coedgeOf(s, loop, s.tag3(g1), s.tag2(p2), true);
        const IGES_CoedgeTagHandle c2 = coedgeOf(s, loop, s.tag3(g2), s.tag2(p1), true);
        KIVODynamicArray<IGES_CoedgeTagHandle> coedges = listOf({c1, c2});
        KIVODynamicArray<IGES_EdgeTagHandle> edges = listOf({c1->getEdge(), c2->getEdge()});
        EXPECT_TRUE(runMatcher(coedges, edges, coedgesToEdges));
        const std::vector<std::string> lines = sinkLines("New Coedge/Edge match done. DE:");
        EXPECT_EQ(lines, std::vector<std::string>{coedgesToEdges ? matchedLine(p2, g2) : matchedLine(p1, g1)});
        EXPECT_EQ(IGES_System::Instance.getSink().lineCount(), 1);
        for (const IGES_CoedgeTagHandle& c : {c1, c2}) EXPECT_TRUE(test(c).fits);
    }
}

// What has no curve entity is logged as -1: an edge without curve in
// "Bad" of coedges to edges, an edge without coedge in "Bad" of edges to
// coedges.
TEST(Matcher, MissingCurvesAndCoedgesAreLoggedAsMinusOne) {
    tolerances();
    Scene s;
    const int pcurve = s.line(0.2, 0.5, 0.8, 0.5), edge = s.line(0.2, 0.2, 0.8, 0.2);
    s.readOnPatch();
    const IGES_LoopTagHandle loop = s.bare();
    const IGES_CoedgeTagHandle c = coedgeOf(s, loop, none(), s.tag2(pcurve), true);
    ASSERT_TRUE(c->getEdge());
    ASSERT_FALSE(c->getEdge()->getCurve());
    KIVODynamicArray<IGES_CoedgeTagHandle> coedges = listOf({c});
    KIVODynamicArray<IGES_EdgeTagHandle> edges;
    EXPECT_FALSE(runMatcher(coedges, edges, true));
    EXPECT_EQ(sinkLines("Bad Coedge/Edge match. DE:"),
              std::vector<std::string>{"Bad Coedge/Edge match. DE: " + de(pcurve) + " -1"});

    const IGES_EdgeTagHandle lone = IGES_EdgeTag::make(s.tag3(edge), IGES_CoedgeTagHandle(), false);
    ASSERT_FALSE(lone->getCoedge());
    edges.Add(lone);
    EXPECT_FALSE(runMatcher(coedges, edges, false));
    EXPECT_EQ(sinkLines("Bad Coedge/Edge match. DE:"),
              std::vector<std::string>{"Bad Coedge/Edge match. DE: -1 " + de(edge)});
    lone->unHook();
}

// A loop whose coedges all fit their edges, one of them the other way: it
// keeps both, answers true without the matcher, and turns the misfit's
// parameter curve when the model-space curves are trusted, its sense
// otherwise.
TEST(LoopCorrection, CoedgesThatFitTheirEdgesAreSetRightByThePreference) {
    tolerances();
    for (const Gk_Region::preferedCurve p :
         {Gk_Region::ParameterSpace, Gk_Region::ModelSpace, Gk_Region::NoPreference}) {
        SCOPED_TRACE(p);
        Scene s;
        const int g1 = s.line(0.2, 0.2, 0.8, 0.2), g2 = s.line(0.8, 0.2, 0.2, 0.8), g3 = s.line(0.2, 0.8, 0.2, 0.2);
        const int p1 = s.line(0.2, 0.2, 0.8, 0.2), back = s.line(0.2, 0.8, 0.8, 0.2), p3 = s.line(0.2, 0.8, 0.2, 0.2);
        s.readOnPatch();
        const IGES_LoopTagHandle loop = s.bare();
        const KIVODynamicArray<IGES_CoedgeTagHandle> coedges =
            listOf({coedgeOf(s, loop, s.tag3(g1), s.tag2(p1), true), coedgeOf(s, loop, s.tag3(g2), s.tag2(back), true),
                    coedgeOf(s, loop, s.tag3(g3), s.tag2(p3), true)});
        for (int i = 0; i < 3; ++i) coedges[i]->setNext(coedges[(i + 1) % 3]);
        loop->setCoedgeVector(coedges);
        loop->setTrimCrvPref(p);
        IGES_System::Instance.getSink().clearLines();
        EXPECT_TRUE(loop->correctCoedgeEdgeMatch());
        EXPECT_EQ(IGES_System::Instance.getSink().lineCount(), 0);
        EXPECT_EQ(loop->getCoedges(), coedges);
        EXPECT_TRUE(isRing(loop));
        const IGES_CoedgeTagHandle misfit = coedges[1];
        EXPECT_TRUE(misfit->getEdge()->getCurve());
        if (p == Gk_Region::ModelSpace) {
            EXPECT_TRUE(misfit->isForward());
            EXPECT_NEAR(startOfPCurve(misfit)[0], 0.8, 1e-9);
        } else {
            EXPECT_FALSE(misfit->isForward());
            EXPECT_NEAR(startOfPCurve(misfit)[0], 0.2, 1e-9);
        }
        for (int i : {0, 2}) EXPECT_TRUE(coedges[i]->isForward());
        for (const IGES_CoedgeTagHandle& c : coedges) {
            const Verdict v = test(c);
            EXPECT_TRUE(v.fits);
            EXPECT_FALSE(v.flip);
        }
    }
}

// No coedge fits, and no edge has a curve to match against: true, and the
// loop stays as it was.
TEST(LoopCorrection, EveryCoedgeFailingWithoutEdgeCurvesChangesNothing) {
    tolerances();
    Scene s;
    const int p1 = s.line(0.2, 0.2, 0.8, 0.2), p2 = s.line(0.8, 0.2, 0.2, 0.2);
    s.readOnPatch();
    const IGES_LoopTagHandle loop = s.bare();
    const KIVODynamicArray<IGES_CoedgeTagHandle> coedges =
        listOf({coedgeOf(s, loop, none(), s.tag2(p1), true), coedgeOf(s, loop, none(), s.tag2(p2), false)});
    for (int i = 0; i < 2; ++i) coedges[i]->setNext(coedges[1 - i]);
    loop->setCoedgeVector(coedges);
    for (const Gk_Region::preferedCurve p : {Gk_Region::ParameterSpace, Gk_Region::ModelSpace}) {
        SCOPED_TRACE(p);
        loop->setTrimCrvPref(p);
        const KIVOSequenceBaseCurveHandle curve0 = coedges[0]->getPCurve(), curve1 = coedges[1]->getPCurve();
        IGES_System::Instance.getSink().clearLines();
        EXPECT_TRUE(loop->correctCoedgeEdgeMatch());
        EXPECT_EQ(IGES_System::Instance.getSink().lineCount(), 0);
        EXPECT_EQ(loop->getCoedges(), coedges);
        EXPECT_EQ(coedges[0]->getPCurve(), curve0);
        EXPECT_EQ(coedges[1]->getPCurve(), curve1);
        EXPECT_EQ(coedges[0]->getNext(), coedges[1]);
        EXPECT_EQ(coedges[1]->getNext(), coedges[0]);
        EXPECT_NEAR(startOfPCurve(coedges[1])[0], 0.8, 1e-9);
        EXPECT_TRUE(coedges[0]->getLoop());
    }
}

// Model-space curves trusted and one coedge unmatched: afterwards every
// coedge without an edge curve is unhooked, also the one at the sphere's
// pole whose parameter curve passed (its collapsed edge lost its curve).
TEST(LoopCorrection, AFailureWithModelCurvesTrustedUnhooksEveryCoedgeWithoutEdgeCurve) {
    tolerances();
    Scene s;
    const int origin = s.c.add(116, "0.,0.,0.");
    const int sphere = s.c.add(196, de(origin) + ",3.");
    const int pole = s.line(0, 1.5707963267948966, 6.283185307179586, 1.5707963267948966);
    const int tiny = s.line3(0, 0, 3, 0, 0, 3 + 1e-6);
    const int real = s.line3(10, 0, 0, 11, 0, 0), misfit = s.line(0.1, 0, 1, 0), loose = s.line(0.1, 0.5, 1, 0.5);
    s.read();
    s.onSurface(sphere);
    const IGES_LoopTagHandle loop = s.bare();
    const IGES_CoedgeTagHandle collapsed = coedgeOf(s, loop, s.tag3(tiny), s.tag2(pole), true);
    const IGES_CoedgeTagHandle unmatched = coedgeOf(s, loop, s.tag3(real), s.tag2(misfit), true);
    const IGES_CoedgeTagHandle curveless = coedgeOf(s, loop, none(), s.tag2(loose), true);
    loop->setCoedgeVector(listOf({collapsed, unmatched, curveless}));
    loop->setTrimCrvPref(Gk_Region::ModelSpace);
    IGES_System::Instance.getSink().clearLines();
    EXPECT_FALSE(loop->correctCoedgeEdgeMatch());
    EXPECT_EQ(sinkLines("Bad Coedge/Edge match. DE:").size(), 1u);
    ASSERT_EQ(loop->getNumberOfCoedges(), 1);
    EXPECT_EQ(loop->getCoedges()[0], unmatched);
    EXPECT_FALSE(unmatched->getPCurve());
    EXPECT_TRUE(isRing(loop));
    for (const IGES_CoedgeTagHandle& gone : {collapsed, curveless}) {
        EXPECT_FALSE(gone->getLoop());
        EXPECT_FALSE(gone->getNext());
        EXPECT_TRUE(gone->getPCurve());
    }
    EXPECT_FALSE(collapsed->getEdge() && collapsed->getEdge()->getCurve());
}

// A 144 on a tabulated cylinder 122 over a quarter circle whose generatrix
// is 3 long: the file's u in [0, 1] is the kernel's [0, pi/2], its v the
// kernel's [0, 3]. Its boundary's curves agree, so after
// the parameter curves are carried into the kernel's parameters each fits
// its own edge inside the carried range: no coedge goes to the matcher.
TEST(LoopCorrection, AgreeingCurvesOnATabulatedCylinderStayOutOfTheMatcher) {
    tolerances();
    IGES_OptionDoc::initialize();
    Scene s;
    const int directrix = s.c.add(100, "0.,0.,0.,1.,0.,0.,1.");
    const int surface = s.c.add(122, de(directrix) + ",1.,0.,3.");
    std::vector<int> b;
    const double u[] = {0.2, 0.8, 0.8, 0.2}, v[] = {0.2, 0.2, 0.8, 0.8};
    for (int i = 0; i < 4; ++i) b.push_back(s.line(u[i], v[i], u[(i + 1) % 4], v[(i + 1) % 4]));
    // The model curves: arcs of the quarter circle at the heights of v, the
    // upper one listed against the loop, and lines up and down at the
    // angles of u.
    const double a0 = 0.1 * M_PI, a1 = 0.4 * M_PI;
    auto arc = [&](double z) {
        return s.c.add(100, reals({z, 0, 0, std::cos(a0), std::sin(a0), std::cos(a1), std::sin(a1)}));
    };
    const std::vector<int> c = {arc(0.6), s.line3(std::cos(a1), std::sin(a1), 0.6, std::cos(a1), std::sin(a1), 2.4),
                                arc(2.4), s.line3(std::cos(a0), std::sin(a0), 2.4, std::cos(a0), std::sin(a0), 0.6)};
    const int curve = s.c.add(142, "1," + de(surface) + "," + de(s.composite(b)) + "," + de(s.composite(c)) + ",1");
    const int face = s.c.add(144, de(surface) + ",1,0," + de(curve));
    s.read();
    IGES_System::Instance.getSink().clearLines();
    trim_test::BuiltFace built(s.entity(face));
    ASSERT_TRUE(built.face->isValidFace());
    ASSERT_EQ(built.face->getNumberOfLoops(), 1);
    const IGES_LoopTagHandle loop = built.face->getLoopAt(0);
    EXPECT_EQ(loop->getNumberOfCoedges(), 4);
    EXPECT_TRUE(sinkLines("New Coedge/Edge match done. DE:").empty());
    EXPECT_TRUE(sinkLines("Bad Coedge/Edge match. DE:").empty());
    for (const IGES_CoedgeTagHandle& co : loop->getCoedges()) {
        EXPECT_TRUE(co->getPCurve());
        EXPECT_TRUE(co->getEdge() && co->getEdge()->getCurve());
        EXPECT_TRUE(test(co).fits);
    }
    EXPECT_EQ(built.face->getNumberOfEdges(), 4);
}

// A B-spline patch whose v range is written as [1, 1] (a range written out
// of order collapses so on reading): no width, so no range in v. The
// square's curves agree, and none goes to the matcher or loses a curve.
TEST(LoopCorrection, ARangeWithoutWidthBoundsNothing) {
    tolerances();
    IGES_OptionDoc::initialize();
    Scene s;
    std::string patch = trim_test::unitPatch(1);
    patch.replace(patch.rfind(",0.,1.,0.,1."), std::string::npos, ",0.,1.,1.,1.");
    const int surface = s.c.add(128, patch);
    const double x[] = {0.2, 0.8, 0.8, 0.2}, y[] = {0.2, 0.2, 0.8, 0.8};
    std::vector<int> b, c;
    for (int i = 0; i < 4; ++i) {
        b.push_back(s.line(x[i], y[i], x[(i + 1) % 4], y[(i + 1) % 4]));
        c.push_back(s.line(x[i], y[i], x[(i + 1) % 4], y[(i + 1) % 4]));
    }
    const int curve = s.c.add(142, "1," + de(surface) + "," + de(s.composite(b)) + "," + de(s.composite(c)) + ",1");
    const int face = s.c.add(144, de(surface) + ",1,0," + de(curve));
    s.read();
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    s.surface(surface)->getBounds(&u0, &u1, &v0, &v1);
    ASSERT_EQ(v0, v1);
    IGES_System::Instance.getSink().clearLines();
    trim_test::BuiltFace built(s.entity(face));
    const IGES_LoopTagHandle loop = onlyLoop(built.face, 4);
    ASSERT_TRUE(loop);
    EXPECT_EQ(IGES_System::Instance.getSink().lineCount(), 0);
    for (const IGES_CoedgeTagHandle& co : loop->getCoedges()) {
        EXPECT_TRUE(co->getPCurve());
        EXPECT_TRUE(co->getEdge() && co->getEdge()->getCurve());
        EXPECT_TRUE(test(co).fits);
    }
}

}  // namespace
