// Geometry helpers of the translator, as static members of one class. Each
// member lives with the module that uses it; this file gathers their
// declarations.
#pragma once

#include "kivo/base/kivo_affine.h"
#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_morph.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_genpoint.h"

class iges_point_116;

class GLIB_PP_Crv;

class IGES_GeomUtil {
public:
    IGES_GeomUtil() = delete;

    // ---- Transformation matrices and motions (iges_transform.cpp) ----
    // The linear part of a transformation matrix made usable as a rotation:
    // `a` itself when its determinant is 1 (within FuzzReal); s times an
    // orthonormal matrix (a uniformly scaled rotation or mirror, s not 1)
    // gives the orthonormal matrix and s in `scale`; otherwise columns 0 and
    // 1 normalised, column 2 normalised for a reflection (determinant -1),
    // else rebuilt as the unit column 0 x column 1 (negated when `a`
    // mirrors), with column 1 then rebuilt as column 2 x column 0 when
    // columns 0 and 1 are not perpendicular. `scale` is 1 but in the scaled
    // case; `form` does not change the result.
    static KIVOAffine3D getCorrectAffine(const KIVOAffine3D& a, short& form, double& scale);
    static KIVOAffine3D getCorrectAffine(const KIVOAffine3D& a, short& form);
    // The entity's own transform as a motion: the repaired rotation part, the
    // translation column, and the matrix's scale times the scale the repair
    // took out of the rows. False, the morph untouched, without a transform.
    static bool getIGESTransform(const iges_entityHandle& entity, KIVOMorph3D& morph);
    // The planar motion of the matrix's upper 2 x 2 part, translation and
    // scale, unrepaired.
    static bool getIGESTransform(const iges_entityHandle& entity, KIVOMorph2D& morph);
    // A new matrix with the motion's linear part, translation and scale.
    static iges_xform_124Handle getIGES_GK_Transform(const KIVOMorph3D& morph);

    // ---- Parametric splines (iges_curvetag_parspline.cpp) ----
    // The segments of a parametric spline curve 112 as a new kernel
    // piecewise-polynomial curve, owned by the caller: one arc per segment
    // over its break points (a segment of no length left out, or, when no
    // break rises, segment i over [i, i + 1]). Null for a handle that holds no
    // 112, for no segment and for breaks that run backwards.
    static GLIB_PP_Crv* getGLIBCrvFromIGESCrv(const iges_curveHandle& curve);

    // ---- B-spline curve entities (iges_surfacetag_parspline.cpp) ----
    // The 126 at t, moved by its own transform: weights used only for a
    // rational curve (PROP3 0). The origin when its counts disagree with its
    // lists.
    static iges_genpoint3 IGESevalSplineCrv(const iges_bsplinecrv_126Handle& curve, double t);

    // ---- Copious data as B-splines (iges_copious_bspline.cpp) ----
    // A new degree 1 B-spline curve 126 through the distinct points of copious
    // data of the path forms (1, 11, 63 at their depth; 2, 12, 13), with the
    // source's Directory Entry attributes and transform; closed (PROP2, PROP4)
    // when its ends meet. A three-point path that returns to its start is its
    // first two points. Empty for a null curve, for fewer than two distinct
    // points, and, with the message "Unsupported Form, #106:DE ", for any
    // other form.
    static iges_curveHandle make_bscurve_from_copious(iges_curve* copious);

    // ---- Curve ends (iges_curve_ends.cpp) ----
    // The point of the curve's kernel curve (its own transform applied) at
    // the low or the high end of its domain; the default point when the
    // curve builds no kernel curve.
    static iges_genpoint3 findStartVertex(const iges_curveHandle& curve);
    static iges_genpoint3 findEndVertex(const iges_curveHandle& curve);

    // ---- Degenerate rails (iges_degenerate_rail.cpp) ----
    // A new B-spline curve 126 in memory with the degree, knots, weights and
    // parameter range of `other` (its kernel B-spline for a curve other than
    // a 126) and every control point at the point's coordinates as stored:
    // no transform, no Directory Entry. Empty when `other` is empty or
    // builds no kernel curve.
    static iges_curveHandle make_degenSpline_for_ruled(const iges_curveHandle& other, const iges_point_116& point);

