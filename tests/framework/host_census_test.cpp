/*
 * Checks the counts, boxes and histograms that a census takes by walking a source. Fakes build
 * small models and trees in memory, an exporter presents them, and the census function returns a
 * plain record that is compared with numbers worked out by hand. The first tests walk the bodies
 * of a BRep exporter. The later ones walk an assembly tree, where a definition may be placed many
 * times and its body census is taken once. They also cover what happens at the limits: cycles, a
 * listing cut short, and counts too large for a long.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "kivo/document/kivo_attribute_exporter.h"
#include "kivo/document/kivo_converter.h"
#include "kivo/host/kivo_census.h"
#include "kernel_test_util.h"
#include "support/assembly_fakes.h"

namespace {

using namespace brep_fakes;
using Kinds = std::map<std::string, long>;
using kernel_test::fullKnots;
using kernel_test::poles3;

// The rows are filled by position, so the order of the members matters. The loops number is
// compared with both the loop and the outer loop count, so a model with a hole would need a field
// of its own.
struct CensusRow {
    const char* name;
    Body* (*make)(Model&);
    // bodies by kind: topology, sheet, wire, vertex, empty
    int kinds[5];
    long faces, trimFaces, loops, coedges, unpartnered, edges, vertices, wireEdges, freeVertices;
    Kinds surfaces, edgeCurves, wireCurves;
};

TEST(BRepCensus, CountsEachKindOfBody) {
    // The cube has 6 faces of 4 coedges, which is 24, and each of its 12 edges is used by two of
    // them, so none lacks a partner. The 4 coedges of the lone sheet have no partner. "mixed" is
    // the sum of a cube, a sheet and a wire of two edges: 24 + 4 = 28 coedges and 12 + 4 = 16
    // edges. Edges of a wire count as wire edges only, and their ends are not among the vertices.
    const std::vector<CensusRow> rows = {
        {"cube", [](Model& m) { return m.cube(); }, {1, 0, 0, 0, 0}, 6, 0, 6, 24, 0, 12, 8, 0, 0,
         {{"plane", 6}}, {{"line", 12}}, {}},
        {"sheet", [](Model& m) { return m.sheet(); }, {0, 1, 0, 0, 0}, 0, 1, 1, 4, 4, 4, 4, 0, 0,
         {{"plane", 1}}, {{"line", 4}}, {}},
        {"wire", [](Model& m) { return m.wire(); }, {0, 0, 1, 0, 0}, 0, 0, 0, 0, 0, 0, 0, 3, 0, {}, {}, {{"line", 3}}},
        {"points", [](Model& m) { return m.points(); }, {0, 0, 0, 1, 0}, 0, 0, 0, 0, 0, 0, 0, 0, 2, {}, {}, {}},
        {"mixed", [](Model& m) { return m.mixed(); }, {1, 1, 1, 0, 0}, 6, 1, 7, 28, 4, 16, 12, 2, 0,
         {{"plane", 7}}, {{"line", 16}}, {{"line", 2}}},
        {"empty", [](Model& m) { return m.body(); }, {0, 0, 0, 0, 1}, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}, {}, {}},
    };
    for (const CensusRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Declared before the exporter, which gets raw pointers to its bodies, so that it is
        // destroyed after it.
        Model model;
        Exporter exporter({row.make(model)});
        KIVOBRepCensus c = kivoTakeBRepCensus(exporter);
        // The kinds do not exclude each other: "mixed" is one body, yet counts as a topology, a
        // sheet and a wire body.
        EXPECT_EQ(c.bodies, 1);
        EXPECT_EQ(c.topologyBodies, row.kinds[0]);
        EXPECT_EQ(c.sheetBodies, row.kinds[1]);
        EXPECT_EQ(c.wireBodies, row.kinds[2]);
        EXPECT_EQ(c.vertexBodies, row.kinds[3]);
        EXPECT_EQ(c.emptyBodies, row.kinds[4]);
        EXPECT_EQ(c.faces, row.faces);
        EXPECT_EQ(c.trimFaces, row.trimFaces);
        EXPECT_EQ(c.loops, row.loops);
        EXPECT_EQ(c.outerLoops, row.loops);
        EXPECT_EQ(c.coedges, row.coedges);
        EXPECT_EQ(c.unpartneredCoedges, row.unpartnered);
        EXPECT_EQ(c.edges, row.edges);
        EXPECT_EQ(c.vertices, row.vertices);
        EXPECT_EQ(c.wireEdges, row.wireEdges);
        EXPECT_EQ(c.freeVertices, row.freeVertices);
        EXPECT_EQ(c.surfaceKinds, row.surfaces);
        EXPECT_EQ(c.edgeCurveKinds, row.edgeCurves);
        EXPECT_EQ(c.wireCurveKinds, row.wireCurves);
    }
}

TEST(BRepCensus, CubeBoxAndBodyLevelCounts) {
    Model model;
    Exporter exporter({model.cube()});
    KIVOBRepCensus c = kivoTakeBRepCensus(exporter);
    ASSERT_FALSE(c.box.isEmpty());
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(c.box.low()[k], 0.0);
        EXPECT_DOUBLE_EQ(c.box.high()[k], 1.0);
    }
    EXPECT_EQ(c.facesWithSameSense, 6);
    // Asked once per body and reported beside the walk.
    EXPECT_EQ(c.bodyFaces, exporter.GetNumberOfFacesFromBody(exporter.GetBodyAt(0)));
    EXPECT_EQ(c.bodyVertices, 8);
    // False because this exporter offers no attribute exporter. The flag tells that case from one
    // where the attributes were asked for and nothing was found.
    EXPECT_FALSE(c.attributeExporter);
}

TEST(BRepCensus, AFaceListedTwiceCountsTwiceAndItsEdgesOnce) {
    Model m;
    std::vector<Edge*> edges;
    Face* f = m.face({m.vertex(0, 0, 0), m.vertex(1, 0, 0), m.vertex(1, 1, 0), m.vertex(0, 1, 0)}, edges);
    Body* b = m.body();
    b->lumps.push_back(m.lump(m.shell({f, f})));
    Exporter exporter({b});
    KIVOBRepCensus c = kivoTakeBRepCensus(exporter);
    // Faces and coedges are counted per visit, 2 faces of 4 coedges making 8. Edges and vertices
    // are counted by identity, so the second visit adds none.
    EXPECT_EQ(c.faces, 2);
    EXPECT_EQ(c.coedges, 8);
    EXPECT_EQ(c.edges, 4);
    EXPECT_EQ(c.vertices, 4);
}

// Colours faces, puts everything on level 3, labels bodies and hides edges.
class Attributes : public KIVOAttributeExporter {
public:
    // The body and the faces are recognised by address, so both members have to be filled in
    // before a census is taken.
    Body* body = nullptr;
    std::vector<Face*> faces;
    KIVRResult GetColor(void* e, KIVORGBColor& colour) override {
        for (Face* f : faces)
            if (f == e) {
                // Red has more than three decimals, so that the histogram key shows the rounding:
                // 0.12345 becomes "0.123".
                colour = KIVORGBColor(0.12345f, 0.5f, 1.0f);
                return KIVR_SUCCESS;
            }
        return KIVR_UNSUPPORTED;
    }
    KIVRResult GetLayer(void*, int& layer) override {
        layer = 3;
        return KIVR_SUCCESS;
    }
    KIVRResult GetLabel(void* e, KIVOString& label) override {
        if (e != body) return KIVR_UNSUPPORTED;
        label = KIVOString("the body");
        return KIVR_SUCCESS;
    }
    KIVRResult GetShow(void* e, bool& shown) override {
        // What is neither a listed face nor the body falls through to hidden. A face missing from
        // the list would therefore be counted as hidden too.
        shown = true;
        for (Face* f : faces)
            if (f == e) return KIVR_SUCCESS;
        if (e == body) return KIVR_SUCCESS;
        shown = false;  // edges
        return KIVR_SUCCESS;
    }
};

// Adds attributes to the fake exporter. It keeps a reference and hands out the address of the
// caller's object, so the attributes must outlive the exporter and nobody may delete them through
// the pointer.
class AttributedExporter : public Exporter {
public:
    AttributedExporter(const std::vector<Body*>& bodies, Attributes& attributes)
        : Exporter(bodies), m_attributes(attributes) {}
    KIVRResult GetAttributeExporter(KIVOAttributeExporter*& exporter) override {
        exporter = &m_attributes;
        return KIVR_SUCCESS;
    }

private:
    Attributes& m_attributes;
};

TEST(BRepCensus, AttributeHistograms) {
    Model model;
    Body* cube = model.cube();
    Attributes attributes;
    attributes.body = cube;
    // Used just to list the cube's faces, which the attributes need to know before the census
    // starts asking.
    Exporter plain({cube});
    for (int i = 0; i < plain.GetNumberOfFacesFromBody(cube); ++i)
        attributes.faces.push_back(static_cast<Face*>(plain.GetFaceFromBodyAt(cube, i)));
    AttributedExporter exporter({cube}, attributes);
    KIVOBRepCensus c = kivoTakeBRepCensus(exporter);
    EXPECT_TRUE(c.attributeExporter);
    EXPECT_EQ(c.colours, (Kinds{{"0.123 0.500 1.000", 6}}));
    // One body, 6 faces and 12 edges make 19 entries. The vertices add none, although GetLayer
    // would answer for anything.
    EXPECT_EQ(c.levels, (std::map<int, long>{{3, 1 + 6 + 12}}));
    EXPECT_EQ(c.labels, 1);
    EXPECT_EQ(c.hidden, 12);
}

// A cubic that counts its evaluations.
class CountedCubic : public KIVOBSCurve3D {
public:
    // With four equal knots at each end the cubic starts at its first pole (0,0,0) and ends at its
    // last (1,3,0), which are the vertices given to the edge below. The middle poles pull it
    // beyond them in x.
    explicit CountedCubic(int& evaluations)
        : KIVOBSCurve3D(KIVOBSCurveDef3D(KIVOBSplineDef3D(
              fullKnots(3, {0, 0, 0, 0, 1, 1, 1, 1}), poles3({{0, 0, 0}, {4, 1, 3}, {-3, 2, 3}, {1, 3, 0}}), false))),
          m_evaluations(evaluations) {}
    KIVOPoint3D eval(double t, KIVOCurveDerivatives3D* d) const override {
        ++m_evaluations;
        return KIVOBSCurve3D::eval(t, d);
    }

private:
    // A reference, so that the const eval can count and the test can read the total after the
    // curve has gone into its handles.
    int& m_evaluations;
};

// The body with the points comes after the wire in the list. That the curve is still skipped shows
// that the vertices of all the bodies are boxed before this curve is considered.
TEST(BRepCensus, ACurveInsideTheVerticesOfALaterBodyIsNotSampled) {
    for (bool later : {false, true}) {
        SCOPED_TRACE(later ? "points after the wire" : "the wire alone");
        // Declared before the model because the curve keeps a reference to it.
        int evaluations = 0;
        Model model;
        Body* wire = model.body();
        Edge* edge = model.line(model.vertex(0, 0, 0), model.vertex(1, 3, 0));
        edge->curve = KIVOCurve3DHandle(
            new KIVOCurve3D(KIVOBaseCurve3DHandle(new CountedCubic(evaluations)), Gk_LinMap()));
        wire->wireEdges = {edge};
        std::vector<Body*> bodies = {wire};
        if (later) {
            Body* points = model.body();
            // The poles span -3 to 4 in x and 0 to 3 in y and z, all within -5 to 6. A B-spline
            // without weights stays within the hull of its poles, so it cannot widen this box.
            points->freeVertices = {model.vertex(-5, -5, -5), model.vertex(6, 6, 6)};
            bodies.push_back(points);
        }
        Exporter exporter(bodies);
        KIVOBRepCensus c = kivoTakeBRepCensus(exporter);
        ASSERT_FALSE(c.box.isEmpty());
        EXPECT_EQ(c.wireEdges, 1);
        if (later) {
            // The points' box holds the curve's control points: the curve
            // costs no evaluation, and the box is the points'.
            EXPECT_EQ(evaluations, 0);
            EXPECT_EQ(c.box.low(), KIVOPoint3D(-5, -5, -5));
            EXPECT_EQ(c.box.high(), KIVOPoint3D(6, 6, 6));
        } else {
            EXPECT_GT(evaluations, 0);
            // The vertices alone would give 1.0. At t = 0.2 the curve has x = 0.384 * 4 - 0.096 *
            // 3 + 0.008 = 1.256.
            EXPECT_GT(c.box.high().x(), 1.0);  // past its ends
        }
    }
}

TEST(AssemblyCensus, TheTreeOneDistinctPartAndTwoPlacements) {
    Model model;
    assembly_fakes::Tree tree;
    assembly_fakes::Tree::twoLevel(tree, &model);
    assembly_fakes::Exporter exporter(tree);
    KIVOConverter converter;
    KIVOAssemblyCensus c = kivoTakeAssemblyCensus(exporter, converter);
    ASSERT_EQ(c.result, KIVR_SUCCESS);
    EXPECT_EQ(c.roots, 1);
    // A parent is listed before its children: the root, "sub", then the two placements of the
    // part. Depth counts the root as 1, which puts the part at 3.
    ASSERT_EQ(c.tree.size(), 4u);
    EXPECT_EQ(c.tree[0].name, "top-1");
    EXPECT_EQ(c.tree[1].definitionName, "sub");
    EXPECT_TRUE(c.tree[1].subAssembly);
    EXPECT_EQ(c.tree[3].parent, 1);
    EXPECT_EQ(c.tree[3].depth, 3);
    // Nine numbers of a quarter turn about z, then the translation (1, 2, 3).
    const double turned[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3};
    for (int k = 0; k < 12; ++k) EXPECT_DOUBLE_EQ(c.tree[3].transform[k], turned[k]) << k;
    EXPECT_DOUBLE_EQ(c.tree[3].scale, 1.0);
    EXPECT_EQ(c.partInstances, 2);
    // The root counts as well: "top" and "sub".
    EXPECT_EQ(c.subAssemblyInstances, 2);
    ASSERT_EQ(c.parts.size(), 1u);
    EXPECT_EQ(c.parts[0].name, "part");
    EXPECT_EQ(c.parts[0].placements, 2);
    EXPECT_EQ(c.parts[0].result, KIVR_SUCCESS);
    EXPECT_EQ(c.parts[0].census.faces, 6);
    EXPECT_EQ(c.tree[2].part, 0);
    // The part's body was read once, and only parts asked for a document.
    EXPECT_EQ(exporter.definitionDocuments, 1);
}

TEST(AssemblyCensus, ACycleIsReportedAndEnds) {
    assembly_fakes::Tree tree;
    assembly_fakes::Tree::twoLevel(tree);
    assembly_fakes::Definition* top = tree.roots[0]->definition;
    // The first component of "top" is "sub", so this places "top" inside "sub" and closes the
    // loop.
    tree.place(top->components[0]->definition, top, KIVOMorph3D(), "loop");
    assembly_fakes::Exporter exporter(tree);
    KIVOConverter converter;
    KIVOAssemblyCensus c = kivoTakeAssemblyCensus(exporter, converter, false);
    EXPECT_EQ(c.result, KIVR_SUCCESS);
    EXPECT_EQ(c.cycles, 1);
    // The placement that closes the loop is counted as a cycle but not listed, so the tree keeps
    // its four entries.
    EXPECT_EQ(c.tree.size(), 4u);
    // With false as the third argument the bodies are not read, and no part is asked for its
    // document.
    EXPECT_EQ(exporter.definitionDocuments, 0);
}

// The box of an assembly is of its parts as placed: a part's geometry under
// each distinct placement (the motions along its path composed), boxed
// anew where a placement turns it off the axes, so that the box is of the
// turned geometry, not of its own box turned. The part is the wire of
// (0,0,0) (1,0,0) (1,1,0) (1,1,1); "sub" is placed twice at one place and
// places it moved by (10, 0, 0) and turned 45 degrees about z and raised
// by 5. Past the tree limit the box is had from the parts' boxes moved
// corner by corner, which holds the model.
TEST(AssemblyCensus, TheBoxIsOfThePartsAsPlaced) {
    const double h = std::sqrt(0.5);
    const struct {
        const char* name;
        bool oldStyle;
        long limit;
        // There are four part instances but two distinct placements, because "sub-1" and "sub-2"
        // have the same motion. Past the limit no placement is boxed by itself.
        long boxed;
        // Low corner, then high corner. The moved wire spans 10 to 11 in x, the turned one 0 to h
        // in x, 0 to 2h in y and 5 to 6 in z. Turning the part's box instead also turns its corner
        // (0,1,0), which is not on the wire, to (-h,h,0); hence the lower x in the last case.
        double box[6];
    } cases[] = {
        {"identifier exporter", false, KIVOAssemblyCensus::kDefaultTreeLimit, 2, {0, 0, 0, 11, 2 * h, 6}},
        {"old-style exporter", true, KIVOAssemblyCensus::kDefaultTreeLimit, 2, {0, 0, 0, 11, 2 * h, 6}},
        {"past the tree limit", false, 1, 0, {-h, 0, 0, 11, 2 * h, 6}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Model model;
        Body* wire = model.wire();
        assembly_fakes::Tree tree;
        assembly_fakes::Definition* top = tree.assembly("top");
        assembly_fakes::Definition* sub = tree.assembly("sub");
        assembly_fakes::Definition* part = tree.part("part", {wire});
        tree.place(nullptr, top, KIVOMorph3D(), "top-1");
        tree.place(top, sub, KIVOMorph3D(), "sub-1");
        tree.place(top, sub, KIVOMorph3D(), "sub-2");
        tree.place(sub, part, KIVOMorph3D(KIVOPoint3D(10, 0, 0)), "moved");
        // Maps (x, y) to (h(x - y), h(x + y)), so the wire's point (1,1,0) goes to (0,2h,0).
        const KIVOAffine3D turn(KIVOPoint3D(h, -h, 0), KIVOPoint3D(h, h, 0), KIVOPoint3D(0, 0, 1));  // by rows
        tree.place(sub, part, KIVOMorph3D(turn, KIVOPoint3D(0, 0, 5)), "turned");
        KIVOConverter converter;
        KIVOAssemblyCensus c;
        Exporter bodies({wire});
        if (k.oldStyle) {
            assembly_fakes::OldExporter exporter(tree);
            // The old-style census takes no converter. It gets a BRep exporter for the part's
            // bodies beside the tree.
            c = kivoTakeOldAssemblyCensus(exporter, &bodies, true, k.limit);
        } else {
            assembly_fakes::Exporter exporter(tree);
            c = kivoTakeAssemblyCensus(exporter, converter, true, k.limit);
        }
        ASSERT_EQ(c.result, KIVR_SUCCESS);
        EXPECT_EQ(c.partInstances, 4);
        ASSERT_EQ(c.parts.size(), 1u);
        // The part's own box stays in its own coordinates.
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(c.parts[0].census.box.low()[i], 0.0);
            EXPECT_DOUBLE_EQ(c.parts[0].census.box.high()[i], 1.0);
        }
        // Tells that the box is the looser one, which may be larger than the model.
        EXPECT_EQ(c.boxOfPartBoxes, k.limit < 2);
        EXPECT_EQ(c.boxedPlacements, k.boxed);
        ASSERT_FALSE(c.box.isEmpty());
        for (int i = 0; i < 3; ++i) {
            // The composed turns are rounded, so a small tolerance is allowed.
            EXPECT_NEAR(c.box.low()[i], k.box[i], 1e-12) << i;
            EXPECT_NEAR(c.box.high()[i], k.box[3 + i], 1e-12) << i;
        }
    }
}

// A shared tree of `levels` levels, each placing the next `uses` times, over
// one part: uses^levels part placements from a tree of levels + 1
// definitions.
void sharedTree(assembly_fakes::Tree& tree, int levels, int uses) {
    assembly_fakes::Definition* level = tree.part("leaf");
    for (int i = 0; i < levels; ++i) {
        assembly_fakes::Definition* up = tree.assembly("level" + std::to_string(i));
        for (int k = 0; k < uses; ++k) tree.place(up, level);
        level = up;
    }
    tree.place(nullptr, level);
}

// Placements are counted over the shared tree, each definition asked for
// its components once: the counts are whole however many paths there are,
// only the listing stops at its limit (and says so), and a count past the
// largest value stays there and says so.
TEST(AssemblyCensus, PlacementsOfASharedTreeAreCountedNotListed) {
    // With 3 levels of 10 the assemblies number 1 + 10 + 100 = 111, and with the 1000 parts the
    // full listing has 1111 entries. It fits the limit of 2000 and is cut at 50. With 70 levels of
    // 2 there are 2^70 parts, beyond any 64-bit long, and a walk along each path would not end in
    // practical time.
    struct Case {
        int levels, uses;
        long limit;
        long parts, subs;  // -1: capped
        size_t listed;
        bool truncated;
    } const cases[] = {
        {3, 10, 2000, 1000, 1 + 10 + 100, 1 + 10 + 100 + 1000, false},
        {3, 10, 50, 1000, 1 + 10 + 100, 50, true},
        {7, 10, 100, 10000000, 1111111, 100, true},
        {70, 2, 10, -1, -1, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels of " + std::to_string(c.uses));
        assembly_fakes::Tree tree;
        sharedTree(tree, c.levels, c.uses);
        assembly_fakes::Exporter exporter(tree);
        KIVOConverter converter;
        const KIVOAssemblyCensus census = kivoTakeAssemblyCensus(exporter, converter, false, c.limit);
        ASSERT_EQ(census.result, KIVR_SUCCESS);
        EXPECT_EQ(census.roots, 1);
        EXPECT_EQ(census.countsCapped, c.parts < 0);
        EXPECT_EQ(census.partInstances, c.parts < 0 ? LONG_MAX : c.parts);
        EXPECT_EQ(census.subAssemblyInstances, c.subs < 0 ? LONG_MAX : c.subs);
        ASSERT_EQ(census.parts.size(), 1u);
        EXPECT_EQ(census.parts[0].placements, c.parts < 0 ? LONG_MAX : c.parts);
        EXPECT_EQ(census.tree.size(), c.listed);
        EXPECT_EQ(census.truncated, c.truncated);
        // A definition reached by many paths is not its own ancestor, so sharing must not be taken
        // for a cycle.
        EXPECT_EQ(census.cycles, 0);
    }
}

}  // namespace
