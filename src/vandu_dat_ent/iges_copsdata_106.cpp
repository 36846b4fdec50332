/*
 * Reads, edits, copies and writes entity 106 point lists in three layouts: bare 3D points, 3D
 * points each with a vector, and planar points sharing one depth ZT. The reading constructors
 * check that the record holds N tuples before storing them and set validity last, so a failed step
 * leaves the object invalid. N may differ from the number of stored points, so later access is
 * bounded by held(). Bare 3D points take an applied transform directly, while the other two
 * layouts fold it into the entity's own transform.
 */
#include "vandu_dat_ent/iges_copsdata_106.h"

#include <algorithm>

#include "kivo/base/gk_def.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"

namespace {

// A rebuilt copy holds its own copy of the transform.
void copyTransform(iges_entity& to, const iges_entity& from) {
    if (iges_xform_124Handle xform = from.get_xform()) to.setTransform(iges_xform_124Handle(new iges_xform_124(*xform)));
}

// Form 13 and the planar forms keep their points and take a transform
// applied to them into their own one.
void combineTransform(iges_entity& entity, const iges_xform_124& xform) {
    // An entity without a transform gets a fresh copy of xform, so later changes to either object
    // do not reach the other.
    if (iges_xform_124Handle own = entity.get_xform())
        own->apply(xform, true);
    else
        entity.setTransform(iges_xform_124Handle(new iges_xform_124(xform)));
}

// Whether the record holds the n tuples of `tupleSize` parameters that start
// at parameter `first`.
bool holds(const iges_parbuf& parameters, int first, int n, int tupleSize) {
    if (n <= 0) return true;
    // Last parameter needed: four triples from parameter 3 end at 3 - 1 + 4 * 3 = 14. The product
    // is taken in 64 bits because a huge n from the file would overflow an int and could slip past
    // the comparison.
    const long long last = first - 1 + static_cast<long long>(n) * tupleSize;
    return last <= parameters.GetParameterCount();
}

iges_genpoint3Handle newPoint(iges_parbuf& parameters, int at) {
    return iges_genpoint3Handle(
        new iges_genpoint3(parameters.get_double(at), parameters.get_double(at + 1), parameters.get_double(at + 2)));
}

}  // namespace

// ---------------------------------------------------------------- forms 2, 12

iges_copsdata_106_form12::iges_copsdata_106_form12() : IP(0), N(0) { kivoArrayAllocate(m_points, 10); }

// Reads the directory entry but no parameters. The derived form 13 needs this split: its vector
// array must exist before the tuples are read, which is only so once this base constructor has
// finished.
iges_copsdata_106_form12::iges_copsdata_106_form12(int DE, iges_scan& scan, EntryOnly)
    : iges_curve(DE, scan), IP(0), N(0) {
    kivoArrayAllocate(m_points, 10);
}

iges_copsdata_106_form12::iges_copsdata_106_form12(int DE, iges_scan& scan)
    : iges_copsdata_106_form12(DE, scan, EntryOnly()) {
    if (!read_tuples(scan, 3, [](iges_parbuf&, int) {})) return;
    // Two points closer than the position tolerance make no curve; the object stays invalid and
    // the entry is not marked read. Longer lists are not tested.
    if (N == 2 && (*m_points[1] - *m_points[0]).length() < Gk_Def::FuzzPos) return;
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
}

// The caller gives n apart from the array. If n is larger than the array, held() keeps access
// inside it: n = 5 with three points gives 3.
iges_copsdata_106_form12::iges_copsdata_106_form12(int n, const KIVODynamicArray<iges_genpoint3Handle>& points,
                                                   const iges_xform_124Handle& xform)
    : IP(2), N(n), m_points(points) {
    setTransform(xform);
    set_form(12);
    setValidity(true);
}

iges_copsdata_106_form12::iges_copsdata_106_form12(const iges_copsdata_106_form12& other)
    : iges_curve(), IP(other.IP), N(other.N) {
    kivoArrayAllocate(m_points, std::max(10, other.held()));
    // Only the handles are copied, so both entities refer to the same point objects. The insert
    // methods therefore add new points and leave existing ones untouched.
    for (int k = 0; k < other.held(); ++k) m_points.Add(other.m_points[k]);
    copyTransform(*this, other);
    // A copy written on its own must keep its form: 106 has no form 0.
    set_form(static_cast<short>(other.form()));
    setValidity(other.checkValidity());
}

iges_copsdata_106_form12::~iges_copsdata_106_form12() = default;

