// The subfigure definition entity 308: a named group of member entities that
// subfigure instances (408, 412, 414) place in the model. One definition is
// shared by every instance that names it.
#pragma once

#include "kivo/base/gk_string.h"
#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_associate_402.h"
#include "vandu_dat_ent/iges_entity.h"

KIVO_DECLARE_HANDLE(iges_subfigdef_308);

class iges_subfigdef_308 : public iges_entity {
public:
    // An empty definition for writing: depth 0, name "DEFAULT", no members,
    // not valid until its maker fills it.
    iges_subfigdef_308();
    // The definition of an associativity group: name "AssociativeInstance",
    // the group's members (marked as in a list); valid. Not valid for a null
    // group.
    explicit iges_subfigdef_308(const iges_associate_402Handle& group);
    // Reads the definition and takes its members through the entity factory,
    // passing over instances of itself and anything that leads back to it,
    // invalid entities, curves when wires are not read, degenerate curves,
    // free points when they are not read and annotation when it is not read.
    // External references give the entities they read; centre-line and
    // section copious data give their lines. Invalid when no member is kept,
    // the Parameter Data cannot be read, the read is interrupted or the
    // entry is not a 308. Hands its colour down at the end.
    iges_subfigdef_308(int DE, iges_scan& scan);
    ~iges_subfigdef_308() override;

    int entity_id() const override { return 308; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // The transform, the colour definition and the members (each made
    // physically dependent) first, then the record.
    int write_to_iges_file(FILE* de, FILE* pd) override;

    // Moves the own transform into the members and drops it.
    void apply() override;
    // Applies `xform` to every member; the own transform's translation is
    // scaled by its scale.
    void apply(const iges_xform_124& xform) override;
    // Unit conversion: instances among the members scale their placement,
    // every other member takes `xform`. The own transform stays.
    void applyUnit(iges_xform_124 xform);

    // Members without a colour take the definition's: its colour definition
    // when it has one (members without one of their own), else its colour
    // number. Nothing when the definition has no colour.
    void propogateColor();
    // A copy of `text` becomes the name (empty for null).
    void setName(const char* text);

    int depth;
    Gk_String name;
    // The number of members: after reading, the length of `members`.
    int N;
    KIVODynamicArray<iges_entityHandle> members;
};

// Occurrences of `delimiter` in `text`, not counting one that ends the text:
// "AB,C" gives 1, "AB," gives 0. 0 for null.
int GetNumRecordDelimitorinString(const char* text, char delimiter);
