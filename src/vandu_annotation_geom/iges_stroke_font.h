// The stroke font of note text: one function per glyph, each drawing its
// character into a new curve list of lines 110, circular arcs 100 and
// elliptical conic arcs 104 in the cell of width w and height h whose
// lower-left corner is `origin`. Every stroke lies in the plane z of the
// origin and carries no transform and no attribute: the note-text layout
// places, turns and dresses what comes back. These functions serve the
// note-text layout only; they are not part of the library's interface.
//
// The capitals and the digits and signs other than "|" draw the same for
// every font code. "|" draws for font code 1001 only; "s", "n", "m" and "j"
// for 1001 and 1003; "l" for 1001; "i" for 1002. For any other code those
// glyphs answer an empty list. Nothing is validated: zero or negative sizes
// give the same strokes, degenerate or mirrored.
#pragma once

#include "vandu_annotation_geom/iges_curve_list.h"
#include "vandu_dat_ent/iges_genpoint.h"

namespace iges_annotation_geom {

// The signature every glyph function has: cell width, cell height, the
// note string's font code, the lower-left corner of the cell.
using glyph_function = curve_list (*)(double w, double h, int fontCode, const iges_genpoint3& origin);

// ---- Capital letters ----
curve_list createA(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createB(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createC(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createD(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createE(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createF(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createG(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createH(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createI(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createJ(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createK(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createL(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createM(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createN(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createO(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createP(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createQ(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createR(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createS(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createT(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createU(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createV(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createW(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createX(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createY(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createZ(double w, double h, int fontCode, const iges_genpoint3& origin);

// ---- Digits and signs ----
curve_list createZero(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createOne(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createTwo(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createThree(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createFour(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createFive(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createSix(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createSeven(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createEight(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createNine(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createDot(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createDash(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createSingleOR(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createRightSimpleBracket(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createLeftSimpleBracket(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createEqualTo(double w, double h, int fontCode, const iges_genpoint3& origin);

// ---- Lower-case letters ----
curve_list createLowerS(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createLowerN(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createLowerM(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createLowerL(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createLowerJ(double w, double h, int fontCode, const iges_genpoint3& origin);
curve_list createLowerI(double w, double h, int fontCode, const iges_genpoint3& origin);

}  // namespace iges_annotation_geom
