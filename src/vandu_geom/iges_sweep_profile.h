// The profile a swept or spun surface takes from a curve tag, shared by the
// surface tag's readers and the splitting of tabulated cylinders.
#pragma once

#include "kivo/kernel/kivo_curve.h"
#include "vandu_geom/iges_curvetag.h"

// The base of the tag's kernel curve; with `lineToSpline`, a line's
// B-spline form over the tag's domain instead. Empty when the tag holds no
// kernel curve.
KIVOBaseCurve3DHandle sweepProfile(const IGES_CurveTag& tag, bool lineToSpline);
