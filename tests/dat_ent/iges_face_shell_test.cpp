// Faces 510 and shells 514: members by Directory Entry with the wrong kinds
// left out, a face without a surface or whose outer loop was dropped, counts
// bounded by the record, addLoop, and their records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/brep_cube.h"
#include "support/entity_records.h"
#include "vandu_dat_ent/iges_shell_514.h"
#include "vandu_dat_io/iges_factory.h"

using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::CubeFile;
using vandu_test::IgesComposer;
using vandu_test::RecordWriter;

namespace {

// Each row holds three rotation terms and then the shift, so this matrix only translates: (x, y,
// z) goes to (x + 10, y + 20, z + 30).
const double kShift[3][4] = {{1, 0, 0, 10}, {0, 1, 0, 20}, {0, 0, 1, 30}};

TEST(Face510, LoopsDroppedAndTheOuterFlag) {
    CubeFile cube;
    const std::string P = std::to_string(cube.planes[0]);
    const std::string L1 = std::to_string(cube.loops[0]), L2 = std::to_string(cube.loops[1]);
    const int badLoop = cube.c.add(508, "1,1,0,1,1,0");  // a single vertex entry: invalid
    const std::string B = std::to_string(badLoop);
    const std::string line = std::to_string(cube.lines[0]);
    // In each case, loops is the expected n_loops and outer the expected outer_flag of the object
    // in memory. The written record can differ from both: a count of -2 stays in n_loops, while
    // the record lists the loops that are really held.
    struct Case {
        std::string params;
        bool valid;
        int loops;
        int outer;
    } cases[] = {
        {P + ",3,1," + L1 + "," + B + "," + L2, true, 2, 1},  // the middle loop is invalid
        {P + ",2,1," + B + "," + L2, true, 1, 0},             // the outer loop is gone
        {P + ",2,0," + B + "," + L2, true, 1, 0},
        {P + ",3,1," + line + ",0," + L2, true, 1, 0},         // a line and 0 are no loops
        {P + ",0,1", true, 0, 1},
        {P + ",-2,1", true, -2, 1},
        {P + ",2000000000,1," + L1, true, 1, 1},
        {"0,1,1," + L1, false, 1, 1},                          // no surface
        {line + ",1,1," + L1, false, 1, 1},                    // a line is no surface
    };
    for (const Case& k : cases) {
        // The face goes into a fresh copy of the cube's entries, so no face of an earlier case is
        // left in the file and the pointers built above still name the same entries.
        IgesComposer c = cube.c;
        const int de = c.add(510, k.params);
        ComposedFile f(c);
        iges_face_510Handle face = kivoHandleCast<iges_face_510>(get_new_iges_entity(de, f.scan));
        // The factory returns an object even for a face it could not read properly, so callers
        // have to ask checkValidity and not just test the handle.
        ASSERT_TRUE(face) << k.params;
        EXPECT_EQ(face->checkValidity(), k.valid) << k.params;
        EXPECT_EQ(vandu_test::readFlag(f.scan, de), k.valid ? 1 : 0) << k.params;
        EXPECT_EQ(face->n_loops, k.loops) << k.params;
        EXPECT_EQ(face->outer_flag, k.outer) << k.params;
        RecordWriter w;
        EXPECT_EQ(w.write(*face), k.valid ? 1 : 0) << k.params;
        if (!k.valid) {
            // A refused face must leave nothing behind in the parameter section, as a partial
            // record there would have no owner.
            EXPECT_TRUE(w.pd.contents().empty()) << k.params;
            continue;
        }
        const std::vector<std::string> p = w.parameters(face->DE_line());
        // Four parameters come before the loops: type number, surface, loop count and outer flag.
        // The first case keeps two of its three loops and so writes 4 + 2 = 6 parameters.
        ASSERT_EQ(static_cast<int>(p.size()), 4 + face->loops.Count()) << k.params;
        EXPECT_EQ(p[1], std::to_string(face->surface->DE_line()));
        EXPECT_EQ(p[2], std::to_string(face->loops.Count()));
        // No loop in the file: no outer loop either.
        EXPECT_EQ(p[3], std::to_string(face->loops.IsEmpty() ? 0 : k.outer));
    }
}

TEST(Face510, FacesShareTheSurfaceNotTheLoops) {
    CubeFile cube;
    const std::string params = std::to_string(cube.planes[0]) + ",1,1," + std::to_string(cube.loops[0]);
    const int a = cube.c.add(510, params);
    const int b = cube.c.add(510, params);
    ComposedFile f(cube.c);
    iges_face_510 fa(a, f.scan), fb(b, f.scan);
    // Both faces get the same surface object but a loop object each. The two loops still meet in
    // one edge list, so a change to that list shows through both faces.
    EXPECT_EQ(fa.surface, fb.surface);
    EXPECT_NE(fa.loops[0], fb.loops[0]);
    EXPECT_EQ(fa.loops[0]->get_entry(0)->edge_list, fb.loops[0]->get_entry(0)->edge_list);
}

TEST(Face510, AddLoopAndTheRecord) {
    iges_face_510Handle face(new iges_face_510());
    EXPECT_FALSE(face->checkValidity());
    iges_loop_508Handle inner(new iges_loop_508()), outer(new iges_loop_508()), later(new iges_loop_508());
    face->addLoop(inner, 0);
    // One loop is enough to make a face built in memory valid, even an inner one with flag 0.
    EXPECT_TRUE(face->checkValidity());
    EXPECT_EQ(face->n_loops, 1);
    EXPECT_EQ(face->outer_flag, 0);
    // A loop added with flag 1 goes to the front and sets outer_flag. The list grows from [inner]
    // to [outer, inner] and then to [later, outer, inner], so the latest outer loop is the one at
    // index 0.
    face->addLoop(outer, 1);
    face->addLoop(later, 1);
    ASSERT_EQ(face->n_loops, 3);
    EXPECT_EQ(face->outer_flag, 1);
    EXPECT_EQ(face->loops[0], later);
    EXPECT_EQ(face->loops[1], outer);
    EXPECT_EQ(face->loops[2], inner);
    // Without a surface the face is not written, even though it is valid.
    RecordWriter w;
    EXPECT_EQ(w.write(*face), 0);
    EXPECT_TRUE(w.pd.contents().empty());
}

TEST(Face510, WrittenWithItsSurfaceAndLoops) {
    CubeFile cube;
    const int loopB = cube.loops[1];
    const int de = cube.c.add(510, std::to_string(cube.planes[0]) + ",2,1," + std::to_string(cube.loops[0]) + "," +
                                       std::to_string(loopB));
    ComposedFile f(cube.c);
    iges_face_510Handle face(new iges_face_510(de, f.scan));
    ASSERT_TRUE(face->checkValidity());
    RecordWriter w;
    ASSERT_EQ(w.write(*face), 1);
    // The expected pointers come from the DE lines the entities hold after the write. The numbers
    // in the composed input may differ, so they are not used here.
    EXPECT_EQ(w.record(face->DE_line()), "510," + std::to_string(face->surface->DE_line()) + ",2,1," +
                                             std::to_string(face->loops[0]->DE_line()) + "," +
                                             std::to_string(face->loops[1]->DE_line()) + ";");
}

TEST(Shell514, FacesByPointerAndTheRecordType) {
    CubeFile cube;
    const std::string F1 = std::to_string(cube.faces[0]), F2 = std::to_string(cube.faces[1]);
    const std::string line = std::to_string(cube.lines[0]);
    struct Case {
        std::string params;
        // With raw set, params is the whole record, with its own type number and closing
        // delimiter. That lets the last case put a 510 record under a directory entry of type 514.
        bool raw;
        bool valid;
        int faces;
    } cases[] = {
        {"2," + F1 + ",1," + F2 + ",0", false, true, 2},
        {"0", false, true, 0},
        {"-1", false, true, 0},
        {"3,0,1," + line + ",1," + F2 + ",1", false, true, 1},  // 0 and a line are no faces
        {"2," + F1, false, true, 1},                            // the second pair is missing
        {"2000000000," + F1 + ",1", false, true, 1},
        {"510,1," + F1 + ",1;", true, false, 0},                // the record is not a 514
    };
    for (const Case& k : cases) {
        IgesComposer c = cube.c;
        ComposedEntity e;
        e.type = 514;
        e.params = k.params;
        e.rawRecord = k.raw;
        const int de = c.addEntity(e);
        ComposedFile f(c);
        iges_shell_514Handle shell = kivoHandleCast<iges_shell_514>(get_new_iges_entity(de, f.scan));
        ASSERT_TRUE(shell) << k.params;
        EXPECT_EQ(shell->checkValidity(), k.valid) << k.params;
        EXPECT_EQ(vandu_test::readFlag(f.scan, de), k.valid ? 1 : 0) << k.params;
        // An invalid shell is checked no further, as the case table gives no meaningful face count
        // for it.
        if (!k.valid) continue;
        EXPECT_EQ(shell->faces.Count(), k.faces) << k.params;
        RecordWriter w;
        ASSERT_EQ(w.write(*shell), 1);
        const std::vector<std::string> p = w.parameters(shell->DE_line());
        // After the type number and the count come two parameters per face, its pointer and its
        // flag. Two faces give 2 + 2 * 2 = 6 parameters, with the flags at indexes 3 and 5.
        ASSERT_EQ(static_cast<int>(p.size()), 2 + 2 * k.faces) << k.params;
        // The count written is that of the faces held, not the one read: the case that announces 3
        // but names one real face writes 1.
        EXPECT_EQ(p[1], std::to_string(k.faces));
        if (k.faces == 2) {
            EXPECT_EQ(p[3], "1");
            EXPECT_EQ(p[5], "0");
        }
    }
}

TEST(Shell514, ShellsReadTheirOwnFacesAndApplyLeavesTheirTransform) {
    CubeFile cube;
    const std::string params = "1," + std::to_string(cube.faces[0]) + ",1";
    const int a = cube.c.add(514, params);
    const int b = cube.c.add(514, params);
    ComposedFile f(cube.c);
    iges_shell_514 sa(a, f.scan), sb(b, f.scan);
    // Two shells that name the same face entry each build their own face object, unlike surfaces,
    // which are shared.
    EXPECT_NE(sa.faces[0]->face, sb.faces[0]->face);
    sa.apply();
    sa.apply(iges_xform_124(kShift));
    // The shift ends up in the geometry below the shell, and the shell itself is left with no
    // transform of its own.
    EXPECT_FALSE(sa.get_xform());
    iges_vertlist_502Handle verts = kivoHandleCast<iges_vertlist_502>(get_new_iges_entity(cube.verts, f.scan));
    // Vertex numbers start at 1, and vertex 2 is the corner (1, 0, 0). One shift gives (11, 20,
    // 30); a second one, through another edge that uses the same vertex, would have given (21, 40,
    // 60).
    EXPECT_EQ(*verts->get_vertex(2), iges_genpoint3(11, 20, 30));
    EXPECT_EQ(*verts->get_vertex(7), iges_genpoint3(11, 21, 31));  // the whole edge list moves, once
}

}  // namespace
