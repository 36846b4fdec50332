/*
 * Runs the solid body creator over small in-memory source models and checks the IGES entities,
 * tags, events and progress steps it leaves behind. In most tests a CreatorRun supplies the model,
 * exporter and attributes, seed() does the whole translation, and the result is read through the
 * run's body, solids, faces and shared vertex and edge lists. Events, assertion counts, phases and
 * options live outside the run in global state, so those checks depend on what that state held
 * when the test began. The tests at the end write the finished solids out and build a second body
 * from the written bytes.
 */
#include "vandu_representation/iges_brep_creator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "representation/brep_creator_run.h"
#include "support/scanned_file.h"
#include "support/written_file.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_entity_attribs.h"
#include "vandu_engine/iges_options.h"
#include "vandu_representation/iges_attrib_importer.h"
#include "vandu_engine/iges_observer_util.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_lumptag.h"

namespace {

using brep_fakes::Body;
using brep_fakes::Coedge;
using brep_fakes::Edge;
using brep_fakes::Face;
using brep_fakes::Loop;
using brep_fakes::Model;
using brep_fakes::Shell;
using brep_fakes::Vertex;
using vandu_test::SourceExporter;
using vandu_test::CreatorRun;
using vandu_test::TypedDocument;

// The observable is dereferenced unchecked, so the wrapper must already hold one. The phases are
// filled during seed(); call this only after a run that reached the phase.
const Gk_Observable& phase(const Gk_ObsWraper& w) { return *w.observable(); }

// A failed ASSERT here leaves only this helper, not the calling test, which goes on with its next
// line. The coordinates are compared for exact equality, so it suits points copied or evaluated
// without rounding, such as the whole-number corners used here.
void expectPoint(const iges_genpoint3Handle& p, const KIVOPoint3D& q) {
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x(), q.x());
    EXPECT_EQ(p->y(), q.y());
    EXPECT_EQ(p->z(), q.z());
}

// Gives the numbers a complete stage or phase reports: oneTo(3) is {1, 2, 3}, and oneTo(0) is
// empty.
std::vector<long> oneTo(long n) {
    std::vector<long> v;
    for (long i = 1; i <= n; ++i) v.push_back(i);
    return v;
}

// Compares the new solid with the source cube position by position, so it also fixes the order:
// record i + 1 stands for source edge i, face f for source face f, and loop entry c for source
// coedge c. A creator that gave the right topology in another order would fail here.
TEST(BRepCreator, CubeGivesOneSolidWithSharedListsAndIndexedEdges) {
    CreatorRun run;
    Body* cube = run.model.cube();
    ASSERT_TRUE(run.seed(cube));

    ASSERT_EQ(run.body->getEnt().Count(), 1);
    const iges_msbo_186Handle solid = run.solid(0);
    ASSERT_TRUE(solid);
    EXPECT_TRUE(solid->checkValidity());
    EXPECT_EQ(solid->sof, 1);
    EXPECT_EQ(solid->n_voids, 0);
    const iges_vertlist_502Handle vertices = run.vertexList();
    const iges_edgelist_504Handle edges = run.edgeList();
    ASSERT_EQ(vertices->count(), 8);
    ASSERT_EQ(edges->count(), 12);
    EXPECT_EQ(solid->n_unique_vertices, 8);
    ASSERT_EQ(solid->unique_vertices.Count(), 8);
    // With the counts of 8 on both sides already checked, finding each list vertex in
    // unique_vertices shows that the solid names the list's own vertex entities and not equal
    // copies of them.
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(solid->unique_vertices.Contains(vertices->get_vertex(k)));

    // Each record names its source edge's ends by 1-based position.
    for (int i = 0; i < 12; ++i) {
        // get_edge and get_vertex count from 1 while the source edges sit in a vector that counts
        // from 0, hence i + 1 here and plain i for the source.
        const iges_504_edgeHandle record = edges->get_edge(i + 1);
        EXPECT_EQ(record->start_list, vertices);
        EXPECT_EQ(record->end_list, vertices);
        expectPoint(vertices->get_vertex(record->start_index), cube->edges[i]->start->point);
        expectPoint(vertices->get_vertex(record->end_index), cube->edges[i]->end->point);
        EXPECT_EQ(record->curve->entity_id(), 110);
    }

    const iges_shell_514Handle shell = solid->shell;
    ASSERT_EQ(shell->n_faces, 6);
    for (int f = 0; f < 6; ++f) {
        const iges_face_510Handle face = run.face(0, f);
        EXPECT_TRUE(face->checkValidity());
        EXPECT_TRUE(face->surface);
        ASSERT_EQ(face->n_loops, 1);
        EXPECT_EQ(face->outer_flag, 1);
        const iges_loop_508Handle loop = face->loops[0];
        ASSERT_EQ(loop->count(), 4);
        const Loop* source = cube->lumps[0]->shells[0]->faces[f]->loops[0];
        for (int c = 0; c < 4; ++c) {
            // Two bases meet in this loop: get_entry counts from 0 like the source coedges, but
            // the index stored in the entry is a 1-based position in the edge list. An entry with
            // index 1 therefore belongs to cube->edges[0].
            const iges_508_dataHandle entry = loop->get_entry(c);
            EXPECT_EQ(entry->type, 0);
            EXPECT_EQ(entry->edge_list, edges);
            EXPECT_EQ(entry->orientation, source->coedges[c]->sense ? 1 : 0);
            EXPECT_EQ(entry->curve_count, 0);
            const Edge* edge = source->coedges[c]->edge;
            EXPECT_EQ(cube->edges[entry->index - 1], edge);
        }
    }

    // The body built its own tree over the new entities.
    EXPECT_TRUE(run.body->IsTopologyBody());
    // The counts below come from the body's own tree rather than from the entities. Twelve edges
    // for 24 loop entries means that the two uses of an edge by neighbouring faces were joined
    // into one.
    EXPECT_FALSE(run.body->isTopolBad());
    EXPECT_EQ(run.body->getNumberOfLumps(), 1);
    EXPECT_EQ(run.body->getNumberOfFaces(), 6);
    EXPECT_EQ(run.body->getNumberOfEdges(), 12);
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);
}

