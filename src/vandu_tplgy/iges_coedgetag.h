// The coedge of the topology tag tree: one use of an edge by one loop, with
// its sense along the edge and its parameter-space curve. A loop's coedges
// form a ring through next and previous; the coedges of one edge form its
// partner ring, which starts at the edge's first coedge.
#pragma once

#include "kivo/base/gk_domain.h"
#include "kivo/base/kivo_stream.h"
#include "kivo/kernel/gk_region.h"
#include "kivo/kernel/kivo_curve.h"
#include "kivo/kernel/kivo_sequencer.h"
#include "vandu_dat_ent/iges_base_entity.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_edgelist_504.h"
#include "vandu_dat_ent/iges_vertlist_502.h"
#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_geom/iges_entitytag.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

class IGES_CoedgeTag : public IGES_EntityTag {
public:
    // No loop, edge, parameter curve or links; forward; not valid.
    IGES_CoedgeTag();
    ~IGES_CoedgeTag() override;

    // ---- Makers. Each holds the new coedge by a handle before it gives
    // handles on it out (to its edge, to its neighbours), and takes a build
    // that throws out of its edge, the ring and the lookups first. In those
    // with two bools the first is the sense, the second the edge flag. ----
    // The coedge of one entry of a 508 loop: the edge of entry `index` of the
    // edge list, shared through the shell's edge-list map, with the coedge
    // joined to its partner ring; forward when `orientation` is not 0; the
    // parameter curve of `pcurve` when that holds a curve; linked after
    // `previous`. Always valid, also when no edge could be made.
    static IGES_CoedgeTagHandle make(const iges_curveHandle& pcurve, const IGES_LoopTagHandle& loop,
                                     const iges_edgelist_504Handle& list, int index, int orientation,
                                     const IGES_CoedgeTagHandle& previous);
    // The coedge of a vertex entry of a 508 loop (a pole, where the loop
    // meets a point): no edge, forward, at the vertex of entry `index` of
    // the vertex list, shared through the shell's vertex map with the edges
    // that end there; linked after `previous`. Always valid; without a
    // vertex when the list has no such entry.
    static IGES_CoedgeTagHandle make(const IGES_LoopTagHandle& loop, const iges_vertlist_502Handle& list, int index,
                                     const IGES_CoedgeTagHandle& previous);
    // A straight coedge between two model points, with a straight parameter
    // curve between the parameter points when both are given. Points closer
    // than FuzzPos give an invalid coedge without edge, curve or links.
    static IGES_CoedgeTagHandle make(const iges_genpoint3& start, const iges_genpoint3& end,
                                     const iges_genpoint2Handle& uvStart, const iges_genpoint2Handle& uvEnd,
                                     const IGES_LoopTagHandle& loop, const IGES_CoedgeTagHandle& previous, bool unused);
    // A kernel 3D curve (a curve tag) and an IGES parameter-space curve
    // entity (copious data made a B-spline first): the faces of free surfaces.
    static IGES_CoedgeTagHandle make(const KIVOSequenceBaseCurveHandle& curve, const iges_curveHandle& pcurve,
                                     const IGES_LoopTagHandle& loop, const IGES_CoedgeTagHandle& previous, bool sense,
                                     bool edgeFlag);
    // A kernel 3D curve and a ready parameter curve tag: the trim loops.
    static IGES_CoedgeTagHandle make(const KIVOSequenceBaseCurveHandle& curve, const KIVOSequenceBaseCurveHandle& pcurve,
                                     const IGES_LoopTagHandle& loop, const IGES_CoedgeTagHandle& previous, bool sense,
                                     bool edgeFlag);
    // An IGES model-space curve and an IGES parameter-space curve: the wires.
    static IGES_CoedgeTagHandle make(iges_curve* curve, iges_curve* pcurve, const IGES_LoopTagHandle& loop,
                                     const IGES_CoedgeTagHandle& previous, bool sense, bool edgeFlag);
    // The edge tag of the entry, found in the shell's edge-list map or made
    // and entered there (this coedge its first coedge), or joined: then this
    // coedge goes into its partner ring. Empty when the entry gives no edge.
    // The sense the coedge will have with the edge is read from its sense
    // field; during the call it has no edge and counts as forward.
    IGES_EdgeTagHandle get_IGES_EdgeTag(const iges_edgelist_504Handle& list, int index);

    // The curve entity of the parameter curve; empty without one.
    iges_entityHandle getIGESEntity() const override;
    iges_ent_infoHandle getIGESInfo() const;
    // The parameter curve's own domain; [0, 0] without one.
    virtual Gk_Domain getPcrvDomain() const;
    // The loop's trim-curve preference; no preference without a loop.
    virtual Gk_Region::preferedCurve getPreferedForm() const;

