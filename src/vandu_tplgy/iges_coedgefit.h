// The two halves of the fit test of a coedge's parameter curve against an
// edge (IGES_CoedgeTag::correctCoedgeEdgeSense): what the test takes from the
// parameter curve alone, and what it takes from the edge alone. Each is the
// same whichever partner it is tried with, so the matcher of coedges and
// edges works each out once and tries only the partners a half admits.
#pragma once

#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_point.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

class IGES_CurveTag;

// The parameter curve's ends, middle and second middle on the face's
// surface. Not usable (fits no edge) without a parameter curve, a face with
// a surface, or with a point outside the surface's range. A collapsed curve,
// all four points within the model tolerance of its start and within a
// thousandth of its face's size, fits only an edge that collapses; any other
// fits only an edge whose widened box holds its middle.
struct IGES_PCurveFit {
    bool usable = false;
    bool collapsed = false;
    KIVOPoint3D start, end, middle, next;
};
IGES_PCurveFit pcurveFitOf(const IGES_CoedgeTag& coedge);

// The edge's curve tag with its box over the edge's domain widened by a
// tenth of its diagonal, the middle of that domain, its vertices' points,
// and whether it collapses (its start within the model tolerance, and within
// a thousandth of the size of its coedge's face, of its curve's middle and of
// its end).
// Not usable (fits no parameter curve) without an edge, a curve tag or both
// vertices.
struct IGES_EdgeFit {
    const IGES_CurveTag* curve = nullptr;
    bool usable = false;
    bool collapses = false;
    KIVOBox3D box;
    double middle = 0.0;
    KIVOPoint3D startPoint, endPoint;
};
// Which halves of the edge's fit to work out; the other is left at its
// default (no collapse, an empty box).
enum class IGES_EdgeFitHalves { Both, CollapseOnly, BoxOnly };
IGES_EdgeFit edgeFitOf(const IGES_EdgeTagHandle& edge, IGES_EdgeFitHalves halves = IGES_EdgeFitHalves::Both);