TEST(BRepCreator, CubeFiresTheStagesAndAdvancesThePhases) {
    CreatorRun run;
    // These counters are static and keep growing through the process, so the test takes their
    // values before seed() and checks the growth by one instead of a fixed total.
    const long before = iges_options::iw_nmsbo, made = iges_options::iw_cmsbo;
    ASSERT_TRUE(run.seed(run.model.cube()));
    EXPECT_EQ(iges_options::iw_nmsbo, before + 1);
    EXPECT_EQ(iges_options::iw_cmsbo, made + 1);

    // What one stage should report: the count and weight carried by its firings, and the flag
    // passed with them. The weights are compared with plain equality, so the creator has to pass
    // exactly these doubles.
    struct Expected {
        const char* kind;
        long count;
        double weight;
        bool flag;
    };
    for (const Expected& e : {Expected{"Edge", 12, 0.2, true}, Expected{"Lump", 1, 0.8, false},
                              Expected{"Face", 6, 1.0, true}}) {
        const vandu_test::StageLog log = vandu_test::stageLog(e.kind);
        ASSERT_EQ(log.firings.size(), 2u) << e.kind;
        // A stage fires twice with the same count, weight and flag; only finished differs, false
        // on the first firing and true on the second. The cube has one shell, so the face stage
        // also runs just once.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(log.firings[i].count, e.count) << e.kind;
            EXPECT_EQ(log.firings[i].weight, e.weight) << e.kind;
            EXPECT_EQ(log.firings[i].flag, e.flag) << e.kind;
            EXPECT_EQ(log.firings[i].finished, i == 1) << e.kind;
        }
        EXPECT_EQ(log.numbers, oneTo(e.count)) << e.kind;
    }
    for (const KIVOEventRecord& r : KIVOEventBus::GetEventBus()->EventsOfKind("StartTranslateEntityEvent"))
        EXPECT_EQ(r.field("representation"), "BRep");

    // Order: the edge stage is over before the lump stage starts, and the
    // face stage lies inside the lump stage.
    std::vector<std::string> order;
    // A finished firing gets a slash after its stage name, so nesting can be read from the flat
    // list: "Lump", "Face", "Face/", "Lump/" shows the face stage opening and closing inside the
    // lump stage.
    for (const KIVOEventRecord& r : KIVOEventBus::GetEventBus()->EventsOfKind("StartConversionStageEvent"))
        order.push_back(r.field("stage") + (r.intField("finished") ? "/" : ""));
    EXPECT_EQ(order, (std::vector<std::string>{"Edge", "Edge/", "Lump", "Face", "Face/", "Lump/"}));

    struct Phase {
        const Gk_ObsWraper& wrapper;
        long count;
    };
    for (const Phase& p : {Phase{IGES_ObserverUtil::IgesVerticesTranslationPhase, 8},
                           Phase{IGES_ObserverUtil::IgesEdgesTranslationPhase, 12},
                           Phase{IGES_ObserverUtil::IgesFacesTranslationPhase, 6}}) {
        ASSERT_FALSE(p.wrapper.isEmpty());
        const Gk_Observable& o = phase(p.wrapper);
        // Max must have been set once, to the full count, and Done must have gone through each
        // number up to it. For the vertices that is Max {8} and Done {1, ..., 8}.
        EXPECT_EQ(o.valuesOf(Gk_ProgressStep::Max), std::vector<long>{p.count}) << o.name();
        EXPECT_EQ(o.valuesOf(Gk_ProgressStep::Done), oneTo(p.count)) << o.name();
        EXPECT_TRUE(o.isOver()) << o.name();
    }
}

