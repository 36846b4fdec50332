// Vertex lists 502, edge lists 504 and loops 508: counts bounded by the
// record, members by Directory Entry through the factory (one object per
// entry per read), pointers of the wrong type dropped, and their records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "support/entity_records.h"
#include "vandu_dat_ent/iges_loop_508.h"
#include "vandu_dat_io/iges_factory.h"

using vandu_test::ComposedFile;
using vandu_test::IgesComposer;
using vandu_test::RecordWriter;

namespace {

// The count and then the corners (0, 0), (1, 0), (1, 1) and (0, 1), going round so that edges can
// join each to the next.
const char kSquare[] = "4,0.,0.,0.,1.,0.,0.,1.,1.,0.,0.,1.,0.";

// A plain move by (10, 20, 30) with three different amounts, so mixed-up axes or a move made twice
// show in the result.
const double kShift[3][4] = {{1, 0, 0, 10}, {0, 1, 0, 20}, {0, 0, 1, 30}};

// Reads through the factory, so asking again for the same number and scan gives the same object.
// The tests compare handles on that ground to tell a shared member from an equal one.
template <class T>
KIVOHandle<T> at(int DE, iges_scan& scan) {
    return kivoHandleCast<T>(get_new_iges_entity(DE, scan));
}

TEST(VertexList502, ReadsItsPointsAndAnswersIndexAndFind) {
    IgesComposer c;
    const int de = c.add(502, "3,0.,0.,0.,1.,0.,0.,1.,1.,0.");
    ComposedFile f(c);
    iges_vertlist_502Handle list = at<iges_vertlist_502>(de, f.scan);
    ASSERT_TRUE(list && list->checkValidity());
    // Vertices are numbered from 1, which leaves 0 free as the answer of find for no match.
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(*list->get_vertex(1), iges_genpoint3(0, 0, 0));
    EXPECT_EQ(*list->get_vertex(3), iges_genpoint3(1, 1, 0));
    EXPECT_EQ(list->get_vertex(2), (*list)[2]);  // the list's own point
    // The match has a tolerance: a point 0.0000005 away is taken as vertex 2, one 0.00001 away is
    // not.
    EXPECT_EQ(list->find(iges_genpoint3(1.0000005, 0, 0)), 2);
    EXPECT_EQ(list->find(iges_genpoint3(1.00001, 0, 0)), 0);
    EXPECT_EQ(vandu_test::readFlag(f.scan, de), 1);
    EXPECT_EQ(at<iges_vertlist_502>(de, f.scan), list);  // one object per read

    Gk_ErrMgr::clearAsserts();
    // The numbers just below and just above the range. Each gives a stand-alone point at the
    // origin and an assert, not an empty handle, so a caller can go on but cannot tell the failure
    // from the point alone.
    for (int bad : {0, 4}) {
        iges_genpoint3Handle p = list->get_vertex(bad);
        ASSERT_TRUE(p);
        EXPECT_EQ(*p, iges_genpoint3(0, 0, 0));
        EXPECT_EQ(list->find(*p), 1);  // equal to vertex 1, yet not that object
        EXPECT_NE(p, list->get_vertex(1));
    }
    (void)(*list)[5];
    std::vector<Gk_AssertRecord> asserts = Gk_ErrMgr::asserts();
    // Two asserts from get_vertex and one from the index operator, which reports a different
    // place.
    ASSERT_EQ(asserts.size(), 3u);
    EXPECT_EQ(asserts[0].file, "vandu_dat_ent.m/src/iges_vertlist_502");
    EXPECT_EQ(asserts[0].line, 57);
    EXPECT_EQ(asserts[2].line, 47);
    // Asking past the end has not made the list longer.
    EXPECT_EQ(list->count(), 3);
}

TEST(VertexList502, CountsAreBoundedByTheCoordinatesPresent) {
    struct Case {
        const char* params;
        // What count() answers, which can differ from the points held: a negative count is kept as
        // read, while one too large is cut to the triples begun.
        int count;
        int points;
    } cases[] = {
        {"0", 0, 0},
        {"-4,1.,2.,3.", -4, 0},
        {"2,1.,2.,3.", 1, 1},           // the second triple is not begun
        {"2,1.,2.,3.,4.", 2, 2},        // begun: its missing coordinates read 0
        {"2000000000,1.,2.,3.", 1, 1},  // no two thousand million points
    };
    for (const Case& k : cases) {
        IgesComposer c;
        const int de = c.add(502, k.params);
        ComposedFile f(c);
        iges_vertlist_502Handle list = at<iges_vertlist_502>(de, f.scan);
        ASSERT_TRUE(list && list->checkValidity()) << k.params;
        EXPECT_EQ(list->count(), k.count) << k.params;
        // With -4 as the count the search must still end and find nothing.
        EXPECT_EQ(list->find(iges_genpoint3(99, 99, 99)), 0);
        if (k.points == 2) {
            EXPECT_EQ(*list->get_vertex(2), iges_genpoint3(4, 0, 0));
        }
        RecordWriter w;
        ASSERT_EQ(w.write(*list), 1);
        // The type and the count come first, then three values a point, so two points give 8
        // values. The negative count gives 2, since no points follow it.
        EXPECT_EQ(w.parameters(list->DE_line()).size(), 2u + 3u * k.points) << k.params;
    }
}

TEST(VertexList502, MadeForWritingAndWrittenOnce) {
    // Without a vertex the list is not valid and is refused by the writer; adding the first one
    // makes it valid.
    iges_vertlist_502Handle list(new iges_vertlist_502());
    EXPECT_FALSE(list->checkValidity());
    {
        // The inner block ends this writer before the next one is made.
        RecordWriter w;
        EXPECT_EQ(w.write(*list), 0);
        EXPECT_TRUE(w.pd.contents().empty());
    }
    iges_genpoint3Handle p(new iges_genpoint3(1, 2, 3));
    list->addVertex(p);
    EXPECT_TRUE(list->checkValidity());
    EXPECT_EQ(list->count(), 1);
    // The list keeps the very handle it was given, so a later change to the point changes the list
    // too.
    EXPECT_EQ(list->get_vertex(1), p);
    list->addVertex(iges_genpoint3Handle(new iges_genpoint3(4, 5, 6)));
    RecordWriter w;
    ASSERT_EQ(w.write(*list), 1);
    // The repeated write reports success but adds no entry: two directory lines are one entity.
    ASSERT_EQ(w.write(*list), 1);
    EXPECT_EQ(w.de.lines().size(), 2u);
    EXPECT_EQ(w.record(list->DE_line()), "502,2,1.,2.,3.,4.,5.,6.;");
}

TEST(EdgeList504, EdgesOnOneVertexListShareIt) {
    IgesComposer c;
    const int v = c.add(502, kSquare);
    const int l1 = c.add(110, "0.,0.,0.,1.,0.,0.");
    const int l2 = c.add(110, "1.,0.,0.,1.,1.,0.");
    const std::string vs = std::to_string(v);
    // Each edge is five values: curve, start list, start index, end list, end index. The four
    // edges run 1 to 2, 2 to 3, 3 to 4 and 4 to 1, and the last two have pointer 0 for a curve.
    const int de = c.add(504, "4," + std::to_string(l1) + "," + vs + ",1," + vs + ",2," + std::to_string(l2) + "," +
                                  vs + ",2," + vs + ",3,0," + vs + ",3," + vs + ",4,0," + vs + ",4," + vs + ",1");
    ComposedFile f(c);
    iges_edgelist_504Handle list = at<iges_edgelist_504>(de, f.scan);
    ASSERT_TRUE(list && list->checkValidity());
    ASSERT_EQ(list->count(), 4);
    iges_vertlist_502Handle vl = at<iges_vertlist_502>(v, f.scan);
    for (const iges_504_edgeHandle& e : list->edges()) {
        EXPECT_EQ(e->start_list, vl);
        EXPECT_EQ(e->end_list, vl);
    }
    // The curve too is the factory's object, so it is shared with whoever else reads that entry.
    EXPECT_EQ(list->get_edge(1)->curve, get_new_iges_curve(l1, f.scan));
    EXPECT_FALSE(list->get_edge(3)->curve);  // pointer 0
    EXPECT_EQ(*list->get_edge(2)->end_point(), iges_genpoint3(1, 1, 0));
    // The last edge closes the square on the first vertex itself, not on an equal point.
    EXPECT_EQ(list->get_edge(4)->end_point(), vl->get_vertex(1));

    RecordWriter w;
    ASSERT_EQ(w.write(*list), 1);
    // Two lines, one vertex list, the edge list.
    EXPECT_EQ(w.de.lines().size(), 8u);
    const std::vector<std::string> p = w.parameters(list->DE_line());
    // The type, the count and four times five values. Edge n starts at 2 + 5(n - 1), so index 12
    // is the curve of edge 3.
    ASSERT_EQ(p.size(), 22u);
    EXPECT_EQ(p[3], std::to_string(vl->DE_line()));
    EXPECT_EQ(p[5], std::to_string(vl->DE_line()));
    EXPECT_EQ(p[12], "0");
}

TEST(EdgeList504, AlternatingVertexListsGiveOneObjectPerEntry) {
    IgesComposer c;
    const int a = c.add(502, "2,0.,0.,0.,1.,0.,0.");
    const int b = c.add(502, "2,5.,0.,0.,6.,0.,0.");
    const std::string A = std::to_string(a), B = std::to_string(b);
    // The lists come in the order A, B, A, B, so a reader that remembered just the last list would
    // build each of them twice.
    const int de = c.add(504, "2,0," + A + ",1," + B + ",1,0," + A + ",2," + B + ",2");
    ComposedFile f(c);
    iges_edgelist_504Handle list = at<iges_edgelist_504>(de, f.scan);
    ASSERT_TRUE(list && list->checkValidity());
    EXPECT_EQ(list->get_edge(1)->start_list, list->get_edge(2)->start_list);
    EXPECT_EQ(list->get_edge(1)->end_list, list->get_edge(2)->end_list);
    EXPECT_EQ(list->get_edge(1)->start_list, at<iges_vertlist_502>(a, f.scan));
    EXPECT_EQ(list->get_edge(2)->end_list, at<iges_vertlist_502>(b, f.scan));

    // A transform moves each list once, though four edge ends hold them.
    list->apply(iges_xform_124(kShift));
    // From (0, 0, 0) to (10, 20, 30); a list moved once for each edge using it would stand at (20,
    // 40, 60).
    EXPECT_EQ(*list->get_edge(1)->start_point(), iges_genpoint3(10, 20, 30));
    EXPECT_EQ(*list->get_edge(2)->end_point(), iges_genpoint3(16, 20, 30));
}

TEST(EdgeList504, BadPointersAndCountsLeaveMembersOut) {
    IgesComposer c;
    const int point = c.add(116, "1.,2.,3.");
    const int v = c.add(502, "1,0.,0.,0.");
    const std::string P = std::to_string(point), V = std::to_string(v);
    struct Case {
        std::string params;
        int count;
        // Whether edge 1 is expected to have its curve, its start list and its end list.
        bool curve, start, end;
    } cases[] = {
        {"0", 0, false, false, false},
        {"-2", -2, false, false, false},
        // a point is no curve and no vertex list; 901 is past the section
        {"1," + P + "," + P + ",1,901,1", 1, false, false, false},
        {"1,0," + V + ",1," + V, 1, false, true, true},  // TV missing: 0
        {"2000000000,0," + V + ",1," + V + ",1", 1, false, true, true},
    };
    for (const Case& k : cases) {
        // A copy of the shared entities for each case, so every edge list gets the same entry
        // number and does not see those before it.
        IgesComposer cc = c;
        const int de = cc.add(504, k.params);
        ComposedFile f(cc);
        iges_edgelist_504Handle list = at<iges_edgelist_504>(de, f.scan);
        // Bad pointers cost an edge its members but not the edge, and the list stays valid.
        ASSERT_TRUE(list && list->checkValidity()) << k.params;
        EXPECT_EQ(list->count(), k.count) << k.params;
        RecordWriter w;
        ASSERT_EQ(w.write(*list), 1);
        const std::vector<std::string> p = w.parameters(list->DE_line());
        // A negative count is kept in memory but written as 0, and there is no edge to look at in
        // these cases.
        if (k.count < 1) {
            EXPECT_EQ(p, (std::vector<std::string>{"504", "0"})) << k.params;
            continue;
        }
        iges_504_edgeHandle e = list->get_edge(1);
        EXPECT_EQ(static_cast<bool>(e->curve), k.curve) << k.params;
        EXPECT_EQ(static_cast<bool>(e->start_list), k.start) << k.params;
        EXPECT_EQ(static_cast<bool>(e->end_list), k.end) << k.params;
        // Type, count and the five values of one edge, also when the count read was far larger.
        ASSERT_EQ(p.size(), 7u) << k.params;
        EXPECT_EQ(p[2], "0");  // no stale numbers of the file read
        if (!k.end) {
            EXPECT_EQ(p[5], "0");
        }
    }
    // A list that was made but neither read nor filled is refused.
    iges_edgelist_504Handle made(new iges_edgelist_504());
    RecordWriter w;
    EXPECT_EQ(w.write(*made), 0);
}

// A file with one vertex list, one edge list of two edges and loops given by
// their parameter texts after the count and the two fixed entries.
struct LoopFile {
    // Public, so that a test can add its own loops and points, and copy the whole for each case.
    IgesComposer c;
    int curve, verts, edges;
    LoopFile() {
        curve = c.add(110, "0.,0.,0.,1.,0.,0.");
        verts = c.add(502, "2,0.,0.,0.,1.,0.,0.");
        const std::string C = std::to_string(curve), V = std::to_string(verts);
        // Both edges lie on the one line and the one vertex list, the first from vertex 1 to 2 and
        // the second back, so sharing can be checked at every level.
        edges = c.add(504, "2," + C + "," + V + ",1," + V + ",2," + C + "," + V + ",2," + V + ",1");
    }
    // Gives type 0, edge list, index, orientation and a curve count K of 0. Tests that want curves
    // cut the last two characters, the comma and the 0, and add their own K and pairs.
    std::string edge(int index, int of = 1) const {
        return "0," + std::to_string(edges) + "," + std::to_string(index) + "," + std::to_string(of) + ",0";
    }
};

TEST(Loop508, EntriesVertexEntriesAndWrongPointers) {
    LoopFile lf;
    const std::string pcurve = std::to_string(lf.curve);
    const std::string pointDE = std::to_string(lf.c.add(116, "1.,2.,3."));
    struct Case {
        std::string params;
        // A loop whose entries are vertex entries alone is not valid. One with no entries left is
        // valid still, whether the count was 0 or negative or each pointer was wrong.
        bool valid;
        int count;
        // K of the first entry as the record gives it, kept even when the loop is not valid, as in
        // the case with 3. It is not cut to the curves present either: the last case answers
        // 2000000000 with one pair in the record.
        int firstCurveCount;
    } cases[] = {
        // edge, vertex (K = 1, seven parameters), edge: the vertex entry kept
        {"3," + lf.edge(1) + ",1," + std::to_string(lf.verts) + ",1,1,1,0," + pcurve + "," + lf.edge(2), true, 3, 0},
        {"1,1," + std::to_string(lf.verts) + ",1,1,0", false, 0, 0},          // one vertex entry
        {"2,1,0,1,1,3,0,0,0,0,0,0,1,0,1,1,0", false, 0, 3},                   // vertex entries only
        {"0", true, 0, 0},
        {"-5", true, 0, 0},
        // the first entry's pointer names a point, the second a line: both dropped
        {"3,0," + pointDE + ",1,1,0,0," + pcurve + ",1,1,0," + lf.edge(2), true, 1, 0},
        {"2,0,0,1,1,0,0,901,1,1,0", true, 0, 0},                              // 0 and past the section
        {"2000000000," + lf.edge(1), true, 1, 0},                              // the count is bounded
        {"1,0," + std::to_string(lf.edges) + ",1,1,2000000000,0," + pcurve, true, 1, 2000000000},
    };
    for (const Case& k : cases) {
        IgesComposer c = lf.c;
        const int de = c.add(508, k.params);
        ComposedFile f(c);
        iges_loop_508Handle loop = at<iges_loop_508>(de, f.scan);
        ASSERT_TRUE(loop) << k.params;
        EXPECT_EQ(loop->checkValidity(), k.valid) << k.params;
        EXPECT_EQ(vandu_test::readFlag(f.scan, de), k.valid ? 1 : 0) << k.params;
        EXPECT_EQ(loop->first_entry_curve_count(), k.firstCurveCount) << k.params;
        // For an invalid loop the entries and their count are left unchecked.
        if (!k.valid) {
            EXPECT_FALSE(loop->get_xform());
            continue;
        }
        EXPECT_EQ(loop->count(), k.count) << k.params;
        for (const iges_508_dataHandle& e : loop->entries()) {
            // A vertex entry has its list in another field than an edge entry, so the type must be
            // looked at before either is used.
            if (e->type == 1) {
                EXPECT_EQ(e->vertex_list, at<iges_vertlist_502>(lf.verts, f.scan));
                continue;
            }
            EXPECT_EQ(e->type, 0);
            EXPECT_EQ(e->edge_list, at<iges_edgelist_504>(lf.edges, f.scan));
        }
    }
}

// Every entry read is written back, a vertex entry too; a curve that is not
// in the file is left out and K counts the curves written, so no pointer 0
// stands where the format wants a curve.
TEST(Loop508, WritesEveryEntryAndOnlyTheCurvesInTheFile) {
    // Three entries: an edge with K = 2, whose pairs name the line and a point, a vertex entry and
    // an edge without curves. The vertex index 3 is past the two vertices of the list and is still
    // written back as read.
    LoopFile lf;
    const std::string C = std::to_string(lf.curve);
    const std::string V = std::to_string(lf.verts);
    // The second curve pointer names a point: no curve to write.
    const std::string dot = std::to_string(lf.c.add(116, "1.,1.,1."));
    const int de = lf.c.add(508, "3," + lf.edge(1).substr(0, lf.edge(1).size() - 2) + ",2,1," + C + ",1," + dot +
                                     ",1," + V + ",3,1,0," + lf.edge(2));
    ComposedFile f(lf.c);
    iges_loop_508Handle loop = at<iges_loop_508>(de, f.scan);
    ASSERT_TRUE(loop && loop->checkValidity());
    ASSERT_EQ(loop->count(), 3);
    RecordWriter w;
    ASSERT_EQ(w.write(*loop), 1);
    // The entry numbers are those given by the write above, so they are asked for after it and not
    // before.
    const std::string edgesDE = std::to_string(loop->get_entry(0)->edge_list->DE_line());
    const std::string vertsDE = std::to_string(loop->get_entry(1)->vertex_list->DE_line());
    const std::string line = std::to_string(loop->get_entry(0)->curves[0].curve->DE_line());
    // K has gone from 2 to 1 because the pair with the point was left out; a K still at 2 would
    // make a reader take the next entry's values for a curve.
    EXPECT_EQ(w.record(loop->DE_line()), "508,3,0," + edgesDE + ",1,1,1,1," + line + ",1," + vertsDE + ",3,1,0,0," +
                                             edgesDE + ",2,1,0;");
}

TEST(Loop508, LoopsShareTheEdgeListAndWriteItOnce) {
    LoopFile lf;
    const std::string C = std::to_string(lf.curve);
    // Orientation 0, the edge used against its own direction.
    const std::string reversed = lf.edge(2, 0);
    // K = 2: (ISOP 1, the line), (ISOP 0, the line)
    const int first =
        lf.c.add(508, "2," + lf.edge(1, 1) + "," + reversed.substr(0, reversed.size() - 2) + ",2,1," + C + ",0," + C);
    const int second = lf.c.add(508, "1," + lf.edge(2, 1));
    ComposedFile f(lf.c);
    iges_loop_508Handle a = at<iges_loop_508>(first, f.scan);
    // Built without the factory, yet its edge list must be the object the first loop has, since
    // members are looked up through the factory.
    iges_loop_508Handle b(new iges_loop_508(second, f.scan));
    ASSERT_TRUE(a && a->checkValidity() && b->checkValidity());
    ASSERT_EQ(a->count(), 2);
    EXPECT_EQ(a->get_entry(0)->edge_list, b->get_entry(0)->edge_list);
    iges_508_dataHandle withCurves = a->get_entry(1);
    EXPECT_EQ(withCurves->orientation, 0);
    // The line is named twice with different flags, and both pairs are kept in order, not merged.
    ASSERT_EQ(withCurves->curve_count, 2);
    EXPECT_EQ(withCurves->curves[0].isop, 1);
    EXPECT_EQ(withCurves->curves[1].isop, 0);

    RecordWriter w;
    ASSERT_EQ(w.write(*a), 1);
    ASSERT_EQ(w.write(*b), 1);
    // line, vertex list, edge list, two loops
    EXPECT_EQ(w.de.lines().size(), 10u);
    // Asked for after both writes; the two records below must name this same number.
    const int edgesDE = a->get_entry(0)->edge_list->DE_line();
    const std::string line = std::to_string(withCurves->curves[0].curve->DE_line());
    EXPECT_EQ(w.record(a->DE_line()), "508,2,0," + std::to_string(edgesDE) + ",1,1,0,0," + std::to_string(edgesDE) +
                                          ",2,0,2,1," + line + ",0," + line + ";");
    EXPECT_EQ(w.record(b->DE_line()), "508,1,0," + std::to_string(edgesDE) + ",2,1,0;");
}

TEST(Loop508, ApplyMovesTheSharedEdgeListOnce) {
    LoopFile lf;
    // Two entries on one edge list, whose edges share the line and the vertex list, so a move made
    // per entry or per edge would be repeated.
    const int de = lf.c.add(508, "2," + lf.edge(1) + "," + lf.edge(2));
    ComposedFile f(lf.c);
    iges_loop_508Handle loop = at<iges_loop_508>(de, f.scan);
    ASSERT_TRUE(loop && loop->checkValidity());
    loop->apply(iges_xform_124(kShift));
    iges_504_edgeHandle e = loop->get_entry(0)->edge_list->get_edge(1);
    EXPECT_EQ(*e->start_point(), iges_genpoint3(10, 20, 30));
    // The line carries the move as its transform, once.
    ASSERT_TRUE(e->curve->get_xform());
    // The end point comes in the line's own coordinates, still (1, 0, 0). The transform brings it
    // to (11, 20, 30), where a second move would give (21, 40, 60).
    iges_genpoint3 end = e->curve->getEndPoint();
    end.apply(*e->curve->get_xform());
    EXPECT_EQ(end, iges_genpoint3(11, 20, 30));
}

}  // namespace
