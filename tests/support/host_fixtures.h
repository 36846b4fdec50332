// Small IGES files the end-to-end tests of the commands that run the
// translator as a plug-in (info, convert) read and convert; the topology
// tests build a body from the ball too.
#pragma once

#include <string>

namespace vandu_test {

// The closed unit cube 186 in millimetres; `missingFace` (0-based) leaves
// that face out of the shell (-1 none).
std::string closedCubeIges(int missingFace = -1);
// The closed unit cube in inches (unit flag 1, "IN").
std::string inchCubeIges();
// A square plane 128 of side 10 trimmed (144) by its outline and a round
// hole of radius 1 about (5, 5), coloured by a 314 of (100, 50, 0).
std::string holedPlaneIges();
// A solid ball of radius 20 about the origin: one face on a sphere 196
// whose one loop runs along its seam and back, a meridian arc 100 (turned
// into the plane y = 0 by its 124) from the pole (0, 0, 20) through
// (20, 0, 0) to the pole (0, 0, -20), as the solid writers of other systems
// give a whole sphere. With `southPole` above 0 the loop has the poles as
// vertex entries (type 1) as well, as other writers give it: north pole,
// down the seam, south pole, up the seam; the south pole's entry names
// index `southPole` of the two-vertex list (2 is the south pole, 3 none).
// With `southPointListedTwice` the list holds a third point, the south pole
// again, so that an entry naming index 3 has a vertex-list point of its own
// where the seam ends.
std::string wholeSphereSolidIges(int southPole = 0, bool southPointListedTwice = false);
// A 102 of three lines and a full circle 100 of radius 1 about (5, 5, 0).
std::string wiresIges();
// One 102 of three lines, nothing else.
std::string lineWireIges();
// Two 116 points, (1, 2, 3) and the origin moved by a 124 to (10, 0, 0).
std::string freePointsIges();
// A 308 part of a 102 of three lines placed by two 408: one moved by
// (10, 0, 0), the other turned a quarter about z by its 124.
std::string assemblyIges();
// A 308 part of the closed unit cube placed by two 408: one moved by
// (10, 0, 0), the other turned a quarter about z by its 124.
std::string cubeAssemblyIges();
// A group 402 (form 1) of four parts side by side, as a sewing sender
// writes its parts into one group: the closed unit cube as a solid 186, the
// cube moved by (3, 0, 0) as a closed shell 514 alone, the cube moved by
// (6, 0, 0) without its top face as an open shell 514, and that top face as
// a free face 510 (18 faces). Every member is physically dependent.
struct ShellGroup {
    std::string iges;
    int group = 0, solid = 0, closedShell = 0, openShell = 0, face = 0;
};
ShellGroup shellGroupIges();
// A 308 part of a solid 186 whose shell is one face (the cube's bottom),
// as some senders write a sheet, placed by two 408 as in cubeAssemblyIges.
std::string oneFaceSolidAssemblyIges();
// Only a 124 transformation: nothing to translate.
std::string onlyTransformIges();
// A file that takes a while to read: `count` free cubic B-spline curves of
// 40 control points each.
std::string manyCurvesIges(int count);

}  // namespace vandu_test
