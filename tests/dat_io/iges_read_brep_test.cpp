// The root reader's trimmed-surface, bounded-surface and manifold-solid
// passes read their entities: a solid with everything beneath it becomes one
// root and none of its members becomes a root of its own.
#include <gtest/gtest.h>

#include <string>

#include "support/brep_cube.h"
#include "support/scanned_file.h"
#include "vandu_dat_ent/iges_bddsurf_143.h"
#include "vandu_dat_ent/iges_msbo_186.h"
#include "vandu_dat_ent/iges_trimsurf_144.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_readmain.h"

using vandu_test::ComposedFile;
using vandu_test::CubeFile;

namespace {

TEST(ReadBrepPasses, CubeSolidIsTheOnlyRoot) {
    CubeFile cube;
    ComposedFile f(cube.c);
    int count = 0;
    KIVODynamicArray<iges_entityHandle> roots;
    // Returns 1 on success and hands over the roots in the array, with their number in `count`
    // too.
    ASSERT_EQ(iges_read_main(f.scan, count, roots), 1);
    ASSERT_EQ(count, 1);
    ASSERT_EQ(roots.Count(), 1);
    // The cast handle is tested before use, so a root of another type fails the test here instead
    // of being dereferenced.
    iges_msbo_186Handle solid = kivoHandleCast<iges_msbo_186>(roots[0]);
    ASSERT_TRUE(solid && solid->checkValidity());
    EXPECT_EQ(solid->shell->n_faces, 6);
    // The unique edges and vertices are collected by these calls, so they come before the two
    // counts are read. Six faces with four sides each use 24 edges, but every edge is shared by
    // two faces, which leaves 12.
    solid->getUniqueEdges();
    solid->getUniqueVertices();
    EXPECT_EQ(solid->n_unique_edges, 12);
    EXPECT_EQ(solid->n_unique_vertices, 8);
}

TEST(ReadBrepPasses, TrimmedThenBoundedSurfacesAreRoots) {
    vandu_test::IgesComposer c;
    const int point = c.add(116, "0.,0.,0.");
    const int normal = c.add(123, "0.,0.,1.", 0, "00010000");
    const int plane = c.add(190, std::to_string(point) + "," + std::to_string(normal), 0, "00010000");
    const int line = c.add(110, "0.,0.,0.,1.,0.,0.", 0, "00010000");
    // The surface and parameter-curve pointers are 0, so this boundary is given by the model-space
    // line alone.
    const int onSurface = c.add(142, "1,0,0," + std::to_string(line) + ",2", 0, "00010000");
    const int boundary = c.add(141, "0,0," + std::to_string(plane) + ",1," + std::to_string(line) + ",1,0", 0,
                               "00010000");
    // Both surfaces use the same plane and line, and neither of these may turn up as a root.
    const int bounded = c.add(143, "0," + std::to_string(plane) + ",1," + std::to_string(boundary));
    const int trimmed = c.add(144, std::to_string(plane) + ",1,0," + std::to_string(onSurface));
    ComposedFile f(c);
    int count = 0;
    KIVODynamicArray<iges_entityHandle> roots;
    ASSERT_EQ(iges_read_main(f.scan, count, roots), 1);
    ASSERT_EQ(roots.Count(), 2);
    // The bounded surface was added first and has the lower directory number, 13 against 15. The
    // trimmed one still comes first, because roots follow the order of the passes and not that of
    // the directory.
    EXPECT_EQ(roots[0]->entity_id(), 144);
    EXPECT_EQ(roots[0]->DE_line(), trimmed);
    EXPECT_EQ(roots[1]->entity_id(), 143);
    EXPECT_EQ(roots[1]->DE_line(), bounded);
}

}  // namespace
