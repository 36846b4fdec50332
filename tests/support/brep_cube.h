// A unit cube as a manifold solid B-rep: six planes 190, twelve lines 110,
// one vertex list 502, one edge list 504, six loops 508, six faces 510, one
// shell 514 and the solid 186, composed for the tests of the B-rep entities.
#pragma once

#include <string>
#include <vector>

#include "support/iges_composer.h"

namespace vandu_test {

struct CubeFile {
    // Vertices 1 to 8 and the edges (start, end) in list order.
    static constexpr double kVertices[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                               {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    static constexpr int kEdges[12][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7},
                                          {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}};
    // The four edges of each face (bottom, top, front, right, back, left).
    static constexpr int kFaceEdges[6][4] = {{1, 2, 3, 4}, {5, 6, 7, 8},   {1, 10, 5, 9},
                                             {2, 11, 6, 10}, {3, 12, 7, 11}, {4, 9, 8, 12}};

    // `faceColors`: the colour number of each face (0 none); `voidShell`
    // adds a second shell over the same faces as a void.
    explicit CubeFile(const std::vector<int>& faceColors = {}, bool voidShell = false, int solidColor = 0);

    IgesComposer c;
    int verts = 0, edges = 0, shell = 0, voidShell = 0, solid = 0, colorDef = 0;
    std::vector<int> planes, lines, loops, faces;
};

}  // namespace vandu_test
