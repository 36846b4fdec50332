// The point entity 116: one point, read as a free point or as part of other
// entities. The display-symbol pointer is neither read nor written.
#pragma once

#include "vandu_dat_ent/iges_entity.h"
#include "vandu_dat_ent/iges_genpoint.h"

KIVO_DECLARE_HANDLE(iges_point_116);

class iges_point_116 : public iges_entity {
public:
    // A point made in memory with its transform (null: none); valid.
    iges_point_116(const iges_genpoint3& point, const iges_xform_124Handle& xform);
    // Reads the entity; invalid only when its Parameter Data cannot be read
    // or its transform chain runs into a cycle.
    iges_point_116(int DE, iges_scan& scan);
    ~iges_point_116() override;

    int entity_id() const override { return 116; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    int write_to_iges_file(FILE* de, FILE* pd) override;

    void apply() override {}
    // Moves the point by `xform`; an own transform then has its translation
    // scaled by the scale of `xform`.
    void apply(const iges_xform_124& xform) override;
    // Equal in every field, the Directory Entry and flags included, sharing
    // the transform and colour definition objects.
    iges_entityHandle copy() override;

    const iges_genpoint3& getPoint() const { return m_point; }
    void setPoint(const iges_genpoint3& p) { m_point = p; }

private:
    iges_point_116() = default;

    iges_genpoint3 m_point;
};
