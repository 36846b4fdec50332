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

    // The outward vertex cycle of each face: with these every loop runs head
    // to tail and each edge is forward in one face and reversed in the other.
    static constexpr int kFaceCycles[6][4] = {{1, 4, 3, 2}, {5, 6, 7, 8}, {1, 2, 6, 5},
                                              {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};

    // Variants of the cube for the tag tree.
    struct Options {
        // Loops of the closed cube (kFaceCycles) instead of the entity
        // tests' loops (kFaceEdges, every entry of orientation 1).
        bool closed = false;
        // A second shell over the same faces as a void.
        bool voidShell = false;
        // The 514 orientation flag of each face (1 when not given).
        std::vector<int> faceFlags;
        // The shell lists no faces.
        bool emptyShell = false;
        // This face (0-based) names a surface that does not read; -1 none.
        int badSurfaceFace = -1;
        // The void shell's bottom face is one more 510 whose loop's second
        // entry names edge 13 of the twelve (needs voidShell).
        bool voidEdgePastList = false;
        // The bottom face lies on a surface of revolution 120 in place of
        // its plane: the annulus from radius 0.5 to 4 about the vertical
        // line through (-1, -1), which holds the bottom square in z = 0.
        bool spunBottom = false;
        // The shell lists every face but this one (0-based); -1 none.
        int missingFace = -1;
        // The shell lists one more face over the bottom's plane and loop, so
        // each bottom edge has three coedges.
        bool bottomTwice = false;
        // With `closed`: this face's loop runs its cycle backwards, so its
        // edges have the same sense in both their faces; -1 none.
        int reversedFace = -1;
        // With `closed`: this face's loop lists its second and third entries
        // swapped, so they do not chain; -1 none.
        int shuffledFace = -1;
        // The 186 is physically dependent (status 00010000): the part of
        // an assembly the caller adds over it.
        bool dependentSolid = false;
        // Each face lies on a bilinear B-spline surface 128 in place of its
        // plane, its normal (u x v) outward.
        bool splinePlanes = false;
        // With `closed` and `splinePlanes`: each loop entry has a parameter
        // curve, a line 110 in its face's (u, v) from corner to corner of
        // the unit square, running the way the loop runs.
        bool splinePCurves = false;
        // With `splinePCurves`: the bottom face's first entry has none.
        bool bottomEntryWithoutPCurve = false;
        // With `splinePCurves`: the bottom face's first entry has a
        // degenerate one in place of its line, a B-spline 126 of degree 1
        // whose two points lie 6e-8 apart, as some writers give an entry.
        bool degenerateBottomPCurve = false;
        // The length of the cube's edges: vertices, lines and plane points
        // are scaled by it (the spun bottom is not).
        double size = 1.0;
        // These edges (1-based) list their vertices in the 504 the other way
        // round from their lines, which keep their direction.
        std::vector<int> edgesListedBackwards;
        // With `closed`: the loops of these faces (0-based) run their cycles
        // backwards, as `reversedFace` does for one.
        std::vector<int> backwardFaces;
        // With `closed`: the front face lies on a plane 190 of form 1 in
        // place of its plane, at the origin with its reference direction
        // along x, so its (u, v) are the (x, z) of its points, and each of
        // its loop's edges has a parameter curve: a line 110 in (u, v),
        // running as the edge's curve runs (for a cube of size 1).
        bool framedFront = false;
        // When not empty: the twelve parameters of a 124 of form
        // `solidTransformForm` that the 186 points to.
        std::string solidTransform;
        int solidTransformForm = 1;
        // Every point of the cube moved by this much (the planes, lines,
        // vertices; not the spun bottom's surface).
        double origin[3] = {0, 0, 0};
        // The shell without its 186: the shell is the last entity.
        bool noSolid = false;
    };

    // `faceColors`: the colour number of each face (0 none); `voidShell`
    // adds a second shell over the same faces as a void.
    explicit CubeFile(const std::vector<int>& faceColors = {}, bool voidShell = false, int solidColor = 0);
    explicit CubeFile(const Options& options);
    CubeFile(const Options& options, const std::vector<int>& faceColors, int solidColor);
    // The cube appended to the entities `start` holds (one more cube in the
    // same file).
    CubeFile(const IgesComposer& start, const Options& options);
    CubeFile(const Options& options, const std::vector<int>& faceColors, int solidColor, const IgesComposer& start);

    IgesComposer c;
    // The bottom face of the void shell when voidEdgePastList is set.
    int voidBottom = 0;
    // The 120 of the bottom face when spunBottom is set.
    int spun = 0;
    // The plane 190 of the front face when framedFront is set.
    int framedPlane = 0;
    int verts = 0, edges = 0, shell = 0, voidShell = 0, solid = 0, colorDef = 0;
    std::vector<int> planes, lines, loops, faces;
};

// The options of the closed cube.
inline CubeFile::Options closedCubeOptions() {
    CubeFile::Options o;
    o.closed = true;
    return o;
}

}  // namespace vandu_test
