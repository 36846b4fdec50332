#include "vandu_dat_ent/iges_associate_402.h"

#include "vandu_dat_ent/iges_structure_members.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_references.h"
#include "vandu_dat_io/iges_scan.h"

iges_associate_402::iges_associate_402() : N(0), members(10) {}

namespace {

// The group forms. Other associativities (views, dimensioned geometry ...)
// lay their parameters out otherwise: read as a group they would give
// members that are none.
bool isGroupForm(int form) { return form == 1 || form == 7 || form == 14 || form == 15; }

}  // namespace

iges_associate_402::iges_associate_402(int DE, iges_scan& scan) : iges_entity(DE, scan), N(0), members(10) {
    if (!DE_read() || DE_type() != 402 || !isGroupForm(form())) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    N = parameters.get_int(1);
    if (has_iges_toolkit_interrupted()) return;

    // A member that leads back to this group (through a subfigure definition
    // it lists) finds the group open and is passed over.
    iges_structure::reading_scope guard(DE, scan);
    if (!guard.entered()) return;

    const int readWires = iges_options::ir_read_Wires;
    const int readPoints = iges_options::ir_read_FreePoint;
    // Pointers the record announces but does not hold would read as 0 and
    // name no entity: only those present are read.
    const int present = iges_structure::pointers_present(parameters, 2, N);
    for (int i = 0; i < present; ++i) {
        const int p = parameters.get_int(2 + i);
        if (get_entity_id(p, scan) == 402) continue;  // nested groups are not members
        if (iges_structure::is_being_read(p, scan)) continue;
        iges_entityHandle member = get_new_iges_entity(p, scan);
        if (!member || !member->checkValidity()) continue;
        if (!iges_structure::passes_geometry_filters(member, readWires, readPoints)) continue;
        // A physically dependent member belongs to the entry that holds it
        // (the shell of a solid, the face of a shell), when one does; else to
        // the groups that list it, and to the first of them (below) for roots.
        if ((member->physically_dependent() || member->logic_and_phy_dependent()) && scan.references().held(p))
            continue;
        if (iges_options::ir_read_Dimension != 1 && member->entity_use() == 1) continue;
        if (isa_root() && member->isInList()) continue;
        members.Add(member);
        member->setInlist(true);
    }
    N = members.Count();
    if (N <= 0) return;
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
}

iges_associate_402::~iges_associate_402() = default;

int iges_associate_402::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity()) return 0;
    if (isWritten()) return 1;
    write_links(de, pd);
    // Only members that are in the file can be pointed to: one that cannot
    // be written would leave a pointer into nothing.
    KIVODynamicArray<int> pointers(members.Count());
    for (const iges_entityHandle& member : members)
        if (member && member->write_to_iges_file(de, pd) == 1) pointers.Add(member->DE_line());
    char* cursor = nullptr;
    if (!begin_record(cursor, 402)) return 0;
    KIVDynamicSprintf(cursor, ",%d", pointers.Count());
    for (int pointer : pointers) KIVDynamicSprintf(cursor, ",%d", pointer);
    return end_record(cursor, de, pd, 402);
}

void iges_associate_402::apply() {
    iges_xform_124Handle own = get_xform();
    if (!own) return;
    apply(*own);
    setTransform(iges_xform_124Handle());
}

void iges_associate_402::apply(const iges_xform_124& xform) {
    // `xform` may be the group's own transform (apply()), which changes last.
    const double scale = xform.getScale();
    for (const iges_entityHandle& member : members)
        if (member) member->apply(xform);
    if (iges_xform_124Handle own = get_xform()) own->scaleTrans(scale);
}

iges_entityHandle iges_associate_402::copy() {
    iges_associate_402Handle group(new iges_associate_402());
    group->copy_entity_from(*this);
    group->N = N;
    group->members = members;
    return group;
}
