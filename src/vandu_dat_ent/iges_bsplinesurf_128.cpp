/*
 * Reads a surface record, holds its net in transposed order and writes it back in file order. The
 * reading constructor takes the record as it stands and, only when it has too few parameters,
 * tries once more with line ends as delimiters; then it orders the range, takes the links, clamps
 * the range to the knots and sets validity last. Reading and writing send net indices through the
 * same mapping, so the two must change together. Construction from values repairs weights the same
 * way but tests the array sizes instead of a record.
 */
#include "vandu_dat_ent/iges_bsplinesurf_128.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/gk_func.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"

namespace {

const char kSource[] = "vandu_dat_ent.m/src/iges_bsplinesurf_128";

// A weight of 0 or below makes the rational form divide by 0: such weights
// (and any that is not a number) become 1, as the curve translation treats
// curve weights.
double repairedWeight(double w) { return (std::isfinite(w) && w >= Gk_Def::FuzzReal) ? w : 1.0; }

// The parameters a record of these sizes holds, through V(1); -1 when the
// net alone would need more than `available` (so the full count, which
// could overflow, is never formed).
int64_t neededParameters(int k1, int k2, int m1, int m2, int available) {
    // Widened before the addition and the product, so sizes near the largest int cannot overflow
    // here. Both sizes must already be known not to be negative.
    const int64_t net = (static_cast<int64_t>(k1) + 1) * (static_cast<int64_t>(k2) + 1);
    if (net > available) return -1;
    // The 17 is made up of 9 sizes, 2 extra knots in each direction (k1 + m1 + 2 and k2 + m2 + 2)
    // and 4 range values. A bilinear patch with all four sizes 1 has a net of 4 and needs 4 + 16 +
    // 17 = 37 parameters.
    return static_cast<int64_t>(k1) + k2 + m1 + m2 + 4 * net + 17;
}

}  // namespace

// k / a is the v index and k % a the u index of file position k. For a = 2 and b = 3, file
// positions 0 to 5 go to 0, 3, 1, 4, 2, 5.
int tr_index(int a, int b, int k) { return k / a + (k % a) * b; }

int areKnotsDegen(int n, const double* knots) {
    if (!knots || n < 1) return 0;
    for (int i = 1; i < n; ++i)
        if (knots[i] != knots[0]) return 0;
    return 1;
}

iges_bsplinesurf_128::iges_bsplinesurf_128(int DE, iges_scan& scan) : iges_surface(DE, scan) {
    if (!DE_read()) return;
    if (has_iges_toolkit_interrupted()) return;
    bool tooFew = false;
    if (!read_parameters(DE, scan, 0, tooFew)) {
        // Other failures are final: reading line ends as delimiters can only help a record that
        // came out short.
        if (!tooFew) return;
        // The short attempt has already stored degrees and flags, and read_parameters appends
        // knots, so the second attempt must start from empty data.
        clear_data();
        if (!read_parameters(DE, scan, 1, tooFew)) return;
    }
    // Must come before clamp_range, which takes U0 as the low end. With knots from 0 to 1, a range
    // of 2 to 0 is swapped to 0 to 2 and then clamped to 0 to 1; clamped first, it would pass
    // unchanged and end as 0 to 2.
    order_range();
    if (!take_links(scan)) return;
    clamp_range();
    // A range without length is stretched to the last knot: 0 to 0 on knots from 0 to 1 becomes 0
    // to 1. It is tested after clamping, since clamping can change either end.
    if (PROP4 == 0 && Gk_Func::equal(U0, U1, Gk_Def::FuzzReal)) U1 = knotsU[knotsU.Count() - 1];
    if (PROP5 == 0 && Gk_Func::equal(V0, V1, Gk_Def::FuzzReal)) V1 = knotsV[knotsV.Count() - 1];
    mark_read(scan);
    setValidity(true);
}

iges_bsplinesurf_128::iges_bsplinesurf_128(int nu, int nv, int m1, int m2, int prop1, int prop2, int prop3,
                                           int prop4, int prop5, const KIVODynamicArray<double>& knotsu,
                                           const KIVODynamicArray<double>& knotsv,
                                           const KIVODynamicArray<double>& w, const iges_point3_array& points,
                                           const iges_xform_124Handle& xform)
    : nU(nu),
      nV(nv),
      M1(m1),
      M2(m2),
      PROP1(prop1),
      PROP2(prop2),
      PROP3(prop3),
      PROP4(prop4),
      PROP5(prop5),
      knotsU(knotsu),
      knotsV(knotsv),
      weights(w),
      controlPoints(points) {
    for (int i = 0; i < weights.Count(); ++i) weights.set(i, repairedWeight(weights[i]));
    setTransform(xform);
    // The knot arrays are only tested for not being empty. The caller has to pass nU + M1 + 1 and
    // nV + M2 + 1 knots, the numbers a reader derives from the written sizes.
    setValidity(nU >= 1 && nV >= 1 && M1 >= 1 && M2 >= 1 && !knotsU.IsEmpty() && !knotsV.IsEmpty() &&
                net_complete());
}

