// The sheet body creator of the writing side: each region of a source
// body's envelope (one source face) becomes one face entity of a new sheet
// body: a trimmed surface 144, or a bounded surface 143 when sheets are
// written as bounded surfaces (both seeded by IGES_SheetBody), a bounded
// plane 108 for a planar face without holes when planar sheets are written
// as bounded planes, or the bare surface of a face the source reports as
// unbounded.
//
// Calling order: construct, seed once, getBody.
#pragma once

#include "kivo/document/kivo_attribute_exporter.h"
#include "kivo/document/kivo_brep_exporter.h"
#include "kivo/document/kivo_import_context.h"
#include "kivo/kernel/gk_region.h"
#include "vandu_dat_ent/iges_entity.h"
#include "vandu_tplgy/iges_body_handles.h"

class KIVOIgesSheetCreator {
public:
    // Over the source's exporter (its attribute exporter asked for at once)
    // and the import context; a new empty body.
    KIVOIgesSheetCreator(KIVOBRepExporter* exporter, Gk_ImportContext* context);
    // Over an existing body, without exporter or context.
    explicit KIVOIgesSheetCreator(IGES_BodyTagHandle body);

    KIVOIgesSheetCreator(const KIVOIgesSheetCreator&) = delete;
    KIVOIgesSheetCreator& operator=(const KIVOIgesSheetCreator&) = delete;

    // One face entity per region that seeds, with the "TrimFace" stage, one
    // event per face made, the face-edge-vertices phase, the callback and the
    // attributes. A region that gives no face writes "Trim face create
    // failed" on the sink. The framework's abort and allocation failures
    // pass on as new exceptions; any other failure of a seeding loses only
    // its region. True when a face was added.
    bool seed(const Gk_EnvelopeHandle& envelope);
    IGES_BodyTagHandle getBody() const { return body; }

private:
    // The face entity of one seeded region, or null.
    iges_entityHandle faceEntity(const Gk_RegionHandle& region, bool unbounded, bool boundedPlanes);

    KIVOBRepExporter* exporter;
    Gk_ImportContext* importContext;
    IGES_BodyTagHandle body;
    KIVOAttributeExporter* attributeExporter;
};

// The surface a 144 or a 143 is defined on; null for any other entity.
iges_entityHandle getUnboundedSurf(const iges_entityHandle& entity);
