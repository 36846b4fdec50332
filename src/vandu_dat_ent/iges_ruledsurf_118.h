// The ruled surface entity 118: the straight lines joining corresponding
// points of two rails, each a curve or a point (116).
#pragma once

#include "vandu_dat_ent/iges_surface.h"

KIVO_DECLARE_HANDLE(iges_ruledsurf_118);

class iges_ruledsurf_118 : public iges_surface {
public:
    // Empty and not valid, for makers that fill the fields.
    iges_ruledsurf_118() = default;
    // Reads the surface; the rails come from the entity factory (shared).
    // Invalid when the Parameter Data cannot be read, a rail is missing,
    // invalid, or neither a curve nor a point, both rails are points, a rail
    // is a composite curve while the surface is no root (message 838 with
    // 118), or the transform chain loops. Flags are kept as read.
    iges_ruledsurf_118(int DE, iges_scan& scan);
    // From data: the rails (shared) and flags as given, the transform handle
    // as given, no colour definition. Valid when both rails are there.
    iges_ruledsurf_118(const iges_entityHandle& rail1, const iges_entityHandle& rail2, int dirflg, int devflg,
                       const iges_xform_124Handle& xform);
    ~iges_ruledsurf_118() override;

    int entity_id() const override { return 118; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // Both rails first; nothing, and 0, when either does not write.
    int write_to_iges_file(FILE* de, FILE* pd) override;

    void apply() override {}
    // Moves the rails (a rail held twice moves once) and scales the own
    // transform's translation.
    void apply(const iges_xform_124& xform) override;
    // Member-wise: the rails, transform and colour definition are shared.
    iges_entityHandle copy() override;

    // 0, 1, 0, 1.
    void getBounds(double* u0, double* u1, double* v0, double* v1) const override;

    iges_entityHandle firstRail;
    iges_entityHandle secondRail;
    int directionFlag = 0;
    int developableFlag = 0;
};
