// The B-rep importer of the writing side: the framework's default importer
// walks the bodies of a source document and calls back one import form per
// body; each form switches the library into writing mode and runs a body
// creator, and the bodies made are kept here, in the order made, until the
// importer dies. The document takes them over through AddBody.
//
// Solids (ImportTopology) go through the solid body creator. A solid is
// kept only when every edge of the new body has a partner coedge of its
// own; otherwise it is dropped and its solid counters are taken back, and
// the source body is written as trimmed faces when face output is on, or
// refused with a line on the engine's sink when it is off.
//
// Faces go through the sheet body creator, curves through the wire body
// creator and free vertices through the point body creator. A form that
// writes nothing of a body it was asked to write answers KIVR_UNSUPPORTED
// and keeps no empty body.
//
// Every form closes, on every way out, the progress phases it opened.
// Nothing is caught: an abort or allocation failure passes to the framework
// after the creator and the views are released.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/document/kivo_brep_importer.h"
#include "vandu_tplgy/iges_body_handles.h"

class IGES_DocumentTag;

class KIVOIgesBRepImporter : public KIVODefaultBRepImporter {
public:
    // Over the target document (not owned).
    explicit KIVOIgesBRepImporter(IGES_DocumentTag* document);
    ~KIVOIgesBRepImporter() override;

    // The user's write options onto the option document.
    KIVRResult ProcessUserOptions() override;
    // The options of the source side of a write.
    KIVRResult SetExporterOptions(KIVOExportRepresentation* source) override;
    // KIVR_FAILURE for a null source. Else the document's unit goes to the
    // writer as the unit of the file, and the base's Import runs without a
    // context.
    KIVRResult DoImport(KIVOExportRepresentation* source) override;

    // KIVR_UNSUPPORTED without a context, else the base's.
    KIVRResult ImportSolid(KIVOBRepExporter* exporter, void* body, Gk_ImportContext* context) override;
    // The source body as manifold solids; see the file comment. 0 when the
    // solid was kept; KIVR_UNSUPPORTED when nothing could be made from the
    // body or it was refused; ImportTrim's answer when it was rewritten as
    // faces.
    KIVRResult ImportTopology(KIVOBRepExporter* exporter, void* body, Gk_ImportContext* context) override;
    // Face output off: 0, nothing made. A null exporter or context:
    // KIVR_UNSUPPORTED. Else the body's envelope through the sheet body
    // creator into one sheet body, each of its faces linked to the source
    // body by the "TplgyTrimBody" callback and given the body's attributes
    // and layer as the options ask; KIVR_UNSUPPORTED, nothing kept, when no
    // face could be written.
    KIVRResult ImportTrim(KIVOBRepExporter* exporter, void* body, Gk_ImportContext* context, bool flag) override;
    // A null exporter or context: KIVR_UNSUPPORTED. A body with free
    // vertices goes to the point body creator only (its wire edges are not
    // collected); with free points not written nothing is kept and the
    // answer is 0. Else its wire edges go to the wire body creator, the new
    // body linked by the "WireBody" callback and given the body's
    // attributes and layer; KIVR_UNSUPPORTED, nothing kept, when no curve
    // could be written. Neither free vertices nor wire edges: 0, nothing
    // made.
    KIVRResult ImportWire(KIVOBRepExporter* exporter, void* body, Gk_ImportContext* context) override;

    // The document's AddBody: true when it took the body.
    bool AddBody(void* body) override;
    int GetNumberOfBodies() const override { return bodies.Count(); }
    // Body i (an IGES_BodyTag*) for i in 0 .. count - 1, else null.
    void* GetBodyAt(int index) const override;

private:
    IGES_DocumentTag* document;
    KIVODynamicArray<IGES_BodyTagHandle> bodies;
    // The solid bodies offered to ImportTopology so far, to name a refused one.
    int solidsOffered = 0;
};
