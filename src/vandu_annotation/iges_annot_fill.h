// What every record builder shares: the entity information taken from the
// entity's Directory Entry, the colour and transform records attached to the
// record, and the filling and allocating forms over one way of making the
// record.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "vandu/iges_annotation_records.h"
#include "vandu_dat_ent/iges_entity.h"

namespace iges_annot_fill {

// The Directory Entry information of one entity, in the order the records'
// full constructors take it (after the type).
struct EntityInfo {
    explicit EntityInfo(const iges_entity& entity);

    short form;
    int DE;
    int level;
    int blank;
    short subordinate;
    short use;
    const char* label;
    // The colour value when it is 0 to 8 (compared unsigned), else 0.
    int colour;
    int lineFont;
    int lineWeight;
};

// A new record of `type` with the entity information and the kind's own
// values `own`.
template <class Record, class... Own>
Record* new_record(int type, const EntityInfo& info, Own&&... own) {
    return new Record(type, info.form, info.DE, info.level, info.blank, info.subordinate, info.use, info.label,
                      info.colour, info.lineFont, info.lineWeight, std::forward<Own>(own)...);
}

// The colour record (a colour value of 9 with its colour definition held)
// and the transform record (a matrix held) of `entity`, each set on `record`
// in place of one it held. Where the entity has none, the record keeps what
// it held.
void attach_colour_and_transform(const iges_entity& entity, KIVOIGES_EntInfo& record);

// The sub-records a record owns, in a fixed order of its kind; none for
// leaders, witness lines and notes.
using SubRecords = std::vector<const KIVOIGES_EntInfo*>;
inline SubRecords sub_records(const KIVOIGES_EntInfo&) { return {}; }
SubRecords sub_records(const KIVOIGES_AngularDimensionEnt& record);
SubRecords sub_records(const KIVOIGES_CurveDimensionEnt& record);
SubRecords sub_records(const KIVOIGES_DiameterDimensionEnt& record);
SubRecords sub_records(const KIVOIGES_LinearDimensionEnt& record);
SubRecords sub_records(const KIVOIGES_OrdinateDimensionEnt& record);
SubRecords sub_records(const KIVOIGES_PointDimensionEnt& record);
SubRecords sub_records(const KIVOIGES_RadiusDimensionEnt& record);

// Moves the colour and transform records of each sub-record of `from` to
// the matching sub-record of `to`, its copy made by the assignment.
void move_sub_record_links(const SubRecords& from, const SubRecords& to);

// The filling form: nothing for a null entity; else the record `make` builds
// from the entity information is assigned to `record` (which keeps its own
// colour and transform records through the assignment), then the entity's
// colour and transform records are attached. The assignment copies the
// sub-records without their colour and transform records, so those move
// over from the record made: the hook sees what the allocating form gives.
template <class Record, class Entity, class Make>
void fill(const Entity* entity, Record& record, Make make) {
    if (!entity) return;
    {
        std::unique_ptr<Record> made(make(*entity, EntityInfo(*entity)));
        record = *made;
        move_sub_record_links(sub_records(*made), sub_records(record));
    }
    attach_colour_and_transform(*entity, record);
}

// The allocating form: null for a null entity; else the record `make`
// builds, with the entity's colour and transform records.
template <class Record, class Entity, class Make>
Record* allocate(const Entity* entity, Make make) {
    if (!entity) return nullptr;
    std::unique_ptr<Record> made(make(*entity, EntityInfo(*entity)));
    attach_colour_and_transform(*entity, *made);
    return made.release();
}

}  // namespace iges_annot_fill
