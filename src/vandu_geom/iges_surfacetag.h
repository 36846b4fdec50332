// The surface tag: one IGES surface entity as a kernel surface. The kernel
// surface is built once, when the tag is made, by the reader of the entity's
// type, with the entity's own transform applied; the tag keeps it with the
// parameter span the reader made known and the maps from the entity's
// parameters to the kernel surface's.
//
// The face, loop and splitting code read and write `igesEntity`,
// `gkSurface`, `span` and `kind` directly.
#pragma once

#include "kivo/base/gk_domain.h"
#include "kivo/base/gk_linmap.h"
#include "kivo/base/gk_span.h"
#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_result.h"
#include "kivo/base/kivo_stream.h"
#include "kivo/kernel/gk_partition.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/kivo_polygon.h"
#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_surface.h"
#include "vandu_geom/iges_entitytag.h"

KIVO_DECLARE_HANDLE(IGES_SurfaceTag);

class GLIB_PP_Surf;
class iges_point_116;

// The patches of a parametric spline surface 114 as a new kernel
// piecewise-polynomial surface, owned by the caller; every patch takes the
// largest orders of the surface. Null for a handle that holds no 114, for
// counts below 1 and for a store shorter than its patches.
GLIB_PP_Surf* getGLIBSurfFromIGESSurf(const iges_surfaceHandle& surface);
class KIVOCurveCallback3D;

// ---- Ruled nets (iges_surfacetag_ruled.cpp) ----
// The kernel B-spline of a rail over its curve tag's domain (its own
// transform applied); empty when it builds no kernel curve.
KIVOBSpline3D railBSpline(const iges_curveHandle& rail);
// The kernel B-spline of the degenerate rail at `point` beside `other`
// (make_degenSpline_for_ruled), moved by the point's own transform; empty
// when `other` builds no kernel curve.
KIVOBSpline3D pointRailBSpline(const iges_point_116& point, const iges_curveHandle& other);
// The net between two IGES curve rails (their own transforms applied by
// their curve tags); rail 1 reversed when `dirflg` is exactly 1. Empty when
// a rail builds no kernel curve.
KIVOBSplineNetDef3D makeSurfFromIgesRails(const iges_curveHandle& rail1, const iges_curveHandle& rail2, int dirflg);
// The net between two kernel B-spline rails: both raised to the higher
// degree, reparametrised to [0, 1] and refined to one knot vector; column 0
// holds rail 1's poles, column 1 rail 2's; v is degree 1 over [0, 1]. Empty
// when a rail is empty or the two still differ in knots after refinement.
KIVOBSplineNetDef3D makeSurfFromGkRails(const KIVOBSpline3D& rail1, const KIVOBSpline3D& rail2);
// Appends the pieces of `curve`: the members of a composite, nested
// composites flattened in place (a composite already being flattened is
// not entered again); copious data given directly as its B-spline curve;
// any other curve itself; nothing for an empty handle.
void collectCurves(const iges_curveHandle& curve, KIVODynamicArray<iges_curveHandle>& pieces);

class IGES_SurfaceTag : public IGES_EntityTag {
public:
    // Builds the kernel surface of `surface` at once (makeGkSurface); an
    // exception of a reader passes out. `simplify` asks makeGkSurface to
    // try a simpler surface first.
    IGES_SurfaceTag(const iges_surfaceHandle& surface, bool simplify);
    // No entity and no surface: the splitting code fills such a tag.
    IGES_SurfaceTag();
    ~IGES_SurfaceTag() override;

    // The surface entity; empty for a tag made without one.
    iges_entityHandle getIGESEntity() const override;
    // Computes no box: what the box answers of itself (Verify()).
    virtual KIVRResult GetBoundingBox(Gk_Span span, KIVOBox3D& box) const;
    // The code of the entity's type: 1 planes 108 and 190, 2 cylinder 192,
    // 3 cone 194, 4 sphere 196, 6 torus 198, 7 surface of revolution 120,
    // 8 offset surface 140, 10 tabulated cylinder 122, 11 ruled surface 118,
    // 12 B-spline surface 128, 13 parametric spline surface 114; 0 for any
    // other type and for no entity.
    virtual int igesTypeId() const;

