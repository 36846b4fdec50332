// The rational B-spline surface entity 128: degrees, knot vectors, a net of
// control points with their weights, five property flags and the parameter
// range in use.
//
// The file gives the weights and points with the u index fastest; they are
// held with the v index fastest (point (i, j) at i * nV + j), see tr_index.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_dat_ent/iges_point3_array.h"
#include "vandu_dat_ent/iges_weight_array.h"
#include "vandu_dat_ent/iges_surface.h"

KIVO_DECLARE_HANDLE(iges_bsplinesurf_128);

// The stored index of file index k in a net of a (fastest in the file) by b:
// k / a + (k mod a) * b.
int tr_index(int a, int b, int k);
// 1 when the n knots are all exactly equal (or n is 1); 0 for a missing
// array, n below 1, or as soon as one knot differs.
int areKnotsDegen(int n, const double* knots);

class iges_bsplinesurf_128 : public iges_surface {
public:
    // Reads the surface. When the record holds fewer parameters than its
    // sizes need, it is read again with every line end taken as a parameter
    // delimiter (numbers written up to the end of a line without one).
    // Invalid when interrupted, the Parameter Data cannot be read, a count
    // or degree is below 1 or cannot be read, too few parameters are there
    // on both attempts, a value cannot be read, both knot vectors are
    // degenerate, or the transform chain loops. A reversed range is put in
    // order and the range clamped to the knots in each direction that is
    // not periodic. Weights of 0 or below (or not finite) become 1.0, as the
    // curve translation does with curve weights, so no NaN follows.
    iges_bsplinesurf_128(int DE, iges_scan& scan);
    // From values, for writing: copies of the arrays (weights and points in
    // stored order), the range 0 until set; weights repaired as on reading.
    // Valid when the sizes agree (counts and degrees above 0, nU * nV
    // weights and points).
    iges_bsplinesurf_128(int nU, int nV, int m1, int m2, int prop1, int prop2, int prop3, int prop4, int prop5,
                         const KIVODynamicArray<double>& knotsU, const KIVODynamicArray<double>& knotsV,
                         const KIVODynamicArray<double>& weights, const iges_point3_array& points,
                         const iges_xform_124Handle& xform);
    // The data of `other` (its points copied, not shared) with a copy of its
    // transform and its validity; DE fields the defaults, no colour
    // definition.
    iges_bsplinesurf_128(const iges_bsplinesurf_128& other);
    ~iges_bsplinesurf_128() override;

    int entity_id() const override { return 128; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // Weights and points in file order; the range as held. Nothing, and 0,
    // when the arrays do not hold the nU x nV net their sizes give.
    int write_to_iges_file(FILE* de, FILE* pd) override;

    void apply() override {}
    // Moves every control point once, and scales the own transform's
    // translation by the scale of `xform`; once per pass (a surface held
    // twice in one apply moves once).
    void apply(const iges_xform_124& xform) override;
    // By the copy constructor.
    iges_entityHandle copy() override;

    // U0, U1, V0, V1.
    void getBounds(double* u0, double* u1, double* v0, double* v1) const override;

    // New arrays (delete[] them) of copies: the knots, the weights and the
    // control points (stored order).
    double* getKnotsU() const;
    double* getKnotsV() const;
    double* getWeights() const;
    iges_genpoint3* getCtrlPoint() const;

    // Gives up the knots, weights and control points (sizes, degrees, flags
    // and range stay): for a read whose bodies hold the surface in their own
    // form and that will write nothing from this entity. The arrays are empty
    // from then on, and a write fails and says why.
    void release_geometry();

    int nU = 0;
    int nV = 0;
    int M1 = 0;
    int M2 = 0;
    int PROP1 = 0;
    int PROP2 = 0;
    int PROP3 = 0;
    int PROP4 = 0;
    int PROP5 = 0;
    KIVODynamicArray<double> knotsU;
    KIVODynamicArray<double> knotsV;
    iges_weight_array weights;
    iges_point3_array controlPoints;
    double U0 = 0.0;
    double V0 = 0.0;
    double U1 = 0.0;
    double V1 = 0.0;

private:
    // One read attempt with the line-end flag `lineEnds`. False when the
    // surface cannot be read; `tooFew` tells that the record held fewer
    // parameters than its sizes need (worth an attempt with line ends).
    bool read_parameters(int DE, iges_scan& scan, int lineEnds, bool& tooFew);
    void clear_data();
    // Whether the arrays hold the net the sizes give.
    bool net_complete() const;
    void order_range();
    void clamp_range();
};
