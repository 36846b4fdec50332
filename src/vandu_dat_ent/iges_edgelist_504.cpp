/*
 * Holds edges as links to a curve and two vertex lists plus an index into each list, and reads,
 * moves and writes them as one list. Reading builds the edges through the entity factory, so edges
 * may share curves and vertex lists. Writing passes over the edges more than once: first the
 * linked entities go out, then one record quotes the numbers they were given.
 */
#include "vandu_dat_ent/iges_edgelist_504.h"

#include <algorithm>
#include <climits>

#include "vandu_dat_ent/iges_apply_pass.h"
#include "vandu_dat_ent/iges_brep_members.h"
#include "vandu_dat_ent/iges_structure_members.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"

namespace {

const int kEdgeParameters = 5;

// A null list gives a null point; the index goes to the list unchecked here.
iges_genpoint3Handle vertexOf(const iges_vertlist_502Handle& list, int index) {
    return list ? list->get_vertex(index) : iges_genpoint3Handle();
}

}  // namespace

iges_504_edge::~iges_504_edge() = default;

iges_genpoint3Handle iges_504_edge::start_point() const { return vertexOf(start_list, start_index); }

iges_genpoint3Handle iges_504_edge::end_point() const { return vertexOf(end_list, end_index); }

void iges_504_edge::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    pass.move(curve.get());
    pass.move(start_list.get());
    pass.move(end_list.get());
}

void iges_504_edge::write_504_edge(FILE* de, FILE* pd) {
    if (curve) curve->write_to_iges_file(de, pd);
    if (start_list) start_list->write_to_iges_file(de, pd);
    if (end_list) end_list->write_to_iges_file(de, pd);
}

// Needs write_504_edge to have run first, since a member not yet in the file is quoted as 0.
void iges_504_edge::write_to_iges_file(char*& cursor) const {
    KIVDynamicSprintf(cursor, ",%d,%d,%d,%d,%d", in_file_DE(curve.get()), in_file_DE(start_list.get()), start_index,
                      in_file_DE(end_list.get()), end_index);
}

void iges_504_edge::write_to_iges_file(FILE* file) const {
    std::fprintf(file, ",%d,%d,%d,%d,%d", in_file_DE(curve.get()), in_file_DE(start_list.get()), start_index,
                 in_file_DE(end_list.get()), end_index);
}

iges_edgelist_504::iges_edgelist_504() : m_count(0) { set_form(1); }

iges_edgelist_504::iges_edgelist_504(int DE, iges_scan& scan)
    : iges_entity(DE, scan), m_count(0) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    m_count = parameters.get_int(1);
    if (m_count > 0) {
        // An edge is made when the record holds at least its curve pointer.
        const long long present = iges_structure::pointers_present(parameters, 2, INT_MAX);
        // Rounds up, so a last edge cut short still counts: 6 values from parameter 2 on give (6 +
        // 4) / 5 = 2 edges, and an announced count of 3 drops to 2.
        const long long begun = (present + kEdgeParameters - 1) / kEdgeParameters;
        const int n = static_cast<int>(std::min<long long>(m_count, begun));
        m_edges.Reserve(n);
        for (int i = 0; i < n; ++i) {
            // Edge 0 takes parameters 2 to 6, edge 1 takes 7 to 11.
            const int p = 2 + kEdgeParameters * i;
            iges_504_edgeHandle edge(new iges_504_edge());
            edge->curve = get_new_iges_curve(parameters.get_int(p), scan);
            edge->start_list = shared_member<iges_vertlist_502>(parameters.get_int(p + 1), 502, scan);
            edge->start_index = parameters.get_int(p + 2);
            edge->end_list = shared_member<iges_vertlist_502>(parameters.get_int(p + 3), 502, scan);
            edge->end_index = parameters.get_int(p + 4);
            m_edges.Add(edge);
        }
        // The count now matches the edges made, even when the record announced more.
        m_count = n;
    }
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
}

iges_edgelist_504::~iges_edgelist_504() = default;

void iges_edgelist_504::addEdge(const iges_504_edgeHandle& edge) {
    // A null edge is accepted and counted; get_edge returns it as null and writing leaves it out.
    m_edges.Add(edge);
    m_count = m_edges.Count();
    setValidity(true);
}

iges_504_edgeHandle iges_edgelist_504::get_edge(int i) const {
    return (i >= 1 && i <= m_edges.Count()) ? m_edges[i - 1] : iges_504_edgeHandle();
}

void iges_edgelist_504::apply(const iges_xform_124& xform) {
    // Edges share curves and vertex lists: each distinct one moves once.
    iges_apply_pass pass(xform);
    if (!pass.enter(this)) return;
    for (const iges_504_edgeHandle& edge : m_edges)
        if (edge) edge->apply(xform);
}

int iges_edgelist_504::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity()) return 0;
    if (isWritten()) return 1;
    if (!igesWriteBuffer) return 0;
    write_links(de, pd);
    for (const iges_504_edgeHandle& edge : m_edges)
        if (edge) edge->write_504_edge(de, pd);
    char* cursor = nullptr;
    if (!begin_record(cursor, 504)) return 0;
    // Counts only the non-null edges, since m_count may include null ones and the record must
    // announce as many edges as follow: three entries with one null write 2.
    int n = 0;
    for (const iges_504_edgeHandle& edge : m_edges) n += edge ? 1 : 0;
    KIVDynamicSprintf(cursor, ",%d", n);
    for (const iges_504_edgeHandle& edge : m_edges)
        if (edge) edge->write_to_iges_file(cursor);
    return end_record(cursor, de, pd, 504);
}
