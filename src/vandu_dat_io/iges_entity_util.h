// The entity helpers the data layer and the entity classes use themselves,
// as static members of one class: the classification of entity types by
// number, the entities that stand for others, curve degeneracy and the
// strokes of centre-line, section and witness-line copious data. Each member
// lives with the module that uses it; IGES_GeomUtil
// (vandu_geom/iges_geomutil.h) takes the class over for the layers above.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_curve.h"

class IGES_EntityUtil {
public:
    IGES_EntityUtil() = delete;

    // ---- Entity classification by type number, the form not looked at
    // (iges_entity_kinds.cpp) ----
    // 108, 114, 118, 120, 122, 128, 140, 143, 144.
    static bool isASurface(int type);
    // 100, 102, 104, 106, 110, 112, 126, 130.
    static bool isACurve(int type);
    // The surfaces without the bounded and trimmed ones (143, 144).
    static bool isAFreeSurface(int type);
    // The annotation types: 202, 204, 206, 210, 212, 214, 216, 218, 220,
    // 222, 228, 230.
    static bool isADimension(int type);

    // ---- Entities standing for others (iges_conversions.cpp) ----
    // Copies the Directory Entry attributes of `from` onto `to`: subordinate
    // switch, DE number, level, line font and weight, blank status, entity
    // use, validity, label, root flag, transform (the same matrix object) and
    // colour (the colour definition when there is one, else the number).
    // Nothing unless both are non-null.
    static void transferEntityInfo(const iges_entityHandle& from, const iges_entityHandle& to);
    // Copious data of forms 1, 11, 63 (points at ZT), 2, 12 and 13 as a new
    // composite of lines, one per pair of consecutive points FuzzPos or more
    // apart, the composite and every line with the copious entity's
    // attributes; null for any other form, a null source or no such pair.
    // Each line holds points of its own, so moving one never moves another.
    static iges_curveHandle make_composite_lines_from_copious(const iges_curveHandle& copious);
    // The same with degree 1 B-spline curves over [0, 1].
    static iges_curveHandle make_composite_splines_from_copious(const iges_curveHandle& copious);
    // A parametric spline as a new composite of the chords of its segments
    // (chords shorter than FuzzPos left out; the lines carry no attributes,
    // the composite the spline's); null without a segment or a chord.
    static iges_curveHandle make_composite_lines_from_parSpline112(const iges_entityHandle& spline);
    // Whether copious data of the point-list forms (1, 11, 63 in the plane;
    // 2, 12, 13 in space) holds at least two points that are FuzzPos or more
    // from their predecessors; false for every other form.
    static bool isCopiousValid(const iges_entityHandle& copious);

    // ---- Curve degeneracy (iges_curve_degeneracy.cpp) ----
    // 1 when the curve collapses to (almost) a point within `tol` (model
    // units), by a measure of its own type; a null handle is degenerate. A
    // composite loses its degenerate members on the way.
    static int isCurveDegenerate(const iges_curveHandle& curve, double tol);

    // ---- Strokes of copious data (vandu_dat_ent/iges_copious_lines.cpp) ----
    // New lines 110 drawn by centre-line and section copious data (forms 20,
    // 21, 31 to 38: point pairs (0, 1), (2, 3) ...) and witness-line copious
    // data (form 40: pairs (1, 2), (3, 4) ...), at the entity's depth ZT and
    // with its Directory Entry attributes. Pairs closer than FuzzPos draw
    // nothing. Empty for a null handle and for anything else.
    static KIVODynamicArray<iges_entityHandle> make_lines_from_section_witness_copious(iges_curveHandle curve);
};
