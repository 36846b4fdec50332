// The edge list entity 504: edges, each a model-space curve with a start and
// an end vertex given as a vertex list and a 1-based index into it.
//
// Loops reach edge lists through the entity factory, so all loops of a read
// share one edge-list object per Directory Entry: the topology builders key
// edges by that object and the index. Curves and vertex lists come from the
// factory too, one object per Directory Entry per read, however the edges
// alternate between lists.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_entity.h"
#include "vandu_dat_ent/iges_vertlist_502.h"

KIVO_DECLARE_HANDLE(iges_504_edge);
KIVO_DECLARE_HANDLE(iges_edgelist_504);

// One edge: a record without a Directory Entry.
class iges_504_edge : public KIVOReferenceCount {
public:
    iges_504_edge() = default;
    ~iges_504_edge() override;

    // The start vertex (start index in the start list) and the end vertex;
    // null without the list.
    iges_genpoint3Handle start_point() const;
    iges_genpoint3Handle end_point() const;

    void apply() {}
    // The curve, then the start list, then the end list (the end list only
    // when it is another object than the start list).
    void apply(const iges_xform_124& xform);
    // The curve, the start list and the end list write themselves.
    void write_504_edge(FILE* de, FILE* pd);
    // ",curve,start list,start index,end list,end index" with the numbers the
    // members were written as (0 for one that is not in the file).
    void write_to_iges_file(char*& cursor) const;
    void write_to_iges_file(FILE* file) const;

    iges_curveHandle curve;
    iges_vertlist_502Handle start_list;
    int start_index = 0;
    iges_vertlist_502Handle end_list;
    int end_index = 0;
};

class iges_edgelist_504 : public iges_entity {
public:
    // An empty list for writing: form 1, not valid until the first edge.
    iges_edgelist_504();
    // Reads the list: as many edges as the count says and the record holds
    // (an edge whose curve pointer the record lacks is not made). A pointer
    // that names no curve, or no vertex list, leaves that member null.
    iges_edgelist_504(int DE, iges_scan& scan);
    ~iges_edgelist_504() override;

    int entity_id() const override { return 504; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    int write_to_iges_file(FILE* de, FILE* pd) override;
    void apply() override {}
    // Moves every distinct curve and vertex list of the edges once; the own
    // transform stays.
    void apply(const iges_xform_124& xform) override;

    // Appends an edge and makes the list valid.
    void addEdge(const iges_504_edgeHandle& edge);
    // The count as read (0 or below stays) or the number of edges.
    int count() const { return m_count; }
    int edgeCount() const { return m_edges.Count(); }
    // Edge i (1-based); null outside the edges.
    iges_504_edgeHandle get_edge(int i) const;
    const KIVODynamicArray<iges_504_edgeHandle>& edges() const { return m_edges; }

private:
    int m_count;
    KIVODynamicArray<iges_504_edgeHandle> m_edges;
};
