// The edge of the topology tag tree: a model-space curve tag, its start and
// end vertices and the first of the coedges that use it. The coedges of one
// edge form its partner ring, which starts at the first coedge; the edge
// never runs against its curve, the coedges carry the senses.
//
// Edges are made by the `make` functions, which hold the new edge by a
// handle before the vertices are looked up (each vertex takes a handle on
// the edge), and unhook what they made when the build ends in an exception.
#pragma once

#include <vector>

#include "kivo/base/gk_domain.h"
#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_point.h"
#include "kivo/base/kivo_result.h"
#include "kivo/base/kivo_stream.h"
#include "kivo/kernel/kivo_curve.h"
#include "kivo/kernel/kivo_sequencer.h"
#include "vandu_dat_ent/iges_base_entity.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_geom/iges_entitytag.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

class IGES_EdgeTag : public IGES_EntityTag {
public:
    // No coedge, no vertices, no curve.
    IGES_EdgeTag();
    ~IGES_EdgeTag() override;

    // ---- Makers, one per road ----
    // A curve tag on `curve` (none for a null one) and vertices by
    // coordinates at the two points.
    static IGES_EdgeTagHandle make(const IGES_CoedgeTagHandle& coedge, const iges_curveHandle& curve,
                                   const iges_genpoint3& start, const iges_genpoint3& end);
    // The same with the vertices by point object (the points of a vertex
    // list). A null point handle gives that end's vertex by coordinates at
    // the matching end of the curve, none without a kernel curve.
    static IGES_EdgeTagHandle make(const IGES_CoedgeTagHandle& coedge, const iges_curveHandle& curve,
                                   const iges_genpoint3Handle& start, const iges_genpoint3Handle& end);
    // A straight line between the points; vertices by coordinates there.
    static IGES_EdgeTagHandle make(const iges_genpoint3& start, const iges_genpoint3& end,
                                   const IGES_CoedgeTagHandle& coedge, bool flag);
    // A curve tag on the IGES curve (copious data first made a B-spline,
    // `makeG1` asked of parametric splines), with vertices at its ends. A
    // curve that gives no kernel curve gives an edge without vertices.
    static IGES_EdgeTagHandle make(iges_curveHandle curve, bool makeG1);
    static IGES_EdgeTagHandle make(iges_curve* curve, const IGES_CoedgeTagHandle& coedge, bool makeG1);
    // Shares a curve tag that holds a kernel curve, with vertices at its
    // ends; anything else gives an edge without curve and vertices.
    static IGES_EdgeTagHandle make(const KIVOSequenceBaseCurveHandle& curve, const IGES_CoedgeTagHandle& coedge,
                                   bool flag);

    int getType() const override { return 2; }
    // The curve entity of the edge's curve tag, with or without kernel
    // curve; empty without a curve tag.
    iges_entityHandle getIGESEntity() const override;
    iges_ent_infoHandle getIGESInfo() const;
    // What the box answers of itself; the edge adds no extent.
    virtual KIVRResult GetBoundingBox(KIVOBox3D& box) const;

    // ---- Curve ----
    // A curve tag on the IGES curve (copious data replaced, in the caller's
    // handle, by its B-spline), unless the handle is or becomes empty. The
    // vertices stay as they are.
    void setIgesCurve(iges_curveHandle& curve);
    // Replaces the curve and looks the vertices up anew at its ends (without
    // a kernel curve, at the surface points of the first coedge's parameter
    // curve ends). Old vertices that are not new ones no longer list the edge.
    void setCurve(const KIVOSequenceBaseCurveHandle& curve);
    // The curve tag when it holds a kernel curve; empty otherwise.
    KIVOSequenceBaseCurveHandle getCurve() const;
    // The curve's domain; [0, 0] without a usable curve.
    Gk_Domain getDomain() const;
    // A new framework curve over the curve tag, identity map, on every call;
    // empty without a usable curve.
    KIVOCurve3DHandle wrappedCurve() const;
    // Moves the curve; the vertices are moved by their owners.
    void apply(const KIVOMorph3D& morph);

