// The loop of the topology tag tree: a ring of coedges that bounds a face,
// with the boundary entity it was built from and the curves it trusts.
//
// Loops with coedges are made by `make`, which holds the new loop by a
// handle before its coedges take handles to it, and takes what it built out
// of the tree again when the build ends in an exception.
#pragma once

#include "kivo/base/gk_linmap.h"
#include "kivo/base/kivo_array.h"
#include "kivo/kernel/gk_region.h"
#include "kivo/kernel/kivo_sequencer.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_entity.h"
#include "vandu_dat_ent/iges_surface.h"
#include "vandu_geom/iges_entitytag.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

class IGES_SurfaceTag;

// The PREF field of a curve on a parametric surface 142: which of its two
// curves its sender trusts.
enum class CrvOnSurfPref : int { Unspecified = 0, ParameterSpace = 1, ModelSpace = 2, Both = 3 };
// The PREF field of a boundary 141, which numbers the two the other way.
enum class BoundaryPref : int { Unspecified = 0, ModelSpace = 1, ParameterSpace = 2, Both = 3 };

// The boundary curve flattened into simple curves: a composite's members in
// order, nested composites depth first (a composite already being flattened
// higher up is left out, which ends a cycle), members that are not valid
// left out; copious data given at the top as its B-spline; any other curve
// itself. An empty handle, and a form that gives no curve, add nothing.
KIVODynamicArray<iges_curveHandle> ig_extract_curves(const iges_curveHandle& curve);

// Whether the surface has no bound in a direction of its own parameters
// (0 u, 1 v): planes in both, the axis of cylinders and cones, an offset
// surface as its base. Its nominal rectangle there is not a range its
// trimming curves keep to.
bool isUnboundedDirection(const iges_surfaceHandle& surface, int direction);

class IGES_LoopTag : public IGES_EntityTag {
public:
    using CurveList = KIVODynamicArray<KIVOSequenceBaseCurveHandle>;

    // No face, no coedges, outer, no entity, not valid, no preference.
    IGES_LoopTag();
    // The loop of a free surface's face: valid, outer, no entity; the
    // caller gives it its coedges.
    explicit IGES_LoopTag(const IGES_FaceTagHandle& face);
    // Only sets the fields (valid, no preference, ring not built); `make`
    // builds the coedges.
    IGES_LoopTag(const iges_entityHandle& entity, const IGES_FaceTagHandle& face, bool outer);
    ~IGES_LoopTag() override;

    // The loop of a boundary entity with its coedges: a 508 by the
    // solid-loop builder (invalid without entries); a 141, a 142, a 102 and
    // a single curve (100, 104, 106, 112, 126, 130) through the trim-loop
    // builder; any other type gives a valid loop without coedges. A build
    // that throws is withdrawn (see withdraw) before the exception passes on.
    static IGES_LoopTagHandle make(const iges_entityHandle& entity, const IGES_FaceTagHandle& face, bool outer);

    IGES_FaceTagHandle getFace() const { return m_face; }
    iges_entityHandle getEnt() { return m_entity; }
    KIVODynamicArray<IGES_CoedgeTagHandle> getCoedges() const { return m_coedges; }
    // The loop's own array, not a copy: for a walk that adds or removes no
    // coedge of the loop.
    const KIVODynamicArray<IGES_CoedgeTagHandle>& coedges() const { return m_coedges; }
    // The coedge at a 0-based position; empty outside 0 .. count - 1.
    IGES_CoedgeTagHandle getCoedgeAt(int i) const;
    int getNumberOfCoedges() const { return m_coedges.Count(); }
    bool isOuterLoop() const { return m_outer; }
    bool isValidLoop() { return m_valid; }
    bool isRingBuilt() const { return m_ringBuilt; }
    // 0 the parameter-space curves are trusted, 1 the model-space curves,
    // 2 neither more than the other.
    Gk_Region::preferedCurve getTrimCrvPref() const { return m_trimCrvPref; }
    void setTrimCrvPref(Gk_Region::preferedCurve pref) { m_trimCrvPref = pref; }
    bool is2dLoopCorrect() { return true; }
    // Takes the coedges as they are: the caller has linked them.
    void setCoedgeVector(KIVODynamicArray<IGES_CoedgeTagHandle> coedges);

    // The coedges of a 508 loop, one per entry (an entry after the first
    // that raises a library exception is skipped), in a closed ring, each
    // with the parameter curve of its entry when that gives one single
    // curve; the model-space curves preferred. False, nothing changed,
    // without entries.
    bool setMSBOCoedgeTagVector();

