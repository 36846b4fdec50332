// The solid body creator of the writing side: walks one source body through
// the source's B-rep exporter and makes the IGES manifold solid entities for
// it: one vertex list 502 and one edge list 504 for the whole body, and per
// lump a manifold solid 186 with its outer shell 514, each further shell
// (a cavity) as a void of the 186, the shells' faces 510 and their loops
// 508. Every 186 goes into a new body tag, which builds its tag tree over
// them as over a solid read from a file.
//
// On the way it reports which source element became which new tag (the
// import machine's "Edge", "Face" and "TplgyBody" callbacks; each target is
// a tag pointer that stays valid as long as the new body: the "Edge" and
// "Face" stages' own tags, an IGES_EdgeTag over the edge's curve and an
// IGES_FaceTag over the new 510, are kept by the body), transfers
// attributes and layers when the options ask for it, fires the "Edge",
// "Lump" and "Face" stage events with their per-item events, and advances
// the engine's vertices, edges and faces phases.
//
// Sources are untyped pointers that only the exporter interprets. Each
// source vertex and edge appears once, found by identity through hash maps,
// and a loop entry finds its edge's position through a map from edge record
// to position, so the creator is linear in vertices, edges and coedges.
//
// Calling order: construct, seed once, getBody. Nothing is caught here: the
// framework's abort and allocation failures pass to the caller, what was
// made so far staying held by the creator and the body.
#pragma once

#include <vector>

#include "kivo/base/kivo_hash.h"
#include "kivo/document/kivo_attribute_exporter.h"
#include "kivo/document/kivo_brep_exporter.h"
#include "kivo/document/kivo_import_context.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_edgelist_504.h"
#include "vandu_dat_ent/iges_face_510.h"
#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_dat_ent/iges_loop_508.h"
#include "vandu_dat_ent/iges_msbo_186.h"
#include "vandu_dat_ent/iges_shell_514.h"
#include "vandu_dat_ent/iges_vertlist_502.h"
#include "vandu_tplgy/iges_body_handles.h"

class IGES_SurfaceTranslator;

class KIVOIgesBRepCreator {
public:
    // Over the source's exporter (its attribute exporter asked for at once)
    // and the import context; a new empty body.
    KIVOIgesBRepCreator(KIVOBRepExporter* exporter, Gk_ImportContext* context);
    // Over an existing body, without exporter or context: seed answers false.
    explicit KIVOIgesBRepCreator(IGES_BodyTagHandle body);

    KIVOIgesBRepCreator(const KIVOIgesBRepCreator&) = delete;
    KIVOIgesBRepCreator& operator=(const KIVOIgesBRepCreator&) = delete;

    // Builds the new body from the source body: the vertex stage, the edge
    // stage, one 186 per lump, then the association step. True when at
    // least one solid was added. False, nothing made, for a null source, a
    // creator without a body (an assertion) or without an exporter.
    bool seed(void* sourceBody);
    IGES_BodyTagHandle getBody() const { return body; }

    // One entity per source element; null without an exporter. A lump whose
    // outer shell lists no face gives no solid; a face without a valid loop
    // or without a surface gives no face entry.
    iges_msbo_186Handle seedLump(void* lump);
    iges_shell_514Handle seedShell(void* shell);
    // A face's edge entries carry the parameter curves of their coedges
    // when every one of them has one that the face's written surface
    // carries faithfully (read back, each curve names the points it named
    // on the source face); else none does. Each curve runs the way its
    // coedge runs, in the written surface's parameters. Faces on planes and
    // analytic surfaces (108, 190 to 198, and offsets of them) get none.
    iges_face_510Handle seedFace(void* face, IGES_SurfaceTranslator& translator);
    // The loop's entries, without parameter curves; with `uses`, each edge
    // entry made is listed there with its coedge.
    struct EdgeUse {
        iges_508_dataHandle entry;
        void* coedge;
    };
    iges_loop_508Handle seedLoop(void* loop, std::vector<EdgeUse>* uses = nullptr);
    // The source body onto the new body's faces and body tag: callbacks and
    // attributes.
    void SetAssocData(void* sourceBody);

    // The point of a source vertex, made once; null without an exporter.
    iges_genpoint3Handle seedVert(void* vertex);
    // The IGES curve of a source edge, with the 1-based vertex-list
    // positions of its ends; a null curve when it cannot be written (start
    // and end then untouched when the edge has no valid kernel curve).
    iges_curveHandle seedEdge(void* edge, int& start, int& end);

private:
    void seedVertices(void* sourceBody);
    void seedEdges(void* sourceBody);
    // A new point of the vertex list at the curve's point at t, with its
    // 1-based position; never entered in vertexMap, so never shared.
    int appendCurvePoint(const KIVOCurve3DHandle& curve, double t);
    int appendPoint(const iges_genpoint3Handle& point);
    // The 1-based position of the point in the vertex list (0 when absent).
    int pointIndex(const iges_genpoint3Handle& point) const;
    // The loop entry of a coedge; null when its edge has no record. A
    // coedge without an edge that starts at a vertex (a pole) is written as
    // a vertex entry (poleEntry).
    iges_508_dataHandle loopEntry(void* coedge);
    iges_508_dataHandle poleEntry(void* coedge);
    // The parameter curves of the face's edge uses (seedFace), once its
    // surface is written.
    void seedParamCurves(const Gk_Surface3& surface, const IGES_SurfaceTranslator& translator,
                         const std::vector<EdgeUse>& uses);
    void readFlags();
    const char* firstType() const;
    const char* secondType() const;

    KIVOHashMap<void*, iges_504_edgeHandle> edgeMap;
    KIVOHashMap<void*, iges_genpoint3Handle> vertexMap;
    KIVOHashMap<iges_genpoint3Handle, int> pointIndexMap;
    // Edge record -> its 1-based position in the edge list.
    KIVOHashMap<const iges_504_edge*, int> recordIndexMap;
    iges_vertlist_502Handle vertexList;
    iges_edgelist_504Handle edgeList;
    Gk_ImportContext* importContext;
    KIVOBRepExporter* exporter;
    KIVOAttributeExporter* attributeExporter;
    IGES_BodyTagHandle body;
    bool transferAttributes = false;
    bool transferLayer = false;
};
