// The face of the topology tag tree: an IGES face entity (a 510, 144 or 143,
// or a free surface itself) with its surface tag, its loops, the distinct
// edges of those loops, its sense and whether it could be built.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_point.h"
#include "kivo/base/kivo_result.h"
#include "kivo/base/gk_linmap.h"
#include "kivo/base/gk_span.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_stream.h"
#include "kivo/kernel/gk_region.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/kivo_sequencer.h"
#include "vandu_dat_ent/iges_base_entity.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_entity.h"
#include "vandu_geom/iges_entitytag.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

class IGES_FaceTag : public IGES_EntityTag {
public:
    // No entity, loops, edges or surface; forward; not valid.
    IGES_FaceTag();
    // The face entity and its sense, valid; nothing is built until
    // InitTrimFace runs on the face, held by a handle.
    IGES_FaceTag(const iges_entityHandle& entity, bool sense);
    // A face on a ready surface tag (a piece of a split surface, whose
    // entity is the surface that was split): forward, valid; `make` builds it.
    IGES_FaceTag(const IGES_SurfaceTagHandle& surface, const iges_entityHandle& entity);
    ~IGES_FaceTag() override;

    // The face on a ready surface tag, built: the natural boundary of the
    // entity's surface, the edges, the sending-system sense, the parameter
    // curves mapped and reparametrised; no subsetting. Held by the handle
    // before its loop takes one; a build that throws is withdrawn first.
    static IGES_FaceTagHandle make(const IGES_SurfaceTagHandle& surface, const iges_entityHandle& entity);

    // ---- Building ----
    // The surface tag, then the loops by the entity's type, the edges, a
    // surface of revolution cut to the face's sheet, the sense rule of one
    // sending system, the parameter curves carried into
    // the kernel surface's parameters and reparametrised. Invalid without a
    // defined surface tag or when the loops say so.
    void InitTrimFace();
    // A new surface tag on the surface the entity names (the entity itself
    // for a free surface) when that is valid and gives a defined tag; empty
    // otherwise.
    IGES_SurfaceTagHandle createSurface();
    // Entity := the handle; the surface made when there is none. No loops.
    void setIGESEnttity(iges_entityHandle entity);
    // The loops of a 510: its 508 loops, the first outer when the 510's
    // flag is 1; invalid without loops. A library exception ends the
    // builder and keeps the loops built.
    void setMSBOLoopTagVector();
    // The loops of a 144: its outer boundary (or the natural boundary of its
    // surface without one), then each inner boundary; a missing or invalid
    // inner boundary gives no loop. With an outer boundary the face is
    // invalid when any of its loops is. A library exception ends the
    // builder and keeps the loops built.
    void setTrimLoopTagVector();
    // The loops of a 143: one per boundary with curve records, none outer,
    // or the natural boundary of its surface when none has any.
    void setBddLoopTagVector();
    // Whether the surface tag may take a simpler surface: only when the face
    // entity gives no parameter-space curves (free surfaces always; a 144
    // without them on its boundaries; a 143 without boundaries of type 1; a
    // 510 whose loops give none for their first edge).
    bool shouldWeSimplify() const;
    // The distinct edges of the loops in first-appearance order; a coedge
    // without edge, other than a pole, is reported through the abort poll
    // and the assertion.
    void setEdgeTagVactor();

    // ---- Surface adjustments (iges_facetag_subset.cpp) ----
    // A face on a surface of revolution (kind 7) with edges: the kernel
    // surface and the span cut to the piece of the profile, between its
    // meetings with the axis, on which the first vertex lies (the first
    // edge that has a start vertex; none, nothing cut). A piece that would
    // leave out a vertex of the face, or the start of one of its parameter
    // curves, is not taken: the next piece found that holds them all is,
    // or else the whole surface stays.
    void subsetSurface();
    // On a cylinder 192: each circular-arc edge whose centre lies farther
    // than a tenth of FuzzSnap from the axis gets the same arc centred on
    // the axis, over the same domain. Other surfaces and curves unchanged.
    void fixCylindricalFace();

    // ---- Natural boundaries and planes (iges_facetag_free.cpp) ----
    // Appends the loop of the surface's natural boundary (the face's entity
    // for an empty handle): one coedge per side of its parameter rectangle
    // that no pole collapses, in one ring, the parameter curves trusted.
    // An invalid surface makes the face invalid.
    void setFreeSurfTagVector(iges_surfaceHandle surface);
    // The lines of the kept sides in the surface's own parameters, z = 0,
    // no transform, in side order.
    KIVODynamicArray<iges_curveHandle> get2DCurvesForFreeSurf(iges_surfaceHandle surface) const;
    // The kernel's boundary curve along each kept side, in the same order
    // and running the same way as the lines.
    KIVODynamicArray<KIVOSequenceBaseCurveHandle> get3DCurvesForFreeSurf(iges_surfaceHandle surface) const;
    // A 108: the loop of its bounding curve (copious data as a composite of
    // lines), or for an unbounded plane the natural boundary while the plane
    // bound is positive; invalid otherwise or when the loop is.
    void setFreePlaneSurf();
    // Takes the face out of the shell being built (each loop withdrawn) and
    // leaves what kept faces share untouched: for a face the shell drops.
    void withdraw() noexcept;

