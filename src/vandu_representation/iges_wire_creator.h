// The wire body creator of the writing side: the wire edges of a source
// body as IGES curves in one new wire body. In the copious form (wires
// written as copious data and every edge a line) the edges become one
// polyline 106 form 12 through their start points and the last end point.
// Otherwise one edge is its curve, and several edges one composite 102 of
// their curves in array order, when they follow each other end to start
// (within FuzzPos); edges that do not, and every edge when solids are
// written as wires, are written as separate curves.
//
// Calling order: construct, seed once, getBody. Nothing is caught here.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/document/kivo_attribute_exporter.h"
#include "kivo/document/kivo_brep_exporter.h"
#include "kivo/document/kivo_import_context.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_tplgy/iges_body_handles.h"

class KIVOIgesWireCreator {
public:
    // Over the source's exporter (its attribute exporter asked for at once)
    // and the import context; a new empty body.
    KIVOIgesWireCreator(KIVOBRepExporter* exporter, Gk_ImportContext* context);
    // Over an existing body, without exporter or context.
    explicit KIVOIgesWireCreator(IGES_BodyTagHandle body);

    KIVOIgesWireCreator(const KIVOIgesWireCreator&) = delete;
    KIVOIgesWireCreator& operator=(const KIVOIgesWireCreator&) = delete;

    // Fills the body from the wire edges: the "WireEdge" stage, one event per
    // edge, the edge-vertices phase, the "Edge" callback and attributes per
    // edge in the curve form. True when an entity was added to the body.
    bool seed(const KIVODynamicArray<void*>& edges);
    IGES_BodyTagHandle getBody() const { return body; }

    // The IGES curve of one wire edge over its domain; null without an
    // exporter or a defined curve.
    iges_curveHandle createCurve(void* edge);
    // Whether every edge with a defined curve is a line (true for none); the
    // count of lines in `lines`. False, `lines` untouched, without an
    // exporter.
    bool areAllCurvesLines(const KIVODynamicArray<void*>& edges, int& lines);

private:
    bool seedCopious(const KIVODynamicArray<void*>& edges);
    bool seedCurves(const KIVODynamicArray<void*>& edges, bool transferAttributes, bool transferLayer);
    // Whether the kernel curves of the edges that have one run end to start
    // in array order.
    bool edgesChained(const KIVODynamicArray<void*>& edges);
    const char* firstType() const;
    const char* secondType() const;

    IGES_BodyTagHandle body;
    Gk_ImportContext* importContext;
    KIVOBRepExporter* exporter;
    KIVOAttributeExporter* attributeExporter;
};
