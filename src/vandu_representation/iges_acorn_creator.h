// The point body creator of the writing side: every free vertex of a source
// body becomes a point entity 116 at the vertex's place moved by the
// import context's motion, and a dot vertex of one new wire body. Nothing is
// made unless the data layer writes free points.
//
// The source body's callback and attributes are handed on once, after the
// points: handing the body's attributes to the body tag reaches every point
// made, so doing it per point would be quadratic and change nothing more.
//
// Calling order: construct, seed once, getBody. Nothing is caught here.
#pragma once

#include "kivo/document/kivo_attribute_exporter.h"
#include "kivo/document/kivo_brep_exporter.h"
#include "kivo/document/kivo_import_context.h"
#include "vandu_tplgy/iges_body_handles.h"

class KIVOIgesAcornCreator {
public:
    // Over the source's exporter (its attribute exporter asked for at once)
    // and the import context; a new empty body.
    KIVOIgesAcornCreator(KIVOBRepExporter* exporter, Gk_ImportContext* context);

    KIVOIgesAcornCreator(const KIVOIgesAcornCreator&) = delete;
    KIVOIgesAcornCreator& operator=(const KIVOIgesAcornCreator&) = delete;

    // One 116 per free vertex of the source body, each with its vertex's
    // attributes and layer when the options ask for them, into the body;
    // then, when a point was made, the "WireBody" callback and the source
    // body's attributes and layer on the body. Nothing without an exporter,
    // a context or free-point writing.
    void seed(void* sourceBody);
    IGES_BodyTagHandle getBody() const { return body; }

private:
    IGES_BodyTagHandle body;
    Gk_ImportContext* importContext;
    KIVOBRepExporter* exporter;
    KIVOAttributeExporter* attributeExporter;
};
