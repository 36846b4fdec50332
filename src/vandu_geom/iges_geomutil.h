// Geometry helpers of the translator, as static members of one class. Each
// member lives with the module that uses it; this file gathers their
// declarations. The helpers the data layer and the entity classes use
// themselves are declared below them (vandu_dat_io/iges_entity_util.h) and
// taken over from there.
#pragma once

#include "kivo/base/kivo_affine.h"
#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_morph.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_dat_io/iges_entity_util.h"

class iges_point_116;

class GLIB_PP_Crv;

class IGES_GeomUtil : public IGES_EntityUtil {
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

    // ---- Annotations as geometry (src/vandu_annotation_geom/) ----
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
