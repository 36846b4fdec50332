/*
 * Turns the free vertices of one source body into point entities gathered under a single body tag.
 * The constructor asks for the attribute exporter and seed walks the vertices, finishing each
 * point with its tag and attributes before the body gets its own. The body exists from
 * construction on, so getBody returns an empty one when seed stopped early or found no vertex.
 */
#include "vandu_representation/iges_acorn_creator.h"

#include "kivo/base/kivo_progress.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_engine/iges_options.h"
#include "vandu_representation/iges_attrib_importer.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_vertextag.h"

KIVOIgesAcornCreator::KIVOIgesAcornCreator(KIVOBRepExporter* sourceExporter, Gk_ImportContext* context)
    : body(new IGES_BodyTag()), importContext(context), exporter(sourceExporter), attributeExporter(nullptr) {
    // The answer of this call is not looked at; the pointer starts as null and seed tests it
    // instead.
    if (exporter) exporter->GetAttributeExporter(attributeExporter);
}

void KIVOIgesAcornCreator::seed(void* sourceBody) {
    if (!exporter || !importContext || iges_options::get_iw_write_FreePoint() == 0) return;
    bool attributes = false, layer = false;
    IGES_OptionDoc::getOptTransferAttribToIges(attributes);
    IGES_OptionDoc::getOptTransferLayer(layer);
    // Without an attribute exporter there is nothing to transfer.
    if (!attributeExporter) attributes = layer = false;

    const int n = exporter->GetNumberOfFreeVerticesFromBody(sourceBody);
    int made = 0;
    for (int k = 0; k < n; ++k) {
        void* vertex = exporter->GetFreeVertexFromBodyAt(sourceBody, k);
        // A point: moved with the motion's translation.
        KIVOPoint3D position = exporter->GetPointFromWireVertex(vertex);
        position.Transform(importContext->getMotion(), false);
        // The motion is already in the coordinates, so the entity gets a null transformation
        // handle; a second transformation here would move the point twice.
        const iges_entityHandle point(
            new iges_point_116(iges_genpoint3(position.x(), position.y(), position.z()), iges_xform_124Handle()));
        point->setValidity(true);
        {
            const IGES_VertexTagHandle tag(new IGES_VertexTag(point));
            if (attributes) KIVOIgesAttribImporter::transferAttributes(tag.get(), vertex, attributeExporter, layer);
            // Layers have their own switch, so they are carried over even when the attribute
            // option is off.
            if (layer) KIVOIgesAttribImporter::transferLayer(tag.get(), vertex, attributeExporter);
        }
        body->addEnt(point);
        ++iges_options::iw_cpt;
        ++made;
    }
    if (made == 0) return;
    Gk_ObsWraper callback = Gk_ImportMachine::fetchCallbackForEntity("WireBody", importContext->getFirstType(),
                                                                     importContext->getSecondType(), false);
    callback.setEntityCallback(sourceBody, body.get());
    if (attributes) KIVOIgesAttribImporter::transferAttributes(body.get(), sourceBody, attributeExporter, layer);
    if (layer) KIVOIgesAttribImporter::transferLayer(body.get(), sourceBody, attributeExporter);
}
