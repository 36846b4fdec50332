// The tabulated cylinder entity 122: a line segment, the generatrix, moved
// parallel to itself along the directrix curve; it runs from the start of
// the directrix to the terminate point.
#pragma once

#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_dat_ent/iges_surface.h"

KIVO_DECLARE_HANDLE(iges_tabcyl_122);

class iges_tabcyl_122 : public iges_surface {
public:
    // Empty and not valid, for makers that fill the fields.
    iges_tabcyl_122() = default;
    // Reads the surface; the directrix comes from the curve factory
    // (shared). Invalid when the Parameter Data cannot be read, there is no
    // valid directrix, it is a composite curve while the cylinder is no root
    // (message 838 with 122), or the transform chain loops.
    iges_tabcyl_122(int DE, iges_scan& scan);
    // From data: the directrix (shared), a copy of the point, the transform
    // as given, no colour definition. Valid when there is a directrix.
    iges_tabcyl_122(const iges_curveHandle& directrix, const iges_genpoint3& point,
                    const iges_xform_124Handle& xform);
    ~iges_tabcyl_122() override;

    int entity_id() const override { return 122; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // The directrix first; nothing, and 0, when it does not write.
    int write_to_iges_file(FILE* de, FILE* pd) override;

    void apply() override {}
    // Moves the terminate point and the directrix (once) and scales the own
    // transform's translation.
    void apply(const iges_xform_124& xform) override;
    // Member-wise: the directrix, transform and colour definition are
    // shared, the terminate point copied.
    iges_entityHandle copy() override;

    // 0, 1, 0, 1.
    void getBounds(double* u0, double* u1, double* v0, double* v1) const override;

    iges_curveHandle directrix;
    iges_genpoint3 terminatePoint;
};