// Shared reader for the 3D forms. Each tuple starts with a point, and `tuple` receives the index
// just after it to take whatever follows. With tupleSize 6, the second tuple (k = 1) starts at 3 +
// 6 = 9 and its extra values at 12. True means only that the data was read; links, marking and
// validity are left to the calling constructor.
template <class Extra>
bool iges_copsdata_106_form12::read_tuples(iges_scan& scan, int tupleSize, Extra tuple) {
    if (!DE_read()) return false;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE_line(), ok, 0);
    if (!ok) return false;
    IP = parameters.get_int(1);
    N = parameters.get_int(2);
    // N allocates nothing the record does not hold.
    if (!holds(parameters, 3, N, tupleSize)) return false;
    m_points.Reserve(N);
    for (int k = 0; k < N; ++k) {
        const int at = 3 + tupleSize * k;
        m_points.Add(newPoint(parameters, at));
        tuple(parameters, at + 3);
    }
    return true;
}

// The number of points that may be indexed: the smaller of N and the array's count, and 0 for a
// negative N.
int iges_copsdata_106_form12::held() const { return std::max(0, std::min(N, m_points.Count())); }

iges_genpoint3Handle iges_copsdata_106_form12::getPoint(int i) const {
    return i >= 0 && i < held() ? m_points[i] : iges_genpoint3Handle();
}

iges_genpoint3 iges_copsdata_106_form12::getStartPoint() const {
    return held() > 0 ? iges_genpoint3(m_points[0]) : iges_genpoint3();
}

iges_genpoint3 iges_copsdata_106_form12::getEndPoint() const {
    return held() > 0 ? iges_genpoint3(m_points[held() - 1]) : iges_genpoint3();
}

void iges_copsdata_106_form12::insert_point(int at, const iges_genpoint3& p) {
    // A negative N read from the file held no point: count what is held.
    const int n = held();
    // Cutting the array to the held count first makes the new N agree exactly with the array
    // afterwards, whatever N was before.
    m_points.SetCount(n);
    m_points.InsertAt(std::max(0, std::min(at, n)), iges_genpoint3Handle(new iges_genpoint3(p)));
    N = n + 1;
}

// The curve is extended, not changed in place: the old start stays as the second point, so a list
// of three becomes four. setEndPoint does the same at the other end.
void iges_copsdata_106_form12::setStartPoint(const iges_genpoint3& p) { insert_point(0, p); }

void iges_copsdata_106_form12::setEndPoint(const iges_genpoint3& p) { insert_point(held(), p); }

// The points themselves are transformed here. An own transform is kept, with only its translation
// scaled to suit the rescaled points.
void iges_copsdata_106_form12::apply(const iges_xform_124& xform) {
    apply_to_points(m_points, xform);
    if (iges_xform_124Handle own = get_xform()) own->scaleTrans(xform.getScale());
}

iges_curveHandle iges_copsdata_106_form12::make_copy() const {
    return iges_curveHandle(new iges_copsdata_106_form12(*this));
}

iges_entityHandle iges_copsdata_106_form12::copy() { return make_copy(); }

// Shared writer for the 3D forms; `tuple` adds whatever follows each point, mirroring read_tuples.
template <class Extra>
int iges_copsdata_106_form12::write_tuples(FILE* de, FILE* pd, Extra tuple) {
    char* cursor = nullptr;
    // A result of 0 or more is final and goes back to the caller; only a negative one means that
    // the record is open and the parameters can be added.
    if (const int done = begin_entity_record(cursor, de, pd, 106); done >= 0) return done;
    // The count must match the tuples written below, so held() replaces an N that is too large. A
    // negative N goes out as it was read, with no tuples after it.
    KIVDynamicSprintf(cursor, ",%d,%d", IP, N < 0 ? N : held());
    for (int k = 0; k < held(); ++k) {
        m_points[k]->write_to_iges_file(cursor);
        tuple(cursor, k);
    }
    return end_record(cursor, de, pd, 106);
}

int iges_copsdata_106_form12::write_to_iges_file(FILE* de, FILE* pd) {
    return write_tuples(de, pd, [](char*&, int) {});
}

// ---------------------------------------------------------------- form 13

iges_copsdata_106_form3_13::iges_copsdata_106_form3_13(int DE, iges_scan& scan)
    : iges_copsdata_106_form12(DE, scan, EntryOnly()) {
    kivoArrayAllocate(m_vectors, 10);
    // Called once per tuple, straight after its point was added, so vector k always belongs to
    // point k.
    auto vector = [this](iges_parbuf& parameters, int at) { m_vectors.Add(newPoint(parameters, at)); };
    if (!read_tuples(scan, 6, vector)) return;
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
}

