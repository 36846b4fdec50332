// How the text of one note string is laid out in its text frame: a row of
// glyph cells, one per character, each drawn by the stroke font, and the
// transform that places the frame at the string's start point, turned by
// its rotation angle.
#pragma once

#include "vandu_annotation_geom/iges_stroke_font.h"
#include "vandu_dat_ent/iges_xform_124.h"

namespace iges_annotation_geom {

// The glyph of a character code taken as a signed byte; null for a code
// the font does not draw (the dollar sign included: the layout draws it).
glyph_function glyph_of(int code);

// The curves of one string in its text frame, character by character: cells
// of width boxWidth / count and height boxHeight, the first with its
// lower-left corner at the frame's origin, each next one a width further
// along x, or down y when `rotateFlag` is not 0; every character takes its
// cell, drawn or not. For font code 1002 a dollar sign is a circle of radius
// 3h/20 about (w/2, 3h/4) in its cell. Nothing for a count of 0 or less or
// without text; no character past the text's terminator is read. A
// character whose strokes would hold a number that is not finite (a cell
// past the range of a double) draws nothing.
curve_list lay_out_text(const char* text, int count, double boxWidth, double boxHeight, int fontCode,
                        int rotateFlag);

// The transform that turns the text frame counter-clockwise by `angle`
// (radians) about its origin and moves that origin to `start`.
iges_xform_124 text_placement(double angle, const iges_genpoint3& start);

}  // namespace iges_annotation_geom
