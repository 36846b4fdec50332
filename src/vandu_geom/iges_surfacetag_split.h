// Ruled surfaces 118 whose rails and tabulated cylinders 122 whose
// directrices are composite curves, split into one surface tag per piece, so
// that the document makes one face per piece instead of one face for the
// whole entity.
//
// Every tag holds the whole 118 or 122 as its entity (so all its faces
// report that entity's Directory Entry), identity maps, the span of its own
// net or member and its kernel surface moved by the entity's own transform.
// A split is all or nothing: the tags are made aside and appended only when
// every piece gave its surface, so a piece without a kernel curve leaves the
// caller's array untouched and the entity is converted whole.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/kernel/kivo_bspline.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_entity.h"
#include "vandu_geom/iges_surfacetag.h"

class IGES_SurfaceTagUtil {
public:
    IGES_SurfaceTagUtil() = delete;

    // A 118 (the caller tests the type) with a composite rail: one B-spline
    // tag (kind 10) per pair of pieces, paired by position; rail 1 runs
    // backwards only for DIRFLG 1. The surplus pieces of the longer rail are
    // ruled, in order, to the point where the shorter rail ends as prepared.
    // A point rail goes to splitRuledWithCompstCurvesAndPoint. True for an
    // empty handle (nothing appended); false, nothing appended, when no rail
    // is composite, a rail has no piece or a piece gives no surface.
    static bool splitRuledWithCompstCurves(const iges_entityHandle& entity,
                                           KIVODynamicArray<IGES_SurfaceTagHandle>& tags);
    // A 118 with a point rail: one tag per piece of the other rail, the
    // point as a degenerate rail carrying its transform on its own side.
    // True, possibly with no tag, when a rail is a point or the handle is
    // empty; false when neither rail is a point or a piece gives no surface
    // (nothing appended).
    static bool splitRuledWithCompstCurvesAndPoint(const iges_entityHandle& entity,
                                                   KIVODynamicArray<IGES_SurfaceTagHandle>& tags);
    // A 122 (the caller tests the type) with a composite directrix: one
    // swept tag (kind 9) per piece, nested composites flattened in place,
    // line pieces swept as their B-splines, all along the one generatrix
    // from the start of the first piece to the terminate point; span u the
    // piece's domain, v [0, L]. True for an empty handle; false, nothing
    // appended, when the directrix is not composite, has no piece or a
    // piece builds no kernel curve. A piece swept along a zero generatrix
    // has no surface and is left out (the kernel finds it undefined).
    static bool splitSweepsWithCompstCurves(const iges_entityHandle& entity,
                                            KIVODynamicArray<IGES_SurfaceTagHandle>& tags);
};

// Appends to `rail` the kernel B-spline of every piece over its curve tag's
// domain (an empty one for a piece that builds no kernel curve): first to
// last when `reverse` is 0, otherwise last to first, each run backwards.
// `rail` is not cleared.
void prepareGkRails(KIVODynamicArray<iges_curveHandle> pieces, int reverse, KIVODynamicArray<KIVOBSpline3D>& rail);