iges_bsplinesurf_128::iges_bsplinesurf_128(const iges_bsplinesurf_128& other)
    : iges_surface(),
      nU(other.nU),
      nV(other.nV),
      M1(other.M1),
      M2(other.M2),
      PROP1(other.PROP1),
      PROP2(other.PROP2),
      PROP3(other.PROP3),
      PROP4(other.PROP4),
      PROP5(other.PROP5),
      knotsU(other.knotsU),
      knotsV(other.knotsV),
      weights(other.weights),
      controlPoints(other.controlPoints),
      U0(other.U0),
      V0(other.V0),
      U1(other.U1),
      V1(other.V1) {
    iges_xform_124Handle xform = other.get_xform();
    // Duplicated rather than shared, because applying a transform rescales the translation of the
    // surface's own one.
    if (xform) setTransform(iges_xform_124Handle(new iges_xform_124(*xform)));
    setValidity(other.checkValidity());
    if (other.data_released()) mark_data_released();
}

void iges_bsplinesurf_128::release_geometry() {
    knotsU = KIVODynamicArray<double>();
    knotsV = KIVODynamicArray<double>();
    weights = iges_weight_array();
    controlPoints = iges_point3_array();
    mark_data_released();
}

iges_bsplinesurf_128::~iges_bsplinesurf_128() = default;

void iges_bsplinesurf_128::clear_data() {
    nU = nV = M1 = M2 = 0;
    PROP1 = PROP2 = PROP3 = PROP4 = PROP5 = 0;
    knotsU.Clear();
    knotsV.Clear();
    weights.Clear();
    controlPoints.Clear();
    U0 = V0 = U1 = V1 = 0.0;
}

bool iges_bsplinesurf_128::read_parameters(int DE, iges_scan& scan, int lineEnds, bool& tooFew) {
    tooFew = false;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, lineEnds);
    if (!ok) return false;
    int sizes[9];
    for (int i = 0; i < 9; ++i)
        if (!parameters.get_int(i + 1, &sizes[i])) return false;
    const int k1 = sizes[0], k2 = sizes[1];
    M1 = sizes[2];
    M2 = sizes[3];
    PROP1 = sizes[4];
    PROP2 = sizes[5];
    PROP3 = sizes[6];
    PROP4 = sizes[7];
    PROP5 = sizes[8];
    // Counts and degrees below 1 describe no surface. Checked before the
    // parameter count, which they would make meaningless.
    if (k1 < 0 || k2 < 0 || M1 < 1 || M2 < 1) return false;
    // Tested before anything is reserved, so sizes from the file cannot ask for more memory than
    // the record accounts for.
    const int64_t needed = neededParameters(k1, k2, M1, M2, parameters.GetParameterCount());
    if (needed < 0 || needed > parameters.GetParameterCount()) {
        tooFew = true;
        return false;
    }
    // From here every index lies within the record.
    nU = k1 + 1;
    nV = k2 + 1;
    const int nKU = nU + M1 + 1;
    const int nKV = nV + M2 + 1;
    // The product fits an int because the test above held it within the record's parameter count.
    const int net = nU * nV;
    double value = 0.0;
    knotsU.Reserve(nKU);
    knotsV.Reserve(nKV);
    for (int i = 0; i < nKU; ++i) {
        if (!parameters.get_double(10 + i, &value)) return false;
        knotsU.Add(value);
    }
    for (int i = 0; i < nKV; ++i) {
        if (!parameters.get_double(10 + nKU + i, &value)) return false;
        knotsV.Add(value);
    }
    // One direction with all knots equal is let through; only both together are refused.
    if (areKnotsDegen(knotsU.Count(), knotsU.Data()) && areKnotsDegen(knotsV.Count(), knotsV.Data())) return false;

    const int first = 10 + nKU + nKV;
    // Sized before filling, because the mapping writes to scattered positions instead of
    // appending.
    weights.SetCount(net);
    for (int k = 0; k < net; ++k) {
        if (!parameters.get_double(first + k, &value)) return false;
        weights.set(tr_index(nU, nV, k), repairedWeight(value));
    }
    controlPoints.SetCount(net);
    for (int k = 0; k < net; ++k) {
        double c[3];
        for (int i = 0; i < 3; ++i)
            if (!parameters.get_double(first + net + 3 * k + i, &c[i])) return false;
        controlPoints.set(tr_index(nU, nV, k), c[0], c[1], c[2]);
    }
    const int range = first + 4 * net;
    // The file order is U0, U1, V0, V1, which differs from the order the members are declared in.
    return parameters.get_double(range, &U0) && parameters.get_double(range + 1, &U1) &&
           parameters.get_double(range + 2, &V0) && parameters.get_double(range + 3, &V1);
}

