// The vertex list entity 502: model-space points that the edges of an edge
// list address by a 1-based index.
//
// Edge lists reach their vertex lists through the entity factory, so every
// edge list of a read that names one Directory Entry shares one object. Its
// points are its own; a point handed out by get_vertex is the list's point
// itself.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_entity.h"
#include "vandu_dat_ent/iges_genpoint.h"

KIVO_DECLARE_HANDLE(iges_vertlist_502);

class iges_vertlist_502 : public iges_entity {
public:
    // An empty list for writing: form 1, not valid until the first vertex.
    iges_vertlist_502();
    // Reads the list. The points made are bounded by the coordinates the
    // record holds: a count beyond them is lowered to the points whose
    // triple the record begins (missing coordinates of that triple read 0).
    iges_vertlist_502(int DE, iges_scan& scan);
    ~iges_vertlist_502() override;

    int entity_id() const override { return 502; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    int write_to_iges_file(FILE* de, FILE* pd) override;
    void apply() override {}
    // Moves every point by `xform`; the own transform stays.
    void apply(const iges_xform_124& xform) override;

    // Appends the point (shared, not copied) and makes the list valid.
    void addVertex(const iges_genpoint3Handle& point);
    // The count as read (0 or below stays) or the number of points added.
    int count() const { return m_count; }
    // Vertex i (1-based), the list's own point. Outside 1 to the count: the
    // framework's assertion and a new point (0, 0, 0) nobody else holds.
    iges_genpoint3Handle get_vertex(int i) const;
    iges_genpoint3Handle operator[](int i) const;
    // The 1-based index of the first vertex equal to `p`, 0 when none is.
    int find(const iges_genpoint3& p) const;

private:
    iges_genpoint3Handle vertex(int i, int line) const;

    int m_count;
    KIVODynamicArray<iges_genpoint3Handle> m_points;
};
