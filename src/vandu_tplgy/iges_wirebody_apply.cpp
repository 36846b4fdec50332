// A wire body moved as a whole: curves, edge vertices and dot vertices in
// place, every vertex once however many edges share it.
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_hash.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_tplgy/iges_wirebody.h"

void Iges_WireBody::apply(KIVOMorph3D morph) {
    // Copies: the loops see the arrays as they were on entry.
    const KIVODynamicArray<IGES_EdgeTagHandle> edges = m_edges;
    const KIVODynamicArray<IGES_VertexTagHandle> dots = m_dotVertices;
    // Dot vertices end no edge, so they are never among the edge vertices.
    for (const IGES_VertexTagHandle& dot : dots)
        if (dot) dot->apply(morph);
    // A dot vertex holds a copy of its point; while IGES is written the
    // point entity is what goes out, so it moves too (as curves do through
    // their tags).
    if (IGES_Def::current_status == 1) {
        const iges_xform_124Handle xform = IGES_GeomUtil::getIGES_GK_Transform(morph);
        for (const iges_entityHandle& entity : m_entities)
            if (const iges_point_116Handle point = kivoHandleCast<iges_point_116>(entity))
                if (xform) point->apply(*xform);
    }
    KIVOHashList<IGES_VertexTagHandle> vertices(kivoHashSlotsFor(edges.Count()));
    for (const IGES_EdgeTagHandle& edge : edges) {
        if (!edge) {
            Gk_ErrMgr::checkAbort();
            Gk_ErrMgr::doAssert("vandu_tplgy.m/src/iges_bodytag", 1370);
            continue;
        }
        edge->apply(morph);
        for (const IGES_VertexTagHandle& vertex : {edge->getStartVertex(), edge->getEndVertex()})
            if (vertex) vertices.Add(vertex);
    }
    for (const IGES_VertexTagHandle& vertex : vertices) vertex->apply(morph);
}
