/*
 * Holds a grid of bicubic patches and converts them between the file's true span lengths and local
 * parameters s and t from 0 to 1. Patch (i, j) sits at index i * N + j, and its group of 48
 * numbers runs over component, then power of t, then power of s. read_parameters() and
 * write_to_iges_file() apply and undo the scaling, while complete() guards the methods that index
 * patches by the counts. Motion goes into the transform and never into the coefficients.
 */
#include "vandu_dat_ent/iges_parsplsurf_114.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"

namespace {

const int kGroup = 48;  // coefficients of one patch: 16 each of X, Y, Z

// Order (degree + 1) by spline type, and back.
int orderOfType(int ctype) { return ctype == 1 ? 2 : ctype == 2 ? 3 : 4; }
int typeOfOrder(int order) { return order == 2 ? 1 : order == 3 ? 2 : 3; }

// The patch type written: the coefficients form a Cartesian product.
const int kCartesianProduct = 1;

// The file record of patch (i, j) in a file of (M + 1) x (N + 1) records
// starts at this parameter.
int64_t recordStart(int M, int N, int i, int j) {
    // The four counts and the M + N + 2 breaks come first, hence 7 + M + N. A row has N + 1
    // records, one more than its patches, so with M = 2 and N = 3 patch (1, 2) starts at 12 + 48 *
    // (1 * 4 + 2) = 300.
    return 7 + static_cast<int64_t>(M) + N + kGroup * (static_cast<int64_t>(i) * (static_cast<int64_t>(N) + 1) + j);
}

// The last parameter the patches need (that of record (M - 1, N - 1)); -1
// when the counts alone would need more than `available`.
int64_t lastNeeded(int M, int N, int available) {
    // Tested before recordStart(), whose product with 48 could overflow even 64 bits for counts
    // near the int limit. A single patch needs parameters up to 9 + 47 = 56; the extra records
    // after the last patch are not required.
    if (static_cast<int64_t>(M) * (static_cast<int64_t>(N) + 1) > available) return -1;
    return recordStart(M, N, M - 1, N - 1) + kGroup - 1;
}

// The lower break of the span of `breaks` (first `count` + 1 values) that
// holds x: the last i below count with x >= breaks[i], 0 below the first.
int spanOf(const KIVODynamicArray<double>& breaks, int count, double x) {
    const double* first = breaks.Data();
    const double* last = first + count;  // breaks[count] is the end, no span starts there
    // Of equal breaks the last one wins, which passes over spans of no length: for breaks 0, 1, 1,
    // 2 and x = 1 the result is 2. A value beyond the end gives the last span. The search relies
    // on breaks that do not decrease, as read_parameters() demands.
    const int i = static_cast<int>(std::upper_bound(first, last, x) - first) - 1;
    return std::max(0, i);
}

}  // namespace

