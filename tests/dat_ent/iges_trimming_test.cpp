// Boundaries 141, curves on surfaces 142, bounded surfaces 143 and trimmed
// surfaces 144: the tables of their edge cases, pointers of the wrong kind
// left out, counts bounded by the record, and their records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/entity_records.h"
#include "vandu/iges_interrupt.h"
#include "vandu_dat_ent/iges_bddsurf_143.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_ent/iges_trimsurf_144.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_system.h"

using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::IgesComposer;
using vandu_test::RecordWriter;

namespace {

// Digits three and four of the status field are 01: the entity is physically dependent on the one
// that refers to it.
const char kDependent[] = "00010000";

// A plane z = 0, a plane surface 190 and lines on and off the plane.
struct TrimFile {
    // DE numbers follow the order of the add calls, two directory lines to an entity: the plane is
    // at 1, the surface 190 at 7, onA at 9 and the arc at 17. An entity put in the middle of the
    // constructor shifts those after it; one added by a test does not.
    IgesComposer c;
    int plane, surf190, onA, onB, off, degenerate, arc;
    TrimFile() {
        // The four coefficients 0, 0, 1, 0 make z = 0. The 0 after them is the pointer to a
        // bounding curve, so the plane has none.
        plane = c.add(108, "0.,0.,1.,0.,0,0.,0.,0.,0.", 0, kDependent);
        const int point = c.add(116, "0.,0.,0.");
        const int normal = c.add(123, "0.,0.,1.", 0, kDependent);
        surf190 = c.add(190, std::to_string(point) + "," + std::to_string(normal), 0, kDependent);
        onA = c.add(110, "0.,0.,0.,1.,0.,0.", 0, kDependent);
        onB = c.add(110, "1.,0.,0.,1.,1.,0.", 0, kDependent);
        // It starts on the plane at the origin and rises to z = 1, so a check of the start point
        // alone would let it pass.
        off = c.add(110, "0.,0.,0.,0.,0.,1.", 0, kDependent);
        // Start and end are the same point, a line of no length: the boundary cases expect such a
        // curve to be dropped wherever it is listed.
        degenerate = c.add(110, "0.,0.,0.,0.,0.,0.", 0, kDependent);
        arc = c.add(100, "0.,0.,0.,1.,0.,0.,1.", 0, kDependent);
    }
    std::string s(int de) const { return std::to_string(de); }
};

// Writes `n` points so that what is written next starts at DE 2n + 1.
void writeFillers(RecordWriter& w, int n) {
    for (int i = 0; i < n; ++i) {
        iges_point_116 p(iges_genpoint3(i, 0, 0), iges_xform_124Handle());
        // A failed ASSERT leaves only this helper, not the calling test, whose expected DE numbers
        // would then be off by two for each missing point.
        ASSERT_EQ(w.write(p), 1);
    }
}

// Parameters run: type, preference, surface, N, then for each record a model curve, its sense, K
// and the parameter curves. Validity and the read mark are separate results: a boundary left with
// no record is marked yet invalid, while one with no surface, or with its first line off the
// plane, is neither marked nor valid.
TEST(Boundary141, RecordsCurvesAndValidity) {
    TrimFile t;
    const std::string P = t.s(t.plane), S = t.s(t.surf190), A = t.s(t.onA), B = t.s(t.onB), O = t.s(t.off),
                      D = t.s(t.degenerate);
    struct Case {
        std::string params;
        bool valid;
        bool marked;
        // K after degenerate curves and curves past the end of the record are left out: a listed 3
        // whose first curve has no length becomes 2. In a case that is not marked this list is not
        // looked at.
        std::vector<int> ks;  // K of each record kept
    } cases[] = {
        {"1,2," + P + ",1," + A + ",1,1," + B, true, true, {1}},
        {"1,2,0,1," + A + ",1,0", false, false, {1}},                          // no surface
        {"0,0," + P + ",2,0,1,2," + A + "," + A + "," + B + ",1,0", true, true, {0}},  // model curve 0
        {"1,0," + P + ",2," + A + ",1,3," + D + "," + A + "," + B + "," + B + ",2,0", true, true, {2, 0}},
        {"1,0," + P + ",1," + A + ",1,2,0,0", true, true, {0}},
        {"1,0," + P + ",1," + O + ",1,0", false, false, {0}},                  // first line off the plane
        {"1,0," + P + ",2," + A + ",1,0," + O + ",1,0", true, true, {0, 0}},   // second one: not tested
        {"1,0," + P + ",1," + t.s(t.arc) + ",1,0", true, true, {0}},           // an arc is not tested
        {"1,0," + S + ",1," + O + ",1,0", true, true, {0}},                    // no plane, no test
        {"1,0," + P + ",3," + A + ",1,0", true, true, {0}},                    // N past the record
        {"1,0," + P + ",0", false, true, {}},                                  // no record: marked, invalid
        {"1,0," + P + ",1," + D + ",1,0", false, true, {}},                    // every curve degenerate
        {"1,0," + P + ",2000000000," + A + ",1,2000000000," + B, true, true, {1}},
        {"1,0," + P + ",2," + A + ",1,2147483647," + B, true, true, {1}},       // K at the largest int
        {"1,0," + P + ",1," + A + ",1,-2", true, true, {-2}},                   // a negative K stays
    };
    // The third case, traced: N is 2 and the first record has model curve 0 and K 2. It is
    // dropped, but its curves A and A must still be stepped over for B to be found as the next
    // model curve, which leaves ks at {0}.
    for (const Case& k : cases) {
        // A copy for each case keeps the shared entities at their numbers and gives the boundary
        // the same DE every time.
        IgesComposer c = t.c;
        const int de = c.add(141, k.params);
        ComposedFile f(c);
        iges_boundary_141Handle b = kivoHandleCast<iges_boundary_141>(get_new_iges_entity(de, f.scan));
        ASSERT_TRUE(b) << k.params;
        EXPECT_EQ(b->checkValidity(), k.valid) << k.params;
        EXPECT_EQ(vandu_test::readFlag(f.scan, de), k.marked ? 1 : 0) << k.params;
        if (!k.marked) continue;
        // This has to be an ASSERT: the loop below indexes ks up to N, and a larger N would read
        // past its end.
        ASSERT_EQ(b->N, static_cast<int>(k.ks.size())) << k.params;
        for (int i = 0; i < b->N; ++i) {
            EXPECT_EQ(b->records[i]->K, k.ks[i]) << k.params;
            EXPECT_TRUE(b->records[i]->model_curve);
        }
    }
}

// Type, preference, sense and K go out as they were read, while each pointer is replaced by the DE
// number its target has in the new file.
TEST(Boundary141, WrittenText) {
    TrimFile t;
    const int de = t.c.add(141, "0,1," + t.s(t.surf190) + ",2," + t.s(t.onA) + ",1,0," + t.s(t.onB) + ",2,1," +
                                     t.s(t.off));
    ComposedFile f(t.c);
    iges_boundary_141Handle b(new iges_boundary_141(de, f.scan));
    ASSERT_TRUE(b->checkValidity());
    // The plane surface 190 writes its point and direction first (17, 19),
    // then itself at 21; the boundary's curves follow at 23, 25 and 27.
    RecordWriter w;
    writeFillers(w, 8);
    // The surface must be in this file before the boundary, which does not write it on its own
    // account.
    ASSERT_EQ(w.write(*b->surface), 1);
    ASSERT_EQ(b->surface->DE_line(), 21);
    ASSERT_EQ(w.write(*b), 1);
    EXPECT_EQ(w.record(b->DE_line()), "141,0,1,21,2,23,1,0,25,2,1,27;");
    // Alone, the boundary points to a surface not in the file as 0.
    iges_boundary_141Handle twin = kivoHandleCast<iges_boundary_141>(b->copy());
    ASSERT_TRUE(twin);
    // The copy shares its record objects with the original, so a change made to a record through
    // one shows in the other.
    EXPECT_EQ(twin->records[0], b->records[0]);
    RecordWriter alone;
    ASSERT_EQ(alone.write(*twin), 1);
    // Index 0 is the entity type number, followed by type and preference, so index 3 is the
    // surface pointer.
    EXPECT_EQ(alone.parameters(twin->DE_line())[3], "0");
}

// Parameters run: creation flag, surface, B, C, preference. One of B and C is enough for a valid
// entity, and the surface may be 0. With neither of the two, the entity is marked as read but
// invalid.
TEST(CurveOnSurface142, PointersAndValidity) {
    TrimFile t;
    const std::string A = t.s(t.onA), S = t.s(t.surf190);
    const std::string point = t.s(t.c.add(116, "1.,2.,3."));
    struct Case {
        std::string params;
        // True when params is the whole record text, with type number and closing semicolon. The
        // last case uses it to put a record of type 141 under a directory entry of 142: nothing is
        // taken from it and no mark is set.
        bool raw;
        bool valid;
        bool marked;
        bool b, cc, surface;
    } cases[] = {
        {"1," + S + ",0," + A + ",2", false, true, true, false, true, true},
        {"1,0," + A + ",0,1", false, true, true, true, false, false},
        {"1," + S + ",0,0,1", false, false, true, false, false, true},
        {"1," + S + "," + A + "," + point + ",1", false, true, true, true, false, true},  // C is no curve
        {"141,1," + S + "," + A + ",0,1;", true, false, false, false, false, false},
    };
    for (const Case& k : cases) {
        IgesComposer c = t.c;
        ComposedEntity e;
        e.type = 142;
        e.params = k.params;
        e.rawRecord = k.raw;
        const int de = c.addEntity(e);
        ComposedFile f(c);
        iges_crvparsurf_142Handle cs = kivoHandleCast<iges_crvparsurf_142>(get_new_iges_entity(de, f.scan));
        ASSERT_TRUE(cs) << k.params;
        EXPECT_EQ(cs->checkValidity(), k.valid) << k.params;
        EXPECT_EQ(vandu_test::readFlag(f.scan, de), k.marked ? 1 : 0) << k.params;
        EXPECT_EQ(static_cast<bool>(cs->B), k.b) << k.params;
        EXPECT_EQ(static_cast<bool>(cs->C), k.cc) << k.params;
        EXPECT_EQ(static_cast<bool>(cs->surface), k.surface) << k.params;
        if (!k.valid) continue;
        RecordWriter w;
        ASSERT_EQ(w.write(*cs), 1);
        const std::vector<std::string> p = w.parameters(cs->DE_line());
        // A type number and five fields. Where a point stood in the place of C, p[4] must come out
        // as 0 and not as the number of the point.
        ASSERT_EQ(p.size(), 6u);
        // The surface goes with the curve: a 142 read on its own has no
        // holder to write it, and a pointer 0 names no surface.
        EXPECT_EQ(p[2] == "0", !k.surface) << k.params;
        EXPECT_EQ(p[3] == "0", !k.b) << k.params;
        EXPECT_EQ(p[4] == "0", !k.cc) << k.params;
    }
}

TEST(CurveOnSurface142, HandedSurfaceAndWrittenText) {
    TrimFile t;
    const int de = t.c.add(142, "1,0,0," + t.s(t.onA) + ",2");
    ComposedFile f(t.c);
    iges_surfaceHandle plane = get_new_iges_surface(t.surf190, f.scan);
    // The record has 0 for its surface; the third argument supplies it, as a holder does for the
    // curves it reads. In the text the filler is at 1, the surface at 7 and the curve at 9, hence
    // 7, 0 and 9.
    iges_crvparsurf_142Handle cs(new iges_crvparsurf_142(de, f.scan, plane));
    ASSERT_TRUE(cs->checkValidity());
    EXPECT_EQ(cs->surface, plane);
    RecordWriter w;
    writeFillers(w, 1);
    ASSERT_EQ(w.write(*plane), 1);  // its point and direction at 3 and 5
    ASSERT_EQ(plane->DE_line(), 7);
    ASSERT_EQ(w.write(*cs), 1);
    EXPECT_EQ(w.record(cs->DE_line()), "142,1,7,0,9,2;");
}

// A composite is refused when its members are all lines and there are one or two of them. Three
// lines, an empty composite, a line beside a member of another kind, a bare line and no curve at
// all are accepted.
TEST(CurveOnSurface142, IsValidRefusesCompositesOfOneOrTwoLines) {
    auto line = []() {
        return iges_curveHandle(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr));
    };
    auto composite = [&](int lines, bool other) {
        iges_compcur_102Handle comp(new iges_compcur_102());
        for (int i = 0; i < lines; ++i) comp->addCurve(line());
        // An empty composite serves as the member that is not a line.
        if (other) comp->addCurve(iges_curveHandle(new iges_compcur_102()));
        return iges_curveHandle(comp.get());
    };
    struct Case {
        iges_curveHandle c;
        int isValid;
    } cases[] = {
        {composite(1, false), 0}, {composite(2, false), 0}, {composite(1, true), 1},
        {composite(3, false), 1}, {composite(0, false), 1}, {line(), 1}, {iges_curveHandle(), 1},
    };
    int i = 0;
    for (const Case& k : cases) {
        iges_crvparsurf_142 cs;
        // C is the one member set, so any difference in the outcome comes from it alone.
        cs.C = k.c;
        EXPECT_EQ(cs.isValid(), k.isValid) << i++;
    }
}

