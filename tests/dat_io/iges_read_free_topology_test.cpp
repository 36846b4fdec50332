// Faces, shells and curves on surfaces that no solid or trimmed surface
// reads: free ones are roots, and so are physically dependent ones nothing
// points to (orphans); groups keep the dependent members only they point to.
// Each file is copied and the copy reads back with the same entities.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/brep_cube.h"
#include "support/iges_composer.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_associate_402.h"
#include "vandu_dat_ent/iges_crvparsurf_142.h"
#include "vandu_dat_ent/iges_msbo_186.h"
#include "vandu_dat_ent/iges_shell_514.h"

using vandu_test::IgesComposer;
using vandu_test::pointerList;

namespace {

// Turns a DE number, index or count into parameter text without any separator, so the callers put
// in the commas themselves.
std::string s(int v) { return std::to_string(v); }

// A unit square face at height z (plane, four lines, vertex and edge lists,
// loop, face of status `status`); answers the face's DE number.
int addSquareFace(IgesComposer& c, double z, const std::string& status = "00010000") {
    // std::to_string writes a double with six decimals, as in "1.000000", so the height reads as a
    // real. The same text goes into the plane's point, the lines and the vertices, which keeps
    // them at one height.
    const std::string Z = std::to_string(z);
    const int point = c.add(116, "0.,0.," + Z, 0, "00010000");
    const int normal = c.add(123, "0.,0.,1.", 0, "00010000");
    const int plane = c.add(190, s(point) + "," + s(normal), 0, "00010000");
    const double corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<int> lines;
    for (int i = 0; i < 4; ++i) {
        const double* a = corner[i];
        const double* b = corner[(i + 1) % 4];
        // Line i runs from corner i to corner (i + 1) % 4, so the fourth goes from (0,1) back to
        // (0,0) and closes the square.
        lines.push_back(c.add(110, std::to_string(a[0]) + "," + std::to_string(a[1]) + "," + Z + "," +
                                       std::to_string(b[0]) + "," + std::to_string(b[1]) + "," + Z,
                              0, "00010000"));
    }
    std::string vp = "4";
    for (const auto& v : corner) vp += "," + std::to_string(v[0]) + "," + std::to_string(v[1]) + "," + Z;
    const int verts = c.add(502, vp, 1, "00010000");
    std::string ep = "4";
    // Each edge is its curve, then list and index of its start vertex, then the same for its end.
    // Vertex indices count from 1: edge i = 3 runs from vertex 4 to vertex 3 + 1 = 4, 4 % 4 + 1 =
    // 1.
    for (int i = 0; i < 4; ++i) ep += "," + s(lines[i]) + "," + s(verts) + "," + s(i + 1) + "," + s(verts) + "," + s((i + 1) % 4 + 1);
    const int edges = c.add(504, ep, 1, "00010000");
    std::string lp = "4";
    // Per edge: type 0 for an edge, the edge list, the index from 1, orientation 1 (along the
    // edge) and 0 parameter space curves.
    for (int i = 0; i < 4; ++i) lp += ",0," + s(edges) + "," + s(i + 1) + ",1,0";
    const int loop = c.add(508, lp, 1, "00010000");
    // One loop, and the 1 before its pointer marks it as the outer boundary.
    return c.add(510, s(plane) + ",1,1," + s(loop), 1, status);
}

// Writes the face count and then each face with orientation flag 1. By default the shell is
// physically dependent, so a shell that nothing points to is an orphan.
int addShell(IgesComposer& c, const std::vector<int>& faces, const std::string& status = "00010000") {
    std::string sp = s(static_cast<int>(faces.size()));
    for (int f : faces) sp += "," + s(f) + ",1";
    return c.add(514, sp, 1, status);
}

using Census = std::map<int, int>;

// The Directory Entries of a file by type.
Census entriesOf(const std::string& path) {
    // Types that do not occur have no key, so two censuses compare equal only with the same types
    // in the same numbers. Looking up a missing type with [] adds it with 0, so compare whole
    // censuses before indexing one.
    Census census;
    const std::string text = vandu_test::readFile(path);
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // A last line without a line break ends at the end of the text; at then becomes size + 1
        // and the loop stops.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        // Column 73 holds the section letter and columns 74 to 80 the sequence number. An entity
        // takes two D lines, and the odd one has its type in the first eight columns, so each
        // entity counts once. The length is tested first because the indexing relies on it.
        if (line.size() >= 80 && line[72] == 'D' && std::stoi(line.substr(73, 7)) % 2 == 1)
            ++census[std::stoi(line.substr(0, 8))];
        at = end + 1;
    }
    return census;
}