iges_parsplsurf_114::iges_parsplsurf_114(int DE, iges_scan& scan) : iges_surface(DE, scan) {
    if (!DE_read()) return;
    if (has_iges_toolkit_interrupted()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    if (!read_parameters(parameters)) return;
    accept(scan);
}

iges_parsplsurf_114::~iges_parsplsurf_114() = default;

// Returns false at the first value that is missing or unusable. Counts and arrays may be partly
// filled by then; the constructor skips accept() in that case.
bool iges_parsplsurf_114::read_parameters(iges_parbuf& parameters) {
    int ctype = 0, M = 0, N = 0;
    // Parameter 2, the patch type, is not read; kCartesianProduct is written in its place.
    if (!parameters.get_int(1, &ctype) || !parameters.get_int(3, &M) || !parameters.get_int(4, &N)) return false;
    patchCountU = M;
    patchCountV = N;
    // A surface needs a patch in each direction; the arrays are sized by
    // what the record holds, never by the counts alone.
    if (M < 1 || N < 1) return false;
    const int64_t last = lastNeeded(M, N, parameters.GetParameterCount());
    if (last < 0 || last > parameters.GetParameterCount()) return false;

    const int order = orderOfType(ctype);
    // The size check has bounded 48 * M * N by the record's parameter count, so these int products
    // cannot overflow.
    const int patches = M * N;
    breaksU.SetCount(M + 1);
    ordersS.SetCount(patches);
    ordersT.SetCount(patches);
    // The file gives one spline type for the whole surface, so each patch starts with the same
    // order in both directions.
    for (int p = 0; p < patches; ++p) ordersS[p] = ordersT[p] = order;
    breaksV.SetCount(N + 1);
    coefficients.SetCount(kGroup * patches);
    for (double& c : coefficients) c = 0.0;
    blockWidthS = blockWidthT = 4;

    for (int i = 0; i <= M; ++i) {
        if (!parameters.get_double(5 + i, &breaksU[i])) return false;
        // Equal neighbours are accepted and make a patch of no length; a decreasing break would
        // spoil the search in spanOf().
        if (i > 0 && breaksU[i] < breaksU[i - 1]) return false;
    }
    for (int j = 0; j <= N; ++j) {
        if (!parameters.get_double(6 + M + j, &breaksV[j])) return false;
        if (j > 0 && breaksV[j] < breaksV[j - 1]) return false;
    }
    for (int i = 0; i < M; ++i) {
        const double du = breaksU[i + 1] - breaksU[i];
        for (int j = 0; j < N; ++j) {
            const double dv = breaksV[j + 1] - breaksV[j];
            const int start = static_cast<int>(recordStart(M, N, i, j));
            // In memory the row stride is N, not the file's N + 1: with N = 3, patch (1, 2) is
            // group 5 and begins at 240.
            double* group = &coefficients[kGroup * (i * N + j)];
            for (int k = 0; k < 4; ++k)
                for (int l = 0; l < 4; ++l) {
                    // l is the power along u and k the power along v. With du = 2 and dv = 3, the
                    // slot k = 1, l = 2 is multiplied by 4 * 3 = 12. Power 0 gives 1 even for a
                    // length of 0, so the constant term survives.
                    const double factor = std::pow(du, l) * std::pow(dv, k);
                    for (int c = 0; c < 3; ++c) {
                        const int at = 16 * c + 4 * k + l;
                        double value = 0.0;
                        if (!parameters.get_double(start + at, &value)) return false;
                        value *= factor;
                        // Break points far apart can scale a coefficient out
                        // of range; such a patch cannot be evaluated.
                        if (!std::isfinite(value)) return false;
                        group[at] = value;
                    }
                }
        }
    }
    return true;
}

// True when the array sizes agree with the counts. It looks at sizes only, not at the validity
// flag or the order of the breaks.
bool iges_parsplsurf_114::complete() const {
    const int M = patchCountU, N = patchCountV;
    if (M < 1 || N < 1) return false;
    const int64_t patches = static_cast<int64_t>(M) * N;
    return breaksU.Count() == M + 1 && breaksV.Count() == N + 1 && ordersS.Count() == patches &&
           ordersT.Count() == patches && coefficients.Count() == kGroup * patches;
}

void iges_parsplsurf_114::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    // A surface shared by several faces is entered once per pass; a second entry would compose the
    // transform twice.
    if (!pass.enter(this)) return;
    if (iges_xform_124Handle own = get_xform())
        own->apply(xform, true);
    else
        setTransform(iges_xform_124Handle(new iges_xform_124(xform)));
}

iges_entityHandle iges_parsplsurf_114::copy() {
    iges_parsplsurf_114Handle copied(new iges_parsplsurf_114());
    copied->copy_entity_from(*this);
    copied->patchCountU = patchCountU;
    copied->patchCountV = patchCountV;
    copied->blockWidthS = blockWidthS;
    copied->blockWidthT = blockWidthT;
    copied->ordersS = ordersS;
    copied->ordersT = ordersT;
    copied->breaksU = breaksU;
    copied->breaksV = breaksV;
    copied->coefficients = coefficients;
    return iges_entityHandle(copied.get());
}

// Takes the last break by the array's own size, so the result does not depend on the patch counts.
void iges_parsplsurf_114::getBounds(double* u0, double* u1, double* v0, double* v1) const {
    *u0 = breaksU.IsEmpty() ? 0.0 : breaksU[0];
    *u1 = breaksU.IsEmpty() ? 0.0 : breaksU[breaksU.Count() - 1];
    *v0 = breaksV.IsEmpty() ? 0.0 : breaksV[0];
    *v1 = breaksV.IsEmpty() ? 0.0 : breaksV[breaksV.Count() - 1];
}

int iges_parsplsurf_114::max_order_s() const {
    int order = 0;
    for (int o : ordersS) order = std::max(order, o);
    return order;
}

int iges_parsplsurf_114::max_order_t() const {
    int order = 0;
    for (int o : ordersT) order = std::max(order, o);
    return order;
}

int iges_parsplsurf_114::patch_id(double u, double v) const {
    if (!complete()) return -1;
    // v runs fastest: with N = 3, span 1 in u and span 2 in v give patch 5. Parameters outside the
    // surface fall to the nearest border patch.
    return spanOf(breaksU, patchCountU, u) * patchCountV + spanOf(breaksV, patchCountV, v);
}

bool iges_parsplsurf_114::get_glob_param(int p, double s, double t, double& u, double& v) const {
    if (!complete() || p < 0 || p >= patchCountU * patchCountV) return false;
    // Undoes the numbering of patch_id(): for N = 3, patch 5 is i = 1, j = 2. The local parameters
    // are not clamped, so values outside 0 to 1 extrapolate.
    const int i = p / patchCountV, j = p % patchCountV;
    u = breaksU[i] + (breaksU[i + 1] - breaksU[i]) * s;
    v = breaksV[j] + (breaksV[j + 1] - breaksV[j]) * t;
    return true;
}