    // Builds the kernel surface once (the constructor calls it) and answers
    // it. Nothing is built for an invalid entity, and a surface the kernel
    // finds undefined is not kept.
    Gk_BaseSurface3Handle makeGkSurface();
    // A simpler surface for the entity, stored in gkSurface: for a
    // tabulated cylinder what simplifySweep answers, false for every other
    // code.
    bool simplifySurface();

    // ---- Readers, one per code. Each answers the empty definition for a
    // tag of another code, widens `span` by the surface's parameter
    // rectangle (the plane reader excepted) and applies the entity's own
    // transform. ----
    // Planes 108 and 190; the assertion for another code.
    Gk_Plane3Def getPlane();
    Gk_Cone3Def getCylinder();
    // The semi-angle in degrees, in radians for sending system 8 (with a
    // message) and under the AutoCAD read flavour; none for a half angle of
    // 90 degrees or more.
    Gk_Cone3Def getCone();
    // The assertion for another code.
    Gk_Ellipsoid3Def getSphere();
    Gk_Torus3Def getTorus();
    // A 120: the generatrix turned a full revolution about the axis line
    // (point its start, direction end − start); a line generatrix goes to
    // the kernel as a B-spline. The angles play no part; the span is the
    // generatrix domain by [0, 2π]. Empty when the generatrix builds no
    // kernel curve. `cb` is not used.
    Gk_SpunSurface3Def getSpunSurface(KIVOCurveCallback3D* cb);
    // A 122: the directrix swept along the unit generatrix T − S (S its
    // start); a line directrix goes as a B-spline. The maps take the
    // entity's [0, 1] parameters onto the directrix domain and [0, L].
    // Empty when the directrix builds no kernel curve. `cb` is not used.
    Gk_SweptSurface3Def getSweptSurface(KIVOCurveCallback3D* cb);
    // A 122 whose directrix is straight and not parallel to the generatrix
    // becomes the plane (S, E − S, T − S), kind 1, span [0, 1]²; false, the
    // tag unchanged, otherwise.
    bool simplifySweep();
    // A line 110, or a B-spline curve 126 of degree 1 with two control
    // points. Reads nothing of the tag.
    bool isLineOrDeg1Spline(const iges_curveHandle& curve) const;
    // A 118: the degree-1 net across its two rails (a point rail stands as
    // a degenerate rail carrying the point's transform, on its own side),
    // moved by the 118's own transform; the span widened by [0, 1]². The
    // assertion and an empty net for another code; an empty net when a
    // rail builds no kernel curve. `cb` is not used.
    KIVOBSplineNetDef3D getRuledSurface(KIVOCurveCallback3D* cb);
    // The net of a 128: surplus knots removed, open unclamped ends clamped,
    // the closure judged from the net while a file is read (a message when
    // the entity's flags disagree), unclamped directions cut to their knot
    // domains. Empty for counts that disagree with the knots.
    KIVOBSplineNetDef3D getSplineSurface();
    // Over the kernel surface of a nested tag on the base surface (moved by
    // the base's transform), then moved by the 140's own. `cb` is not used.
    // Empty when the base gives no kernel surface.
    Gk_OffsetSurface3Def getOffsetSurface(Gk_SurfaceCallback3* cb);
    // The net of a 114 through its piecewise-polynomial surface, the span
    // extended by the net's; empty for another code or a 114 without patches.
    KIVOBSplineNetDef3D getParSplineSurface();
    // The kernel surface at (u, v) taken as kernel parameters, as a new IGES
    // point; an offset surface whose evaluation fails gives the default
    // point. Without a kernel surface the assertion and an empty handle.
    iges_genpoint3Handle evalIGES(const iges_genpoint2& uv) const;

    // ---- Knot insertion in a control net (rows in u), on full-form
    // partitions (N + p + 1 knots); they use none of the tag's state. ----
    // Raises u break `b` to multiplicity `target`, one row per pass. False,
    // nothing changed, for a break outside the domain breaks or already at
    // the target.
    static bool addKnot(KIVOPolygonNetWeight3D& net, Gk_Partition& uPartition, int b, int target);
    // The same along v, on every row in turn; the v partition becomes the
    // rows' common one. False, nothing changed, for a break that is not in
    // the partition.
    static bool ClampV(KIVOPolygonNetWeight3D& net, Gk_Partition& vPartition, int b, int target);

