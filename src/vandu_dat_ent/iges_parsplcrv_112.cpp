/*
 * Holds a piecewise polynomial curve and converts between the file's coefficients, given over true
 * segment lengths, and its own, given over 0 to 1. The constructor checks the record's size before
 * it fills the arrays, and write_to_iges_file() undoes its scaling. Evaluation and parameter
 * lookup work on the arrays alone; motion is gathered in the transform.
 */
#include "vandu_dat_ent/iges_parsplcrv_112.h"

#include <cmath>

#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"

namespace {

// Parameters 1 to 4, the N + 1 break points and 12 coefficients a segment.
long long parametersNeeded(long long segments) { return 4 + (segments + 1) + 12 * segments; }

// A type other than 1 or 2 is held as order 4, which typeOfOrder() turns into 3 on writing.
int orderOfType(int ctype) { return ctype == 1 ? 2 : ctype == 2 ? 3 : 4; }

int typeOfOrder(int order) { return order == 2 ? 1 : order == 3 ? 2 : 3; }

// Tolerance in parameter units, used only for values past the last break.
const double kEndReach = 1e-6;

}  // namespace

iges_parsplcrv_112::iges_parsplcrv_112(int DE, iges_scan& scan)
    : iges_curve(DE, scan), m_segments(0), m_continuity(0), m_dimension(0) {
    if (has_iges_toolkit_interrupted()) return;
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    const int ctype = parameters.get_int(1);
    const int continuity = parameters.get_int(2);
    const int dimension = parameters.get_int(3);
    // For N = 2 the record must hold 4 + 3 + 24 = 31 parameters. The sum is made in 64 bits, so a
    // huge count cannot wrap round and pass the test below.
    const int segments = parameters.get_int(4);
    // The count allocates nothing the record does not hold.
    if (segments < 0 || parametersNeeded(segments) > parameters.GetParameterCount()) return;
    m_segments = segments;
    m_continuity = continuity;
    m_dimension = dimension;
    const int order = orderOfType(ctype);
    m_orders.Reserve(segments);
    for (int s = 0; s < segments; ++s) m_orders.Add(order);
    m_breaks.Reserve(segments + 1);
    for (int i = 0; i <= segments; ++i) m_breaks.Add(parameters.get_double(5 + i));
    m_coefs.SetCount(12 * segments);
    for (int s = 0; s < segments; ++s) {
        // Since t - T(i) = h u, the factor of the k-th power is multiplied by h^k: with h = 2, a
        // quadratic coefficient of 3 is held as 12. The constant term stays even for h = 0,
        // because pow(0, 0) is 1. For N = 2 the breaks are parameters 5 to 7 and the coefficients
        // start at 8; each component takes four places there even when the order is lower.
        const double h = m_breaks[s + 1] - m_breaks[s];
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < order; ++k)
                m_coefs[12 * s + Stride * c + k] = parameters.get_double(segments + 6 + 12 * s + 4 * c + k) * std::pow(h, k);
    }
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
}

iges_parsplcrv_112::iges_parsplcrv_112(const iges_parsplcrv_112& other)
    : iges_curve(),
      m_segments(other.m_segments),
      m_continuity(other.m_continuity),
      m_dimension(other.m_dimension),
      m_orders(other.m_orders),
      m_breaks(other.m_breaks),
      m_coefs(other.m_coefs) {
    if (iges_xform_124Handle xform = other.get_xform()) setTransform(iges_xform_124Handle(new iges_xform_124(*xform)));
    setValidity(other.checkValidity());
}

iges_parsplcrv_112::~iges_parsplcrv_112() = default;

double iges_parsplcrv_112::evaluate(int s, int c, double u) const {
    if (s < 0 || s >= m_segments || c < 0 || c > 2) return 0.0;
    const double* k = &m_coefs[12 * s + Stride * c];
    // Horner's scheme: k[0] is the value at the segment's start, and at u = 1 the result is the
    // sum of the four coefficients.
    return ((k[3] * u + k[2]) * u + k[1]) * u + k[0];
}

// The point comes from the coefficients alone; the own transform, where apply() puts the motion,
// is not applied to it.
iges_genpoint3 iges_parsplcrv_112::getStartPoint() const {
    if (m_segments < 1) return iges_genpoint3();
    return iges_genpoint3(evaluate(0, 0, 0.0), evaluate(0, 1, 0.0), evaluate(0, 2, 0.0));
}