TEST(BRepCreator, CallbacksLinkEdgesFacesAndTheBody) {
    CreatorRun run;
    Body* cube = run.model.cube();
    ASSERT_TRUE(run.seed(cube));

    // The tags the edge and face stages link live as long as the new body:
    // each is followed here to the entity it stands for. Each source edge is
    // linked once, to a tag over the curve of its own record in the edge
    // list (whose ends are the source edge's ends), no two edges to one.
    const iges_edgelist_504Handle list = run.edgeList();
    ASSERT_TRUE(list);
    const Gk_Observable& edges = *run.callback("Edge").observable();
    std::set<int> records;
    for (const Edge* edge : cube->edges) {
        ASSERT_EQ(edges.targetsOf(edge).size(), 1u);
        const IGES_EdgeTag* tag = static_cast<const IGES_EdgeTag*>(edges.targetOf(edge));
        ASSERT_TRUE(tag);
        EXPECT_EQ(tag->getType(), 2);
        const iges_entityHandle curve = tag->getIGESEntity();
        ASSERT_TRUE(curve);
        // found stays 0 when no record holds the tag's curve, which the ASSERT below catches
        // before found is used as a list position. The match is by pointer, so a tag over an equal
        // but separate curve would not count.
        int found = 0;
        for (int k = 1; k <= list->count(); ++k)
            if (list->get_edge(k)->curve.get() == curve.get()) found = k;
        ASSERT_GT(found, 0);
        records.insert(found);
        const iges_504_edgeHandle record = list->get_edge(found);
        expectPoint(record->start_list->get_vertex(record->start_index), edge->start->point);
        expectPoint(record->end_list->get_vertex(record->end_index), edge->end->point);
    }
    // Twelve source edges each added one record number to the set; a size of 12 proves that no two
    // of them were linked to the same record.
    EXPECT_EQ(records.size(), 12u);
    // Each source face is linked once, to a tag over its own new face.
    const Gk_Observable& faces = *run.callback("Face").observable();
    std::set<const iges_entity*> newFaces;
    const std::vector<Face*>& sourceFaces = cube->lumps[0]->shells[0]->faces;
    for (size_t i = 0; i < sourceFaces.size(); ++i) {
        ASSERT_EQ(faces.targetsOf(sourceFaces[i]).size(), 1u);
        const IGES_FaceTag* tag = static_cast<const IGES_FaceTag*>(faces.targetOf(sourceFaces[i]));
        ASSERT_TRUE(tag);
        EXPECT_EQ(tag->getIGESEntity().get(), run.face(0, static_cast<int>(i)).get());
        newFaces.insert(tag->getIGESEntity().get());
    }
    EXPECT_EQ(newFaces.size(), 6u);
    // One tag for each of the 12 edges and 6 faces. The body has to hold on to them because the
    // callbacks hand out plain pointers, which the code above follows after seed() has returned.
    EXPECT_EQ(run.body->getNumberOfLinkedTags(), 12 + 6);
    // The association step links the source body to each new face and to
    // the new body.
    EXPECT_EQ(faces.targetsOf(cube).size(), 6u);
    EXPECT_EQ(run.callback("TplgyBody").observable()->targetOf(cube), run.body.get());
}

