/*
 * Builds, reads, moves and writes segments whose end points are held through counted handles.
 * Reading stores the points first and marks the line valid only after the range, length and link
 * checks, so a rejected line may still hold its points. make_copy shares the point objects while
 * copy duplicates them; this matters because moving by a scaled transform changes the point
 * objects in place, which shows in every line that shares them.
 */
#include "vandu_dat_ent/iges_line_110.h"

#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_func.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"

namespace {

// Coordinates beyond the range of a 32-bit integer are taken as garbage.
const double kLargestCoordinate = 2147483647.0;

// A NaN fails both comparisons and is refused with the values that are too large.
bool inRange(double v) { return v >= -kLargestCoordinate && v <= kLargestCoordinate; }

}  // namespace

iges_line_110::iges_line_110(const iges_genpoint3Handle& start, const iges_genpoint3Handle& end,
                             iges_xform_124* xform)
    : m_start(start), m_end(end) {
    setTransform(iges_xform_124Handle(xform));
    setValidity(true);
}

iges_line_110::iges_line_110(const iges_genpoint3& start, const iges_genpoint3& end, iges_xform_124* xform)
    : m_start(new iges_genpoint3(start)), m_end(new iges_genpoint3(end)) {
    setTransform(iges_xform_124Handle(xform));
    setValidity(true);
}

iges_line_110::iges_line_110(const iges_line_110& other) : iges_curve(), m_start(other.m_start), m_end(other.m_end) {
    iges_xform_124Handle xform = other.get_xform();
    // The new line gets a matrix of its own, so a later change to one line's transform leaves the
    // other's alone, although the points stay shared.
    if (xform) setTransform(iges_xform_124Handle(new iges_xform_124(*xform)));
    setValidity(other.checkValidity());
}

iges_line_110::iges_line_110(int DE, iges_scan& scan) : iges_curve(DE, scan) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    double c[6];
    // Parameters count from 1: c[0] to c[2] are the start, parameters 1 to 3, and c[3] to c[5] the
    // end, 4 to 6.
    for (int i = 0; i < 6; ++i) c[i] = parameters.get_double(i + 1);
    m_start = new iges_genpoint3(c[0], c[1], c[2]);
    m_end = new iges_genpoint3(c[3], c[4], c[5]);
    // Checked before the length is taken: within the range a difference is at most about 4.3e9 and
    // its square about 1.8e19, so the sum cannot overflow.
    for (double v : c)
        if (!inRange(v)) return;
    const double length = std::sqrt((c[3] - c[0]) * (c[3] - c[0]) + (c[4] - c[1]) * (c[4] - c[1]) +
                                    (c[5] - c[2]) * (c[5] - c[2]));
    if (Gk_Func::lesseq(length, 0.0, Gk_Def::FuzzReal)) return;
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
}

iges_line_110::~iges_line_110() = default;

iges_genpoint3 iges_line_110::getStartPoint() const { return m_start ? *m_start : iges_genpoint3(); }

iges_genpoint3 iges_line_110::getEndPoint() const { return m_end ? *m_end : iges_genpoint3(); }

// Swaps handles, not coordinates, so other lines sharing these points keep their direction.
void iges_line_110::reverse() {
    iges_genpoint3Handle start = m_start;
    m_start = m_end;
    m_end = start;
}

iges_curveHandle iges_line_110::make_copy() const { return iges_curveHandle(new iges_line_110(*this)); }

iges_entityHandle iges_line_110::copy() {
    // A missing point stays null in the copy rather than turning into an unset point.
    iges_genpoint3Handle start(m_start ? new iges_genpoint3(*m_start) : nullptr);
    iges_genpoint3Handle end(m_end ? new iges_genpoint3(*m_end) : nullptr);
    iges_xform_124Handle own = get_xform();
    return iges_entityHandle(new iges_line_110(start, end, own ? new iges_xform_124(*own) : nullptr));
}

void iges_line_110::apply(const iges_xform_124& xform) {
    take_transform(xform);
    const double s = xform.getScale();
    // The composed transform does not carry this scale, so the points take it: with scale 2 a
    // start of (1, 0, 0) becomes (2, 0, 0).
    if (s != 1.0) {
        if (m_start) m_start->scale(s);
        if (m_end && m_end != m_start) m_end->scale(s);  // a shared object once
    }
}

int iges_line_110::write_to_iges_file(FILE* de, FILE* pd) {
    if (!m_start || !m_end) return 0;
    char* cursor = nullptr;
    // A result of 0 or more is already the outcome of the write; a negative one means the
    // parameters can follow at cursor.
    if (const int done = begin_entity_record(cursor, de, pd, 110); done >= 0) return done;
    m_start->write_to_iges_file(cursor);
    m_end->write_to_iges_file(cursor);
    return end_record(cursor, de, pd, 110);
}
