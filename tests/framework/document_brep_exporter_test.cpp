/*
 * Runs the default BRep exporter over small fake bodies and compares the result with the fakes'
 * own data. The exporter walks from body through lumps, shells, faces and loops to coedges, and
 * derives vertex lists, shell edges and envelopes from that walk. An envelope holds a region per
 * face, a contour per loop and a Jordan curve per coedge. The views wrap an exporter and present
 * the same bodies as trimmed faces, as wires or as a selection. Elements travel as void pointers,
 * so most checks compare addresses.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "support/brep_fakes.h"
#include "kivo/base/gk_def.h"
#include "kivo/document/kivo_brep_envelope.h"
#include "kivo/document/kivo_brep_views.h"
#include "kivo/document/kivo_document.h"

namespace {

using namespace brep_fakes;

// Evaluated points need not match the stored coordinates bit for bit, so positions are compared by
// distance, strictly below the tolerance.
bool samePoint(const KIVOPoint3D& a, const KIVOPoint3D& b) { return a.Distance(b) < Gk_Def::FuzzPos; }

TEST(DefaultBRepExporter, CubeVerticesByIdentityInWalkOrder) {
    Model model;
    Body* cube = model.cube();
    Exporter exporter({cube});
    EXPECT_STREQ(exporter.GetType().GetText(), "BRep");

    ASSERT_EQ(exporter.GetNumberOfVerticesFromBody(cube), 8);
    // Walk order: the first face (0, 2, 3, 1) gives its edges' ends first.
    std::vector<void*> expected;
    Face* first = static_cast<Face*>(exporter.GetFaceFromBodyAt(cube, 0));
    // Ends are taken in the direction of the edge, not of the coedge, and the first sight of a
    // vertex fixes its place. Four edges give eight ends with each corner met twice, so four
    // vertices remain.
    for (Coedge* c : first->loops[0]->coedges)
        for (Vertex* v : {c->edge->start, c->edge->end})
            if (std::find(expected.begin(), expected.end(), v) == expected.end()) expected.push_back(v);
    ASSERT_EQ(expected.size(), 4u);
    // Only the first four places have a checked order. The set shows that the other four are the
    // remaining corners, with no vertex listed twice.
    std::set<void*> all;
    for (int i = 0; i < 8; ++i) {
        void* v = exporter.GetVertexFromBodyAt(cube, i);
        ASSERT_NE(v, nullptr);
        all.insert(v);
        if (i < 4) {
            EXPECT_EQ(v, expected[static_cast<size_t>(i)]) << i;
        }
    }
    EXPECT_EQ(all, std::set<void*>(model.cubeVertices.begin(), model.cubeVertices.end()));
    EXPECT_EQ(exporter.GetVertexFromBodyAt(cube, 8), nullptr);
    EXPECT_EQ(exporter.GetVertexFromBodyAt(cube, -1), nullptr);
    EXPECT_EQ(exporter.GetNumberOfVerticesFromBody(nullptr), 0);

    KIVOBox3D box;
    ASSERT_EQ(exporter.GetBoundingBox(cube, box), KIVR_SUCCESS);
    EXPECT_TRUE(samePoint(box.low(), KIVOPoint3D(0, 0, 0)));
    EXPECT_TRUE(samePoint(box.high(), KIVOPoint3D(1, 1, 1)));
    EXPECT_EQ(exporter.GetBoundingBox(nullptr, box), KIVR_UNSUPPORTED);
}

TEST(DefaultBRepExporter, VertexListIsWalkedOnceForACountAndItsIndexedCalls) {
    Model model;
    Body* cube = model.cube();
    Exporter exporter({cube});
    int n = exporter.GetNumberOfVerticesFromBody(cube);
    for (int i = 0; i < n; ++i) exporter.GetVertexFromBodyAt(cube, i);
    // The count makes the list and the indexed calls read it. Had the 8 indexed calls walked again
    // as well, the counter would stand at 9.
    EXPECT_EQ(exporter.lumpQueries, 1);
    // Counting again walks again (the body may have changed).
    exporter.GetNumberOfVerticesFromBody(cube);
    EXPECT_EQ(exporter.lumpQueries, 2);
}

TEST(DefaultBRepExporter, DistinctVerticesAtOnePositionStayTwo) {
    Model model;
    Body* b = model.body();
    Vertex* a = model.vertex(0, 0, 0);
    Vertex* twin = model.vertex(0, 0, 0);
    Vertex* c = model.vertex(1, 0, 0);
    // The ends come in the order a, c, c, twin, and the repeated c is dropped, which leaves 3.
    // Comparing by position would merge a with twin and leave only 2.
    b->edges = {model.line(a, c), model.line(c, twin)};
    Exporter exporter({b});
    ASSERT_EQ(exporter.GetNumberOfVerticesFromBody(b), 3);
    EXPECT_EQ(exporter.GetVertexFromBodyAt(b, 0), a);
    EXPECT_EQ(exporter.GetVertexFromBodyAt(b, 1), c);
    EXPECT_EQ(exporter.GetVertexFromBodyAt(b, 2), twin);
}

TEST(DefaultBRepExporter, CoedgeEndsShellEdgesAndWireDefaults) {
    Model model;
    Body* cube = model.cube();
    Exporter exporter({cube});
    int forward = 0, reversed = 0;
    for (Edge* e : cube->edges) {
        // In the closed cube an edge is shared by two faces and so has two coedges, which are each
        // other's partners.
        ASSERT_EQ(e->coedges.size(), 2u);
        for (Coedge* c : e->coedges) {
            // A coedge with a false sense runs against its edge, so its start is the end of the
            // edge.
            EXPECT_EQ(exporter.GetCoedgeStartVertex(c), c->sense ? e->start : e->end);
            EXPECT_EQ(exporter.GetCoedgeEndVertex(c), c->sense ? e->end : e->start);
            (c->sense ? forward : reversed)++;
            EXPECT_EQ(exporter.GetCoedgePartner(c), c == e->coedges[0] ? e->coedges[1] : e->coedges[0]);
        }
    }
    // The 24 coedges split evenly because the two faces at an edge run along it in opposite
    // directions.
    EXPECT_EQ(forward, 12);
    EXPECT_EQ(reversed, 12);
    EXPECT_EQ(exporter.GetCoedgeStartVertex(nullptr), nullptr);

    void* shell = exporter.GetShellFromLumpAt(exporter.GetLumpFromBodyAt(cube, 0), 0);
    // The six faces have 24 coedges between them, but an edge met a second time is not listed
    // again.
    ASSERT_EQ(exporter.GetNumberOfEdgesFromShell(shell), 12);
    std::set<void*> edges;
    for (int i = 0; i < 12; ++i) edges.insert(exporter.GetEdgeFromShellAt(shell, i));
    EXPECT_EQ(edges, std::set<void*>(cube->edges.begin(), cube->edges.end()));

    Edge* e = cube->edges[3];
    // Asked as a wire, the edge answers with its own curve and domain, without going through a
    // coedge.
    EXPECT_EQ(exporter.GetWrappedCurveFromWireEdge(e), e->curve);
    EXPECT_EQ(exporter.GetWireEdgeDomain(e), e->domain);
    EXPECT_TRUE(samePoint(exporter.GetPointFromWireVertex(e->end), e->end->point));
}

TEST(DefaultBRepExporter, PlainAnswersOfTheDefault) {
    KIVODefaultBRepExporter exporter(nullptr);
    // A plain int stands for the element, so these answers cannot depend on what the pointer leads
    // to.
    int element = 0;
    void* p = &element;
    EXPECT_EQ(exporter.GetNumberOfBodies(), 0);
    EXPECT_EQ(exporter.GetBodyAt(0), nullptr);
    EXPECT_FALSE(exporter.IsTopologyBody(p));
    EXPECT_EQ(exporter.GetNumberOfLoopsFromFace(p), 0);
    EXPECT_TRUE(exporter.GetCoedgeDomain(p).isEmpty());
    EXPECT_TRUE(exporter.GetFaceSpan(p).uDomain().isEmpty());
    EXPECT_FALSE(exporter.GetWrappedCurve(p).IsValid());
    EXPECT_EQ(exporter.GetTrimCurvePreference(p), 2);
    EXPECT_EQ(exporter.ReleaseGeometryOfTopology(p, 0), KIVR_UNSUPPORTED);
    EXPECT_EQ(exporter.ApplyTransform(p, KIVOMorph3D()), KIVR_UNSUPPORTED);
    EXPECT_EQ(exporter.GetNumberOfVerticesFromBody(p), 0);
    // Even here an envelope is returned and only its region list is empty, so the call can be
    // chained.
    EXPECT_TRUE(exporter.GetEnvelopeFromBody(p)->getRegionList().IsEmpty());
}

TEST(BRepEnvelope, CubeRegionsContoursAndJordanCurves) {
    Model model;
    Body* cube = model.cube();
    Exporter exporter({cube});
    Gk_EnvelopeHandle envelope = exporter.GetEnvelopeFromBody(cube);
    KIVODynamicArray<Gk_RegionHandle> regions = envelope->getRegionList();
    ASSERT_EQ(regions.Count(), 6);
    int jordons = 0, reversedChecked = 0;
    for (int r = 0; r < 6; ++r) {
        Face* face = static_cast<Face*>(exporter.GetFaceFromBodyAt(cube, r));
        EXPECT_EQ(regions[r]->getProgenitorId(), reinterpret_cast<unsigned long>(face));
        EXPECT_EQ(regions[r]->getSurface(), face->surface);
        EXPECT_EQ(regions[r]->getTrimCrvPref(), Gk_Region::ModelSpace);
        KIVODynamicArray<Gk_ContourHandle> contours = regions[r]->getContourList();
        ASSERT_EQ(contours.Count(), 1);
        EXPECT_TRUE(contours[0]->isOuter());
        KIVODynamicArray<Gk_JordonHandle> list = contours[0]->getJordonList();
        ASSERT_EQ(list.Count(), 4);
        for (int j = 0; j < 4; ++j) {
            // The curves keep the order of the loop, so one index finds both the curve and its
            // coedge.
            Coedge* c = face->loops[0]->coedges[static_cast<size_t>(j)];
            const Gk_Jordon& jordon = *list[j];
            EXPECT_EQ(jordon.userData(), c);
            EXPECT_EQ(jordon.getSurface(), face->surface);
            EXPECT_EQ(jordon.domain(), exporter.GetCoedgeDomain(c));
            // Over its domain the curve runs from the coedge's start vertex to its end vertex.
            Vertex* from = static_cast<Vertex*>(exporter.GetCoedgeStartVertex(c));
            Vertex* to = static_cast<Vertex*>(exporter.GetCoedgeEndVertex(c));
            EXPECT_TRUE(samePoint(jordon.getCurve()->eval(jordon.domain().start(), nullptr), from->point));
            EXPECT_TRUE(samePoint(jordon.getCurve()->eval(jordon.domain().end(), nullptr), to->point));
            EXPECT_TRUE(samePoint(jordon.startPoint(), from->point));
            EXPECT_TRUE(samePoint(jordon.endPoint(), to->point));
            // Reversed coedges are the harder case, since the curve must run against the edge.
            // Counting them proves that the checks above have met them.
            if (!c->sense) ++reversedChecked;
            ++jordons;
        }
    }
    // Six faces with four coedges make 24, and half of these are reversed.
    EXPECT_EQ(jordons, 24);
    EXPECT_EQ(reversedChecked, 12);
    KIVOBox3D box;
    ASSERT_EQ(envelope->GetBoundingBox(box), KIVR_SUCCESS);
    EXPECT_TRUE(samePoint(box.high(), KIVOPoint3D(1, 1, 1)));
}

TEST(BRepEnvelope, ContourOuterFlagAndSheetTakesTrimmedFaces) {
    Model model;
    Body* sheet = model.sheet();
    // The loop is marked as not outer, so the flag of the contour has to come from the loop and
    // not from its being the only one.
    sheet->trimFaces[0]->loops[0]->outer = false;
    sheet->trimFaces[0]->trimCurvePreference = 7;  // not a preference: none
    Exporter exporter({sheet});
    KIVODynamicArray<Gk_RegionHandle> regions = exporter.GetEnvelopeFromBody(sheet)->getRegionList();
    ASSERT_EQ(regions.Count(), 1);
    // The sheet's region comes from its list of trimmed faces, not from topology faces as with the
    // cube.
    EXPECT_EQ(regions[0]->getProgenitorId(), reinterpret_cast<unsigned long>(sheet->trimFaces[0]));
    EXPECT_EQ(regions[0]->getTrimCrvPref(), Gk_Region::NoPreference);
    ASSERT_EQ(regions[0]->getContourList().Count(), 1);
    EXPECT_FALSE(regions[0]->getContourList()[0]->isOuter());
    EXPECT_EQ(regions[0]->getContourList()[0]->getJordonList().Count(), 4);
}

TEST(BRepEnvelope, CoedgeWithoutVerticesTakesTheCurveEnds) {
    Model model;
    Body* b = model.body();
    std::vector<Edge*> edges;
    Face* f = model.face({model.vertex(0, 0, 0), model.vertex(3, 0, 0), model.vertex(3, 3, 0)}, edges);
    // Without vertices the end points can come only from the curve itself.
    for (Edge* e : edges) e->start = e->end = nullptr;
    b->trimFaces.push_back(f);
    Exporter exporter({b});
    // Index 1 is the second side of the triangle, which runs from (3,0,0) to (3,3,0).
    Gk_JordonHandle j = exporter.GetEnvelopeFromBody(b)->getRegionList()[0]->getContourList()[0]->getJordonList()[1];
    EXPECT_TRUE(samePoint(j->startPoint(), KIVOPoint3D(3, 0, 0)));
    EXPECT_TRUE(samePoint(j->endPoint(), KIVOPoint3D(3, 3, 0)));
}

TEST(BRepViews, CubeAsTrimmedFacesAndAsWires) {
    Model model;
    Body* cube = model.cube();
    Exporter exporter({cube});

    KIVOTopologyAsTrim trim(&exporter);
    // The view changes the kind that the body reports: it becomes a sheet and stops being a
    // topology body, so code that branches on the kind takes the trimmed path.
    EXPECT_TRUE(trim.IsSheetBody(cube));
    EXPECT_FALSE(trim.IsTopologyBody(cube));
    ASSERT_EQ(trim.GetNumberOfTrimFacesFromBody(cube), 6);
    // The faces are the exporter's own, in the same order; the view makes no copies.
    EXPECT_EQ(trim.GetTrimFaceFromBodyAt(cube, 2), exporter.GetFaceFromBodyAt(cube, 2));
    EXPECT_EQ(trim.GetNumberOfTrimLoopsFromFace(trim.GetTrimFaceFromBodyAt(cube, 0)), 1);
    KIVODynamicArray<Gk_RegionHandle> regions = trim.GetEnvelopeFromBody(cube)->getRegionList();
    ASSERT_EQ(regions.Count(), 6);
    EXPECT_EQ(regions[5]->getContourList()[0]->getJordonList().Count(), 4);
    // The view does not turn everything into a sheet: a wire body keeps answering no.
    EXPECT_FALSE(trim.IsSheetBody(model.wire()));

    KIVOTopologyAsWire wire(&exporter);
    EXPECT_TRUE(wire.IsWireBody(cube));
    EXPECT_FALSE(wire.IsTopologyBody(cube));
    EXPECT_FALSE(wire.IsVertexBody(cube));
    // One wire edge per edge of the cube, not one per coedge, which would give 24.
    ASSERT_EQ(wire.GetNumberOfWireEdgesFromBody(cube), 12);
    std::set<void*> edges;
    for (int i = 0; i < 12; ++i) edges.insert(wire.GetWireEdgeFromBodyAt(cube, i));
    EXPECT_EQ(edges, std::set<void*>(cube->edges.begin(), cube->edges.end()));
    // The corners all belong to edges, so none is left over as a free vertex.
    EXPECT_EQ(wire.GetNumberOfFreeVerticesFromBody(cube), 0);
    Edge* e = static_cast<Edge*>(wire.GetWireEdgeFromBodyAt(cube, 0));
    EXPECT_EQ(wire.GetWrappedCurveFromWireEdge(e), e->curve);
    EXPECT_EQ(wire.GetWireEdgeDomain(e), e->domain);
}

TEST(BRepViews, SelectionAndForwarding) {
    Model model;
    Body* cube = model.cube();
    Body* sheet = model.sheet();
    KIVODocumentRef doc(new KIVODocument());
    Exporter exporter({cube, sheet}, doc);
    // The selection narrows the list of bodies and nothing else. The cube is not listed, yet a
    // direct question about its vertices is still answered below.
    KIVOBodySelection selection(&exporter, KIVODynamicArray<void*>{sheet});
    EXPECT_EQ(selection.GetNumberOfBodies(), 1);
    EXPECT_EQ(selection.GetBodyAt(0), sheet);
    EXPECT_EQ(selection.GetBodyAt(1), nullptr);
    EXPECT_EQ(selection.GetDocument(), doc.get());
    EXPECT_TRUE(selection.IsSheetBody(sheet));
    EXPECT_EQ(selection.GetNumberOfVerticesFromBody(cube), 8);
    KIVOAttributeExporter* attributes = nullptr;
    EXPECT_EQ(selection.GetAttributeExporter(attributes), KIVR_UNSUPPORTED);

    // With no exporter behind it, the forwarder falls back to the plain answers of the default.
    KIVOForwardingBRepExporter none(nullptr);
    EXPECT_EQ(none.GetNumberOfBodies(), 0);
    EXPECT_EQ(none.GetDocument(), nullptr);
    EXPECT_EQ(none.GetTrimCurvePreference(nullptr), 2);
}

}  // namespace
