// The loop entity 508: a closed boundary of a face, an ordered list of
// entries that each name one edge of an edge list by a 1-based index, with
// an orientation and the parameter-space curves of the edge on the face's
// surface.
//
// Edge lists come from the entity factory, so all loops of a read share one
// object per edge-list Directory Entry. An entry whose pointer does not name
// an edge list (or, for a vertex entry, a vertex list) of the file is
// dropped; vertex entries are kept and written back, though a loop whose every
// entry in the file is a vertex entry is invalid. Only entries and curves
// that are in the file written are written, counted as written.
#pragma once

#include <memory>
#include <vector>

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_edgelist_504.h"
#include "vandu_dat_ent/iges_entity.h"
#include "vandu_dat_ent/iges_vertlist_502.h"

KIVO_DECLARE_HANDLE(iges_508_data);
KIVO_DECLARE_HANDLE(iges_loop_508);

// One parameter-space curve of an entry, a value: a solid's loops hold one
// per coedge, so a counted object of its own would cost a block for every one.
struct iges_508_crvs {
    void write_508_crvs(FILE* de, FILE* pd) const;
    // ",isoparametric flag,curve" (0 for a curve not in the file).
    void write_to_iges_file(char*& cursor) const;
    void write_to_iges_file(FILE* file) const;
    // Whether the curve is in the file being written.
    bool in_file() const;

    int isop = 0;
    iges_curveHandle curve;
};

// The parameter-space curves of an entry: the first held in place, the
// others in a block of their own. An edge use carries one curve nearly
// always, and a solid's loops hold one entry per coedge.
class iges_508_curve_list {
public:
    iges_508_curve_list() = default;
    iges_508_curve_list(const iges_508_curve_list&) = delete;
    iges_508_curve_list& operator=(const iges_508_curve_list&) = delete;
    ~iges_508_curve_list();

    int Count() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    // Curve i of [0, Count()), as a copy.
    iges_508_crvs operator[](int i) const;
    // Room for n curves in all, so that adding them moves nothing.
    void Reserve(int n);
    void Add(iges_508_crvs curve);

private:
    iges_curveHandle m_firstCurve;
    int m_firstIsop = 0;
    int m_count = 0;
    // Curves 1 to Count() - 1, when there are any.
    std::unique_ptr<std::vector<iges_508_crvs>> m_rest;
};

// One entry of a loop.
class iges_508_data : public KIVOReferenceCount {
public:
    iges_508_data();
    ~iges_508_data() override;

    void apply() {}
    // The vertex list when there is one, else the edge list.
    void apply(const iges_xform_124& xform);
    // The list (vertex list for a vertex entry, else edge list), then the
    // parameter-space curves.
    void write_508_data(FILE* de, FILE* pd);
    // ",type,list,index,orientation,curve count" and the curves' pairs,
    // of the curves in the file only.
    void write_to_iges_file(char*& cursor) const;
    void write_to_iges_file(FILE* file) const;
    // Whether the list is in the file being written; the curves that are.
    bool in_file() const;
    int curves_in_file() const;
    // The list the entry points to: the vertex list for a vertex entry.
    iges_entity* list() const;

    // The ints side by side: a solid's loops hold one entry per coedge.
    int type = 0;
    int index = 0;
    int orientation = 0;
    int curve_count = 0;
    iges_vertlist_502Handle vertex_list;
    iges_edgelist_504Handle edge_list;
    iges_508_curve_list curves;
};

class iges_loop_508 : public iges_entity {
public:
    // An empty loop for writing: form 1, not valid until the first entry.
    iges_loop_508();
    // Reads the loop: as many entries as the count says and the record holds
    // (an entry is read when the record holds its type), each with as many
    // curves as its K says and the record holds.
    iges_loop_508(int DE, iges_scan& scan);
    ~iges_loop_508() override;

    int entity_id() const override { return 508; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    int write_to_iges_file(FILE* de, FILE* pd) override;
    void apply() override {}
    // Moves every distinct edge (or vertex) list of the entries once; the
    // parameter-space curves and the own transform stay.
    void apply(const iges_xform_124& xform) override;

    // Appends an entry and makes the loop valid.
    void addEntry(const iges_508_dataHandle& entry);
    // The entries held.
    int count() const { return m_count; }
    // Parameter 6 as read: the curve count the file gives the first entry.
    int first_entry_curve_count() const { return m_firstCurveCount; }
    // Entry i (0-based); null outside the entries.
    iges_508_dataHandle get_entry(int i) const;
    const KIVODynamicArray<iges_508_dataHandle>& entries() const { return m_entries; }

private:
    int m_count;
    int m_firstCurveCount;
    KIVODynamicArray<iges_508_dataHandle> m_entries;
};
