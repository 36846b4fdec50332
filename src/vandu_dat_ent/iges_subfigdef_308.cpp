/*
 * Builds a named group of members from a file or from an associativity group, then colours, moves
 * and writes it. Reading keeps the definition open in the read guard while each listed pointer
 * passes through a chain of filters, and some members are replaced by the entities they stand for.
 * Colour is handed down once the list is complete. Writing sends the members out before the
 * definition's record, which can list only what the file already holds.
 */
#include "vandu_dat_ent/iges_subfigdef_308.h"

#include <cstring>

#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_externalref_416.h"
#include "vandu_dat_ent/iges_structure_members.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/iges_entity_util.h"

namespace {

bool isSectionCopious(const iges_entityHandle& member) {
    return member->entity_id() == 106 && member->form() >= 31 && member->form() <= 38;
}

}  // namespace

int GetNumRecordDelimitorinString(const char* text, char delimiter) {
    if (!text) return 0;
    int count = 0;
    size_t length = 0;
    for (; text[length] != '\0'; ++length)
        if (text[length] == delimiter) ++count;
    // In "A,B," the loop finds 2 and the closing one is taken off, leaving 1. The test on count
    // also keeps an empty text from being indexed at length - 1.
    if (count > 0 && text[length - 1] == delimiter) --count;
    return count;
}

iges_subfigdef_308::iges_subfigdef_308() : depth(0), name("DEFAULT"), N(0), members(10) {}

iges_subfigdef_308::iges_subfigdef_308(const iges_associate_402Handle& group)
    : depth(0), name("AssociativeInstance"), N(0), members(10) {
    if (!group) return;
    for (const iges_entityHandle& member : group->members) {
        // Null members are kept and counted in N, so loops over `members` test each handle.
        members.Add(member);
        if (member) member->setInlist(true);
    }
    N = members.Count();
    setValidity(true);
}

iges_subfigdef_308::iges_subfigdef_308(int DE, iges_scan& scan)
    : iges_entity(DE, scan), depth(0), N(0), members(10) {
    if (!DE_read() || DE_type() != 308) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    depth = parameters.get_int(1);
    char* text = parameters.get_hollerinth_string(2);
    name = Gk_String(text);
    delete[] text;
    // The count follows the whole name, whatever delimiters it holds.
    const int countIndex = parameters.parameter_after_string(2);
    N = parameters.get_int(countIndex);
    if (has_iges_toolkit_interrupted()) return;

    // Open while the members are read: whatever leads back here (the
    // instance of another definition that places this one) finds it open,
    // and the member that closes the circle is dropped.
    iges_structure::reading_scope guard(DE, scan);
    if (!guard.entered()) return;

    // Taken once, so that building nested members cannot change the filter halfway through the
    // list.
    const int readWires = iges_options::ir_read_Wires;
    const int readPoints = iges_options::ir_read_FreePoint;
    const int first = countIndex + 1;
    // N still holds the count declared in the file; the bound keeps the loop inside the record.
    const int present = iges_structure::pointers_present(parameters, first, N);
    for (int i = 0; i < present; ++i) {
        const int p = parameters.get_int(first + i);
        // A directory entry takes two lines and is named by its first, so a valid pointer is odd
        // and positive.
        if (p < 1 || p % 2 == 0) continue;
        const int type = get_entity_id(p, scan);
        // Tested on the pointer alone, before anything is built, as the next test is too. Longer
        // circles are caught by the read guard.
        if (type == 408 && get_subfigDefId_for_SubfigInstId(p, scan) == DE) continue;  // an instance of itself
        if (iges_structure::is_being_read(p, scan)) continue;
        iges_entityHandle member = get_new_iges_entity(p, scan);
        if (!member || !member->checkValidity()) continue;
        if (!iges_structure::passes_geometry_filters(member, readWires, readPoints)) continue;
        // Use 1 marks annotation, which is kept only when dimensions are read.
        if (member->entity_use() == 1 && iges_options::ir_read_Dimension != 1) continue;
        if (member->entity_id() == 416) {
            // An external reference stands for the roots of its file; they
            // are shared with it, not marked.
            const auto* reference = static_cast<const iges_externalref_416*>(member.get());
            const KIVODynamicArray<iges_entityHandle> spliced = reference->entities;
            if (spliced.IsEmpty()) continue;
            for (const iges_entityHandle& entity : spliced) members.Add(entity);
            member->setInlist(true);
            continue;
        }
        if (isSectionCopious(member)) {
            // The strokes as lines; the copious entity itself is not kept.
            KIVODynamicArray<iges_entityHandle> lines =
                IGES_EntityUtil::make_lines_from_section_witness_copious(kivoHandleCast<iges_curve>(member));
            for (const iges_entityHandle& line : lines) members.Add(line);
            // Leaves before setInlist: neither the copious entity nor the lines made from it are
            // marked here.
            continue;
        }
        members.Add(member);
        member->setInlist(true);
    }
    // From here on N is the number of members kept, which can be below the declared count after
    // filtering, or above it when an external reference brought in several entities.
    N = members.Count();
    if (N == 0) return;
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
    // Comes last because it needs the definition's own colour and the finished member list.
    propogateColor();
}

