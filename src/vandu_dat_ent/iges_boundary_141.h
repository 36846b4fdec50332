// The boundary entity 141: an ordered chain of model-space curves bounding a
// region of one untrimmed surface, each with its sense and, when the
// boundary carries them, its parameter-space curves on that surface. Read
// as a member of a bounded surface (or through the factory), never a root.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_surface.h"

KIVO_DECLARE_HANDLE(iges_141_data);
KIVO_DECLARE_HANDLE(iges_boundary_141);

// One curve of the chain.
class iges_141_data : public KIVOReferenceCount {
public:
    iges_141_data();
    ~iges_141_data() override;

    // Moves the model curve; the parameter-space curves stay.
    void apply(const iges_xform_124& xform);
    // The model curve, then each parameter-space curve.
    void write_dependents_to_iges_file(FILE* de, FILE* pd);
    // ",curve,sense,K" and the K parameter-space curves (0 for a curve not
    // in the file).
    void write_to_iges_file(char*& cursor) const;
    void write_to_iges_file(FILE* file) const;

    iges_curveHandle model_curve;
    int sense = 0;
    int K = 0;
    KIVODynamicArray<iges_curveHandle> pcurves;
};

class iges_boundary_141 : public iges_entity {
public:
    // An empty boundary for writing: no surface, no record, not valid.
    iges_boundary_141();
    // Reads the boundary. Records whose model curve is missing or degenerate
    // are dropped, so are missing or degenerate parameter-space curves; the
    // records and curves read are bounded by the record's parameters. On a
    // plane, a first model curve that is a line off the plane rejects the
    // boundary; one without records is invalid though marked read.
    iges_boundary_141(int DE, iges_scan& scan);
    ~iges_boundary_141() override;

    int entity_id() const override { return 141; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // Writes the curves; the surface is the bounded surface's to write and is
    // pointed to as it stands (0 when it is not in the file).
    int write_to_iges_file(FILE* de, FILE* pd) override;
    void apply() override;
    // Moves the model curves, not the surface.
    void apply(const iges_xform_124& xform) override;
    // Member-wise: the records and the surface are shared.
    iges_entityHandle copy() override;

    int TYPE;
    int PREF;
    iges_surfaceHandle surface;
    int N;
    KIVODynamicArray<iges_141_dataHandle> records;
};

// 1 when `curve` is taken to lie on `surface`: only a line on a plane 108
// is tested (both ends on the plane); 0 when either is missing.
int is3DCurveOnSurf(const iges_surfaceHandle& surface, const iges_curveHandle& curve);