// Parameters run: type, surface, count, boundary pointers. Unusable pointers are left out one at a
// time, and the entity stays valid even with no boundary or no surface left.
TEST(BoundedSurface143, BoundariesLeftOutAndTheRecord) {
    TrimFile t;
    const std::string S = t.s(t.surf190);
    const int good1 = t.c.add(141, "0,0," + S + ",1," + t.s(t.onA) + ",1,0");
    const int good2 = t.c.add(141, "0,0," + S + ",1," + t.s(t.onB) + ",1,0");
    // With a record count of 0 this boundary reads as invalid, so the bounded surface must leave
    // it out.
    const int bad = t.c.add(141, "0,0," + S + ",0");
    const std::string G1 = t.s(good1), G2 = t.s(good2), Bd = t.s(bad), line = t.s(t.onA);
    struct Case {
        std::string params;
        int n;
        bool surface;
    } cases[] = {
        {"0," + S + ",3," + G1 + ",0," + G2, 2, true},
        {"0," + S + ",2," + Bd + "," + Bd, 0, true},
        {"1,0,1," + G1, 1, false},
        {"0," + S + ",3,-5," + line + "," + G2, 1, true},  // below 1, and a line: no boundaries
        {"0," + S + ",2000000000," + G1, 1, true},
        {"0," + S + ",-1", 0, true},
    };
    for (const Case& k : cases) {
        IgesComposer c = t.c;
        const int de = c.add(143, k.params);
        ComposedFile f(c);
        iges_bddsurf_143Handle b = kivoHandleCast<iges_bddsurf_143>(get_new_iges_entity(de, f.scan));
        ASSERT_TRUE(b && b->checkValidity()) << k.params;
        EXPECT_EQ(b->boundaries.Count(), k.n) << k.params;
        EXPECT_EQ(static_cast<bool>(b->surface), k.surface) << k.params;
        RecordWriter w;
        ASSERT_EQ(w.write(*b), 1);
        const std::vector<std::string> p = w.parameters(b->DE_line());
        // The count goes out as the number kept, not as the number read. Three claimed boundaries
        // with a 0 among them give 4 + 2 = 6 parameters, and p[3] is 2.
        ASSERT_EQ(static_cast<int>(p.size()), 4 + k.n) << k.params;
        EXPECT_EQ(p[3], std::to_string(k.n));
        EXPECT_EQ(p[2] == "0", !k.surface);
    }
}

