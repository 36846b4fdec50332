// The write-side sheet seeder: one region of a source body (a kernel surface
// with its span and boundary contours) becomes one trimmed surface 144,
// bounded by curves on the surface 142, or one bounded surface 143, bounded
// by boundaries 141, over the IGES surface that the trimmed-surface writer
// makes for the region. Each contour becomes a model-space and a
// parameter-space composite 102, built piece by piece from its Jordan curves
// in loop order. (The read-side sheet kind of a body, `Iges_SheetBody`, is in
// iges_sheetbody.h.)
//
// An object serves one region: one seeding call, then its handle is read.
#pragma once

#include "kivo/base/gk_linmap.h"
#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_refcount.h"
#include "kivo/kernel/gk_region.h"
#include "vandu_dat_ent/iges_bddsurf_143.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_dat_ent/iges_trimsurf_144.h"

KIVO_DECLARE_HANDLE(IGES_SheetBody);

class IGES_SheetBody : public KIVOReferenceCount {
public:
    // Both handles empty.
    IGES_SheetBody();
    ~IGES_SheetBody() override;

    // Fills the trimmed surface from the region. True when it has an outer
    // boundary (and perhaps inner ones) and its surface set. A direction in
    // which the region's span is empty or unbounded (a face on a plane)
    // takes the extent of the region's boundary on its surface. False for a
    // region without surface, with a degenerate span, or whose surface writes
    // nothing (the boundary-less 144 stays in its handle), and for a region
    // without contours, without any boundary, or whose boundaries all failed
    // to be outer ones (the handle emptied: a face whose outer trim is lost is
    // not written). A region one of whose contours only runs along a seam
    // and back (a face covering its closed surface whole, such as a sphere
    // cut along a meridian) is bounded by its surface's domain (N1 0): that
    // contour is left out and every other one is a hole.
    bool seedTrimBody(const Gk_RegionHandle& region);
    // Fills the bounded surface: one boundary 141 over the model-space
    // composite of each contour that yields one, in contour order, whatever
    // the contour's outer standing. False as the trimmed path, the handle
    // emptied when no contour yields a boundary.
    bool seedBoundedBody(const Gk_RegionHandle& region);
    // The box of the model-space curves of the region's Jordan curves: the
    // first such curve's end points replace the box, then every curve's
    // points at nine even steps over its domain extend it. A region without
    // model-space curves leaves the box as it is. True.
    bool getBox(const Gk_RegionHandle& region, KIVOBox3D& box);

    // Adds the pieces of one Jordan curve to the composites (an empty handle:
    // that kind is not wanted), by the write trim-curve preference: 3 the
    // model-space piece, the parameter-space one where there is no
    // model-space piece; 4 the parameter-space piece, the model-space one
    // where there is no parameter-space piece; otherwise both. `map` carries the
    // region's parameters into the IGES surface's; `last` marks the
    // contour's last Jordan curve, after which the parameter-space loop is
    // closed when the close-loop option asks for it. True when the Jordan
    // curve has a curve of a kind that is wanted.
    bool seedJordon(const Gk_JordonHandle& jordon, iges_compcur_102Handle model, iges_compcur_102Handle param,
                    const Gk_BiLinMap& map, bool last);
    // Appends the degree 1 segment 126 from `from` to `to` (x and y, z = 0)
    // over [0, 1] to the composite. True.
    bool Close2DParametricLoop(iges_compcur_102Handle param, iges_genpoint3& from, iges_genpoint3& to);

    const iges_trimsurf_144Handle& trimSurface() const noexcept { return m_trim; }
    const iges_bddsurf_143Handle& boundedSurface() const noexcept { return m_bounded; }

private:
    // What both seeding roads share: the region's IGES surface written over
    // its span and box, and the inverse of the writer's parameter map.
    // Null when nothing was written.
    iges_surfaceHandle writeSurface(const Gk_RegionHandle& region, const Gk_Span& span, Gk_BiLinMap& inverse);
    // The contour's Jordan curves into a new model-space composite and, when
    // `wantParam`, a new parameter-space one; a composite left without
    // members comes back empty.
    void seedContour(const Gk_ContourHandle& contour, const Gk_BiLinMap& map, bool wantParam, int pref,
                     iges_compcur_102Handle& model, iges_compcur_102Handle& param);
    // The parameter-space piece of a Jordan curve appended to `param`, with
    // the closing segments the close-loop option asks for; the piece, null
    // when the curve writes nothing.
    iges_curveHandle addParamPiece(const KIVOCurve2DHandle& pcurve, const Gk_Domain& domain, const Gk_BiLinMap& map,
                                   const iges_compcur_102Handle& param, bool last);
    bool seedJordonAs(const Gk_JordonHandle& jordon, const iges_compcur_102Handle& model,
                      const iges_compcur_102Handle& param, const Gk_BiLinMap& map, bool last, int pref);

    iges_trimsurf_144Handle m_trim;
    iges_bddsurf_143Handle m_bounded;
};
