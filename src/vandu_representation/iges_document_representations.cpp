// The representations a document makes of itself: the exporters and
// importers are the plug-in's, so the document's factory of them lives with
// them, above the document.
#include "kivo/document/kivo_reptype.h"
#include "vandu_representation/iges_assembly_export_rep.h"
#include "vandu_representation/iges_assembly_exporter.h"
#include "vandu_representation/iges_assembly_importer.h"
#include "vandu_representation/iges_brep_exporter.h"
#include "vandu_representation/iges_brep_importer.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

const KIVORepType kBRep("BRep");
const KIVORepType kAssembly("Assembly");
const KIVORepType kOldAssembly("OldAssembly");
const KIVORepType kNewAssembly("NewAssembly");

}  // namespace

// The types are tried in this order, the first match deciding. Each branch
// makes its representation over this document; a branch whose
// representation is not part of the library leaves it null, so the type is
// refused like any other.
KIVRResult IGES_DocumentTag::GetBrelvinExportRep(const KIVORepType& type, KIVOExportRepresentation*& representation) {
    representation = nullptr;
    if (type == kBRep) {
        representation = new KIVOIgesBRepExporter(this);
    } else if (type == kOldAssembly) {
        representation = new KIVOIgesAssemblyExporter(this);
    } else if (type == kAssembly || type == kNewAssembly) {
        representation = new KIVOIgesAssemblyExportRepresentation(this);
    }
    return representation ? KIVR_SUCCESS : KIVR_UNSUPPORTED_REPRESENTATION;
}

KIVRResult IGES_DocumentTag::GetBrelvinImportRep(const KIVORepType& type, KIVOImportRepresentation*& representation) {
    representation = nullptr;
    if (type == kBRep) {
        representation = new KIVOIgesBRepImporter(this);
    } else if (type == kOldAssembly) {
        representation = new KIVOIgesAssemblyImporter(this);
    }
    return representation ? KIVR_SUCCESS : KIVR_UNSUPPORTED_REPRESENTATION;
}