// Null handles are passed over, so a null root shows up as a root too few in the census.
Census rootsOf(const KIVODynamicArray<iges_entityHandle>& roots) {
    Census census;
    for (const iges_entityHandle& r : roots)
        if (r) ++census[r->entity_id()];
    return census;
}

// Reads the composed file, copies its roots, reads the copy: the roots of
// both reads, and the entries of both files by type.
struct Copied {
    KIVODynamicArray<iges_entityHandle> roots, back;
    std::vector<int> rootDEs;  // as read, before the write numbers them anew
    Census in, out;
};

// Uses EXPECT throughout, since ASSERT needs a function that returns void.
Copied copyOf(const IgesComposer& c) {
    vandu_test::TempDir dir;
    const std::string in = dir.file("in.igs"), out = dir.file("out.igs");
    Copied r;
    EXPECT_TRUE(vandu_test::writeFile(in, c.build()));
    int count = 0;
    EXPECT_EQ(api_iges_read(in.c_str(), 1, count, r.roots), 1);
    // 0 stands for a null root; it is no DE number, as those are odd.
    for (const iges_entityHandle& root : r.roots) r.rootDEs.push_back(root ? root->DE_line() : 0);
    int written = 0;
    if (!r.roots.IsEmpty()) {
        EXPECT_EQ(api_iges_write(out.c_str(), r.roots, written, 0), 1);
    }
    EXPECT_EQ(api_iges_read(out.c_str(), 1, count, r.back), 1);
    // Both counts come from the text of the files and not from the reader, so an entity lost or
    // written twice shows even when the roots agree.
    r.in = entriesOf(in);
    r.out = entriesOf(out);
    return r;
}

// Comparing whole censuses covers the geometry below the faces too: two faces bring 8 lines, 2
// planes and 2 loops, and the copy must have as many.
TEST(FreeTopology, AnOrphanShellOfDependentFacesIsARootAndCopiesWhole) {
    IgesComposer c;
    const int a = addSquareFace(c, 0), b = addSquareFace(c, 1);
    addShell(c, {a, b});
    Copied r = copyOf(c);
    EXPECT_EQ(rootsOf(r.roots), (Census{{514, 1}}));
    EXPECT_EQ(rootsOf(r.back), (Census{{514, 1}}));
    EXPECT_EQ(r.out, r.in);
}

TEST(FreeTopology, ThreeOrphanFacesAreRootsAndCopyWhole) {
    IgesComposer c;
    for (double z : {0.0, 1.0, 2.0}) addSquareFace(c, z);
    Copied r = copyOf(c);
    EXPECT_EQ(rootsOf(r.roots), (Census{{510, 3}}));
    EXPECT_EQ(rootsOf(r.back), (Census{{510, 3}}));
    EXPECT_EQ(r.out, r.in);
}

// Face a has independent status and could be a root by itself, but the shell takes it. The copy
// has 2 faces and not 3, so a is not written a second time.
TEST(FreeTopology, AnIndependentShellReadsItsFacesAndNoFaceIsARootOfItsOwn) {
    IgesComposer c;
    const int a = addSquareFace(c, 0, "00000000"), b = addSquareFace(c, 1);
    addShell(c, {a, b}, "00000000");
    Copied r = copyOf(c);
    EXPECT_EQ(rootsOf(r.roots), (Census{{514, 1}}));
    EXPECT_EQ(r.out[510], 2);
}

