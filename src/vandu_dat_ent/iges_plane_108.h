// The plane entity 108: A x + B y + C z = D in the entity's definition space.
// Form 0 is unbounded; any other form with a curve pointer is bounded by that
// closed curve. An unbounded plane gets the parameter square [0, bound]^2
// with bound from the read option ir_read_UnboundPlnBnd.
#pragma once

#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_dat_ent/iges_surface.h"

KIVO_DECLARE_HANDLE(iges_plane_108);

class iges_plane_108 : public iges_surface {
public:
    // Empty and not valid, for makers that fill the fields.
    iges_plane_108() = default;
    // Reads the plane (free, or the surface of another entity). A bounded
    // plane's curve comes from the curve factory; when the plane has a
    // transform the curve is read for the plane alone and carried into model
    // space by it, so other holders keep it where the file puts it.
    // Invalid when the Parameter Data cannot be read or the transform chain
    // loops; an unbounded plane that is not physically dependent is refused
    // with message 834 while the bound option is not positive.
    iges_plane_108(int DE, iges_scan& scan);
    // Reads the plane as the base of a trimmed surface: no bounding curve,
    // bound 1, never refused as unbounded; conversion status 1. `trimmed`
    // has no further effect.
    iges_plane_108(int DE, iges_scan& scan, bool trimmed);
    ~iges_plane_108() override;

    int entity_id() const override { return 108; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // The bounding curve first (pointed to as 0 when there is none or it does
    // not write), then A,B,C,D,PTR,X,Y,Z,SIZE.
    int write_to_iges_file(FILE* de, FILE* pd) override;

    void apply() override {}
    // Takes `xform` into the own transform (a copy with scale 1 when there is
    // none; else composed without the scales), divides A, B and C by its
    // scale, and moves the bounding curve by it, so the two keep agreeing.
    // The symbol point stays.
    void apply(const iges_xform_124& xform) override;
    // Member-wise: the curve, transform and colour definition are shared.
    iges_entityHandle copy() override;

    // 0, bound, 0, bound.
    void getBounds(double* u0, double* u1, double* v0, double* v1) const override;

    // True when the point lies closer than 0.01 to the plane (the residual of
    // the equation divided by the length of (A, B, C)); false for a plane
    // whose normal has no length.
    bool isPointOnPlane(const iges_genpoint3& p) const;
    // Parallel to the XY (YZ, ZX) plane: A and B (B and C, A and C) are 0.
    bool isXYPlane() const { return A == 0.0 && B == 0.0; }
    bool isYZPlane() const { return B == 0.0 && C == 0.0; }
    bool isZXPlane() const { return A == 0.0 && C == 0.0; }

    double A = 0.0;
    double B = 0.0;
    double C = 0.0;
    double D = 0.0;
    iges_curveHandle boundingCurve;
    iges_genpoint3 symbolPoint{0.0, 0.0, 0.0};
    double symbolSize = 0.0;
    double bound = 1.0;

private:
    void read(int DE, iges_scan& scan, bool trimmed);
};
