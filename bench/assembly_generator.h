// The assembly files of the generator: parts that are closed cube solids in
// subfigure definitions, placed by singular subfigure instances under one
// root definition, which one instance places at the origin.
#pragma once

#include <vector>

#include "iges_generator.h"

namespace vandu_bench {

// Faces bottom, top, front, right, back and left: a point of each plane,
// its outward normal, and the vertex cycle that runs outward around it, so
// every edge is used forward by one face and backward by the other.
inline int IgesGenerator::addCubePart(int part, double origin) {
    using detail::integer;
    using detail::real;
    static const double kVertices[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                           {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    static const int kEdges[12][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7},
                                      {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}};
    static const double kPlanes[6][6] = {{0, 0, 0, 0, 0, -1}, {0, 0, 1, 0, 0, 1}, {0, 0, 0, 0, -1, 0},
                                         {1, 0, 0, 1, 0, 0},  {0, 1, 0, 0, 1, 0}, {0, 0, 0, -1, 0, 0}};
    static const int kCycles[6][4] = {{1, 4, 3, 2}, {5, 6, 7, 8}, {1, 2, 6, 5},
                                      {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
    const char* dependent = "00010000";
    std::string r;
    int planes[6];
    for (int i = 0; i < 6; ++i) {
        r = "116,";
        for (double v : {kPlanes[i][0] + origin, kPlanes[i][1], kPlanes[i][2]}) real(r, v);
        r += "0;";
        const int point = add(116, r, 0, dependent);
        r = "123,";
        for (int k = 3; k < 6; ++k) real(r, kPlanes[i][k], k == 5 ? ';' : ',');
        const int normal = add(123, r, 0, dependent);
        r = "190,";
        integer(r, point);
        integer(r, normal, ';');
        planes[i] = add(190, r, 0, dependent);
    }
    int lines[12];
    for (int e = 0; e < 12; ++e) {
        r = "110,";
        for (int end = 0; end < 2; ++end) {
            const double* v = kVertices[kEdges[e][end] - 1];
            real(r, v[0] + origin);
            real(r, v[1]);
            real(r, v[2], end == 1 ? ';' : ',');
        }
        lines[e] = add(110, r, 0, dependent);
    }
    r = "502,8,";
    for (int i = 0; i < 8; ++i) {
        real(r, kVertices[i][0] + origin);
        real(r, kVertices[i][1]);
        real(r, kVertices[i][2], i == 7 ? ';' : ',');
    }
    const int vertexList = add(502, r, 1, dependent);
    r = "504,12,";
    for (int e = 0; e < 12; ++e) {
        integer(r, lines[e]);
        integer(r, vertexList);
        integer(r, kEdges[e][0]);
        integer(r, vertexList);
        integer(r, kEdges[e][1], e == 11 ? ';' : ',');
    }
    const int edgeList = add(504, r, 1, dependent);
    std::vector<int> faces;
    for (int i = 0; i < 6; ++i) {
        r = "508,4,";
        for (int k = 0; k < 4; ++k) {
            const int a = kCycles[i][k], b = kCycles[i][(k + 1) % 4];
            int index = 0, forward = 1;
            for (int e = 0; e < 12; ++e) {
                if (kEdges[e][0] == a && kEdges[e][1] == b) index = e + 1;
                if (kEdges[e][0] == b && kEdges[e][1] == a) index = e + 1, forward = 0;
            }
            r += "0,";
            integer(r, edgeList);
            integer(r, index);
            integer(r, forward);
            r += k == 3 ? "0;" : "0,";
        }
        const int loop = add(508, r, 1, dependent);
        r = "510,";
        integer(r, planes[i]);
        r += "1,1,";
        integer(r, loop, ';');
        faces.push_back(add(510, r, 1, dependent));
    }
    r = "514,6,";
    for (int i = 0; i < 6; ++i) {
        integer(r, faces[static_cast<size_t>(i)]);
        r += i == 5 ? "1;" : "1,";
    }
    const int shell = add(514, r, 1, dependent);
    r = "186,";
    integer(r, shell);
    r += "1,0;";
    const int solid = add(186, r, 0, dependent);
    r = "308,0," + detail::hollerith("PART" + std::to_string(part)) + ",1,";
    integer(r, solid, ';');
    return add(308, r, 0, "00010200");
}

// Placement k takes part k mod `parts` to (3k, 0, 0) mod a 100 x 100 grid,
// so every placement is a moved one with a place of its own.
inline GeneratedFile IgesGenerator::generateAssembly(const std::string& path, int parts, int placements) {
    using detail::integer;
    using detail::real;
    IgesGenerator g;
    std::vector<int> definitions;
    for (int p = 0; p < parts; ++p) definitions.push_back(g.addCubePart(p, 2.0 * p));
    std::vector<int> instances;
    for (int k = 0; k < placements && parts > 0; ++k) {
        std::string r = "408,";
        integer(r, definitions[static_cast<size_t>(k % parts)]);
        real(r, 3.0 * (k % 100));
        real(r, 3.0 * (k / 100 % 100));
        real(r, 3.0 * (k / 10000));
        real(r, 1.0, ';');
        instances.push_back(g.add(408, r, 0, "00010000"));
    }
    std::string r = "308,1," + detail::hollerith("ROOT") + ",";
    integer(r, static_cast<long>(instances.size()), instances.empty() ? ';' : ',');
    for (size_t i = 0; i < instances.size(); ++i) integer(r, instances[i], i + 1 == instances.size() ? ';' : ',');
    const int root = g.add(308, r, 0, "00010200");
    r = "408,";
    integer(r, root);
    r += "0.,0.,0.,1.;";
    g.add(408, r);
    return g.save(path);
}

}  // namespace vandu_bench
