// The offset surface entity 140: a base surface moved along its normal by a
// distance; the offset indicator vector is kept, turned and written back.
#pragma once

#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_dat_ent/iges_surface.h"

KIVO_DECLARE_HANDLE(iges_offsetsurf_140);

class iges_offsetsurf_140 : public iges_surface {
public:
    // Empty and not valid, for makers that fill the fields.
    iges_offsetsurf_140() = default;
    // Reads the surface; the base comes from the surface factory (shared).
    // Invalid when the Parameter Data cannot be read, the pointer gives no
    // surface (message 830 from the factory for another type) or an invalid
    // one, or the transform chain loops.
    iges_offsetsurf_140(int DE, iges_scan& scan);
    ~iges_offsetsurf_140() override;

    int entity_id() const override { return 140; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // The base surface first; nothing, and 0, when it does not write.
    int write_to_iges_file(FILE* de, FILE* pd) override;

    void apply() override {}
    // Turns the indicator by the rotation of `xform` (a vector: no
    // translation, no scale), moves the base surface, scales the own
    // transform's translation and the distance by the scale; a mirror turns
    // the distance over when the base moves point by point.
    void apply(const iges_xform_124& xform) override;
    // Member-wise: the base, transform and colour definition are shared.
    iges_entityHandle copy() override;

    // Those of the base surface; all 0 without one.
    void getBounds(double* u0, double* u1, double* v0, double* v1) const override;
    // The offset runs along the base's normal.
    bool keepsFrameHandedness() const override { return baseSurface && baseSurface->keepsFrameHandedness(); }

    iges_genpoint3 offsetIndicator;
    double distance = 0.0;
    iges_surfaceHandle baseSurface;
};
