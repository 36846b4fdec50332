// A generated manifold solid for the benchmarks: one shell that is a k x k
// grid of unit square faces in z = 0 (one plane surface each, one loop of
// four entries) over one edge list of lines and one vertex list. Each inner
// edge is forward in one face and reversed in the other.
#pragma once

#include "vandu_dat_ent/iges_analyticsurf_190_198.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_msbo_186.h"

namespace vandu_bench {

// Edge i of the list for the segment between grid vertices a and b.
struct Grid {
    explicit Grid(int k) : k(k) {}
    int k;
    int vertex(int i, int j) const { return 1 + i + (k + 1) * j; }     // 1-based
    int horizontal(int i, int j) const { return 1 + i + k * j; }      // (i, j) to (i + 1, j)
    int vertical(int i, int j) const { return 1 + k * (k + 1) + j + k * i; }  // (i, j) to (i, j + 1)
};

// `reverseEveryOther`: the faces with i + j odd list their loops the other
// way round (entries in reverse order, orientations toggled), so that no two
// neighbours agree.
inline iges_msbo_186Handle makeSolid(int k, bool reverseEveryOther = false) {
    const Grid g(k);
    iges_vertlist_502Handle verts(new iges_vertlist_502());
    for (int j = 0; j <= k; ++j)
        for (int i = 0; i <= k; ++i) verts->addVertex(iges_genpoint3Handle(new iges_genpoint3(i, j, 0)));
    iges_edgelist_504Handle edges(new iges_edgelist_504());
    auto addEdge = [&](int a, int b) {
        iges_504_edgeHandle e(new iges_504_edge());
        e->curve = new iges_line_110(*verts->get_vertex(a), *verts->get_vertex(b), nullptr);
        e->start_list = verts;
        e->start_index = a;
        e->end_list = verts;
        e->end_index = b;
        edges->addEdge(e);
    };
    for (int j = 0; j <= k; ++j)
        for (int i = 0; i < k; ++i) addEdge(g.vertex(i, j), g.vertex(i + 1, j));
    for (int i = 0; i <= k; ++i)
        for (int j = 0; j < k; ++j) addEdge(g.vertex(i, j), g.vertex(i, j + 1));
    iges_shell_514Handle shell(new iges_shell_514());
    for (int j = 0; j < k; ++j) {
        for (int i = 0; i < k; ++i) {
            iges_loop_508Handle loop(new iges_loop_508());
            // Round the square counter-clockwise: the bottom and right edges
            // run with the loop, the top and left ones against it, so each
            // inner edge is forward in one face and reversed in the other.
            const int sides[4][2] = {{g.horizontal(i, j), 1}, {g.vertical(i + 1, j), 1},
                                     {g.horizontal(i, j + 1), 0}, {g.vertical(i, j), 0}};
            const bool reversed = reverseEveryOther && (i + j) % 2 == 1;
            for (int s = 0; s < 4; ++s) {
                const int* side = sides[reversed ? 3 - s : s];
                iges_508_dataHandle entry(new iges_508_data());
                entry->edge_list = edges;
                entry->index = side[0];
                entry->orientation = reversed ? 1 - side[1] : side[1];
                loop->addEntry(entry);
            }
            iges_face_510Handle face(new iges_face_510());
            face->addLoop(loop, 1);
            face->surface = new iges_planesurf_190(iges_genpoint3(i, j, 0), iges_genpoint3(0, 0, 1), nullptr,
                                                   iges_xform_124Handle());
            shell->addFace(face, 1);
        }
    }
    iges_msbo_186Handle solid(new iges_msbo_186());
    solid->shell = shell;
    solid->sof = 1;
    solid->set_iges_status(0);
    solid->setValidity(true);
    return solid;
}

}  // namespace vandu_bench