    // ---- Trim loops (iges_looptag_trim.cpp) ----
    // The curves of a 141: each record's model-space curve flattened, with a
    // sense flag per piece (0 for a record of sense 2); the parameter-space
    // curves only for a boundary of type 1.
    void setBddCoedgeTagVector();
    // A 142: C and B flattened, every model-space curve forward.
    void setTrimCoedgeTagVector();
    // A 102 bounding curve, and a single one: model-space curves only.
    void setCompCurCoedgeTagvector();
    void setSingleClosedCurveTagVector();
    // The coedges of a boundary given as curves: curve tags made (a model
    // curve reversed where its sense flag is neither missing nor 1, invalid
    // tags dropped), each list put in order, the loop screened when
    // IgnoreInvalidfaces asks for it, the model curves paired with the
    // parameter curves (by position, or the 3D chain turned when it runs
    // against them), all in one ring, and the trusted curves settled.
    void makeTrimLoop(KIVODynamicArray<iges_curveHandle> modelCurves, KIVODynamicArray<iges_curveHandle> paramCurves,
                      KIVODynamicArray<int> senses);

    // ---- Tests and correctors of the curve lists (iges_looptag_checks.cpp);
    // every list is taken as a copy ----
    // Head to tail within tolerance (gap the widest join; inOrder false when
    // a next curve's far end lies nearer than its start). An empty list:
    // false, gap untouched.
    bool is3dLoopClosed(CurveList curves, double tolerance, double& gap, bool& inOrder);
    // Joins apart by more than 1e-6 of the nominal extent are measured on
    // the surface; gap -1 when none is.
    bool is2dLoopClosed(CurveList curves, double tolerance, double& gap);
    // The curve ends within the nominal rectangle widened by 0.001, in the
    // directions in which the surface is bounded.
    bool is2dLoopCntdInSrf(CurveList curves);
    // On a B-spline surface, every curve start within 161 of the surface.
    bool are3dCurvesLyingOnSurface(CurveList curves);
    // False only for straight curves on a 128 that is not bilinear.
    bool DoThreeDCrvsLieOnSurf(const KIVODynamicArray<iges_curveHandle>& curves);
    KIVODynamicArray<KIVOSequenceBaseCurveHandle> correctThreeDCurveSequence(CurveList curves, bool& closed,
                                                                             double& gap);
    KIVODynamicArray<KIVOSequenceBaseCurveHandle> correctTwoDCurveSequence(CurveList curves, bool& closed);
    void findTrCrvPreference(bool closed2d, bool closed3d);
    // A loop of one coedge has its edge curve closed.
    void correctLoop(double tolerance);

    // ---- Sense matching (iges_looptag_match.cpp) ----
    // Each coedge's parameter curve tested against its own edge: one that
    // runs the other way set right (the parameter curve reversed when the
    // model curves are trusted, else the sense toggled), a collapsed one's
    // edge curve removed and the removal reported on the sink; the misfits re-paired by the matcher; then only
    // the coedges with the trusted curve kept, linked into a ring in their
    // order. True when nothing needed the matcher or it matched everything
    // and a coedge is left.
    bool correctCoedgeEdgeMatch();
    // Coedges the matcher leaves unmatched lose the curve the loop does not
    // trust. True at start; nothing in the library changes it.
    static bool reject2D_or_3D_curves;
    // False for every loop the builders make: a built ring holds a coedge.
    bool isDegenerate() const;
    // The start vertex of the first coedge of a degenerate loop; empty
    // otherwise.
    IGES_VertexTagHandle getVertex() const;
    // Runs the other way: every coedge reversed, the array in reverse order
    // and the ring rebuilt from the new order.
    void reverse();
    // Empties the face link and unhooks every coedge; the array stays.
    void unHook();
    void reparamPCurves();
    // Takes the loop out of the shell being built without touching what the
    // shell keeps: its coedges leave their partner rings (an edge whose
    // first coedge leaves starts at the next member), an edge left without
    // coedges leaves the edge-list map and its vertices, and the coedges'
    // links and the loop's array and face link are emptied. For a loop, or
    // a face, that the shell drops.
    void withdraw() noexcept;

private:
    // The face's surface tag, or null.
    IGES_SurfaceTag* surfaceTag() const;
    // The face's surface entity, or empty.
    iges_surfaceHandle surfaceEntity() const;
    // The map from the file's parameters of the face's surface into the
    // kernel's; the identity without a surface.
    Gk_BiLinMap surfaceMap() const;
    // The validity screen of makeTrimLoop: false when the loop is rejected.
    bool passesScreen(const CurveList& curves3d, bool closed3d, bool closed2d, double gap3d);
    // The coedges of the two lists in one ring.
    void makeTrimCoedges(const CurveList& curves3d, const CurveList& curves2d);
    // The model curves in the order of the parameter curves: as they stand
    // when each meets the parameter curve at its position on the surface
    // (ends within the tolerance, either way round) or when the pairing
    // cannot be told; reversed, in reverse order from the one meeting the
    // first parameter curve, when the 3D chain runs round the loop against
    // the parameter curves (three curves or more of each, as many of each).
    CurveList pairWithParameterCurves(const CurveList& curves3d, const CurveList& curves2d) const;

    IGES_FaceTagHandle m_face;
    KIVODynamicArray<IGES_CoedgeTagHandle> m_coedges;
    // Set by the builders once the loop has coedges.
    bool m_ringBuilt = false;
    bool m_outer = true;
    iges_entityHandle m_entity;
    bool m_valid = false;
    Gk_Region::preferedCurve m_trimCrvPref = Gk_Region::NoPreference;
};