// A box between lo and hi through the model, as a shell; reversed, its
// faces turn inward (the shell of a cavity).
Shell* box(Model& model, double lo, double hi, bool reversed, std::vector<Edge*>& edges) {
    std::vector<Vertex*> v;
    // The bits of i choose the corner: bit 0 picks hi for x, bit 1 for y and bit 2 for z. Corner 5
    // is binary 101, so it lies at (hi, lo, hi).
    for (int i = 0; i < 8; ++i)
        v.push_back(model.vertex(i & 1 ? hi : lo, i & 2 ? hi : lo, i & 4 ? hi : lo));
    // Each row walks one face so that its normal points out of the box. The first row, 0, 2, 3, 1,
    // goes along y and then along x on the low z side, which gives a normal towards negative z.
    // Changing the order of a row turns that face over.
    const int corners[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<Face*> faces;
    for (const auto& c : corners) {
        std::vector<Vertex*> cycle = {v[c[0]], v[c[1]], v[c[2]], v[c[3]]};
        // Keeps the first corner and takes the others backwards, so the cycle 0, 2, 3, 1 becomes
        // 0, 1, 3, 2 and the normal flips.
        if (reversed) cycle = {v[c[0]], v[c[3]], v[c[2]], v[c[1]]};
        faces.push_back(model.face(cycle, edges));
    }
    return model.shell(faces);
}

// A box from 0 to 3 with a cavity from 1 to 2.
Body* hollowBox(Model& model) {
    // One vector collects the edges of both boxes, because the body must list the edges of its
    // outer shell and of its cavity. The outer shell enters the lump first and the inner one
    // second; the solid made from this takes the first as its shell and the second as a void.
    std::vector<Edge*> edges;
    Shell* outer = box(model, 0.0, 3.0, false, edges);
    Shell* inner = box(model, 1.0, 2.0, true, edges);
    Body* hollow = model.body();
    hollow->lumps.push_back(model.lump(outer));
    hollow->lumps[0]->shells.push_back(inner);
    hollow->edges = edges;
    return hollow;
}

TEST(BRepCreator, TwoLumpsShareOneVertexListAndOneEdgeList) {
    CreatorRun run;
    Body* a = run.model.cube();
    Body* b = run.model.cube();
    Body* both = run.model.body();
    // The new body borrows the lumps of both cubes, so it also needs both edge sets: the edge
    // stage works from the body's own edge list. The edges of a take records 1 to 12 and those of
    // b 13 to 24.
    both->lumps = {a->lumps[0], b->lumps[0]};
    both->edges = a->edges;
    both->edges.insert(both->edges.end(), b->edges.begin(), b->edges.end());
    ASSERT_TRUE(run.seed(both));

    ASSERT_EQ(run.body->getEnt().Count(), 2);
    EXPECT_EQ(run.body->getNumberOfLumps(), 2);
    const iges_edgelist_504Handle edges = run.edgeList();
    EXPECT_EQ(edges->count(), 24);
    EXPECT_EQ(run.face(1, 0)->loops[0]->get_entry(0)->edge_list, edges);
    EXPECT_EQ(run.vertexList()->count(), 16);
    // Each solid lists all 16 vertices of the shared list, not just the 8 corners of its own lump.
    for (int s = 0; s < 2; ++s) EXPECT_EQ(run.solid(s)->unique_vertices.Count(), 16);

    // The second shell's faces are numbered from 1 again; its phase is set
    // up anew.
    EXPECT_EQ(vandu_test::stageLog("Face").numbers, (std::vector<long>{1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(vandu_test::stageLog("Lump").numbers, (std::vector<long>{1, 2}));
    EXPECT_EQ(phase(IGES_ObserverUtil::IgesFacesTranslationPhase).valuesOf(Gk_ProgressStep::Max),
              (std::vector<long>{6, 6}));
}

TEST(BRepCreator, CavityBecomesAVoidOfTheSolid) {
    CreatorRun run;
    Body* hollow = hollowBox(run.model);
    ASSERT_TRUE(run.seed(hollow));

    const iges_msbo_186Handle solid = run.solid(0);
    ASSERT_EQ(solid->n_voids, 1);
    ASSERT_EQ(solid->voids.Count(), 1);
    EXPECT_EQ(solid->voids[0]->vof, 1);
    EXPECT_EQ(solid->voids[0]->shell->n_faces, 6);
    // Two firings for the outer shell and two for the cavity: the face stage is run once per
    // shell, not once per lump.
    EXPECT_EQ(vandu_test::stageLog("Face").firings.size(), 4u);
    EXPECT_EQ(run.body->getLumpAt(0)->getNumberOfShells(), 2);
    EXPECT_EQ(run.body->getNumberOfFaces(), 12);
    EXPECT_FALSE(run.body->isTopolBad());
}

TEST(BRepCreator, EdgesWithoutCurvesGiveNoRecordsAndTheirLoopAndFaceGo) {
    CreatorRun run;
    Body* cube = run.model.cube();
    // The bottom face's four edges cannot be written.
    Face* bottom = cube->lumps[0]->shells[0]->faces[0];
    // Remembers the edges that lose their curve, so the checks at the end can tell which
    // enumeration numbers must be absent.
    std::vector<const Edge*> dropped;
    for (Coedge* c : bottom->loops[0]->coedges) {
        c->edge->curve = KIVOCurve3DHandle();
        dropped.push_back(c->edge);
    }
    ASSERT_TRUE(run.seed(cube));

    EXPECT_EQ(run.edgeList()->count(), 8);
    // The shell lists the five faces that have a loop.
    ASSERT_EQ(run.solid(0)->shell->n_faces, 5);
    for (int f = 0; f < 5; ++f) {
        EXPECT_EQ(run.face(0, f)->n_loops, 1);
        // With the bottom gone the top face moves up to position 0 and keeps its 4 entries. Each
        // side face shared one edge with the bottom, so its loop drops from 4 entries to 3 but is
        // still written.
        EXPECT_EQ(run.face(0, f)->loops[0]->count(), f == 0 ? 4 : 3) << f;
    }
    EXPECT_EQ(run.callback("Face").observable()->targetOf(bottom), nullptr);

    // The edges left out have no event, no step and no callback; the
    // others keep their enumeration numbers.
    std::vector<long> numbers;
    // Builds the expected numbers with gaps: a dropped edge still uses up its place in the
    // enumeration, so an edge after it is not renumbered. The position in the edge list does close
    // up, which is why that list has only 8 records.
    for (int i = 0; i < 12; ++i)
        if (std::find(dropped.begin(), dropped.end(), cube->edges[i]) == dropped.end()) numbers.push_back(i + 1);
    EXPECT_EQ(vandu_test::stageLog("Edge").numbers, numbers);
    EXPECT_EQ(phase(IGES_ObserverUtil::IgesEdgesTranslationPhase).valuesOf(Gk_ProgressStep::Done), numbers);
    EXPECT_EQ(run.callback("Edge").observable()->targetOf(dropped[0]), nullptr);
}

TEST(BRepCreator, TwoOuterLoopsPutTheLaterOneFirst) {
    CreatorRun run;
    Body* cube = run.model.cube();
    Face* top = cube->lumps[0]->shells[0]->faces[1];
    // The extra loop belongs to the test and not to the model; the face only holds a pointer to
    // it, so it has to stay alive throughout seed().
    std::deque<Loop> extra(1);
    // Three of the top loop's coedges, so the two 508s differ.
    extra[0].coedges.assign(top->loops[0]->coedges.begin(), top->loops[0]->coedges.begin() + 3);
    extra[0].face = top;
    extra[0].outer = true;
    top->loops.push_back(&extra[0]);
    ASSERT_TRUE(run.seed(cube));

    const iges_face_510Handle face = run.face(0, 1);
    ASSERT_EQ(face->n_loops, 2);
    EXPECT_EQ(face->outer_flag, 1);
    ASSERT_EQ(face->loops.Count(), 2);
    // The entry counts tell the loops apart: the added loop has 3 entries and the original has 4.
    // Finding 3 at position 0 shows that a later outer loop is put in front of an earlier one,
    // which is kept as the second loop.
    EXPECT_EQ(face->loops[0]->count(), 3);
    EXPECT_EQ(face->loops[1]->count(), 4);
}

TEST(BRepCreator, SourceWithoutLumpsFiresAnEmptyLumpStageAndStillAssociates) {
    CreatorRun run;
    Body* cube = run.model.cube();
    Body* empty = run.model.body();
    empty->edges = cube->edges;
    // The body has edges but no lumps. seed() reports failure, yet the run is not cut short: the
    // lump stage still opens and closes with a count of 0, and the source body is still linked to
    // the new, empty body.
    EXPECT_FALSE(run.seed(empty));

    const vandu_test::StageLog lumps = vandu_test::stageLog("Lump");
    ASSERT_EQ(lumps.firings.size(), 2u);
    EXPECT_EQ(lumps.firings[0].count, 0);
    EXPECT_TRUE(lumps.firings[1].finished);
    EXPECT_TRUE(lumps.numbers.empty());
    EXPECT_EQ(run.callback("TplgyBody").observable()->targetOf(empty), run.body.get());
    EXPECT_FALSE(run.body->IsTopologyBody());
    EXPECT_EQ(run.body->getEnt().Count(), 0);
}

// Extra body edges outside every face: their vertices are met first in the
// edge stage.
TEST(BRepCreator, VerticesAreByIdentityAndMissingEndsGetPointsOfTheirOwn) {
    CreatorRun run;
    Body* cube = run.model.cube();
    Vertex* a = run.model.vertex(5, 0, 0);
    Vertex* b = run.model.vertex(6, 0, 0);
    Vertex* c = run.model.vertex(6, 0, 0);  // at b's place, another vertex
    Vertex* d = run.model.vertex(7, 0, 0);
    Edge* ab = run.model.line(a, b);
    Edge* cd = run.model.line(c, d);
    // Two closed edges without vertices, at one place.
    Edge* loopA = run.model.line(a, d);
    Edge* loopB = run.model.line(a, d);
    // line() has already built the curve from a to d, so clearing the ends leaves an edge with a
    // curve but no vertices. The creator then has to take the point from the curve itself.
    loopA->start = loopA->end = nullptr;
    loopB->start = loopB->end = nullptr;
    // An edge with only its start vertex, and one with only its end.
    Edge* startOnly = run.model.line(a, d);
    startOnly->end = nullptr;
    // The domain is cut to the first half of the curve from (5, 0, 0) to (7, 0, 0), so the missing
    // end must be evaluated at 0.5 and lands at (6, 0, 0), not at the curve's own end.
    startOnly->domain = Gk_Domain(0.0, 0.5);
    Edge* endOnly = run.model.line(a, d);
    endOnly->start = nullptr;
    for (Edge* e : {ab, cd, loopA, loopB, startOnly, endOnly}) cube->edges.push_back(e);
    ASSERT_TRUE(run.seed(cube));

    const iges_vertlist_502Handle vertices = run.vertexList();
    const iges_edgelist_504Handle edges = run.edgeList();
    ASSERT_EQ(edges->count(), 18);
    // 8 cube points, then a, b, c, d, one point per closed edge, the free
    // end of each one-ended edge.
    ASSERT_EQ(vertices->count(), 8 + 4 + 2 + 2);
    // The cube's edges fill records 1 to 12, so the added ones start at 13. Their vertices follow
    // the 8 corners in order of first use: a is 9, b 10, c 11 and d 12. Although b and c share one
    // place, they keep separate numbers.
    const iges_504_edgeHandle rab = edges->get_edge(13), rcd = edges->get_edge(14);
    EXPECT_EQ(rab->start_index, 9);
    EXPECT_EQ(rab->end_index, 10);
    EXPECT_EQ(rcd->start_index, 11);
    EXPECT_EQ(rcd->end_index, 12);
    const iges_504_edgeHandle r1 = edges->get_edge(15), r2 = edges->get_edge(16);
    // An edge with neither vertex gets a single new point used for both ends. The second such edge
    // gets its own point, 14, although it lies at the same place as 13.
    EXPECT_EQ(r1->start_index, 13);
    EXPECT_EQ(r1->end_index, 13);
    EXPECT_EQ(r2->start_index, 14);
    EXPECT_EQ(r2->end_index, 14);
    expectPoint(vertices->get_vertex(14), KIVOPoint3D(5, 0, 0));
    const iges_504_edgeHandle rs = edges->get_edge(17), re = edges->get_edge(18);
    // The end that has a vertex reuses its number, 9 for a here and 12 for d below; only the
    // missing end adds a point to the list, 15 and then 16.
    EXPECT_EQ(rs->start_index, 9);
    EXPECT_EQ(rs->end_index, 15);
    expectPoint(vertices->get_vertex(15), KIVOPoint3D(6, 0, 0));  // the curve at 0.5
    EXPECT_EQ(re->start_index, 16);
    EXPECT_EQ(re->end_index, 12);
    expectPoint(vertices->get_vertex(16), KIVOPoint3D(5, 0, 0));
    // Only the vertices of the enumeration advanced the phase.
    EXPECT_EQ(phase(IGES_ObserverUtil::IgesVerticesTranslationPhase).valuesOf(Gk_ProgressStep::Done), oneTo(8));
}

// An exporter whose vertex enumeration holds a null vertex at the end.
struct NullVertexRun : CreatorRun {
    // Reports one vertex more than the body has and answers null at index 3. Later indexes are
    // moved down by one, so index 4 gives the source's vertex 3 and index 8 its vertex 7; no real
    // vertex is lost.
    struct Exporter : SourceExporter {
        using SourceExporter::SourceExporter;
        int GetNumberOfVerticesFromBody(void* b) override { return SourceExporter::GetNumberOfVerticesFromBody(b) + 1; }
        void* GetVertexFromBodyAt(void* b, int i) override {
            return i == 3 ? nullptr : SourceExporter::GetVertexFromBodyAt(b, i < 3 ? i : i - 1);
        }
    };
    // Replaces the exporter the run would build for the body, so seed() meets the null vertex
    // through the ordinary enumeration.
    std::unique_ptr<SourceExporter> makeExporter(Body* b) override {
        return std::unique_ptr<SourceExporter>(new Exporter({b}, source.get()));
    }
};

TEST(BRepCreator, NullVertexIsPassedOverWithoutAStep) {
    NullVertexRun run;
    ASSERT_TRUE(run.seed(run.model.cube()));
    EXPECT_EQ(run.vertexList()->count(), 8);
    const Gk_Observable& vertices = phase(IGES_ObserverUtil::IgesVerticesTranslationPhase);
    EXPECT_EQ(vertices.valuesOf(Gk_ProgressStep::Max), std::vector<long>{9});
    // The null sits at index 3, so step 4 is absent. Max stays at 9 because it is taken from the
    // exporter's count, while the vertex list receives only the 8 real vertices.
    EXPECT_EQ(vertices.valuesOf(Gk_ProgressStep::Done), (std::vector<long>{1, 2, 3, 5, 6, 7, 8, 9}));
}

TEST(BRepCreator, EdgeGivenTwiceGivesTwoRecordsAndLoopsNameTheFirst) {
    CreatorRun run;
    Body* cube = run.model.cube();
    cube->edges.push_back(cube->edges[0]);
    ASSERT_TRUE(run.seed(cube));
    ASSERT_EQ(run.edgeList()->count(), 13);
    int named = 0;
    for (int f = 0; f < 6; ++f)
        for (int c = 0; c < 4; ++c) {
            // Two faces share source edge 0, so index 1 must turn up twice among the 24 entries.
            // Index 13, the record of the repeated edge, must not turn up at all: the first record
            // made for an edge is the one that loops find.
            const int index = run.face(0, f)->loops[0]->get_entry(c)->index;
            EXPECT_NE(index, 13);
            named += index == 1;
        }
    EXPECT_EQ(named, 2);
}

TEST(BRepCreator, PartnersOfOneSenseRaiseTheAssertionAndKeepTheirEntries) {
    CreatorRun run;
    Body* cube = run.model.cube();
    Coedge* c = cube->lumps[0]->shells[0]->faces[0]->loops[0]->coedges[0];
    // Partners normally run along their edge in opposite senses. Making them equal raises the
    // assertion, but it only reports: seed() still succeeds and the loop keeps its 4 entries.
    c->sense = c->partner->sense;
    ASSERT_TRUE(run.seed(cube));
    ASSERT_EQ(Gk_ErrMgr::assertCount(), 2);  // once from each side
    EXPECT_EQ(Gk_ErrMgr::lastAssert().file, "vandu_representation.m/src/KIVOIgesBRepCreator");
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 160);
    EXPECT_EQ(run.face(0, 0)->loops[0]->count(), 4);
}

TEST(BRepCreator, WithoutBodyOrExporterNothingIsMade) {
    // No CreatorRun is built in this test, so it calls the start routine itself before relying on
    // absolute counts of assertions and events.
    vandu_test::startCreatorTest();
    Model model;
    Body* cube = model.cube();
    // The braces matter: with round brackets this line would declare a function taking a function
    // that returns a handle, and no creator would be built.
    KIVOIgesBRepCreator bodiless{IGES_BodyTagHandle()};
    EXPECT_FALSE(bodiless.seed(cube));
    ASSERT_EQ(Gk_ErrMgr::assertCount(), 1);
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 319);

    // This creator has a body but no exporter to ask about the source. Each entry point must
    // return false, and seed() must do so before it fires any stage event.
    KIVOIgesBRepCreator overBody{IGES_BodyTagHandle(new IGES_BodyTag())};
    EXPECT_FALSE(overBody.seed(cube));
    EXPECT_FALSE(overBody.seedVert(cube->edges[0]->start));
    EXPECT_FALSE(overBody.seedLump(cube->lumps[0]));
    EXPECT_EQ(KIVOEventBus::GetEventBus()->CountOfKind("StartConversionStageEvent"), 0);

    SourceExporter exporter({cube});
    KIVOIgesBRepCreator creator(&exporter, nullptr);
    EXPECT_FALSE(creator.seed(nullptr));
    EXPECT_EQ(KIVOEventBus::GetEventBus()->CountOfKind("StartConversionStageEvent"), 0);
    // Without a context the callbacks are fetched under empty type names.
    EXPECT_TRUE(creator.seed(cube));
    EXPECT_EQ(Gk_ImportMachine::fetchCallbackForEntity("TplgyBody", "", "", false).observable()->targetOf(cube),
              creator.getBody().get());
}

TEST(BRepCreator, AttributesOfFacesEdgesAndTheBody) {
    CreatorRun run;
    Body* cube = run.model.cube();
    IGES_OptionDoc::setOptTransferAttribToIges(true);
    Face* bottom = cube->lumps[0]->shells[0]->faces[0];
    // Pure red and blue match predefined IGES colours and are stored as a number. The grey given
    // to the body has no such number, so it becomes a colour definition entity, found further down
    // by its name in the importer's map.
    run.attributes[bottom].color = KIVORGBColor(1.0f, 0.0f, 0.0f);
    run.attributes[bottom].label = "BOTTOM";
    run.attributes[bottom].layer = 3;
    run.attributes[cube->edges[0]].color = KIVORGBColor(0.0f, 0.0f, 1.0f);
    run.attributes[cube->edges[0]].layer = 5;
    run.attributes[cube].color = KIVORGBColor(0.5f, 0.5f, 0.5f);
    run.attributes[cube].label = "CUBE";
    run.attributes[cube].layer = 8;
    ASSERT_TRUE(run.seed(cube));

    const iges_face_510Handle red = run.face(0, 0);
    EXPECT_EQ(red->color(), iges_entity_attribs::IGES_RED);
    EXPECT_STREQ(red->name(), "BOTTOM");
    EXPECT_EQ(red->level(), 3);  // a face keeps its level on the body's pass
    EXPECT_EQ(red->surface->color(), iges_entity_attribs::IGES_RED);
    iges_color_314Handle grey;
    ASSERT_TRUE(KIVOIgesAttribImporter::IGES_colorMap.Find("Grey", grey));
    // Faces without a colour of their own take the body's grey, all through the same definition
    // entity, while the face already set to red keeps its colour. The body's label is not handed
    // down, so their names stay empty.
    for (int f = 1; f < 6; ++f) {
        EXPECT_EQ(run.face(0, f)->get_colorEnt(), grey) << f;
        EXPECT_STREQ(run.face(0, f)->name(), "") << f;
    }
    EXPECT_EQ(run.solid(0)->get_colorEnt(), grey);
    EXPECT_STREQ(run.solid(0)->name(), "CUBE");
    EXPECT_EQ(run.solid(0)->level(), 8);
    // Edge attributes end up on the curve of the edge's record. Record 1 stands for source edge 0,
    // the one given blue and layer 5 above.
    const iges_curveHandle blue = run.edgeList()->get_edge(1)->curve;
    EXPECT_EQ(blue->color(), iges_entity_attribs::IGES_BLUE);
    EXPECT_EQ(blue->level(), 5);
}

TEST(BRepCreator, LayersComeThroughTransferLayer) {
    CreatorRun run;
    Body* cube = run.model.cube();
    IGES_OptionDoc::setOptTransferAttribToIges(true);
    IGES_OptionDoc::setOptTransferLayer(true);
    Face* bottom = cube->lumps[0]->shells[0]->faces[0];
    run.attributes[bottom].layer = 3;
    run.attributes[cube->edges[0]].layer = 5;
    run.attributes[cube].layer = 8;
    ASSERT_TRUE(run.seed(cube));
    EXPECT_EQ(run.face(0, 0)->level(), 3);
    // Face 1 has no layer of its own and stays at 0: the body's layer 8 goes to the solid and is
    // not passed on to the faces.
    EXPECT_EQ(run.face(0, 1)->level(), 0);
    EXPECT_EQ(run.edgeList()->get_edge(1)->curve->level(), 5);
    EXPECT_EQ(run.solid(0)->level(), 8);
}

TEST(BRepCreator, NoAttributesWithoutTheOption) {
    CreatorRun run;
    Body* cube = run.model.cube();
    run.attributes[cube].color = KIVORGBColor(0.5f, 0.5f, 0.5f);
    run.attributes[cube].layer = 8;
    // The option is not touched here, so the test relies on its being off when the run starts. The
    // last check goes further than the result: the attribute source must not even be asked for a
    // layer.
    ASSERT_TRUE(run.seed(cube));
    EXPECT_EQ(run.solid(0)->color(), iges_entity_attribs::IGES_NO_COLOR);
    EXPECT_EQ(run.solid(0)->level(), 0);
    EXPECT_EQ(run.attributes.layerQueries, 0);
}

// The solids written by the data layer's writer and read back as a body.
struct ReadBack {
    // Order matters: the entities are written first, and only then is each root looked up in the
    // scanned file by its DE_line(), so the number belongs to the file just written. The new body
    // is built last, from the entities read back and not from those of the run.
    explicit ReadBack(const CreatorRun& run) {
        KIVODynamicArray<iges_entityHandle> roots = run.body->getEnt();
        vandu_test::fixWriteClock();
        bytes = vandu_test::writtenFile(roots);
        file.reset(new vandu_test::ScannedFile(bytes));
        checked = file->check();
        for (int i = 0; i < roots.Count(); ++i) entities.Add(get_new_iges_entity(roots[i]->DE_line(), *file->scan));
        body = IGES_BodyTagHandle(new IGES_BodyTag(entities));
    }
    // Members are destroyed in reverse order, so the body and the entities go before the scanned
    // file, and the file before the bytes it was made from. Keep this order when adding members.
    std::string bytes;
    std::unique_ptr<vandu_test::ScannedFile> file;
    int checked = 0;
    KIVODynamicArray<iges_entityHandle> entities;
    IGES_BodyTagHandle body;
};

TEST(BRepCreator, WrittenCubeReadsBackAsAClosedSolid) {
    CreatorRun run;
    ASSERT_TRUE(run.seed(run.model.cube()));
    ReadBack back(run);
    ASSERT_EQ(back.checked, 1);
    ASSERT_EQ(back.entities.Count(), 1);
    ASSERT_TRUE(back.entities[0]);
    EXPECT_EQ(back.entities[0]->entity_id(), 186);
    EXPECT_TRUE(back.body->IsTopologyBody());
    EXPECT_FALSE(back.body->isTopolBad());
    EXPECT_EQ(back.body->getNumberOfLumps(), 1);
    EXPECT_EQ(back.body->getNumberOfFaces(), 6);
    EXPECT_EQ(back.body->getNumberOfEdges(), 12);
    const iges_msbo_186Handle solid = kivoHandleCast<iges_msbo_186>(back.entities[0]);
    EXPECT_EQ(solid->shell->n_faces, 6);
    KIVOBox3D box;
    back.body->GetBoundingBox(box);
    EXPECT_EQ(box.low(), KIVOPoint3D(0, 0, 0));
    EXPECT_EQ(box.high(), KIVOPoint3D(1, 1, 1));
}

TEST(BRepCreator, WrittenCavityReadsBackAsAVoid) {
    CreatorRun run;
    Body* hollow = hollowBox(run.model);
    ASSERT_TRUE(run.seed(hollow));
    ReadBack back(run);
    ASSERT_EQ(back.checked, 1);
    // Only a lower bound is asked of the root count; what matters is that the first root is the
    // solid.
    ASSERT_GE(back.entities.Count(), 1);
    const iges_msbo_186Handle solid = kivoHandleCast<iges_msbo_186>(back.entities[0]);
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->n_voids, 1);
    EXPECT_EQ(back.body->getLumpAt(0)->getNumberOfShells(), 2);
    EXPECT_EQ(back.body->getNumberOfFaces(), 12);
    // The outer box and the cavity share no edges, so the body read back has 12 from each.
    EXPECT_EQ(back.body->getNumberOfEdges(), 24);
    EXPECT_FALSE(back.body->isTopolBad());
}

}  // namespace
