// The edge of the topology tag tree: a model-space curve tag, its start and
// end vertices and the first of the coedges that use it. The coedges of one
// edge form its partner ring, which starts at the first coedge; the edge
// never runs against its curve, the coedges carry the senses.
#pragma once

#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_point.h"
#include "kivo/base/kivo_result.h"
#include "kivo/base/kivo_stream.h"
#include "kivo/kernel/kivo_sequencer.h"
#include "vandu_geom/iges_entitytag.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

class IGES_EdgeTag : public IGES_EntityTag {
public:
    // No coedge, no vertices, no curve.
    IGES_EdgeTag();
    ~IGES_EdgeTag() override;

    int getType() const override { return 2; }
    // The curve entity of the edge's curve tag; empty without one.
    iges_entityHandle getIGESEntity() const override;
    // What the box answers of itself; the edge adds no extent.
    virtual KIVRResult GetBoundingBox(KIVOBox3D& box) const;

    IGES_CoedgeTagHandle getCoedge() const { return m_coedge; }
    void setCoedge(const IGES_CoedgeTagHandle& coedge) { m_coedge = coedge; }
    IGES_VertexTagHandle getStartVertex() const { return m_startVertex; }
    IGES_VertexTagHandle getEndVertex() const { return m_endVertex; }
    // The vertices' lists of incident edges are not touched.
    void setStartVertex(const IGES_VertexTagHandle& vertex) { m_startVertex = vertex; }
    void setEndVertex(const IGES_VertexTagHandle& vertex) { m_endVertex = vertex; }

    bool isForward() const { return true; }
    double getDistance(const KIVOPoint3D&) const { return 0.0; }
    int setTolerance() { return 1; }
    void dump(KIVOStreamFormatter&) const {}

protected:
    IGES_CoedgeTagHandle m_coedge;
    IGES_VertexTagHandle m_startVertex;
    IGES_VertexTagHandle m_endVertex;
    // Holds an IGES_CurveTag through its sequence-curve base; empty for an
    // edge without a model-space curve.
    KIVOSequenceBaseCurveHandle m_curve;
};