    IGES_LoopTagHandle getLoop() const { return m_loop; }
    // The loop's face; empty without a loop.
    IGES_FaceTagHandle getFace() const;
    IGES_EdgeTagHandle getEdge() const { return m_edge; }
    // A vertex entry's coedge that found its vertex: where the loop meets a
    // point, no edge by nature.
    bool isPole() const { return !m_edge && m_vertex; }
    // The vertex of a pole; empty for any other coedge.
    IGES_VertexTagHandle poleVertex() const { return isPole() ? m_vertex : IGES_VertexTagHandle(); }
    KIVOSequenceBaseCurveHandle getPCurve() const { return m_pcurve; }
    IGES_CoedgeTagHandle getNext() const { return m_next; }
    IGES_CoedgeTagHandle getPrevious() const { return m_prev; }
    IGES_CoedgeTagHandle getPartner() const { return m_partner; }
    IGES_CoedgeTagHandle inPartner() const { return IGES_CoedgeTagHandle(); }
    IGES_CoedgeTagHandle outPartner() const { return IGES_CoedgeTagHandle(); }
    // The sense counts only while the coedge has an edge.
    bool isForward() const { return !m_edge || m_sense; }
    bool isCoedgeValid() const { return m_valid; }
    void dump(KIVOStreamFormatter&) const {}

    // An empty handle is ignored; the edge's own links are not touched.
    void setEdge(const IGES_EdgeTagHandle& edge);
    void setPCurve(const KIVOSequenceBaseCurveHandle& pcurve) { m_pcurve = pcurve; }
    void setSense(bool sense);
    // Each sets the link and, when the other coedge's counterpart link is
    // still empty, that link to this coedge. A counterpart already set keeps
    // its value; an empty handle only clears the link.
    void setNext(IGES_CoedgeTagHandle next);
    void setPrev(IGES_CoedgeTagHandle prev);
    void setPartner(IGES_CoedgeTagHandle partner);

    // Empties the loop, next, previous and partner links and the vertex of
    // a vertex entry, and unhooks the edge; the edge and parameter curve
    // stay until the coedge goes.
    void unHook();

    // The edge's domain, turned by t -> -t for a reversed coedge; without an
    // edge curve, the parameter curve's.
    Gk_Domain getDomain() const;
    // The parameter curve at the low and the high end of getDomain; the
    // default point without one.
    KIVOPoint2D getStartPoint() const;
    KIVOPoint2D getEndPoint() const;
    // Where the coedge starts and ends (the edge made first when there is
    // none); the vertex of a vertex entry's coedge; empty without either.
    IGES_VertexTagHandle startVertex();
    IGES_VertexTagHandle endVertex();
    // A new framework curve over the parameter curve, identity map, on
    // every call; empty without one.
    KIVOCurve2DHandle wrappedPCurve() const;
    // Whether the parameter curve, on the face's surface, runs along the
    // edge (the coedge's own for an empty handle): its ends and middle
    // within the surface's range (its file rectangle in kernel parameters,
    // unbounded directions not tested), its middle in the edge curve's box
    // widened by a tenth and within surftolerance of the curve, its ends on
    // the edge's vertices (or both closed, then the tangent decides). flip
    // is set when the sense disagrees with that run. A parameter curve that
    // collapses to one point (within the model tolerance and a thousandth of
    // the face's size) sets drop3d and fits only an edge that collapses too.
    bool correctCoedgeEdgeSense(IGES_EdgeTagHandle edge, bool& drop3d, bool& flip) const;
    // Toggles the sense and reverses the parameter curve.
    void reverse();
    // The parameter curve over the coedge's domain, unless the edge's domain
    // is no longer than FuzzReal.
    void reparamPCurve();
    // An edgeless coedge with a parameter curve on a face with a surface
    // gets an edge between the surface points at the curve's ends.
    void makeEdgeIfNone();
    // The model points of the surface of the coedge's face at the ends of
    // its parameter curve's own domain; false without parameter curve,
    // kernel curve, face or surface.
    bool surfaceEnds(iges_genpoint3& start, iges_genpoint3& end);

private:
    friend class IGES_EdgeTag;  // the partner ring is joined by the edge

    // Takes a failed build of this coedge out of its edge, the ring and the
    // lookups again (the map entry of (list, index) when it names its edge).
    void abandonBuild(const iges_edgelist_504Handle& list, int index) noexcept;
    // Runs `build` on a new coedge held by a handle; abandons it on an
    // exception.
    template <class Build>
    static IGES_CoedgeTagHandle held(Build build, const iges_edgelist_504Handle& list = iges_edgelist_504Handle(),
                                     int index = 0);
    template <class ModelCurve>
    static IGES_CoedgeTagHandle fromCurves(const ModelCurve& curve, const iges_curveHandle& pcurve,
                                           const IGES_LoopTagHandle& loop, const IGES_CoedgeTagHandle& previous,
                                           bool sense, bool edgeFlag);
    // The end of the links every maker but the solid one ends with.
    void linkAfter(const IGES_CoedgeTagHandle& previous);

    IGES_LoopTagHandle m_loop;
    IGES_EdgeTagHandle m_edge;
    // Holds an IGES_PCurveTag through its sequence-curve base, or nothing.
    KIVOSequenceBaseCurveHandle m_pcurve;
    IGES_CoedgeTagHandle m_next;
    IGES_CoedgeTagHandle m_prev;
    IGES_CoedgeTagHandle m_partner;
    // The point of a vertex entry's coedge, which has no edge.
    IGES_VertexTagHandle m_vertex;
    // Starts forward: reading a sense nobody set would be undefined.
    bool m_sense = true;
    // False for a default coedge and for one made from coincident points.
    bool m_valid = false;
};