iges_copsdata_106_form3_13::iges_copsdata_106_form3_13(const iges_copsdata_106_form3_13& other)
    : iges_copsdata_106_form12(), m_vectors(other.m_vectors) {
    copy_entity_from(other);
    IP = other.IP;
    N = other.N;
    // The point and vector arrays are both taken over whole, which keeps their indices paired.
    m_points = other.m_points;
}

iges_copsdata_106_form3_13::~iges_copsdata_106_form3_13() = default;

// The vector array has its own bound because it can be shorter than the list of points.
iges_genpoint3Handle iges_copsdata_106_form3_13::getVector(int i) const {
    return i >= 0 && i < held() && i < m_vectors.Count() ? m_vectors[i] : iges_genpoint3Handle();
}

void iges_copsdata_106_form3_13::setStartPoint(const iges_genpoint3& p) {
    // The vectors must be trimmed while held() still gives the old count, since insert_point
    // raises N. The new point gets a zero vector at the same index, so every later vector moves up
    // together with its point.
    m_vectors.SetCount(held());
    m_vectors.InsertAt(0, iges_genpoint3Handle(new iges_genpoint3(0, 0, 0)));
    insert_point(0, p);
}

void iges_copsdata_106_form3_13::setEndPoint(const iges_genpoint3& p) {
    // Same order as in setStartPoint: with two points held, the vectors are cut to two, the zero
    // vector lands at index 2, and then the point joins it there.
    m_vectors.SetCount(held());
    m_vectors.Add(iges_genpoint3Handle(new iges_genpoint3(0, 0, 0)));
    insert_point(held(), p);
}

void iges_copsdata_106_form3_13::apply(const iges_xform_124& xform) { combineTransform(*this, xform); }

iges_curveHandle iges_copsdata_106_form3_13::make_copy() const {
    return iges_curveHandle(new iges_copsdata_106_form3_13(*this));
}

iges_entityHandle iges_copsdata_106_form3_13::copy() { return make_copy(); }

int iges_copsdata_106_form3_13::write_to_iges_file(FILE* de, FILE* pd) {
    return write_tuples(de, pd, [this](char*& cursor, int k) {
        // A missing vector is written as zeros. Leaving it out would shorten the tuple, and a
        // reader stepping by six parameters would take the next point from the wrong place.
        if (k < m_vectors.Count() && m_vectors[k])
            m_vectors[k]->write_to_iges_file(cursor);
        else
            iges_genpoint3(0, 0, 0).write_to_iges_file(cursor);
    });
}

// ---------------------------------------------------------------- planar forms

iges_copsdata_106_planar::iges_copsdata_106_planar(int DE, iges_scan& scan)
    : iges_curve(DE, scan), IP(0), N(0), ZT(0.0) {
    kivoArrayAllocate(m_points, 10);
}

iges_copsdata_106_planar::iges_copsdata_106_planar(const iges_copsdata_106_planar& other)
    : iges_curve(), IP(other.IP), N(other.N), ZT(other.ZT) {
    kivoArrayAllocate(m_points, std::max(10, other.held()));
    for (int k = 0; k < other.held(); ++k) m_points.Add(other.m_points[k]);
    copyTransform(*this, other);
    // A copy written on its own must keep its form: 106 has no form 0.
    set_form(static_cast<short>(other.form()));
    setValidity(other.checkValidity());
}

iges_copsdata_106_planar::~iges_copsdata_106_planar() = default;

// Reads IP, N and ZT, then the x, y pairs from parameter 4: three points use parameters 4 to 9.
// The derived constructors call this and choose through twoPointTest whether two coincident points
// are refused. Marking and validity come last, so any failure leaves the entity invalid and its
// entry unmarked.
bool iges_copsdata_106_planar::read(iges_scan& scan, bool twoPointTest) {
    if (!DE_read()) return false;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE_line(), ok, 0);
    if (!ok) return false;
    IP = parameters.get_int(1);
    N = parameters.get_int(2);
    ZT = parameters.get_double(3);
    // N allocates nothing the record does not hold.
    if (!holds(parameters, 4, N, 2)) return false;
    m_points.Reserve(N);
    for (int k = 0; k < N; ++k)
        m_points.Add(iges_genpoint2Handle(
            new iges_genpoint2(parameters.get_double(4 + 2 * k), parameters.get_double(5 + 2 * k))));
    if (twoPointTest && N == 2 && (*m_points[1] - *m_points[0]).length() < Gk_Def::FuzzPos) return false;
    if (!take_links(scan)) return false;
    mark_read(scan);
    setValidity(true);
    return true;
}