    IGES_CoedgeTagHandle getCoedge() const { return m_coedge; }
    void setCoedge(const IGES_CoedgeTagHandle& coedge);
    IGES_VertexTagHandle getStartVertex() const { return m_startVertex; }
    IGES_VertexTagHandle getEndVertex() const { return m_endVertex; }
    // The vertices' lists of incident edges are not touched.
    void setStartVertex(const IGES_VertexTagHandle& vertex) { m_startVertex = vertex; }
    void setEndVertex(const IGES_VertexTagHandle& vertex) { m_endVertex = vertex; }
    // Whether the vertices sit at the curve's ends the other way round only:
    // each at the other end within `tolerance`, not both at their own, on a
    // curve whose ends lie apart by more than it. False without a usable
    // curve or a vertex.
    bool verticesAgainstCurve(double tolerance) const;

    // ---- Partner ring: its distinct coedges from the first one on ----
    int getNumberOfCoedges() const;
    KIVODynamicArray<IGES_CoedgeTagHandle> getCoedges() const;
    // Empty outside 0 .. count - 1.
    IGES_CoedgeTagHandle getCoedgeAt(int i) const;

    // ---- Vertex lookups in the shell's vertex map ----
    // The vertex held within 1e-6 of the point, which then lists this edge,
    // or a new one entered there.
    IGES_VertexTagHandle get_IGES_VertexTag(const iges_genpoint3& point);
    // The vertex made for that very point object, or a new one.
    IGES_VertexTagHandle get_IGES_VertexTag(const iges_genpoint3Handle& point);

    // Drops the first coedge and unhooks both vertices; the curve and the
    // vertex handles stay.
    void unHook();

    // ---- Joining the partner ring while a shell is built ----
    // Puts the coedge into the ring: after the first member, from the first
    // coedge on, that is reversed and whose partner is reversed and not the
    // first coedge; failing one, after the last member. The coedge counts
    // as forward while it joins. Found from what the edge keeps, without a
    // walk; its sense field already holds the sense it will have here.
    void joinRing(const IGES_CoedgeTagHandle& coedge);
    // Takes a coedge that joined by a failed build out of the ring again.
    void leaveRing(const IGES_CoedgeTagHandle& coedge) noexcept;
    // A member's sense or link changed by other means: the next join walks
    // the ring once.
    void forgetRingPlace() noexcept;
    // Takes this edge out of the vertices it reached and empties its links:
    // for a build that ends in an exception.
    void abandon() noexcept;

    bool isForward() const { return true; }
    double getDistance(const KIVOPoint3D&) const { return 0.0; }
    int setTolerance() { return 1; }
    void dump(KIVOStreamFormatter&) const {}

private:
    IGES_EdgeTag(const IGES_CoedgeTagHandle& coedge, const KIVOSequenceBaseCurveHandle& curve);

    // Runs `build` on a new edge held by a handle; unhooks on an exception.
    template <class Build>
    static IGES_EdgeTagHandle held(IGES_EdgeTag* edge, Build build);
    // A new curve tag on the curve; empty for a null curve.
    static KIVOSequenceBaseCurveHandle curveTagOn(const iges_curveHandle& curve, bool makeG1);
    // The curve tag of the curve handle when it holds a kernel curve.
    static class IGES_CurveTag* usableTag(const KIVOSequenceBaseCurveHandle& curve);
    // The curve's point at the low or the high end of its domain.
    static iges_genpoint3 curveEnd(const IGES_CurveTag& tag, bool high);
    // Both vertices at the ends of the curve, when it has a kernel curve.
    void verticesAtCurveEnds();
    // Both vertices at the surface points of the ends of the first coedge's
    // parameter curve, when there are such points.
    void verticesAtPCurveEnds();
    // The places of the ring, from one walk.
    void learnRing();

    IGES_CoedgeTagHandle m_coedge;
    IGES_VertexTagHandle m_startVertex;
    IGES_VertexTagHandle m_endVertex;
    // Holds an IGES_CurveTag through its sequence-curve base; empty for an
    // edge without a model-space curve.
    KIVOSequenceBaseCurveHandle m_curve;

    // Where the next coedge joins the ring: the members that are reversed
    // with a reversed partner other than the first coedge, in ring order
    // with the first of them at the back, and the last member (whose partner
    // is the first coedge, or which is the first coedge alone). Known, until
    // forgotten, exactly when the last member is set: a solid has an edge tag
    // for every edge, so no flag beside it.
    std::vector<IGES_CoedgeTagHandle> m_ringPlaces;
    IGES_CoedgeTagHandle m_ringLast;
};
