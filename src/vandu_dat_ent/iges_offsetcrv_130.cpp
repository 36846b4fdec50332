/*
 * Keeps an offset curve as a base curve plus the numbers of its record, and answers for end points
 * and parameters from the base alone. Reading fills the fields and sets validity last; writing
 * puts the base and function curves out before the curve's own record, which needs their line
 * numbers. The base may be shared with other holders, so reversing swaps in a private copy first.
 */
#include "vandu_dat_ent/iges_offsetcrv_130.h"

#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_entity_util.h"

namespace {

// A copy of `curve` to reverse for one holder: its make_copy with the
// source's Directory Entry attributes and a transform of its own (reversing
// an arc turns its transform over), so the source stays as it is.
iges_curveHandle copyToReverse(const iges_curveHandle& curve) {
    iges_curveHandle copied = curve->make_copy();
    if (!copied) return copied;
    IGES_EntityUtil::transferEntityInfo(iges_entityHandle(curve.get()), iges_entityHandle(copied.get()));
    iges_xform_124Handle xform = curve->get_xform();
    // Set after the attribute transfer, so the copy ends with a transform object of its own, or
    // with none, whatever the transfer left there.
    copied->setTransform(xform ? iges_xform_124Handle(new iges_xform_124(*xform)) : iges_xform_124Handle());
    return copied;
}

}  // namespace

iges_offsetcrv_130::iges_offsetcrv_130(const iges_offsetcrv_130& other)
    : iges_curve(),
      m_base(other.m_base ? other.m_base->make_copy() : iges_curveHandle()),
      m_flag(other.m_flag),
      m_function(other.m_function ? other.m_function->make_copy() : iges_curveHandle()),
      m_ndim(other.m_ndim),
      m_ptype(other.m_ptype),
      m_d1(other.m_d1),
      m_td1(other.m_td1),
      m_d2(other.m_d2),
      m_td2(other.m_td2),
      m_normal(other.m_normal),
      m_tt1(other.m_tt1),
      m_tt2(other.m_tt2) {
    iges_xform_124Handle xform = other.get_xform();
    if (xform) setTransform(iges_xform_124Handle(new iges_xform_124(*xform)));
    setValidity(other.checkValidity());
}

iges_offsetcrv_130::iges_offsetcrv_130(int DE, iges_scan& scan) : iges_curve(DE, scan) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    // A null base or function neither stops the reading nor makes the curve invalid: without a
    // base the end points are unset and the parameters 0, and a null curve is written as pointer
    // 0.
    m_base = get_new_iges_curve(parameters.get_int(1), scan);
    m_flag = parameters.get_int(2);
    m_function = get_new_iges_curve(parameters.get_int(3), scan);
    m_ndim = parameters.get_int(4);
    m_ptype = parameters.get_int(5);
    m_d1 = parameters.get_double(6);
    m_td1 = parameters.get_double(7);
    m_d2 = parameters.get_double(8);
    m_td2 = parameters.get_double(9);
    m_normal = iges_genpoint3(parameters.get_double(10), parameters.get_double(11), parameters.get_double(12));
    m_tt1 = parameters.get_double(13);
    m_tt2 = parameters.get_double(14);
    // Validity comes last: a return before it leaves the curve invalid, and write_to_iges_file()
    // then gives 0 without writing.
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
}

iges_offsetcrv_130::~iges_offsetcrv_130() = default;

void iges_offsetcrv_130::apply(const iges_xform_124& xform) {
    take_transform(xform);
    const double s = xform.getScale();
    if (s != 1.0) {
        // The distances are lengths and grow with the scale: D1 = 2 under a scale of 3 becomes 6.
        // TD1, TD2, TT1 and TT2 are not touched here.
        m_d1 *= s;
        m_d2 *= s;
    }
}

iges_curveHandle iges_offsetcrv_130::make_copy() const { return iges_curveHandle(new iges_offsetcrv_130(*this)); }

iges_entityHandle iges_offsetcrv_130::copy() { return iges_entityHandle(new iges_offsetcrv_130(*this)); }

iges_genpoint3 iges_offsetcrv_130::getStartPoint() const { return m_base ? m_base->getStartPoint() : iges_genpoint3(); }

iges_genpoint3 iges_offsetcrv_130::getEndPoint() const { return m_base ? m_base->getEndPoint() : iges_genpoint3(); }

double iges_offsetcrv_130::getStartParam() const { return m_base ? m_base->getStartParam() : 0.0; }

double iges_offsetcrv_130::getEndParam() const { return m_base ? m_base->getEndParam() : 0.0; }

void iges_offsetcrv_130::reverse() {
    if (!m_base) return;
    // m_base holds one reference itself, so a count above 1 means that another handle shares the
    // curve.
    if (m_base->GetReferenceCount() > 1) {
        iges_curveHandle own = copyToReverse(m_base);
        if (!own) return;  // a curve without a copy: not ours to turn
        m_base = own;
    }
    m_base->reverse();
}

int iges_offsetcrv_130::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity()) return 0;
    // A curve that several entities point to gets a single record: later calls stop here with 1.
    if (isWritten()) return 1;
    if (!igesWriteBuffer) return 0;
    write_links(de, pd);
    // A curve that cannot be written is pointed to as none.
    const int baseDE = (m_base && m_base->write_to_iges_file(de, pd) == 1) ? m_base->DE_line() : 0;
    // Both curves are written before begin_record(), since their DE lines go into this record.
    const int functionDE = (m_function && m_function->write_to_iges_file(de, pd) == 1) ? m_function->DE_line() : 0;
    char* cursor = nullptr;
    if (!begin_record(cursor, 130)) return 0;
    // The values go out in the order the constructor reads them: integers as parameters 1 to 5,
    // then doubles from 6, with the normal at 10 to 12.
    KIVDynamicSprintf(cursor, ",%d,%d,%d,%d,%d", baseDE, m_flag, functionDE, m_ndim, m_ptype);
    write_float_obj_new(cursor, m_d1);
    write_float_obj_new(cursor, m_td1);
    write_float_obj_new(cursor, m_d2);
    write_float_obj_new(cursor, m_td2);
    m_normal.write_to_iges_file(cursor);
    write_float_obj_new(cursor, m_tt1);
    write_float_obj_new(cursor, m_tt2);
    return end_record(cursor, de, pd, 130);
}
