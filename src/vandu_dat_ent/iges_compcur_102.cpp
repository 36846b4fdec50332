/*
 * Reads a composite curve's members through the factory, keeps them as an ordered list of shared
 * handles, and writes them out again as a list of DE pointers. Reading takes the links first, then
 * collects the usable members, hands down the level and finally bakes the composite's own
 * transform into them. Each change to the member list refreshes m_count as well, since callers see
 * that number through getNumCurves.
 */
#include "vandu_dat_ent/iges_compcur_102.h"

#include <algorithm>

#include "vandu_dat_io/iges_conversions.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_engine/iges_system.h"

iges_compcur_102::iges_compcur_102() : m_count(0) {}

iges_compcur_102::iges_compcur_102(const iges_compcur_102& other)
    : iges_curve(), m_count(0) {
    for (const iges_curveHandle& member : other.m_curves) {
        // A member whose copy comes back null is left out, so the new composite can hold fewer
        // curves than the source; m_count is therefore taken from the array afterwards.
        iges_curveHandle copied = copy_curve(member);
        if (copied) m_curves.Add(copied);
    }
    m_count = m_curves.Count();
    iges_xform_124Handle xform = other.get_xform();
    // The copy gets a transform object of its own, because apply scales the transform in place and
    // would otherwise change the source too.
    if (xform) setTransform(iges_xform_124Handle(new iges_xform_124(*xform)));
    setValidity(other.checkValidity());
}

iges_compcur_102::iges_compcur_102(int DE, iges_scan& scan) : iges_compcur_102(DE, scan, false) {}

iges_compcur_102::iges_compcur_102(int DE, iges_scan& scan, bool privateMembers)
    : iges_curve(DE, scan), m_count(0) {
    read(DE, scan, privateMembers);
}

iges_compcur_102::~iges_compcur_102() = default;

void iges_compcur_102::read(int DE, iges_scan& scan, bool privateMembers) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    // The links first: whether there is a transform to bake decides how the
    // members are obtained.
    if (!take_links(scan)) return;

    const int n = parameters.get_int(1);
    m_count = n;
    if (n >= 1) {
        // Pointers the record does not hold are bad members, not reads.
        const int held = std::max(0, parameters.GetParameterCount() - 1);
        // A count larger than the record is cut here and the excess goes straight to the dropped
        // total: n = 5 with four parameters gives held = 3, readable = 3 and dropped = 2 before
        // any member is read.
        const int readable = std::min(n, held);
        int dropped = n - readable;
        // Baking a transform changes the members, so they must not be the shared ones; a referrer
        // that will change the composite asks for the same thing through privateMembers.
        const bool moves = privateMembers || get_xform();
        for (int i = 1; i <= readable; ++i) {
            const int p = parameters.get_int(i + 1);
            // A pointer to this very entry would start reading the same composite again from
            // inside its own constructor.
            if (p < 1 || p == DE) {
                ++dropped;
                continue;
            }
            iges_curveHandle member = moves ? get_private_iges_curve(p, scan, true) : get_new_iges_curve(p, scan);
            if (member && !moves && level() > 0 && member->level() < 1)
                member = get_private_iges_curve(p, scan, false);  // it takes our level
            if (!member || !member->checkValidity()) {
                ++dropped;
                continue;
            }
            m_curves.Add(member);
        }
        if (dropped > 0)
            IGES_System::Instance.getSink() << "Composite Curve #" << DE << " contained " << dropped
                                            << " invalid curve(s)." << KIVOStreamFormatter::endl;
        // From here on the count covers only the members kept, which TransmitAttributes below
        // relies on.
        m_count = m_curves.Count();
    }
    mark_read(scan);
    // A composite whose members were all dropped is still valid; it then has no curves and returns
    // the unset point for both ends.
    setValidity(true);
    TransmitAttributes();
    apply();
}

void iges_compcur_102::addCurve(const iges_curveHandle& curve) {
    if (!curve.IsValid()) return;
    m_curves.Add(curve);
    m_count = m_curves.Count();
    setValidity(true);
}

void iges_compcur_102::removeCurve(int i) {
    if (i < 0 || i >= m_curves.Count()) return;
    m_curves.RemoveAt(i);
    m_count = m_curves.Count();
}

iges_curveHandle iges_compcur_102::getCurve(int i) const {
    return (i >= 0 && i < m_curves.Count()) ? m_curves[i] : iges_curveHandle();
}

void iges_compcur_102::TransmitAttributes() {
    if (level() <= 0 || m_count <= 0) return;
    for (const iges_curveHandle& member : m_curves)
        if (member && member->level() < 1) member->set_level(level());
}

// Once the members carry the transform it must be cleared, or a second call would move them again.
void iges_compcur_102::apply() {
    iges_xform_124Handle own = get_xform();
    if (!own) return;
    apply(*own);
    setTransform(iges_xform_124Handle());
}

void iges_compcur_102::apply(const iges_xform_124& xform) {
    // The members go first: when called from apply() above, xform is the own transform itself, and
    // scaling its translation earlier would alter what the members receive.
    for (const iges_curveHandle& member : m_curves)
        if (member) member->apply(xform);
    iges_xform_124Handle own = get_xform();
    if (own) own->scaleTrans(xform.getScale());
}

iges_genpoint3 iges_compcur_102::getStartPoint() const {
    return (!m_curves.IsEmpty() && m_curves[0]) ? m_curves[0]->getStartPoint() : iges_genpoint3();
}

iges_genpoint3 iges_compcur_102::getEndPoint() const {
    return (!m_curves.IsEmpty() && m_curves[m_curves.Count() - 1]) ? m_curves[m_curves.Count() - 1]->getEndPoint()
                                                                   : iges_genpoint3();
}

bool iges_compcur_102::isParametric() const {
    if (m_count < 1 || m_curves.IsEmpty()) return false;
    for (const iges_curveHandle& member : m_curves)
        if (!member || !member->isParametric()) return false;
    return true;
}

// The new composite starts without transform or validity and becomes valid with the first member
// added, so a copy of an empty composite is invalid.
iges_curveHandle iges_compcur_102::make_copy() const {
    iges_compcur_102Handle copied(new iges_compcur_102());
    for (const iges_curveHandle& member : m_curves)
        if (member) copied->addCurve(member->make_copy());
    return iges_curveHandle(copied.get());
}

iges_entityHandle iges_compcur_102::copy() { return iges_entityHandle(make_copy().get()); }

int iges_compcur_102::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity()) return 0;
    if (isWritten()) return 1;
    if (!igesWriteBuffer) return 0;
    write_links(de, pd);
    // Members first, so their new DE numbers are known; a member that cannot
    // be written is left out rather than pointed to with a stale number.
    KIVODynamicArray<int> written(m_curves.Count());
    for (const iges_curveHandle& member : m_curves)
        if (member && member->write_to_iges_file(de, pd) == 1) written.Add(member->DE_line());
    char* cursor = nullptr;
    if (!begin_record(cursor, 102)) return 0;
    // The count comes from the written list, not from m_count, so it matches the pointers that
    // follow: three members of which the second fails, the others at DE 5 and 9, give ",2,5,9".
    KIVDynamicSprintf(cursor, ",%d", written.Count());
    for (int memberDE : written) KIVDynamicSprintf(cursor, ",%d", memberDE);
    return end_record(cursor, de, pd, 102);
}
