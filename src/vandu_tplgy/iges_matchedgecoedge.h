// The matcher of coedges and edges: re-pairs the coedges of a loop whose
// parameter curves do not fit their own edges with the edges they do fit.
// It works in place on two lists its caller owns; a paired entry becomes an
// empty handle and is not tried again.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

class IGES_MatchEdgeCoedgeSenses {
public:
    IGES_MatchEdgeCoedgeSenses(KIVODynamicArray<IGES_CoedgeTagHandle>& coedges,
                               KIVODynamicArray<IGES_EdgeTagHandle>& edges)
        : coedgeList(coedges), edgeList(edges) {}

    // Each coedge with a parameter curve takes the first listed edge its
    // curve fits (its sense turned when the fit is reversed); the edge's
    // former coedge takes the coedge's former edge. True when no coedge
    // stayed unmatched.
    bool matchCoedgesToEdges();
    // Each edge takes onto its own coedge the first listed parameter curve
    // that fits it (reversed when the fit is), with that coedge's sense, in
    // exchange for its own. True when no edge stayed unmatched.
    bool matchEdgesToCoedges();
    // The DE of the coedge's parameter-curve entity, the separator, the DE of
    // the edge's curve entity and the end of line on the engine's sink; -1
    // for a missing tag or entity.
    void logEdgeCoedgeDE(const IGES_CoedgeTagHandle& coedge, const IGES_EdgeTagHandle& edge) const;

private:
    KIVODynamicArray<IGES_CoedgeTagHandle>& coedgeList;
    KIVODynamicArray<IGES_EdgeTagHandle>& edgeList;
};