    // ---- Entity classification by type number (the form is not looked at) ----
    // 108, 114, 118, 120, 122, 128, 140, 143, 144.
    static bool isASurface(int type);
    // 100, 102, 104, 106, 110, 112, 126, 130.
    static bool isACurve(int type);
    // The surfaces without the bounded and trimmed ones (143, 144).
    static bool isAFreeSurface(int type);
    // The annotation types: 202, 204, 206, 210, 212, 214, 216, 218, 220,
    // 222, 228, 230 (vandu_annotation/iges_annotation_dispatch.cpp).
    static bool isADimension(int type);
    // Whether copious data of the point-list forms (1, 11, 63 in the plane;
    // 2, 12, 13 in space) holds at least two points that are FuzzPos or more
    // from their predecessors; false for every other form.
    static bool isCopiousValid(const iges_entityHandle& copious);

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

    // ---- Curve degeneracy (iges_curve_degeneracy.cpp) ----
    // 1 when the curve collapses to (almost) a point within `tol` (model
    // units), by a measure of its own type; a null handle is degenerate. A
    // composite loses its degenerate members on the way.
    static int isCurveDegenerate(const iges_curveHandle& curve, double tol);

    // ---- Annotations as geometry (src/vandu_annotation_geom/) ----
    // New lines 110 drawn by centre-line and section copious data (forms 20,
    // 21, 31 to 38: point pairs (0, 1), (2, 3) ...) and witness-line copious
    // data (form 40: pairs (1, 2), (3, 4) ...), at the entity's depth ZT and
    // with its Directory Entry attributes. Pairs closer than FuzzPos draw
    // nothing. Empty for a null handle and for anything else.
    static KIVODynamicArray<iges_entityHandle> make_lines_from_section_witness_copious(iges_curveHandle curve);

    // Each of the following draws one annotation entity as a new list of
    // curves, joining the lists of its members in a fixed order; the curves
    // carry what their own conversion gave them (a leader's and a note's
    // curves their entity's attributes) and nothing of the annotation's own
    // attributes or transform. An empty handle, or an entity of another type
    // or class, gives an empty list. Members a symbol, a sectional area or a
    // point dimension holds are put in the list as they are (the same
    // objects), empty handles keeping their places.
    // A leader 214: its tail lines, then its arrowhead.
    static KIVODynamicArray<iges_entityHandle> make_curves_from_leader_entity(iges_entityHandle leader);
    // A general note 212: the stroke-font curves of every string.
    static KIVODynamicArray<iges_entityHandle> make_entities_from_general_note_entity(iges_entityHandle note);
    // A general symbol 228: its geometry entities, its note, its leaders.
    static KIVODynamicArray<iges_entityHandle> make_curves_from_general_symb_entity(iges_entityHandle symbol);
    // A sectional area 230: its exterior curve, then its islands; no hatching.
    static KIVODynamicArray<iges_entityHandle> make_curves_from_section_area_entity(iges_entityHandle area);
    // A radius dimension 222: its first leader, then its note.
    static KIVODynamicArray<iges_entityHandle> make_curves_from_radius_dim_entity(iges_entityHandle dimension);
    // A point dimension 220: its leader, its geometry curve, its note.
    static KIVODynamicArray<iges_entityHandle> make_curves_from_point_dim_entity(iges_entityHandle dimension);
    // A general label 210: its leaders in order, then its note.
    static KIVODynamicArray<iges_entityHandle> make_curves_from_general_label_entity(iges_entityHandle label);
    // A diameter dimension 206: its two leaders, then its note.
    static KIVODynamicArray<iges_entityHandle> make_curves_from_diameter_dim_entity(iges_entityHandle dimension);
    // An ordinate dimension 218: its leader or witness line, then its note.
    static KIVODynamicArray<iges_entityHandle> make_curves_from_oordinate_dim_entity(iges_entityHandle dimension);
    // A linear dimension 216: its two witness lines, its two leaders, its note.
    static KIVODynamicArray<iges_entityHandle> make_curves_from_linear_dim_entity(iges_entityHandle dimension);
    // An angular dimension 202: its two witness lines, each leader with an arc
    // about the vertex in place of its segment from the head point to the
    // first tail point, then its note (iges_angular_dim_curves.cpp).
    static KIVODynamicArray<iges_entityHandle> make_curves_from_angular_dim_entity(iges_entityHandle dimension);
};