TEST(BoundedSurface143, OverAPlaneWhoseBoundaryClaimsTheLargestIntOfCurves) {
    // The walk to the next curve record must not overflow: the boundary keeps
    // the one curve on the surface its record holds.
    TrimFile t;
    const std::string P = t.s(t.plane);
    // Adding just the three fields before the parameter curves to a K of 2147483647 already passes
    // the range of int.
    const int boundary = t.c.add(141, "1,0," + P + ",1," + t.s(t.onA) + ",1,2147483647," + t.s(t.onB), 0, kDependent);
    const int de = t.c.add(143, "1," + P + ",1," + t.s(boundary));
    ComposedFile f(t.c);
    iges_bddsurf_143Handle b = kivoHandleCast<iges_bddsurf_143>(get_new_iges_entity(de, f.scan));
    ASSERT_TRUE(b && b->checkValidity());
    ASSERT_EQ(b->boundaries.Count(), 1);
    ASSERT_EQ(b->boundaries[0]->N, 1);
    // K comes down to the number of curves held, so a loop up to K stays inside pcurves.
    EXPECT_EQ(b->boundaries[0]->records[0]->K, 1);
    EXPECT_EQ(b->boundaries[0]->records[0]->pcurves.Count(), 1);
}

TEST(BoundedSurface143, WrittenText) {
    TrimFile t;
    const std::string S = t.s(t.surf190);
    const int b1 = t.c.add(141, "0,0," + S + ",1," + t.s(t.onA) + ",1,0");
    const int b2 = t.c.add(141, "0,0," + S + ",1," + t.s(t.onB) + ",1,0");
    const int de = t.c.add(143, "0," + S + ",2," + t.s(b1) + "," + t.s(b2));
    ComposedFile f(t.c);
    iges_bddsurf_143Handle b(new iges_bddsurf_143(de, f.scan));
    ASSERT_TRUE(b->checkValidity());
    RecordWriter w;
    writeFillers(w, 17);  // 1 to 33
    ASSERT_TRUE(b->boundaries.Count() >= 1 && b->boundaries[0]->records.Count() >= 1);
    // Written ahead to show that a curve already in the file is not written twice: the first
    // boundary follows the surface directly at 43, while the second needs 45 for its curve and
    // lands at 47.
    ASSERT_EQ(w.write(*b->boundaries[0]->records[0]->model_curve), 1);  // 35
    // the surface writes its point (37) and direction (39), then itself (41);
    // the second boundary's curve goes in at 45
    ASSERT_EQ(w.write(*b), 1);
    EXPECT_EQ(w.record(b->DE_line()), "143,0,41,2,43,47;");
}