    // ---- Queries: the kernel surface's answers, or the defaults without
    // one (a default point, [0, 0] with end condition 0, an empty net, no
    // poles, nothing traversed or dumped). ----
    // Codes 1, 2, 3, 4 and 6.
    bool isAnalytic() const;
    // Both an entity and a kernel surface.
    bool isDefined() const;
    // A failure of the kernel surface gives the default point; the abort and
    // a lack of memory go on as new exceptions.
    KIVOPoint3D eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const;
    KIVOPoint2D invert(const KIVOPoint3D& p, Gk_Flat3* flat) const;
    Gk_Domain uPrincipalRange() const;
    Gk_Domain vPrincipalRange() const;
    KIVOBSplineNetDef3D bspline(Gk_Span span, const Gk_ApproxInfo* approx, Gk_SurfApproxInfoHandle* info) const;
    KIVODynamicArray<Gk_Pole> getPoles() const;
    void traverse(Gk_SurfaceCallback3* cb) const;
    void dump(KIVOStreamFormatter& out) const;
    // Always empty: a tag is never duplicated.
    IGES_SurfaceTagHandle copy() const;

    // ---- Access and change ----
    Gk_LinMap& getUMap() { return uMap; }
    Gk_LinMap& getVMap() { return vMap; }
    Gk_Span& getSpan() { return span; }
    Gk_LinMap getUMap() const { return uMap; }
    Gk_LinMap getVMap() const { return vMap; }
    Gk_Span getSpan() const { return span; }
    void setSpan(const Gk_Span& s) { span = s; }
    // Replaces the kernel surface; answers the one held before.
    Gk_BaseSurface3Handle setGkSurface(Gk_BaseSurface3Handle surface);
    // Moves the kernel surface; while IGES is written, the entity as well.
    void apply(const KIVOMorph3D& m);

    // The map from the entity's parameters (those its trimming curves use)
    // to the kernel surface's. Cylinders and cones are crossed, since the
    // kernel's u runs along the generator and its v round the reversed
    // axis: (v, 2π − u) for a cylinder, (v / cos θ − a, 2π − u) for a cone
    // (a = 1 for an apex cone); an offset surface takes its base's; a
    // mirror turns a torus's u round; otherwise (uMap, vMap).
    Gk_BiLinMap getParamMap() const;

    iges_surfaceHandle igesEntity;
    Gk_BaseSurface3Handle gkSurface;
    Gk_LinMap uMap;
    Gk_LinMap vMap;
    Gk_Span span;
    bool simplify;
    // The kernel surface held: 0 none, 1 plane, 2 cylinder, 3 cone,
    // 4 sphere, 6 torus, 7 spun, 8 offset, 9 swept, 10 B-spline.
    int kind;

private:
    // The entity's own transform as a motion; false without one.
    bool entityMorph(KIVOMorph3D& m) const;
    // Keeps `surface` as the kernel surface of `newKind` when the kernel
    // finds it defined.
    void store(Gk_BaseSurface3* surface, int newKind);
    // Sets the map of a crossed (cylinder or cone) parametrisation.
    void setCrossedMap(double uScale, double uOffset);
    // A mirror has turned the kernel surface's u round.
    void turnU();
    // The kernel parameter `component` (0 u, 1 v) of the map runs the other
    // way: p becomes offset - p.
    void turnComponent(int component, double offset);
    // The entity's data were moved by a mirror and its frame made
    // right-handed again: the map turns the kernel parameter the mirror
    // reversed, so the file's parameter curves reach the mirrored points.
    void followTurnedFrame();
    // Applies `m` to `def`, turning u round when a mirror reverses the
    // surface's u.
    template <class Def>
    void moveByEntity(Def& def, bool reversesUnderMirror);

    // The parametrisation differs from (uMap, vMap): m_paramMap holds it.
    bool m_ownMap = false;
    Gk_BiLinMap m_paramMap;
};
