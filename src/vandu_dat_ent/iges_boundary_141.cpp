/*
 * Reads, moves, copies and writes a chain of model curves on a surface, each with its
 * parameter-space curves. The constructor walks the parameters record by record, drops degenerate
 * curves and then tests the first model curve against the surface. Records are shared between
 * copies, so a change made through one copy shows in the other. On writing, the curves go out
 * first and the record text follows with their new entry numbers; the surface must already be in
 * the file, as it is only pointed to.
 */
#include "vandu_dat_ent/iges_boundary_141.h"

#include <algorithm>

#include "kivo/base/gk_def.h"
#include "vandu_dat_ent/iges_apply_pass.h"
#include "vandu_dat_ent/iges_brep_members.h"
#include "vandu_dat_ent/iges_structure_members.h"
#include "vandu_dat_ent/iges_plane_108.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_entity_util.h"

namespace {

// Model curves shorter than this bound nothing.
const double kModelCurveTolerance = 1e-6;

}  // namespace

iges_141_data::iges_141_data() {}

iges_141_data::~iges_141_data() = default;

// Uses a pass of its own, so it suits a single record; iges_boundary_141::apply runs one pass over
// all records instead.
void iges_141_data::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    pass.move(model_curve.get());
}

void iges_141_data::write_dependents_to_iges_file(FILE* de, FILE* pd) {
    if (model_curve) model_curve->write_to_iges_file(de, pd);
    for (const iges_curveHandle& c : pcurves)
        if (c) c->write_to_iges_file(de, pd);
}

// The count written is that of the curves held, not K, so it agrees with the list after it. A
// model curve at entry 15 with sense 1 and parameter curves at 17 and 19 gives ",15,1,2,17,19".
void iges_141_data::write_to_iges_file(char*& cursor) const {
    KIVDynamicSprintf(cursor, ",%d,%d,%d", in_file_DE(model_curve.get()), sense, pcurves.Count());
    for (const iges_curveHandle& c : pcurves) KIVDynamicSprintf(cursor, ",%d", in_file_DE(c.get()));
}

void iges_141_data::write_to_iges_file(FILE* file) const {
    std::fprintf(file, ",%d,%d,%d", in_file_DE(model_curve.get()), sense, pcurves.Count());
    for (const iges_curveHandle& c : pcurves) std::fprintf(file, ",%d", in_file_DE(c.get()));
}

// Pairs other than a line and a plane are accepted untested. For a line the two end points decide,
// as a line with both ends on a plane lies in it.
int is3DCurveOnSurf(const iges_surfaceHandle& surface, const iges_curveHandle& curve) {
    if (!surface || !curve) return 0;
    if (surface->entity_id() != 108 || curve->entity_id() != 110) return 1;
    const iges_plane_108* plane = dynamic_cast<const iges_plane_108*>(surface.get());
    if (!plane) return 1;
    return (plane->isPointOnPlane(curve->getStartPoint()) && plane->isPointOnPlane(curve->getEndPoint())) ? 1 : 0;
}

iges_boundary_141::iges_boundary_141() : TYPE(0), PREF(0), N(0) {}

iges_boundary_141::iges_boundary_141(int DE, iges_scan& scan)
    : iges_entity(DE, scan), TYPE(0), PREF(0), N(0) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    TYPE = parameters.get_int(1);
    PREF = parameters.get_int(2);
    surface = get_new_iges_surface(parameters.get_int(3), scan);
    const int inFile = parameters.get_int(4);
    const int last = parameters.GetParameterCount();
    // Wider than int because a count read from the file is added to it; the loop test against the
    // last parameter comes before the narrowing to int.
    long long p = 5;
    // A record count larger than the data ends the loop once the parameters run out.
    for (int i = 0; i < inFile && p <= last; ++i) {
        const int at = static_cast<int>(p);
        iges_141_dataHandle record(new iges_141_data());
        record->model_curve = get_new_iges_curve(parameters.get_int(at), scan);
        record->sense = parameters.get_int(at + 1);
        const int k = parameters.get_int(at + 2);
        const int walked = iges_structure::pointers_present(parameters, at + 3, k);
        // Only noted here: the rest of the record is still read, and the record is dropped at the
        // end.
        const bool degenerate = IGES_EntityUtil::isCurveDegenerate(record->model_curve, kModelCurveTolerance) != 0;
        for (int j = 0; j < walked; ++j) {
            iges_curveHandle pcurve = get_new_iges_curve(parameters.get_int(at + 3 + j), scan);
            // A parameter-space curve is degenerate at the parameter tolerance:
            // the model tolerance is no measure of parameters.
            if (!IGES_EntityUtil::isCurveDegenerate(pcurve, Gk_Def::FuzzKnot)) record->pcurves.Add(pcurve);
        }
        // A negative count is kept as read; otherwise K is the number of curves that were kept.
        record->K = k < 0 ? k : record->pcurves.Count();
        if (!degenerate) records.Add(record);
        // Steps by the count in the file, not by the curves kept. A record at 5 with two parameter
        // curves uses 5 to 9, so the next starts at 10 even if one curve was dropped.
        p += 3 + static_cast<long long>(std::max(0, k));
    }
    N = records.Count();
    // Only the first record is tested. A missing surface fails the test too, so a boundary with
    // records but no surface stays invalid and is not marked read.
    if (N > 0 && !is3DCurveOnSurf(surface, records[0]->model_curve)) return;
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(N != 0);
}

iges_boundary_141::~iges_boundary_141() = default;

// A single pass covers all records, so a model curve that two of them share is moved once.
void iges_boundary_141::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    if (!pass.enter(this)) return;
    for (const iges_141_dataHandle& record : records)
        if (record) pass.move(record->model_curve.get());
    if (iges_xform_124Handle own = get_xform()) own->scaleTrans(xform.getScale());
}

void iges_boundary_141::apply() { bake_own_transform(*this); }

iges_entityHandle iges_boundary_141::copy() {
    iges_boundary_141Handle twin(new iges_boundary_141());
    twin->copy_entity_from(*this);
    twin->TYPE = TYPE;
    twin->PREF = PREF;
    twin->surface = surface;
    twin->N = N;
    for (const iges_141_dataHandle& record : records) twin->records.Add(record);
    return twin;
}

int iges_boundary_141::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity()) return 0;
    if (isWritten()) return 1;
    if (!igesWriteBuffer) return 0;
    write_links(de, pd);
    // Curves are written before begin_record because their own records use the same write buffer.
    for (const iges_141_dataHandle& record : records)
        if (record) record->write_dependents_to_iges_file(de, pd);
    char* cursor = nullptr;
    if (!begin_record(cursor, 141)) return 0;
    int n = 0;
    // Counts just the records the loop below writes, so the number in the file matches what
    // follows it.
    for (const iges_141_dataHandle& record : records) n += record ? 1 : 0;
    KIVDynamicSprintf(cursor, ",%d,%d,%d,%d", TYPE, PREF, in_file_DE(surface.get()), n);
    for (const iges_141_dataHandle& record : records)
        if (record) record->write_to_iges_file(cursor);
    return end_record(cursor, de, pd, 141);
}
