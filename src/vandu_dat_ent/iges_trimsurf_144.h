// The trimmed surface entity 144: one untrimmed surface limited by an outer
// boundary and inner boundaries, each a curve on that surface 142 that the
// trimmed surface reads itself and hands its surface. A root of its own.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_crvparsurf_142.h"

KIVO_DECLARE_HANDLE(iges_trimsurf_144);

class iges_trimsurf_144 : public iges_entity {
public:
    // An empty trimmed surface for writing: N1 1, N2 0, not valid.
    iges_trimsurf_144();
    // Reads the entity (invalid, untouched, once the interrupt is reported).
    // Invalid when the surface pointer is not a Directory Entry number or
    // names no valid surface. Boundary pointers that name no 142 of the file
    // give no boundary; invalid inner boundaries are dropped, an invalid
    // outer one is kept; a lone inner boundary without an outer one becomes
    // the outer one.
    iges_trimsurf_144(int DE, iges_scan& scan);
    ~iges_trimsurf_144() override;

    int entity_id() const override { return 144; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // 0 unless the surface goes into the file; boundaries not in the file
    // are not pointed to. Without an outer boundary in the file the record
    // has N1 0 and PTO 0 (the surface's domain), which it may have only when
    // no outer boundary was given or N1 was 0: one given that cannot be
    // written (an invalid one) leaves the whole entity out, with a line on
    // the engine's sink, and answers 0.
    int write_to_iges_file(FILE* de, FILE* pd) override;
    void apply() override;
    // The surface and the boundaries' model curves, each once.
    void apply(const iges_xform_124& xform) override;
    // Member-wise: the surface and the boundaries are shared.
    iges_entityHandle copy() override;

    iges_surfaceHandle surface;
    int N1;
    int N2;
    iges_crvparsurf_142Handle outer;
    KIVODynamicArray<iges_crvparsurf_142Handle> inners;

private:
    // The line on the sink for a face left out for want of its outer
    // boundary; 0.
    int refuseWithoutOuter() const;
};