iges_subfigdef_308::~iges_subfigdef_308() = default;

void iges_subfigdef_308::propogateColor() {
    // The colour number decides first: without one nothing is handed down.
    if (color() == iges_entity_attribs::IGES_NO_COLOR) return;
    const iges_color_314Handle colour = get_colorEnt();
    for (const iges_entityHandle& member : members) {
        if (!member || member->color() != iges_entity_attribs::IGES_NO_COLOR) continue;
        if (colour) {
            // A member with no colour number may still have its own colour definition, and that
            // one stays.
            if (!member->get_colorEnt()) member->setColorEnt(colour);
        } else {
            member->set_color(color());
        }
    }
}

void iges_subfigdef_308::setName(const char* text) { name = Gk_String(text); }

int iges_subfigdef_308::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity()) return 0;
    if (isWritten()) return 1;
    write_links(de, pd);
    // Only members that are in the file can be pointed to.
    KIVODynamicArray<int> pointers(members.Count());
    for (const iges_entityHandle& member : members) {
        if (!member) continue;
        // Set before the member is written, so that its directory entry can carry the dependent
        // status.
        member->set_iges_status(1);
        if (member->write_to_iges_file(de, pd) == 1) pointers.Add(member->DE_line());
    }
    char* cursor = nullptr;
    if (!begin_record(cursor, 308)) return 0;
    // The name goes out with its length ahead of it, so a reader can step over delimiters inside
    // it. The count is that of the pointers gathered above, not N, because members that did not
    // write are left out.
    KIVDynamicSprintf(cursor, ",%d,*%dH%s,%d", depth, name.length(), name.c_str(), pointers.Count());
    for (int pointer : pointers) KIVDynamicSprintf(cursor, ",%d", pointer);
    return end_record(cursor, de, pd, 308);
}

void iges_subfigdef_308::apply() {
    iges_xform_124Handle own = get_xform();
    if (!own) return;
    apply(*own);
    // Dropped once the members have taken it, so a second apply() finds no transform and moves
    // nothing twice.
    setTransform(iges_xform_124Handle());
}

void iges_subfigdef_308::apply(const iges_xform_124& xform) {
    // `xform` may be the definition's own transform (apply()), which changes last.
    const double scale = xform.getScale();
    for (const iges_entityHandle& member : members)
        if (member) member->apply(xform);
    if (iges_xform_124Handle own = get_xform()) own->scaleTrans(scale);
}

void iges_subfigdef_308::applyUnit(iges_xform_124 xform) {
    for (const iges_entityHandle& member : members) {
        if (!member) continue;
        // An instance scales only its placement here and does not reach into its definition, whose
        // members would otherwise be converted once for every instance that shares it.
        if (auto* instance = dynamic_cast<iges_subfiginst_408*>(member.get()))
            instance->applyUnit(xform);
        else
            member->apply(xform);
    }
}
