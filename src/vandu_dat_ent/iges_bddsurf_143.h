// The bounded surface entity 143: one untrimmed surface limited by a list of
// boundaries 141, which it reads itself. A root of its own.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_boundary_141.h"

KIVO_DECLARE_HANDLE(iges_bddsurf_143);

class iges_bddsurf_143 : public iges_entity {
public:
    // An empty bounded surface for writing: not valid.
    iges_bddsurf_143();
    // Reads the entity (invalid, untouched, once the interrupt is reported).
    // Boundary pointers that name no boundary of the file, and boundaries
    // that fail to read, are left out and counted out of N.
    iges_bddsurf_143(int DE, iges_scan& scan);
    ~iges_bddsurf_143() override;

    int entity_id() const override { return 143; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // The surface, then the boundaries; those not in the file are not listed.
    int write_to_iges_file(FILE* de, FILE* pd) override;
    void apply() override;
    // The surface and the boundaries' model curves, each once.
    void apply(const iges_xform_124& xform) override;
    // Member-wise: the surface and the boundaries are shared.
    iges_entityHandle copy() override;

    int TYPE;
    iges_surfaceHandle surface;
    int N;
    KIVODynamicArray<iges_boundary_141Handle> boundaries;
};
