/*
 * Keeps an ordered list of points, filled from a record or by addVertex, and looks them up by
 * position or by value. Positions count from 1 outside and from 0 in the array, and every lookup
 * converts between them. The order must survive writing, because edges name a vertex by its
 * position.
 */
#include "vandu_dat_ent/iges_vertlist_502.h"

#include <algorithm>
#include <climits>

#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_ent/iges_apply_pass.h"
#include "vandu_dat_ent/iges_brep_members.h"
#include "vandu_dat_ent/iges_structure_members.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"

namespace {

const char kSourceName[] = "vandu_dat_ent.m/src/iges_vertlist_502";

}  // namespace

iges_vertlist_502::iges_vertlist_502() : m_count(0) { set_form(1); }

iges_vertlist_502::iges_vertlist_502(int DE, iges_scan& scan)
    : iges_entity(DE, scan), m_count(0) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    m_count = parameters.get_int(1);
    // Adding 2 before dividing rounds up, so 8 coordinates give 3 points, the last with z 0. The
    // sum is a long long because the number present may come near INT_MAX. A count of 0 or below
    // skips this and still leaves a valid, empty list.
    if (m_count > 0) {
        // Three coordinates a point from parameter 2 on.
        const long long begun = (iges_structure::pointers_present(parameters, 2, INT_MAX) + 2LL) / 3;
        const int n = static_cast<int>(std::min<long long>(m_count, begun));
        m_points.Reserve(n);
        for (int i = 0; i < n; ++i)
            m_points.Add(iges_genpoint3Handle(new iges_genpoint3(
                parameters.get_double(2 + 3 * i), parameters.get_double(3 + 3 * i), parameters.get_double(4 + 3 * i))));
        m_count = n;
    }
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
}

iges_vertlist_502::~iges_vertlist_502() = default;

void iges_vertlist_502::addVertex(const iges_genpoint3Handle& point) {
    m_points.Add(point);
    m_count = m_points.Count();
    setValidity(true);
}

iges_genpoint3Handle iges_vertlist_502::vertex(int i, int line) const {
    // The array is checked besides m_count, and a null entry is treated like a bad index, so
    // callers get a point in either case.
    if (i < 1 || i > m_count || i > m_points.Count() || !m_points[i - 1]) {
        Gk_ErrMgr::checkAbort();
        Gk_ErrMgr::doAssert(kSourceName, line);
        return iges_genpoint3Handle(new iges_genpoint3(0.0, 0.0, 0.0));
    }
    return m_points[i - 1];
}

iges_genpoint3Handle iges_vertlist_502::get_vertex(int i) const { return vertex(i, 57); }

iges_genpoint3Handle iges_vertlist_502::operator[](int i) const { return vertex(i, 47); }

int iges_vertlist_502::find(const iges_genpoint3& p) const {
    // Null entries are passed over but keep their place: a match in slot 2 gives 3, which
    // get_vertex accepts.
    for (int i = 0; i < m_points.Count(); ++i)
        if (m_points[i] && *m_points[i] == p) return i + 1;
    return 0;
}

void iges_vertlist_502::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    // Several edge lists may share this list, and the points must move only on the first arrival.
    if (!pass.enter(this)) return;
    for (const iges_genpoint3Handle& point : m_points) pass.move(point.get());
}

int iges_vertlist_502::write_to_iges_file(FILE* de, FILE* pd) {
    char* cursor = nullptr;
    // A negative answer means the record is open and the points follow; 0 or above is already the
    // final result.
    if (const int done = begin_entity_record(cursor, de, pd, 502); done >= 0) return done;
    KIVDynamicSprintf(cursor, ",%d", m_points.Count());
    for (const iges_genpoint3Handle& point : m_points) {
        // A null point is written as zeros, since leaving it out would shift the index of every
        // later vertex and break the count.
        if (point)
            point->write_to_iges_file(cursor);
        else
            iges_genpoint3(0.0, 0.0, 0.0).write_to_iges_file(cursor);
    }
    return end_record(cursor, de, pd, 502);
}
