// The curve on a parametric surface entity 142: one curve on a surface,
// given in the surface's parameter space (B), in model space (C), or both.
// The boundary element of a trimmed surface, which hands over its surface.
#pragma once

#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_surface.h"

KIVO_DECLARE_HANDLE(iges_crvparsurf_142);

class iges_crvparsurf_142 : public iges_entity {
public:
    // An empty entity for writing: CRTN 1, no surface or curves, not valid.
    iges_crvparsurf_142();
    // Reads the entity: invalid when the record is not a 142, or when it has
    // neither a valid B nor a valid C (then marked read all the same). A
    // non-null `surface` is taken in place of the one the record names.
    iges_crvparsurf_142(int DE, iges_scan& scan, const iges_surfaceHandle& surface);
    ~iges_crvparsurf_142() override;

    int entity_id() const override { return 142; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // Writes B and C; the surface is pointed to as it stands (its holder
    // writes it; 0 when it is not in the file).
    int write_to_iges_file(FILE* de, FILE* pd) override;
    void apply() override;
    // Moves C; B and the surface stay.
    void apply(const iges_xform_124& xform) override;
    // Member-wise: the surface and curves are shared.
    iges_entityHandle copy() override;

    // 0 when C is a composite of one line or of exactly two lines; else 1.
    int isValid() const;

    int CRTN;
    iges_surfaceHandle surface;
    iges_curveHandle B;
    iges_curveHandle C;
    int PREF;
};
