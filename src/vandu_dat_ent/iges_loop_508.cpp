/*
 * Reads a loop's entries, moves the lists they point to and writes them back. Entries vary in
 * length, so reading steps through the record by each entry's own curve count and keeps those
 * whose list can be resolved. Writing runs in two stages: first the lists and curves, then the
 * loop's record, whose counts and pointers cover only what reached the file. Several entries may
 * share one list, so moves go through an iges_apply_pass.
 */
#include "vandu_dat_ent/iges_loop_508.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "vandu_dat_ent/iges_apply_pass.h"
#include "vandu_dat_ent/iges_brep_members.h"
#include "vandu_dat_ent/iges_structure_members.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"

namespace {

// Type, list pointer, index, orientation and curve count stand before an entry's curve pairs.
const int kEntryParameters = 5;

}  // namespace

void iges_508_crvs::write_508_crvs(FILE* de, FILE* pd) const {
    if (curve) curve->write_to_iges_file(de, pd);
}

void iges_508_crvs::write_to_iges_file(char*& cursor) const {
    KIVDynamicSprintf(cursor, ",%d,%d", isop, in_file_DE(curve.get()));
}

void iges_508_crvs::write_to_iges_file(FILE* file) const { std::fprintf(file, ",%d,%d", isop, in_file_DE(curve.get())); }

bool iges_508_crvs::in_file() const { return in_file_DE(curve.get()) != 0; }

iges_508_curve_list::~iges_508_curve_list() = default;

// The index is not checked. Curve 0 comes from the members and curve i from place i - 1 of the
// block, so curve 2 is (*m_rest)[1]. Changing the returned copy does not change the list.
iges_508_crvs iges_508_curve_list::operator[](int i) const {
    if (i == 0) return iges_508_crvs{m_firstIsop, m_firstCurve};
    return (*m_rest)[static_cast<size_t>(i - 1)];
}

// n includes the curve held in place: n = 3 reserves two places in the block, and n of 1 or less
// allocates nothing.
void iges_508_curve_list::Reserve(int n) {
    if (n <= 1) return;
    if (!m_rest) m_rest.reset(new std::vector<iges_508_crvs>());
    m_rest->reserve(static_cast<size_t>(n - 1));
}

void iges_508_curve_list::Add(iges_508_crvs curve) {
    // The count tells which place is free, so it grows only after the curve is stored.
    if (m_count == 0) {
        m_firstIsop = curve.isop;
        m_firstCurve = std::move(curve.curve);
    } else {
        if (!m_rest) m_rest.reset(new std::vector<iges_508_crvs>());
        m_rest->push_back(std::move(curve));
    }
    ++m_count;
}

iges_508_data::iges_508_data() {}

iges_508_data::~iges_508_data() = default;

// Any type but 0 selects the vertex list. The result is null when the selected handle is empty,
// even if the other one is set.
iges_entity* iges_508_data::list() const {
    return type != 0 ? static_cast<iges_entity*>(vertex_list.get()) : static_cast<iges_entity*>(edge_list.get());
}

void iges_508_data::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    if (vertex_list)
        pass.move(vertex_list.get());
    else
        pass.move(edge_list.get());
}

// Must run before the entry's parameters are written, since those take their pointers and curve
// count from what is in the file by then.
void iges_508_data::write_508_data(FILE* de, FILE* pd) {
    if (iges_entity* target = list()) target->write_to_iges_file(de, pd);
    for (int i = 0; i < curves.Count(); ++i) curves[i].write_508_crvs(de, pd);
}

bool iges_508_data::in_file() const { return in_file_DE(list()) != 0; }

// Uses the same test as the loops that write the pairs, so the count matches them: with three
// curves of which one is not in the file, K is 2 and four numbers follow.
int iges_508_data::curves_in_file() const {
    int n = 0;
    for (int i = 0; i < curves.Count(); ++i) n += curves[i].in_file() ? 1 : 0;
    return n;
}

// Only curves that are in the file are pointed to, and K counts them: a
// pointer 0 where the format wants a curve makes other readers refuse the loop.
void iges_508_data::write_to_iges_file(char*& cursor) const {
    KIVDynamicSprintf(cursor, ",%d,%d,%d,%d,%d", type, in_file_DE(list()), index, orientation, curves_in_file());
    for (int i = 0; i < curves.Count(); ++i)
        if (curves[i].in_file()) curves[i].write_to_iges_file(cursor);
}

void iges_508_data::write_to_iges_file(FILE* file) const {
    std::fprintf(file, ",%d,%d,%d,%d,%d", type, in_file_DE(list()), index, orientation, curves_in_file());
    for (int i = 0; i < curves.Count(); ++i)
        if (curves[i].in_file()) curves[i].write_to_iges_file(file);
}

iges_loop_508::iges_loop_508() : m_count(0), m_firstCurveCount(0) { set_form(1); }

