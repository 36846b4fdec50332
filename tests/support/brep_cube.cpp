/*
 * Composes the entities of a cube, with optional irregular variants, into an IgesComposer and
 * keeps the numbers of the ones that tests refer to. All the work happens in the last constructor,
 * to which the others delegate. Entities are added from the bottom up, as surfaces, lines, vertex
 * and edge lists, loops, faces, shells and solid, because each one's parameters name the numbers
 * returned for earlier ones. Face index i means the same face in every table and list, while
 * vertices and edges are numbered from 1 in the written parameters.
 */
#include "support/brep_cube.h"

namespace vandu_test {

namespace {

// std::to_string prints six decimals, so 1 becomes "1.000000" and a length such as 6e-8 would
// become "0.000000".
std::string num(double v) { return std::to_string(v); }

bool listed(const std::vector<int>& list, int value) {
    for (int v : list)
        if (v == value) return true;
    return false;
}

}  // namespace

// Before C++17 these definitions are needed as well as the in-class initialisers, because
// kFaceCycles is bound to a reference when it is passed to cycleLoop.
constexpr double CubeFile::kVertices[8][3];
constexpr int CubeFile::kEdges[12][2];
constexpr int CubeFile::kFaceEdges[6][4];
constexpr int CubeFile::kFaceCycles[6][4];

namespace {

CubeFile::Options plainOptions(bool withVoid) {
    CubeFile::Options o;
    o.voidShell = withVoid;
    return o;
}

// The 508 parameters of a loop through the vertex cycle: each step names
// the edge between two vertices, orientation 1 when the edge runs that way.
// `backwards` runs the cycle the other way; `swapped` lists the second and
// third entries in each other's place.
// `pcurves`, when given, holds the parameter curve of each edge (0 none).
std::string cycleLoop(const int (&cycle)[4], int edgeList, int badEntry, bool backwards = false, bool swapped = false,
                      const std::vector<int>* pcurves = nullptr) {
    std::string lp = "4";
    for (int step = 0; step < 4; ++step) {
        // Swapping visits the cycle positions in the order 0, 2, 1, 3. The entries themselves stay
        // intact; only their order in the loop is broken.
        const int k = swapped && (step == 1 || step == 2) ? 3 - step : step;
        // For the bottom cycle 1 4 3 2 the forward steps are 1-4, 4-3, 3-2, 2-1, and the backward
        // ones 1-2, 2-3, 3-4, 4-1. Both start at the same vertex.
        const int a = backwards ? cycle[(4 - k) % 4] : cycle[k], b = backwards ? cycle[(3 - k) % 4] : cycle[(k + 1) % 4];
        int index = 0, orientation = 1;
        for (int e = 0; e < 12; ++e) {
            // Index is the 1-based place in the edge list. The step 1-4 matches edge 4, stored as
            // (4, 1), so it gives index 4 with orientation 0.
            if (CubeFile::kEdges[e][0] == a && CubeFile::kEdges[e][1] == b) index = e + 1;
            if (CubeFile::kEdges[e][0] == b && CubeFile::kEdges[e][1] == a) index = e + 1, orientation = 0;
        }
        // `badEntry` counts cycle positions from 0, and -1 matches none. Edge 13 lies past the
        // twelve, so the parameter curve lookup below has to check the range before it indexes.
        if (k == badEntry) index = 13;
        const int pcurve = pcurves && index >= 1 && index <= 12 ? (*pcurves)[index - 1] : 0;
        lp += ",0," + std::to_string(edgeList) + "," + std::to_string(index) + "," + std::to_string(orientation) +
              (pcurve ? ",1,0," + std::to_string(pcurve) : ",0");
    }
    return lp;
}

}  // namespace

CubeFile::CubeFile(const std::vector<int>& faceColors, bool withVoid, int solidColor)
    : CubeFile(plainOptions(withVoid), faceColors, solidColor) {}

CubeFile::CubeFile(const Options& options) : CubeFile(options, {}, 0) {}

CubeFile::CubeFile(const IgesComposer& start, const Options& options) : CubeFile(options, {}, 0, start) {}

CubeFile::CubeFile(const Options& options, const std::vector<int>& faceColors, int solidColor)
    : CubeFile(options, faceColors, solidColor, IgesComposer()) {}

// The other constructors end here. Working on `start` copied into `c` keeps its entities ahead of
// the cube's, so all numbers recorded below belong to the combined file.
CubeFile::CubeFile(const Options& options, const std::vector<int>& faceColors, int solidColor,
                   const IgesComposer& start)
    : c(start) {
    const bool withVoid = options.voidShell;
    const double* o = options.origin;
    const double size = options.size;
    // Scales first and then shifts, so the origin is not scaled: with size 2 and origin (5, 0, 0),
    // vertex (1, 1, 0) becomes (7, 2, 0).
    auto moved = [&](const double* p) {
        return num(size * p[0] + o[0]) + "," + num(size * p[1] + o[1]) + "," + num(size * p[2] + o[2]);
    };
    // The six face planes: a point on each and its outward normal.
    const double placement[6][6] = {{0, 0, 0, 0, 0, -1}, {0, 0, 1, 0, 0, 1}, {0, 0, 0, 0, -1, 0},
                                    {1, 0, 0, 1, 0, 0},  {0, 1, 0, 0, 1, 0}, {0, 0, 0, -1, 0, 0}};
    colorDef = c.add(314, "100.,0.,0.");
    for (const auto& p : placement) {
        const int point = c.add(116, moved(p));
        const int normal = c.add(123, num(p[3]) + "," + num(p[4]) + "," + num(p[5]), 0, "00010000");
        // Pushed in the order bottom, top, front, right, back, left, the same as in kFaceEdges and
        // kFaceCycles.
        planes.push_back(c.add(190, std::to_string(point) + "," + std::to_string(normal), 0, "00010000"));
    }
    if (options.splinePlanes) {
        for (int i = 0; i < 6; ++i) {
            // Corners in the order (0,0), (1,0), (0,1), (1,1) of the face's
            // outward cycle c0 c1 c2 c3: u runs c0 -> c1, v runs c0 -> c3.
            const int* cycle = kFaceCycles[i];
            // Degree 1 both ways with two poles each way, knots 0, 0, 1, 1 in u and in v, and four
            // weights of 1. The poles follow with u running fastest, which is why the cycle's
            // corners are taken as 0, 1, 3, 2.
            std::string sp = "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.";
            for (int corner : {cycle[0], cycle[1], cycle[3], cycle[2]})
                for (int k = 0; k < 3; ++k) sp += "," + num(size * kVertices[corner - 1][k] + o[k]);
            // Replaces the plane's number, so later faces use the spline; the 190 itself stays in
            // the file. For the bottom, u runs along +y and v along +x, and their cross product is
            // -z, the outward side.
            planes[i] = c.add(128, sp + ",0.,1.,0.,1.", 0, "00010000");
        }
    }
    // The unit square's corners lie between about 1.41 and 2.83 from the axis, well inside the
    // annulus from 0.5 to 4.
    if (options.spunBottom) {
        const int axis = c.add(110, "-1.,-1.,0.,-1.,-1.,1.", 0, "00010000");
        const int generatrix = c.add(110, "-0.5,-1.,0.,3.,-1.,0.", 0, "00010000");
        spun = c.add(120, std::to_string(axis) + "," + std::to_string(generatrix) + ",0.,6.283185307179586", 0,
                     "00010000");
    }
    // The front face's plane and the parameter curves of its edges.
    constexpr int kFront = 2;
    std::vector<int> pcurves(12, 0);
    if (options.framedFront) {
        const int origin = c.add(116, "0.,0.,0.");
        const int normal = c.add(123, "0.,-1.,0.", 0, "00010000");
        const int reference = c.add(123, "1.,0.,0.", 0, "00010000");
        // With normal -y and reference x, the second plane direction is normal x reference = +z,
        // which makes (u, v) equal to (x, z).
        framedPlane = c.add(190, std::to_string(origin) + "," + std::to_string(normal) + "," + std::to_string(reference),
                            1, "00010000");
        for (int k = 0; k < 4; ++k) {
            const int a = kFaceCycles[kFront][k], b = kFaceCycles[kFront][(k + 1) % 4];
            for (int e = 0; e < 12; ++e) {
                if (!((kEdges[e][0] == a && kEdges[e][1] == b) || (kEdges[e][0] == b && kEdges[e][1] == a))) continue;
                // The ends come from the edge table, not from the cycle. The loop walks edge 9
                // from vertex 5 to vertex 1, yet its curve runs from (0, 0) to (0, 1), as the
                // edge's line does.
                const double* p = kVertices[kEdges[e][0] - 1];
                const double* q = kVertices[kEdges[e][1] - 1];
                pcurves[e] = c.add(110, num(p[0]) + "," + num(p[2]) + ",0.," + num(q[0]) + "," + num(q[2]) + ",0.", 0,
                                   "00050000");
            }
        }
    }
    for (const auto& e : kEdges) {
        const double* a = kVertices[e[0] - 1];
        const double* b = kVertices[e[1] - 1];
        lines.push_back(c.add(110, moved(a) + "," + moved(b), 0, "00010000"));
    }
    std::string vp = "8";
    for (const auto& v : kVertices) vp += "," + moved(v);
    verts = c.add(502, vp, 1, "00010000");
    std::string ep = "12";
    for (int i = 0; i < 12; ++i) {
        // Only the vertex numbers trade places. Edge 1 then lists vertex 2 before vertex 1, while
        // its line still runs from 1 to 2.
        const bool backwards = listed(options.edgesListedBackwards, i + 1);
        ep += "," + std::to_string(lines[i]) + "," + std::to_string(verts) + "," +
              std::to_string(kEdges[i][backwards ? 1 : 0]) + "," + std::to_string(verts) + "," +
              std::to_string(kEdges[i][backwards ? 0 : 1]);
    }
    edges = c.add(504, ep, 1, "00010000");
    // The (u, v) of each corner of a spline face's cycle c0 c1 c2 c3.
    const double cornerUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 6; ++i) {
        if (options.closed) {
            // Rebuilt for each face, because an edge shared by two faces needs a different curve
            // in each one's (u, v). An entry left at 0 is written with no curve.
            std::vector<int> facePCurves(12, 0);
            if (options.splinePlanes && options.splinePCurves)
                for (int k = i == 0 && options.bottomEntryWithoutPCurve ? 1 : 0; k < 4; ++k) {
                    const int a = kFaceCycles[i][k], b = kFaceCycles[i][(k + 1) % 4];
                    // These run along the forward cycle, not along the edge: position 1 goes from
                    // (1, 0) to (1, 1) whichever way its edge is stored.
                    const double* p = cornerUV[k];
                    const double* q = cornerUV[(k + 1) % 4];
                    const bool degenerate = i == 0 && k == 0 && options.degenerateBottomPCurve;
                    for (int e = 0; e < 12; ++e)
                        if ((kEdges[e][0] == a && kEdges[e][1] == b) || (kEdges[e][0] == b && kEdges[e][1] == a))
                            facePCurves[e] =
                                degenerate
                                    ? c.add(126,
                                            "1,1,1,1,0,1,0,-6.E-08,-6.E-08,0.,0.,1.,1.,0.,0.,0.,6.E-08,0.,0.,"
                                            "-6.E-08,0.,0.,0.,1.",
                                            0, "00010000")
                                    : c.add(110, num(p[0]) + "," + num(p[1]) + ",0.," + num(q[0]) + "," +
                                                     num(q[1]) + ",0.",
                                            0, "00050000");
                }
            // Without spline curves only the front face gets a list, and that list is all zeros
            // unless `framedFront` filled it, so an ordinary cube has no parameter curves.
            const std::vector<int>* entryCurves =
                options.splinePlanes && options.splinePCurves ? &facePCurves : i == kFront ? &pcurves : nullptr;
            loops.push_back(c.add(508,
                                  cycleLoop(kFaceCycles[i], edges, -1,
                                            i == options.reversedFace || listed(options.backwardFaces, i),
                                            i == options.shuffledFace, entryCurves),
                                  1, "00010000"));
            continue;
        }
        std::string lp = "4";
        // With every orientation 1 the entries need not chain: in the front face edge 10 ends at
        // vertex 6, but the next, edge 5, starts at vertex 5.
        for (int k = 0; k < 4; ++k) lp += ",0," + std::to_string(edges) + "," + std::to_string(kFaceEdges[i][k]) + ",1,0";
        loops.push_back(c.add(508, lp, 1, "00010000"));
    }
    // A plane whose point and normal pointers name nothing: it does not read.
    const int badPlane = options.badSurfaceFace >= 0 ? c.add(190, "0,0", 0, "00010000") : 0;
    // Each face has a single loop, marked as its outer one. The returned number is what the shells
    // list.
    auto addFace = [&](int surface, int loop, int color) {
        ComposedEntity face;
        face.type = 510;
        face.form = 1;
        face.status = "00010000";
        face.params = std::to_string(surface) + ",1,1," + std::to_string(loop);
        face.color = color;
        return c.addEntity(face);
    };
    for (int i = 0; i < 6; ++i)
        faces.push_back(addFace(i == options.badSurfaceFace ? badPlane : i == 0 && spun ? spun : i == kFront && framedPlane ? framedPlane : planes[i], loops[i],
                                i < static_cast<int>(faceColors.size()) ? faceColors[i] : 0));
    // Flags go by position in the list, not by face number: with `missingFace` 0, faceFlags[0]
    // applies to the top. Both shells use this, so the flags and `emptyShell` affect the void too.
    auto shellParams = [&](const std::vector<int>& list) {
        if (options.emptyShell) return std::string("0");
        std::string sp = std::to_string(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            sp += "," + std::to_string(list[i]) + "," +
                  std::to_string(i < options.faceFlags.size() ? options.faceFlags[i] : 1);
        return sp;
    };
    // From here on this name hides the helper listed(). A missing face is still composed and kept
    // in `faces`; only the outer shell leaves it out.
    std::vector<int> listed;
    for (int i = 0; i < 6; ++i)
        if (i != options.missingFace) listed.push_back(faces[i]);
    // Comes last in the list, so with no face missing its flag would be faceFlags[6].
    if (options.bottomTwice) listed.push_back(addFace(planes[0], loops[0], 0));
    shell = c.add(514, shellParams(listed), 1, "00010000");
    if (withVoid) {
        // Starts from all six faces, whatever the outer shell leaves out. With `voidEdgePastList`
        // only the first is replaced, by a face whose second loop entry names edge 13 instead of
        // edge 3.
        std::vector<int> voidFaces = faces;
        if (options.voidEdgePastList) {
            const int loop = c.add(508, cycleLoop(kFaceCycles[0], edges, 1), 1, "00010000");
            voidBottom = voidFaces[0] = addFace(planes[0], loop, 0);
        }
        voidShell = c.add(514, shellParams(voidFaces), 2, "00010000");
    }
    // `solid` stays 0, and the transform, solid colour and dependent status have no effect.
    if (options.noSolid) return;
    ComposedEntity body;
    body.type = 186;
    // The transform is added before the body so its number is known, which also leaves the 186 as
    // the last entity.
    if (!options.solidTransform.empty())
        body.transform = c.add(124, options.solidTransform, options.solidTransformForm);
    // With shell 41 and void shell 43 this gives "41,1,1,43,0": outer shell and its flag, the
    // number of voids, then the void and its flag. Without a void it is "41,1,0".
    body.params = std::to_string(shell) + ",1," + (withVoid ? "1," + std::to_string(voidShell) + ",0" : "0");
    body.color = solidColor;
    if (options.dependentSolid) body.status = "00010000";
    solid = c.addEntity(body);
}

}  // namespace vandu_test