void iges_bsplinesurf_128::order_range() {
    // Ends closer than FuzzReal count as reversed too; swapping them does little, and the
    // constructor widens such a range later. A periodic direction keeps its values and raises the
    // assertion instead.
    if (U1 < U0 + Gk_Def::FuzzReal) {
        if (PROP4 == 0) {
            std::swap(U0, U1);
        } else {
            Gk_ErrMgr::checkAbort();
            Gk_ErrMgr::doAssert(kSource, 259);
        }
    }
    if (V1 < V0 + Gk_Def::FuzzReal) {
        if (PROP5 == 0) {
            std::swap(V0, V1);
        } else {
            Gk_ErrMgr::checkAbort();
            Gk_ErrMgr::doAssert(kSource, 266);
        }
    }
}

void iges_bsplinesurf_128::clamp_range() {
    // Needs at least one knot, which a successful read guarantees: nU and M1 are 1 or more, so
    // there are at least 3.
    if (PROP4 == 0) {
        if (U0 < knotsU[0]) U0 = knotsU[0];
        if (U1 > knotsU[knotsU.Count() - 1]) U1 = knotsU[knotsU.Count() - 1];
    }
    if (PROP5 == 0) {
        if (V0 < knotsV[0]) V0 = knotsV[0];
        if (V1 > knotsV[knotsV.Count() - 1]) V1 = knotsV[knotsV.Count() - 1];
    }
}

bool iges_bsplinesurf_128::net_complete() const {
    if (nU < 1 || nV < 1) return false;
    // Formed in 64 bits because nU and nV are public and may have been set to anything.
    const int64_t net = static_cast<int64_t>(nU) * nV;
    return weights.Count() == net && controlPoints.Count() == net;
}

void iges_bsplinesurf_128::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    // A surface reached twice in one pass is refused here the second time, before its points or
    // translation change.
    if (!pass.enter(this)) return;
    // Knots, weights and range stay as they are: an affine map of a rational surface acts on its
    // control points alone.
    controlPoints.apply(xform);
    scale_own_translation(xform);
}

// The twin has its own transform, unlike the curve entity's copy(), which shares it.
iges_entityHandle iges_bsplinesurf_128::copy() { return iges_entityHandle(new iges_bsplinesurf_128(*this)); }

void iges_bsplinesurf_128::getBounds(double* u0, double* u1, double* v0, double* v1) const {
    *u0 = U0;
    *u1 = U1;
    *v0 = V0;
    *v1 = V1;
}

namespace {

double* copyOf(const KIVODynamicArray<double>& values) {
    double* out = new double[static_cast<size_t>(values.Count())];
    for (int i = 0; i < values.Count(); ++i) out[i] = values[i];
    return out;
}

}  // namespace

double* iges_bsplinesurf_128::getKnotsU() const { return copyOf(knotsU); }

double* iges_bsplinesurf_128::getKnotsV() const { return copyOf(knotsV); }

double* iges_bsplinesurf_128::getWeights() const {
    double* out = new double[static_cast<size_t>(weights.Count())];
    for (int i = 0; i < weights.Count(); ++i) out[i] = weights[i];
    return out;
}

iges_genpoint3* iges_bsplinesurf_128::getCtrlPoint() const {
    iges_genpoint3* out = new iges_genpoint3[static_cast<size_t>(controlPoints.Count())];
    for (int i = 0; i < controlPoints.Count(); ++i) out[i] = controlPoints[i];
    return out;
}

int iges_bsplinesurf_128::write_to_iges_file(FILE* de, FILE* pd) {
    // Comes before the net test, because a released surface has empty arrays and would return 0
    // there without giving the reason.
    if (data_released() && igesWriteBuffer && !isWritten()) {
        igw_fail_released(128, DE_line());
        return 0;
    }
    if (!checkValidity() || !net_complete()) return 0;
    // A surface shared by several owners is put into the file once; later requests only report
    // success.
    if (isWritten()) return 1;
    if (!igesWriteBuffer) return 0;
    write_links(de, pd);
    char* cursor = nullptr;
    if (!begin_record(cursor, 128)) return 0;
    KIVDynamicSprintf(cursor, ",%d,%d,%d,%d,%d,%d,%d,%d,%d", nU - 1, nV - 1, M1, M2, PROP1, PROP2, PROP3, PROP4,
                      PROP5);
    for (double k : knotsU) write_float_obj_new(cursor, k);
    for (double k : knotsV) write_float_obj_new(cursor, k);
    const int net = nU * nV;
    // k runs in file order and tr_index finds the stored place, the same call the reader uses, so
    // a net that is read and written keeps its order.
    for (int k = 0; k < net; ++k) write_float_obj_new(cursor, weights[tr_index(nU, nV, k)]);
    for (int k = 0; k < net; ++k) controlPoints.write_to_iges_file(tr_index(nU, nV, k), cursor);
    write_float_obj_new(cursor, U0);
    write_float_obj_new(cursor, U1);
    write_float_obj_new(cursor, V0);
    write_float_obj_new(cursor, V1);
    return end_record(cursor, de, pd, 128);
}