// Parameters run: surface, N1, N2, outer boundary, inner boundaries. With outer pointer 0, N1 at 1
// and a single usable inner boundary, that one becomes the outer: in `1,2,0,Bd,G2` Bd is dropped
// and G2 promoted, leaving no inner one. With two left, neither is chosen.
TEST(TrimmedSurface144, BoundariesPromotedDroppedAndKept) {
    TrimFile t;
    const std::string P = t.s(t.plane), S = t.s(t.surf190);
    // The surface pointer is 0 on purpose: the trimmed surface hands its own surface down, which
    // the loop checks on the outer and the inner boundaries.
    const int good1 = t.c.add(142, "1,0,0," + t.s(t.onA) + ",2");
    const int good2 = t.c.add(142, "1,0,0," + t.s(t.onB) + ",2");
    const int bad = t.c.add(142, "1,0,0,0,2");
    const std::string G1 = t.s(good1), G2 = t.s(good2), Bd = t.s(bad), line = t.s(t.onA);
    // `written`: the N1 the record goes out with, -1 when it is left out.
    struct Case {
        std::string params;
        bool valid;
        bool outer;
        int inners;
        // N1 as held after reading. It can differ from `written`: a 1 with no outer boundary goes
        // out as 0.
        int n1;
        int written;
    } cases[] = {
        {"0,1,0,0", false, false, 0, 0, -1},
        {"4,1,0,0", false, false, 0, 0, -1},
        {line + ",1,0,0", false, false, 0, 0, -1},         // a line is no surface
        {S + ",1,1,0," + G1, true, true, 0, 1, 1},         // promoted
        {S + ",0,2,0," + G1 + "," + G2, true, false, 2, 0, 0},
        {S + ",1,2,0," + Bd + "," + G2, true, true, 0, 1, 1},  // one dropped, the other promoted
        {S + ",1,3," + G1 + "," + G2 + "," + Bd + "," + G2, true, true, 2, 1, 1},
        // An invalid outer one is kept, but a record cannot point to it:
        // the face is not the surface's domain, so it is not written...
        {S + ",1,0," + Bd, true, true, 0, 1, -1},
        {S + ",1,1," + Bd + "," + G1, true, true, 1, 1, -1},
        // ... unless N1 says it is.
        {S + ",0,0," + Bd, true, true, 0, 0, 0},
        // No outer boundary given: the surface's domain.
        {S + ",1,0,0", true, false, 0, 1, 0},
        {S + ",1,2,0," + G1 + "," + G2, true, false, 2, 1, 0},
        {S + ",1,3," + G1 + ",0,-3," + line, true, true, 0, 1, 1},  // 0, below 0 and a line: none
        {S + ",1,2000000000," + G1 + "," + G2, true, true, 1, 1, 1},
        {P + ",1,1,0," + G1, true, true, 0, 1, 1},
    };
    for (const Case& k : cases) {
        IgesComposer c = t.c;
        const int de = c.add(144, k.params);
        ComposedFile f(c);
        iges_trimsurf_144Handle ts = kivoHandleCast<iges_trimsurf_144>(get_new_iges_entity(de, f.scan));
        ASSERT_TRUE(ts) << k.params;
        EXPECT_EQ(ts->checkValidity(), k.valid) << k.params;
        // Validity and read mark agree throughout this table, unlike in that of the boundary 141.
        EXPECT_EQ(vandu_test::readFlag(f.scan, de), k.valid ? 1 : 0) << k.params;
        if (!k.valid) continue;
        EXPECT_EQ(static_cast<bool>(ts->outer), k.outer) << k.params;
        EXPECT_EQ(ts->N2, k.inners) << k.params;
        EXPECT_EQ(ts->N1, k.n1) << k.params;
        EXPECT_EQ(ts->surface->iges_status(), 1);
        if (ts->outer) {
            EXPECT_EQ(ts->outer->surface, ts->surface);
        }
        for (const iges_crvparsurf_142Handle& inner : ts->inners) EXPECT_EQ(inner->surface, ts->surface);
        RecordWriter w;
        KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
        // The sink belongs to the whole program, so lines said while reading have to go before
        // those of the write are counted.
        sink.clearLines();
        // Taken before the write, which can give the entity a new number; the message names the
        // one it was read under.
        const int readDE = ts->DE_line();
        ASSERT_EQ(w.write(*ts), k.written >= 0 ? 1 : 0) << k.params;
        if (k.written < 0) {
            ASSERT_EQ(sink.lines().size(), 1u) << k.params;
            EXPECT_EQ(sink.lines()[0], "Trimmed Surface #144 (DE: " + std::to_string(readDE) +
                                           ") has an outer boundary that cannot be written: not written.");
            sink.clearLines();
            continue;
        }
        EXPECT_TRUE(sink.lines().empty()) << k.params;
        const std::vector<std::string> p = w.parameters(ts->DE_line());
        // Type number, surface, N1, N2 and outer pointer make five; two inner boundaries make it
        // seven.
        ASSERT_EQ(static_cast<int>(p.size()), 5 + k.inners) << k.params;
        EXPECT_EQ(p[2], std::to_string(k.written)) << k.params;
        EXPECT_EQ(p[3], std::to_string(k.inners));
        // No outer boundary in the file: no pointer to one.
        EXPECT_EQ(p[4] == "0", !ts->outer || !ts->outer->checkValidity()) << k.params;
    }
}