bool iges_parsplsurf_114::get_loc_param(int p, double u, double v, double& s, double& t) const {
    // On false, s and t are left unwritten.
    if (!complete() || p < 0 || p >= patchCountU * patchCountV) return false;
    const int i = p / patchCountV, j = p % patchCountV;
    const double du = breaksU[i + 1] - breaksU[i];
    const double dv = breaksV[j + 1] - breaksV[j];
    // Across a patch of length 0 every local parameter names the same point.
    s = du != 0.0 ? (u - breaksU[i]) / du : 0.0;
    t = dv != 0.0 ? (v - breaksV[j]) / dv : 0.0;
    return true;
}

// Exchanges the two parameter directions, which turns the surface normal over while the points
// stay. Patch (i, j) becomes (j, i) and each block of coefficients is transposed.
int iges_parsplsurf_114::negate() {
    const int M = patchCountU, N = patchCountV;
    KIVODynamicArray<double> turned;
    if (complete()) {
        // The transposed grid needs a second array, since writing in place would overwrite patches
        // not moved yet. The new row stride is M: with M = 2 and N = 3, patch (0, 2) goes from
        // index 2 to 2 * 2 + 0 = 4.
        turned.SetCount(coefficients.Count());
        for (int i = 0; i < M; ++i)
            for (int j = 0; j < N; ++j) {
                const double* from = &coefficients[kGroup * (i * N + j)];
                double* to = &turned[kGroup * (j * M + i)];
                for (int c = 0; c < 3; ++c)
                    for (int k = 0; k < 4; ++k)
                        for (int l = 0; l < 4; ++l) to[16 * c + 4 * l + k] = from[16 * c + 4 * k + l];
            }
        // The orders go with their patches to the new index.
        KIVODynamicArray<int> s(ordersS), t(ordersT);
        for (int i = 0; i < M; ++i)
            for (int j = 0; j < N; ++j) {
                // The roles change as well as the places: the order along t becomes the order
                // along s.
                ordersS[j * M + i] = t[i * N + j];
                ordersT[j * M + i] = s[i * N + j];
            }
    } else {
        // When sizes and counts disagree, indexing by patch could run outside the arrays, so the
        // coefficients keep their layout and only the per-direction data change sides.
        std::swap(ordersS, ordersT);
        turned = coefficients;
    }
    // Swapped after the loops, which number the patches by the old counts.
    std::swap(patchCountU, patchCountV);
    std::swap(blockWidthS, blockWidthT);
    std::swap(breaksU, breaksV);
    coefficients = turned;
    return 1;
}

int iges_parsplsurf_114::write_to_iges_file(FILE* de, FILE* pd) {
    // The completeness test also ensures that ordersS[0] exists and that the loops below stay
    // within the arrays.
    if (!checkValidity() || !complete()) return 0;
    if (isWritten()) return 1;
    if (!igesWriteBuffer) return 0;
    write_links(de, pd);
    char* cursor = nullptr;
    if (!begin_record(cursor, 114)) return 0;
    const int M = patchCountU, N = patchCountV;
    KIVDynamicSprintf(cursor, ",%d,%d,%d,%d", typeOfOrder(ordersS[0]), kCartesianProduct, M, N);
    for (double b : breaksU) write_float_obj_new(cursor, b);
    for (double b : breaksV) write_float_obj_new(cursor, b);
    for (int i = 0; i <= M; ++i)
        for (int j = 0; j <= N; ++j) {
            if (i == M || j == N) {
                // Fills the extra record that ends each row and the extra last row, which
                // recordStart() steps over on reading. For M = 2 and N = 3, 6 of the 12 records
                // are such zeros.
                for (int n = 0; n < kGroup; ++n) write_float_obj_new(cursor, 0.0);
                continue;
            }
            const double du = breaksU[i + 1] - breaksU[i];
            const double dv = breaksV[j + 1] - breaksV[j];
            const double* group = &coefficients[kGroup * (i * N + j)];
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 4; ++k)
                    for (int l = 0; l < 4; ++l) {
                        // The same factor the reader multiplied by: a value held as 12 with du =
                        // 2, dv = 3, k = 1 and l = 2 goes out as 1.
                        const double factor = std::pow(du, l) * std::pow(dv, k);
                        // A power of a length 0 is 0: the coefficient had no
                        // effect and was held as 0.
                        const double value = factor != 0.0 ? group[16 * c + 4 * k + l] / factor : 0.0;
                        write_float_obj_new(cursor, value);
                    }
        }
    return end_record(cursor, de, pd, 114);
}