TEST(FreeTopology, ADependentFaceSomethingPointsToIsNoOrphan) {
    IgesComposer c;
    // This face has DE 21 and the definition DE 23, so the second square's eleven entities start
    // at 25 and its face, the one expected root, is DE 45.
    const int face = addSquareFace(c, 0);
    // A subfigure definition that no instance places: never read, but it
    // points to the face, so the face is no root of its own.
    c.add(308, "0," + vandu_test::hollerith("UNPLACED, NAME") + ",1," + s(face), 0, "00010200");
    addSquareFace(c, 1);
    Copied r = copyOf(c);
    ASSERT_EQ(rootsOf(r.roots), (Census{{510, 1}}));
    EXPECT_NE(r.rootDEs[0], face);
}

TEST(FreeTopology, AGroupOfASolidAndTwoOpenShellsKeepsEveryShellAndFace) {
    vandu_test::CubeFile cube;
    // A reference, so that the squares, shells and group go into the same file as the cube.
    IgesComposer& c = cube.c;
    const int a = addSquareFace(c, 2), b = addSquareFace(c, 3), d = addSquareFace(c, 4);
    const int open1 = addShell(c, {a, b}), open2 = addShell(c, {d});
    const int group = c.add(402, pointerList({cube.solid, open1, open2}), 7);
    Copied r = copyOf(c);
    ASSERT_EQ(rootsOf(r.roots), (Census{{402, 1}}));
    auto* read = dynamic_cast<iges_associate_402*>(r.roots[0].get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(r.rootDEs[0], group);
    ASSERT_EQ(read->N, 3);
    EXPECT_EQ(read->members[0]->entity_id(), 186);
    EXPECT_EQ(read->members[1]->entity_id(), 514);
    EXPECT_EQ(read->members[2]->entity_id(), 514);
    EXPECT_EQ(rootsOf(r.back), (Census{{402, 1}}));
    auto* back = dynamic_cast<iges_associate_402*>(r.back[0].get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->N, 3);
    EXPECT_EQ(r.out[186], 1);
    // The cube's own shell and the two added ones; the faces are 6 + 2 + 1 = 9.
    EXPECT_EQ(r.out[514], 3);
    EXPECT_EQ(r.out[510], 9);
}

TEST(FreeTopology, AGroupOfASolidAndItsOwnShellGivesTheSolidOnce) {
    vandu_test::CubeFile cube;
    // The group points to the solid and also to the shell inside that solid. The solid already
    // holds the shell, so the group is left with one member, and the copy has one shell and six
    // faces.
    cube.c.add(402, pointerList({cube.solid, cube.shell}), 7);
    Copied r = copyOf(cube.c);
    ASSERT_EQ(rootsOf(r.roots), (Census{{402, 1}}));
    auto* group = dynamic_cast<iges_associate_402*>(r.roots[0].get());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->N, 1);
    auto* solid = dynamic_cast<iges_msbo_186*>(group->members[0].get());
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->shell->n_faces, 6);
    EXPECT_EQ(r.out[186], 1);
    EXPECT_EQ(r.out[514], 1);
    EXPECT_EQ(r.out[510], 6);
}

TEST(FreeTopology, AFreeCurveOnASurfaceCopiesWithItsSurface) {
    IgesComposer c;
    // A flat unit square with its corners at z = 0; the line at y = 0.5 runs across its middle.
    const int surface = c.add(128,
                              "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,"
                              "0.,0.,0.,1.,0.,0.,0.,1.,0.,1.,1.,0.,0.,1.,0.,1.",
                              0, "00010000");
    const int model = c.add(110, "0.,0.5,0.,1.,0.5,0.", 0, "00010000");
    // The 0 in third place means there is no curve in parameter space, and the final 2 prefers the
    // model space curve. Surface and line are dependent, so they reach the copy only through this
    // entity.
    const int de = c.add(142, "1," + s(surface) + ",0," + s(model) + ",2");
    Copied r = copyOf(c);
    ASSERT_EQ(rootsOf(r.roots), (Census{{142, 1}}));
    EXPECT_EQ(r.rootDEs[0], de);
    ASSERT_EQ(rootsOf(r.back), (Census{{142, 1}}));
    auto* back = dynamic_cast<iges_crvparsurf_142*>(r.back[0].get());
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->surface);
    EXPECT_EQ(back->surface->entity_id(), 128);
    EXPECT_EQ(r.out, r.in);
}

}  // namespace