TEST(TrimmedSurface144, PlaneBaseAndWrittenText) {
    TrimFile t;
    // This boundary names the surface 190 while the trimmed surface lies on the plane 108. The
    // plane has to win, or face and boundary would be on different surfaces.
    const int outer = t.c.add(142, "1," + t.s(t.surf190) + ",0," + t.s(t.onA) + ",2");
    const int inner = t.c.add(142, "1,0,0," + t.s(t.onB) + ",2");
    const int de = t.c.add(144, t.s(t.plane) + ",1,1," + t.s(outer) + "," + t.s(inner));
    ComposedFile f(t.c);
    iges_trimsurf_144Handle ts(new iges_trimsurf_144(de, f.scan));
    ASSERT_TRUE(ts->checkValidity());
    EXPECT_EQ(ts->surface->entity_id(), 108);
    EXPECT_EQ(ts->outer->surface, ts->surface);  // whatever its own SPTR says
    RecordWriter w;
    writeFillers(w, 13);                           // 1 to 25
    // With both curves in the file already, writing the trimmed surface adds the plane at 31, the
    // outer boundary at 33 and the inner one at 35 ahead of its own entry.
    ASSERT_EQ(w.write(*ts->outer->C), 1);          // 27
    ASSERT_EQ(w.write(*ts->inners[0]->C), 1);      // 29
    ASSERT_EQ(w.write(*ts), 1);
    EXPECT_EQ(w.record(ts->DE_line()), "144,31,1,1,33,35;");
    // The surface went out physically dependent.
    const std::string surfaceEntry = w.de.lines()[30];
    EXPECT_EQ(surfaceEntry.substr(66, 2), "01") << surfaceEntry;
}

// A result other than 0 tells the reader to stop.
int interrupted() { return 1; }

TEST(TrimmedAndBoundedSurface, NothingIsReadOnceInterrupted) {
    TrimFile t;
    const int bdd = t.c.add(143, "0," + t.s(t.surf190) + ",0");
    const int trim = t.c.add(144, t.s(t.surf190) + ",1,0,0");
    ComposedFile f(t.c);
    // Set after the file is composed and scanned, so that only the two constructors meet the
    // interrupt.
    iges_set_callback_function(interrupted);
    iges_bddsurf_143 b(bdd, f.scan);
    iges_trimsurf_144 ts(trim, f.scan);
    // The callback is global: left in place, it would stop the reads of later tests as well.
    iges_set_callback_function(nullptr);
    EXPECT_FALSE(b.checkValidity());
    EXPECT_FALSE(ts.checkValidity());
    EXPECT_FALSE(b.surface);
    EXPECT_FALSE(ts.surface);
    // Without the mark, an interrupted entity does not pass for one already read.
    EXPECT_EQ(vandu_test::readFlag(f.scan, bdd), 0);
    EXPECT_EQ(vandu_test::readFlag(f.scan, trim), 0);
}

}  // namespace