    // ---- Geometry ----
    // Every parameter curve of the coedges through the map.
    void apply(const Gk_BiLinMap& map);
    // The surface tag moved; nothing else.
    void apply(const KIVOMorph3D& morph);
    void reparamPCurves();
    // A new framework surface over the surface tag per call, identity map,
    // the face's sense as its orientation.
    Gk_Surface3Handle wrappedSurface() const;
    // The surface tag's span; two domains [0, 0] without one.
    Gk_Span getSpan() const;
    // Unhooks the loops (an abort or a lack of memory thrown anew, anything
    // else ends the unhooking); loops, edges and surface stay.
    void unHook();

    int getType() const override { return 1; }
    iges_entityHandle getIGESEntity() const override { return m_entity; }
    // What the box answers of itself; the face adds no extent.
    virtual KIVRResult GetBoundingBox(KIVOBox3D& box) const;

    IGES_SurfaceTagHandle getSurface() const { return m_surface; }
    bool isForward() const { return m_sense; }
    void setSense(bool sense) { m_sense = sense; }
    bool isValidFace() { return m_valid; }
    // Whether the parameter curves of the loops are in the kernel surface's
    // parameters yet; while the loops are built they are in the file's.
    bool hasKernelPCurves() const { return m_kernelPCurves; }
    // The entity's Directory Entry information; empty without an entity.
    iges_ent_infoHandle getIGESInfo() const;
    KIVODynamicArray<IGES_LoopTagHandle> getLoops() const { return m_loops; }
    // The face's own array, not a copy: for a walk that adds or removes no
    // loop of the face.
    const KIVODynamicArray<IGES_LoopTagHandle>& loops() const { return m_loops; }
    KIVODynamicArray<IGES_EdgeTagHandle> getEdges() const { return m_edges; }
    // The loop or edge at a 0-based position; empty outside 0 .. count - 1.
    IGES_LoopTagHandle getLoopAt(int i) const;
    IGES_EdgeTagHandle getEdgeAt(int i) const;
    int getNumberOfLoops() const { return m_loops.Count(); }
    int getNumberOfLoops() { return m_loops.Count(); }
    int getNumberOfEdges() const { return m_edges.Count(); }
    // A face lists no vertices.
    KIVODynamicArray<IGES_VertexTagHandle> getVertices() const { return KIVODynamicArray<IGES_VertexTagHandle>(10); }
    // The trim-curve preference the file stated for the face's boundaries,
    // where it gave each both curves and every loop states the same one; no
    // preference otherwise (a writer asked to keep the file's preference
    // states none then).
    Gk_Region::preferedCurve getTrimCrvPref() const;
    // The diagonal of the box of the face's edges (their curves over their
    // domains, the vertices of an edge without a curve), worked out on the
    // first call and kept; 0 for a face without edges.
    double boundarySize() const;
    double getDistance(KIVOPoint3D) const { return 0.0; }
    void ReleaseGeometry() { m_surface = IGES_SurfaceTagHandle(); }
    // Adds nothing.
    int addLoop(IGES_LoopTagHandle) { return 0; }
    void dump(KIVOStreamFormatter&) const {}

private:
    // The last steps of a build: the parameter curves carried into the
    // kernel surface's parameters; for a 510 those that do not fit their
    // edges dropped; for a 144 or 143 while reading with the
    // loop correction on, each loop's coedges matched with their edges and
    // the edges collected again; the parameter curves reparametrised onto
    // their coedges.
    void finishBuild();
    // The parameter curves that the 508 entries of a face of a solid give
    // its coedges, once in the kernel's parameters, kept only where they run
    // along their edges: one that runs against its coedge is reversed (edge
    // and sense stay), one that fits no edge (off the surface's range, away
    // from the edge curve, ends elsewhere, collapsed on an edge of real
    // length) is dropped. Nothing else of the loops changes.
    void fitSolidPCurves();
    // Runs a loop builder: the abort goes on as a new abort, the library's
    // exception ends the builder and keeps the loops built.
    template <class Build>
    void guardedLoops(Build build);

    iges_entityHandle m_entity;
    KIVODynamicArray<IGES_LoopTagHandle> m_loops;
    KIVODynamicArray<IGES_EdgeTagHandle> m_edges;
    IGES_SurfaceTagHandle m_surface;
    bool m_sense = true;
    bool m_valid = false;
    bool m_kernelPCurves = false;
    // boundarySize once worked out; negative before.
    mutable double m_boundarySize = -1.0;
};
