// The coedge of the topology tag tree: one use of an edge by one loop, with
// its sense along the edge and its parameter-space curve. A loop's coedges
// form a ring through next and previous; the coedges of one edge form its
// partner ring, which starts at the edge's first coedge.
#pragma once

#include "kivo/base/gk_domain.h"
#include "kivo/base/kivo_stream.h"
#include "kivo/kernel/gk_region.h"
#include "kivo/kernel/kivo_sequencer.h"
#include "vandu_dat_ent/iges_edgelist_504.h"
#include "vandu_geom/iges_entitytag.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

class IGES_CoedgeTag : public IGES_EntityTag {
public:
    // No loop, edge, parameter curve or links; forward; not valid.
    IGES_CoedgeTag();
    ~IGES_CoedgeTag() override;

    // The coedge of one entry of a 508 loop: the edge of entry `index` of the
    // edge list, shared through the shell's edge-list map, with the coedge
    // joined to its partner ring; forward when `orientation` is not 0;
    // linked after `previous`; no parameter curve (the entry's parameter
    // curve joins with the parameter-space curve tags). Always valid, also
    // when no edge could be made. The coedge is held by a handle before its
    // edge is looked up, and a build that throws is unhooked from the edge
    // and the ring first.
    static IGES_CoedgeTagHandle make(const IGES_LoopTagHandle& loop, const iges_edgelist_504Handle& list, int index,
                                     int orientation, const IGES_CoedgeTagHandle& previous);
    // The edge tag of the entry, found in the shell's edge-list map or made
    // and entered there (this coedge its first coedge), or joined: then this
    // coedge goes into its partner ring. Empty when the entry gives no edge.
    // The sense the coedge will have with the edge is read from its sense
    // field; during the call it has no edge and counts as forward.
    IGES_EdgeTagHandle get_IGES_EdgeTag(const iges_edgelist_504Handle& list, int index);

    // The parameter curve's own domain; [0, 0] without one.
    virtual Gk_Domain getPcrvDomain() const;
    // The loop's trim-curve preference; no preference without a loop.
    virtual Gk_Region::preferedCurve getPreferedForm() const;

    IGES_LoopTagHandle getLoop() const { return m_loop; }
    // The loop's face; empty without a loop.
    IGES_FaceTagHandle getFace() const;
    IGES_EdgeTagHandle getEdge() const { return m_edge; }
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

    // Empties the loop, next, previous and partner links and unhooks the
    // edge; the edge and parameter curve stay until the coedge goes.
    void unHook();

private:
    friend class IGES_EdgeTag;  // the partner ring is joined by the edge

    // Takes a failed build of this coedge out of its edge, the ring and the
    // lookups again.
    void abandonBuild(const iges_edgelist_504Handle& list, int index) noexcept;

    IGES_LoopTagHandle m_loop;
    IGES_EdgeTagHandle m_edge;
    // Holds an IGES_PCurveTag through its sequence-curve base, or nothing.
    KIVOSequenceBaseCurveHandle m_pcurve;
    IGES_CoedgeTagHandle m_next;
    IGES_CoedgeTagHandle m_prev;
    IGES_CoedgeTagHandle m_partner;
    // Starts forward: reading a sense nobody set would be undefined.
    bool m_sense = true;
    // False for a default coedge and for one made from coincident points.
    bool m_valid = false;
};
