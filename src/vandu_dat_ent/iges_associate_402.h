// The associativity entity 402 in its group forms (1, 7, 14 and 15): a list
// of member entities. Back pointers in the members' own records (forms 1 and
// 14) are neither read nor written.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_entity.h"

KIVO_DECLARE_HANDLE(iges_associate_402);

class iges_associate_402 : public iges_entity {
public:
    // An empty group (for copies), not valid.
    iges_associate_402();
    // Reads the group and takes its members through the entity factory,
    // passing over nested groups, invalid entities, curves when wires are not
    // read, free points when they are not read, degenerate curves, physically
    // dependent members another entry holds (a group's list is no hold),
    // annotation when it is not read, and (for a root
    // group) members another list took already. Invalid when no member is
    // kept, the Parameter Data cannot be read, the read is interrupted, the
    // entry is not a 402 of a group form, or the group is reached again while
    // it is read.
    iges_associate_402(int DE, iges_scan& scan);
    ~iges_associate_402() override;

    int entity_id() const override { return 402; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // The transform, the colour definition and the members first, then the
    // record with the form held.
    int write_to_iges_file(FILE* de, FILE* pd) override;

    // Moves the own transform into the members and drops it.
    void apply() override;
    // Applies `xform` to every member; the own transform's translation is
    // scaled by its scale.
    void apply(const iges_xform_124& xform) override;
    // Every field copied; the same transform, colour definition and member
    // objects.
    iges_entityHandle copy() override;

    // The number of members kept: after reading, the length of `members`.
    int N;
    // The member entities in file order.
    KIVODynamicArray<iges_entityHandle> members;
};
