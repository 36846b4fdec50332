// The parametric spline surface entity 114: M x N polynomial patches, at most
// bicubic, over break points TU(0..M) and TV(0..N).
//
// Each patch's coefficients are held for local parameters s and t running
// from 0 to 1 over the patch: the file's coefficient of s^l t^k (given for
// the offsets u - TU(i), v - TV(j)) is multiplied on reading by
// (TU(i+1) - TU(i))^l (TV(j+1) - TV(j))^k and divided by it on writing.
// Patch (i, j) has the index i * N + j; its group of 48 coefficients starts
// at 48 times that index and holds 16 X, 16 Y and 16 Z values, the one of
// s^l t^k at 4k + l.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_surface.h"

class iges_parbuf;

KIVO_DECLARE_HANDLE(iges_parsplsurf_114);

class iges_parsplsurf_114 : public iges_surface {
public:
    // Empty and not valid, for makers that fill the fields.
    iges_parsplsurf_114() = default;
    // Reads the surface. Invalid when interrupted, the Parameter Data cannot
    // be read, the spline type or a patch count cannot be read, a count is
    // below 1, the record holds fewer parameters than the patches need, a
    // break point or coefficient cannot be read, a break point is below the
    // one before, a scaled coefficient is not a finite number, or the
    // transform chain loops.
    iges_parsplsurf_114(int DE, iges_scan& scan);
    ~iges_parsplsurf_114() override;

    int entity_id() const override { return 114; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // The (M + 1) x (N + 1) patch records the reader expects, the ones past
    // the last break point as zeros. A coefficient of a patch of length 0 in
    // a direction of its power is written as 0 (it has no effect there).
    int write_to_iges_file(FILE* de, FILE* pd) override;

    void apply() override {}
    // `xform` becomes the own transform (a copy, its scale kept) or is
    // composed after it, the scales multiplied. Break points and
    // coefficients stay.
    void apply(const iges_xform_124& xform) override;
    // Its own arrays; the entry, transform and colour definition as here.
    iges_entityHandle copy() override;

    // TU(0), TU(M), TV(0), TV(N).
    void getBounds(double* u0, double* u1, double* v0, double* v1) const override;

    // The largest order in u (v) over the patches; 0 without patches.
    int max_order_s() const;
    int max_order_t() const;
    // The patch holding (u, v): the last row i with u >= TU(i) (row 0 for a
    // u below TU(0)), the column likewise; -1 without patches.
    int patch_id(double u, double v) const;
    // Global parameters of local (s, t) on patch p; false (nothing set) for
    // a patch index outside 0 to M * N - 1.
    bool get_glob_param(int p, double s, double t, double& u, double& v) const;
    // Local parameters of (u, v) on patch p; 0 across a direction in which
    // the patch has length 0. False for a patch index out of range.
    bool get_loc_param(int p, double u, double v, double& s, double& t) const;
    // Exchanges the parameter directions (the normal turns over); answers 1.
    // Twice restores the surface.
    int negate();

    int patchCountU = 0;
    int patchCountV = 0;
    int blockWidthS = 0;
    int blockWidthT = 0;
    KIVODynamicArray<int> ordersS;
    KIVODynamicArray<int> ordersT;
    KIVODynamicArray<double> breaksU;
    KIVODynamicArray<double> breaksV;
    KIVODynamicArray<double> coefficients;

private:
    bool read_parameters(iges_parbuf& parameters);
    // Whether the arrays hold what the patch counts need.
    bool complete() const;
};