// Same bound as for the 3D forms; it covers both a negative N and an N beyond the stored points.
int iges_copsdata_106_planar::held() const { return std::max(0, std::min(N, m_points.Count())); }

iges_genpoint2Handle iges_copsdata_106_planar::getPoint(int i) const {
    return i >= 0 && i < held() ? m_points[i] : iges_genpoint2Handle();
}

iges_genpoint3 iges_copsdata_106_planar::getStartPoint() const {
    if (held() < 1) return iges_genpoint3();
    return iges_genpoint3(m_points[0]->x(), m_points[0]->y(), ZT);
}

iges_genpoint3 iges_copsdata_106_planar::getEndPoint() const {
    if (held() < 1) return iges_genpoint3();
    const iges_genpoint2Handle& last = m_points[held() - 1];
    return iges_genpoint3(last->x(), last->y(), ZT);
}

void iges_copsdata_106_planar::replace_point(int i, const iges_genpoint3& p) {
    if (i < 0 || i >= held()) return;
    // The slot gets a new point instead of new coordinates, because a copy of this entity may hold
    // the same point object.
    m_points[i] = iges_genpoint2Handle(new iges_genpoint2(p.x(), p.y()));
}

void iges_copsdata_106_planar::insert_point(int at, const iges_genpoint3& p) {
    const int n = held();
    m_points.SetCount(n);
    // Only x and y are kept. The z of p is dropped, and the new point lies at the common depth ZT
    // like the others.
    m_points.InsertAt(std::max(0, std::min(at, n)), iges_genpoint2Handle(new iges_genpoint2(p.x(), p.y())));
    N = n + 1;
}

// The points cannot absorb a general transform: they store x and y with a single ZT, and a
// rotation out of the plane would give them different depths.
void iges_copsdata_106_planar::apply(const iges_xform_124& xform) { combineTransform(*this, xform); }

int iges_copsdata_106_planar::write_to_iges_file(FILE* de, FILE* pd) {
    char* cursor = nullptr;
    if (const int done = begin_entity_record(cursor, de, pd, 106); done >= 0) return done;
    KIVDynamicSprintf(cursor, ",%d,%d", IP, N < 0 ? N : held());
    write_float_obj_new(cursor, ZT);
    for (int k = 0; k < held(); ++k) m_points[k]->write_to_iges_file(cursor);
    return end_record(cursor, de, pd, 106);
}

iges_copsdata_106_form11_63::iges_copsdata_106_form11_63(int DE, iges_scan& scan)
    : iges_copsdata_106_planar(DE, scan) {
    read(scan, true);
}

iges_copsdata_106_form11_63::~iges_copsdata_106_form11_63() = default;

iges_curveHandle iges_copsdata_106_form11_63::make_copy() const {
    return iges_curveHandle(new iges_copsdata_106_form11_63(*this));
}

// Coincident points are accepted here, as the test is off; the code that turns these forms into
// lines skips such pairs itself. The root flag is set only after a successful read.
iges_copsdata_106_form20_38::iges_copsdata_106_form20_38(int DE, iges_scan& scan)
    : iges_copsdata_106_planar(DE, scan) {
    // Centre and section lines are taken as roots whatever their entry says.
    if (read(scan, false)) set_root(1);
}

iges_copsdata_106_form20_38::~iges_copsdata_106_form20_38() = default;

// The copy must be of this class: make_lines_from_section_witness_copious casts to it and draws
// nothing when the cast fails.
iges_curveHandle iges_copsdata_106_form20_38::make_copy() const {
    return iges_curveHandle(new iges_copsdata_106_form20_38(*this));
}

// The first point belongs to no drawn pair. Lines start at index 1, so N = 5 gives (5 - 1) / 2 = 2
// lines, from points 1 to 2 and 3 to 4, while getStartPoint still returns point 0.
iges_copsdata_106_form40::iges_copsdata_106_form40(int DE, iges_scan& scan) : iges_copsdata_106_planar(DE, scan) {
    // Witness lines are drawn with their dimension, never on their own.
    if (read(scan, false)) set_root(0);
}

iges_copsdata_106_form40::~iges_copsdata_106_form40() = default;

iges_curveHandle iges_copsdata_106_form40::make_copy() const {
    return iges_curveHandle(new iges_copsdata_106_form40(*this));
}