iges_genpoint3 iges_parsplcrv_112::getEndPoint() const {
    if (m_segments < 1) return iges_genpoint3();
    const int last = m_segments - 1;
    return iges_genpoint3(evaluate(last, 0, 1.0), evaluate(last, 1, 1.0), evaluate(last, 2, 1.0));
}

double iges_parsplcrv_112::getStartParam() const { return m_breaks.IsEmpty() ? 0.0 : m_breaks[0]; }

double iges_parsplcrv_112::getEndParam() const { return m_breaks.IsEmpty() ? 0.0 : m_breaks[m_segments]; }

int iges_parsplcrv_112::max_order() const {
    int order = 0;
    for (int s = 0; s < m_segments; ++s)
        if (m_orders[s] > order) order = m_orders[s];
    return order;
}

// Spans are half open, so an inner break belongs to the segment that starts there and a segment of
// no length is passed over. With breaks 0, 1, 3, t = 1 gives segment 1, t = 3 gives the last
// segment, also 1, and t = 4 gives 0.
int iges_parsplcrv_112::segment_index(double t) const {
    if (m_segments < 1) return 0;
    const double end = m_breaks[m_segments];
    if (t < m_breaks[1]) return 0;
    for (int i = 1; i <= m_segments - 1; ++i)
        if (m_breaks[i] <= t && t < m_breaks[i + 1]) return i;
    if (t >= end && t - end < kEndReach) return m_segments - 1;
    return 0;
}

double iges_parsplcrv_112::local_param(double t, int seg) const {
    if (m_segments < 1) return 0.0;
    if (seg == -1) {
        const double end = m_breaks[m_segments];
        if (t < m_breaks[0]) return 0.0;
        // Settled before the division below, which would give slightly more than 1 for a t just
        // past the end.
        if (t >= end) return t - end < kEndReach ? 1.0 : 0.0;
        seg = segment_index(t);
    }
    if (seg < 0 || seg >= m_segments) return 0.0;
    // For a segment named by the caller the result is not clamped: with breaks 0, 1, 3, segment 1
    // gives 0.5 at t = 2 and -0.5 at t = 0.
    const double h = m_breaks[seg + 1] - m_breaks[seg];
    return h != 0.0 ? (t - m_breaks[seg]) / h : 0.0;
}

void iges_parsplcrv_112::apply(const iges_xform_124& xform) {
    if (iges_xform_124Handle own = get_xform())
        own->apply(xform, true);
    else
        setTransform(iges_xform_124Handle(new iges_xform_124(xform)));
}

iges_curveHandle iges_parsplcrv_112::make_copy() const { return iges_curveHandle(new iges_parsplcrv_112(*this)); }

iges_entityHandle iges_parsplcrv_112::copy() { return iges_entityHandle(new iges_parsplcrv_112(*this)); }

int iges_parsplcrv_112::write_to_iges_file(FILE* de, FILE* pd) {
    if (m_segments < 1) return 0;
    char* cursor = nullptr;
    // A negative result means that the record is open and has to be filled; another value is the
    // final answer.
    if (const int done = begin_entity_record(cursor, de, pd, 112); done >= 0) return done;
    // The first segment speaks for the whole curve: the constructor gives every segment the same
    // order.
    KIVDynamicSprintf(cursor, ",%d,%d,%d,%d", typeOfOrder(m_orders[0]), m_continuity, m_dimension, m_segments);
    for (int i = 0; i <= m_segments; ++i) write_float_obj_new(cursor, m_breaks[i]);
    for (int s = 0; s < m_segments; ++s) {
        const double h = m_breaks[s + 1] - m_breaks[s];
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < Stride; ++k) {
                // Back to the file's parameter. A segment of no length (or
                // one whose powers overflow) has lost its higher terms: 0.
                double v = m_coefs[12 * s + Stride * c + k];
                if (k > 0) v /= std::pow(h, k);
                write_float_obj_new(cursor, std::isfinite(v) ? v : 0.0);
            }
    }
    return end_record(cursor, de, pd, 112);
}
