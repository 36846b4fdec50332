// The direction entity 123: a vector that other entities (surfaces among
// them) refer to. A direction carries no colour definition.
#pragma once

#include "vandu_dat_ent/iges_entity.h"
#include "vandu_dat_ent/iges_genpoint.h"

KIVO_DECLARE_HANDLE(iges_direction_123);

class iges_direction_123 : public iges_entity {
public:
    // A direction made in memory with its transform (null: none); valid.
    iges_direction_123(const iges_genpoint3& direction, const iges_xform_124Handle& xform);
    // Reads the entity and its transform (no colour definition). A zero
    // vector is accepted. Invalid only when the Parameter Data cannot be read
    // or the transform chain runs into a cycle.
    iges_direction_123(int DE, iges_scan& scan);
    ~iges_direction_123() override;

    int entity_id() const override { return 123; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // Writes the transform first; the colour field is written as none, since
    // the entry read may name a colour definition that is not written.
    int write_to_iges_file(FILE* de, FILE* pd) override;

    void apply() override {}
    // Rotates and scales the vector by `xform`, without its translation. The
    // own transform does not change.
    void apply(const iges_xform_124& xform) override;

    const iges_genpoint3& getDirection() const { return m_direction; }
    void setDirection(const iges_genpoint3& v) { m_direction = v; }

private:
    iges_genpoint3 m_direction;
};
