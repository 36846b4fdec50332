/*
 * Composes small IGES files as text, from single curves up to solids and assemblies. Adding an
 * entity to the composer returns its DE number, which goes into the parameters of the entities
 * that refer to it, so here the parts are added before their users. The status "00010000" marks an
 * entity as physically dependent, which keeps it from counting as a root of its own. build() turns
 * what was added into the file's text.
 */
#include "support/host_fixtures.h"

#include <vector>

#include "support/brep_cube.h"
#include "support/iges_composer.h"

namespace vandu_test {

std::string closedCubeIges(int missingFace) {
    CubeFile::Options o;
    o.closed = true;
    o.missingFace = missingFace;
    return CubeFile(o).c.build();
}

std::string inchCubeIges() {
    CubeFile cube(closedCubeOptions());
    // Global parameters 14 and 15 are the unit flag and the unit name, and both have to say inch.
    // The coordinates keep their numbers, so each length is 25.4 times that number in millimetres.
    cube.c.setGlobalParam(14, "1").setGlobalParam(15, hollerith("IN"));
    return cube.c.build();
}

std::string holedPlaneIges() {
    IgesComposer c;
    const int colour = c.add(314, "100.,50.,0.");
    // A degree 1 by 1 patch with knots 0, 0, 1, 1 both ways, four weights of 1 and the corners
    // (0,0,0), (10,0,0), (0,10,0) and (10,10,0): the square from 0 to 10 in the plane z = 0.
    const int plane = c.add(128, "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.,10.,0.,0.,0.,10.,0.,"
                                 "10.,10.,0.,0.,1.,0.,1.",
                            0, "00010000");
    std::vector<int> sides;
    sides.push_back(c.add(110, "0.,0.,0.,10.,0.,0.", 0, "00010000"));
    sides.push_back(c.add(110, "10.,0.,0.,10.,10.,0.", 0, "00010000"));
    sides.push_back(c.add(110, "10.,10.,0.,0.,10.,0.", 0, "00010000"));
    sides.push_back(c.add(110, "0.,10.,0.,0.,0.,0.", 0, "00010000"));
    const int outline = c.add(102, pointerList(sides), 0, "00010000");
    // Centre (5, 5) with start and end both at (6, 5): equal ends make a full circle, here of
    // radius 1.
    const int circle = c.add(100, "0.,5.,5.,6.,5.,6.,5.", 0, "00010000");
    const std::string s = std::to_string(plane);
    // The 0 says there is no parameter space curve, and the closing 2 prefers the model space
    // curve, the only one given.
    const int outer = c.add(142, "1," + s + ",0," + std::to_string(outline) + ",2", 0, "00010000");
    const int inner = c.add(142, "1," + s + ",0," + std::to_string(circle) + ",2", 0, "00010000");
    // After the surface, the first 1 says that the outer boundary is given and the second that
    // there is one inner boundary.
    ComposedEntity face = composedEntity(144, s + ",1,1," + std::to_string(outer) + "," + std::to_string(inner));
    // A negative colour points to a 314 entity; a positive one would be read as a standard colour
    // number.
    face.color = -colour;
    c.addEntity(face);
    return c.build();
}

// `southPole` is the 1-based place of the south point in the vertex list that the loop names, so 3
// needs `southPointListedTwice`. With 0 or less the loop has no pole entries and consists of the
// seam alone, used twice.
std::string wholeSphereSolidIges(int southPole, bool southPointListedTwice) {
    IgesComposer c;
    const std::string sub = "00010000";
    const int centre = c.add(116, "0.,0.,0.", 0, sub);
    const int axis = c.add(123, "0.,0.,1.", 0, sub);
    const int ref = c.add(123, "1.,0.,0.", 0, sub);
    const int sphere = c.add(196, std::to_string(centre) + ",20.," + std::to_string(axis) + "," + std::to_string(ref),
                             1, sub);
    // Its x axis to -x, its y axis to z: the arc's plane becomes y = 0.
    const int turn = c.add(124, "-1.,0.,0.,0.,0.,0.,1.,0.,0.,1.,0.,0.", 0, sub);
    // The arc runs counterclockwise from (0, 20) through (-20, 0) to (0, -20). The matrix takes
    // (x, y, z) to (-x, z, y), so it goes from the north pole (0, 0, 20) through (20, 0, 0) to the
    // south pole, along the sphere's reference direction.
    ComposedEntity meridian = composedEntity(100, "0.,0.,0.,0.,20.,0.,-20.", sub);
    meridian.transform = turn;
    const int arc = c.addEntity(meridian);
    const int poles = c.add(502, southPointListedTwice ? "3,0.,0.,20.,0.,0.,-20.,0.,0.,-20." : "2,0.,0.,20.,0.,0.,-20.",
                            1, sub);
    const std::string p = std::to_string(poles);
    // The edge always ends at vertex 2, so with `southPole` 3 the loop names a different vertex at
    // the same point.
    const int edges = c.add(504, "1," + std::to_string(arc) + "," + p + ",1," + p + ",2", 1, sub);
    const std::string e = std::to_string(edges);
    // Up the seam against the arc, then down it along the arc; with the
    // poles, from the north one down along the arc and up against it.
    const std::string seamLoop = southPole > 0 ? "4,1," + p + ",1,0,0,0," + e + ",1,1,0,1," + p + "," +
                                                     std::to_string(southPole) + ",1,0,0," + e + ",1,0,0"
                                               : "2,0," + e + ",1,0,0,0," + e + ",1,1,0";
    const int loop = c.add(508, seamLoop, 1, sub);
    const int face = c.add(510, std::to_string(sphere) + ",1,1," + std::to_string(loop), 1, sub);
    const int shell = c.add(514, "1," + std::to_string(face) + ",1", 1, sub);
    // The solid is added without the dependent status, which leaves it as the root.
    c.add(186, std::to_string(shell) + ",1,0");
    return c.build();
}

namespace {

// Three lines of the unit square's outline, (0,0) to (1,0) to (1,1) to (0,1),
// as the members of a 102.
std::vector<int> addThreeLines(IgesComposer& c) {
    std::vector<int> lines;
    lines.push_back(c.add(110, "0.,0.,0.,1.,0.,0.", 0, "00010000"));
    lines.push_back(c.add(110, "1.,0.,0.,1.,1.,0.", 0, "00010000"));
    lines.push_back(c.add(110, "1.,1.,0.,0.,1.,0.", 0, "00010000"));
    return lines;
}

}  // namespace

std::string wiresIges() {
    IgesComposer c;
    // The argument is evaluated first, so the lines get DE 1, 3 and 5 and the composite 7.
    c.add(102, pointerList(addThreeLines(c)));
    c.add(100, "0.,5.,5.,6.,5.,6.,5.");
    return c.build();
}

std::string lineWireIges() {
    IgesComposer c;
    c.add(102, pointerList(addThreeLines(c)));
    return c.build();
}

std::string freePointsIges() {
    IgesComposer c;
    c.add(116, "1.,2.,3.");
    // The fourth number of the first row is the x shift, so the second point, given at the origin,
    // lies at (10, 0, 0).
    const int shift = c.add(124, "1.,0.,0.,10.,0.,1.,0.,0.,0.,0.,1.,0.");
    ComposedEntity moved = composedEntity(116, "0.,0.,0.");
    moved.transform = shift;
    c.addEntity(moved);
    return c.build();
}

namespace {

// A 308 named PART over `member`, placed by two 408: one moved by
// (10, 0, 0), the other turned a quarter about z by its 124.
void placeTwice(IgesComposer& c, int member) {
    // The member should be physically dependent, or it would also stand in the file as a root
    // beside its two placements. The "02" in the status marks the 308 as a definition, which
    // appears only where a 408 places it.
    const int part = c.add(308, "0," + hollerith("PART") + "," + pointerList({member}), 0, "00000200");
    // The matrix takes (x, y, z) to (-y, x, z), so (1, 0, 0) lands on (0, 1, 0).
    const int turn = c.add(124, "0.,-1.,0.,0.,1.,0.,0.,0.,0.,0.,1.,0.");
    c.add(408, std::to_string(part) + ",10.,0.,0.,1.");
    ComposedEntity turned = composedEntity(408, std::to_string(part) + ",0.,0.,0.,1.");
    turned.transform = turn;
    c.addEntity(turned);
}

}  // namespace

std::string assemblyIges() {
    IgesComposer c;
    placeTwice(c, c.add(102, pointerList(addThreeLines(c)), 0, "00010000"));
    return c.build();
}

std::string cubeAssemblyIges() {
    CubeFile::Options o = closedCubeOptions();
    o.dependentSolid = true;
    CubeFile cube(o);
    placeTwice(cube.c, cube.solid);
    return cube.c.build();
}

ShellGroup shellGroupIges() {
    CubeFile::Options o = closedCubeOptions();
    o.dependentSolid = true;
    // The three cubes share one growing file: each later CubeFile starts from the composer of the
    // one before, so the earlier DE numbers still hold in the last, which is the one built.
    const CubeFile solid(o);
    // The options are changed step by step and carry over: `noSolid` stays on for both shells,
    // while `missingFace` applies to the last alone.
    o.noSolid = true;
    o.origin[0] = 3;
    const CubeFile closed(solid.c, o);
    o.origin[0] = 6;
    o.missingFace = 1;  // the top
    CubeFile open(closed.c, o);
    ShellGroup out;
    out.solid = solid.solid;
    out.closedShell = closed.shell;
    out.openShell = open.shell;
    out.face = open.faces[1];
    out.group = open.c.add(402, pointerList({out.solid, out.closedShell, out.openShell, out.face}), 1);
    out.iges = open.c.build();
    return out;
}

std::string oneFaceSolidAssemblyIges() {
    IgesComposer c;
    const char dependent[] = "00010000";
    const int point = c.add(116, "0.,0.,0.", 0, dependent);
    // The normal points down, away from a solid above the square, so the loop below has to turn
    // clockwise as seen from above.
    const int normal = c.add(123, "0.,0.,-1.", 0, dependent);
    const int plane = c.add(190, std::to_string(point) + "," + std::to_string(normal), 0, dependent);
    // The square's corners, and its sides from each corner to the next.
    const char* const corners[4] = {"0.,0.,0.", "1.,0.,0.", "1.,1.,0.", "0.,1.,0."};
    std::vector<int> sides;
    for (int k = 0; k < 4; ++k)
        sides.push_back(c.add(110, std::string(corners[k]) + "," + corners[(k + 1) % 4], 0, dependent));
    std::string vp = "4";
    for (const char* corner : corners) vp += "," + std::string(corner);
    const int vertices = c.add(502, vp, 1, dependent);
    std::string ep = "4";
    // Vertex places count from 1 and wrap around: the last side, k = 3, goes from vertex 4 to
    // vertex 1.
    for (int k = 0; k < 4; ++k)
        ep += "," + std::to_string(sides[k]) + "," + std::to_string(vertices) + "," + std::to_string(k + 1) + "," +
              std::to_string(vertices) + "," + std::to_string((k + 1) % 4 + 1);
    const int edges = c.add(504, ep, 1, dependent);
    // About the outward normal -z: every side the other way.
    std::string lp = "4";
    // Both the order and the orientation are reversed, so the sides still join: side 4 backwards
    // goes from vertex 1 to 4, side 3 from 4 to 3, and so on back to 1.
    for (int k = 4; k >= 1; --k) lp += ",0," + std::to_string(edges) + "," + std::to_string(k) + ",0,0";
    const int loop = c.add(508, lp, 1, dependent);
    const int face = c.add(510, std::to_string(plane) + ",1,1," + std::to_string(loop), 1, dependent);
    const int shell = c.add(514, "1," + std::to_string(face) + ",1", 1, dependent);
    placeTwice(c, c.add(186, std::to_string(shell) + ",1,0", 0, dependent));
    return c.build();
}

std::string onlyTransformIges() {
    IgesComposer c;
    // A transformation is an entity but no geometry, so the file is not empty and yet has nothing
    // to build a body from.
    c.add(124, "1.,0.,0.,10.,0.,1.,0.,0.,0.,0.,1.,0.");
    return c.build();
}

std::string manyCurvesIges(int count) {
    IgesComposer c;
    for (int n = 0; n < count; ++n) {
        // 39 is the highest pole index, so there are 40 poles of degree 3 and 39 + 3 + 2 = 44
        // knots.
        std::string p = "39,3,0,0,1,0";
        // The knots are four times 0, then 1 to 36, then four times 37, which clamps the curve at
        // both ends: k = 4 gives 1 and k = 39 gives 36.
        for (int k = 0; k < 44; ++k) p += "," + std::to_string(k < 4 ? 0 : k > 39 ? 37 : k - 3) + ".";
        for (int k = 0; k < 40; ++k) p += ",1.";
        // Pole k of curve n is (k, n % 100, k % 7), a zigzag in z. The y value repeats after 100
        // curves, so curve 100 lies on curve 0.
        for (int k = 0; k < 40; ++k)
            p += "," + std::to_string(k) + "." + "," + std::to_string(n % 100) + "." + "," + std::to_string(k % 7) + ".";
        p += ",0.,37.,0.,0.,1.";
        c.add(126, p);
    }
    return c.build();
}

}  // namespace vandu_test