iges_loop_508::iges_loop_508(int DE, iges_scan& scan)
    : iges_entity(DE, scan), m_count(0), m_firstCurveCount(0) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    const int inFile = parameters.get_int(1);
    // The first entry starts at parameter 2 and its curve count is the fifth of its parameters,
    // hence 6.
    m_firstCurveCount = parameters.get_int(6);
    const int last = parameters.GetParameterCount();
    int entriesRead = 0;
    int vertexEntries = 0;
    // Wider than int because K comes from the file: 2 * K alone can pass the int range. The loop
    // test against last comes before the cast back to int.
    long long p = 2;
    for (int i = 0; i < inFile && p <= last; ++i) {
        // Counted before an entry can be dropped, so the test after the loop judges what the file
        // holds: a vertex entry beside an edge entry with an unusable pointer is not a loop of
        // vertex entries alone.
        ++entriesRead;
        const int at = static_cast<int>(p);
        const int type = parameters.get_int(at);
        // A negative K is taken as 0, so each round advances by at least five parameters.
        const int k = std::max(0, parameters.get_int(at + 4));
        // The curves the record holds: two parameters each after the five.
        const int held = iges_structure::pointers_present(parameters, at + kEntryParameters, INT_MAX) / 2;
        // A K larger than the record can back is cut: K = 4 with two curves present reads two.
        const int curves = std::min(k, held);
        // Advances by the K of the file and before any continue, so a dropped entry does not shift
        // the next one. An entry at 2 with K = 1 puts the next at 2 + 5 + 2 = 9.
        p += kEntryParameters + 2LL * k;
        iges_508_dataHandle entry(new iges_508_data());
        entry->type = type;
        if (type == 1) {
            // A vertex entry (a loop closing on one point, as at the apex of
            // a cone): kept, and written back as it was read.
            ++vertexEntries;
            entry->vertex_list = shared_member<iges_vertlist_502>(parameters.get_int(at + 1), 502, scan);
            if (!entry->vertex_list) continue;
        } else {
            if (type != 0) continue;
            entry->edge_list = shared_member<iges_edgelist_504>(parameters.get_int(at + 1), 504, scan);
            if (!entry->edge_list) continue;
        }
        entry->index = parameters.get_int(at + 2);
        entry->orientation = parameters.get_int(at + 3);
        entry->curves.Reserve(curves);
        for (int j = 0; j < curves; ++j) {
            iges_508_crvs c;
            // The flag comes first and the curve pointer right after it: for an entry at 2, curve
            // 0 uses parameters 7 and 8.
            c.isop = parameters.get_int(at + kEntryParameters + 2 * j);
            c.curve = get_new_iges_curve(parameters.get_int(at + kEntryParameters + 1 + 2 * j), scan);
            entry->curves.Add(std::move(c));
        }
        entry->curve_count = entry->curves.Count();
        m_entries.Add(entry);
    }
    m_count = m_entries.Count();
    // A loop of vertex entries alone bounds nothing.
    if (entriesRead > 0 && vertexEntries == entriesRead) return;
    // A loop with no entries read also gets here, as the test above needs at least one.
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
}

iges_loop_508::~iges_loop_508() = default;

// A null entry is stored as well, which is why the walks over m_entries test each handle.
void iges_loop_508::addEntry(const iges_508_dataHandle& entry) {
    m_entries.Add(entry);
    m_count = m_entries.Count();
    setValidity(true);
}

iges_508_dataHandle iges_loop_508::get_entry(int i) const {
    return (i >= 0 && i < m_entries.Count()) ? m_entries[i] : iges_508_dataHandle();
}

void iges_loop_508::apply(const iges_xform_124& xform) {
    // Entries normally share one edge list: each distinct list moves once.
    iges_apply_pass pass(xform);
    if (!pass.enter(this)) return;
    for (const iges_508_dataHandle& entry : m_entries)
        if (entry) entry->apply(xform);
}

int iges_loop_508::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity()) return 0;
    // A loop that is already in the file counts as success and is not written twice.
    if (isWritten()) return 1;
    if (!igesWriteBuffer) return 0;
    // Everything this record points to goes out before the record is begun. The results of these
    // writes are not looked at here; what failed to reach the file is left out by the in_file
    // tests below.
    write_links(de, pd);
    for (const iges_508_dataHandle& entry : m_entries)
        if (entry) entry->write_508_data(de, pd);
    char* cursor = nullptr;
    if (!begin_record(cursor, 508)) return 0;
    // Entries whose list is not in the file would point to nothing.
    int n = 0;
    // Must apply the same test as the loop that writes the entries, or the count would disagree
    // with them: four entries with one list absent from the file give 3.
    for (const iges_508_dataHandle& entry : m_entries) n += (entry && entry->in_file()) ? 1 : 0;
    KIVDynamicSprintf(cursor, ",%d", n);
    for (const iges_508_dataHandle& entry : m_entries)
        if (entry && entry->in_file()) entry->write_to_iges_file(cursor);
    return end_record(cursor, de, pd, 508);
}
