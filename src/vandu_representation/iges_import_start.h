// What the two import representations of the writing side do when the
// framework starts an import: the IGES name of the document's unit becomes
// the unit of the file written, and the representation's Import runs
// without a context (the framework's default importers make their own).
#pragma once

#include "kivo/document/kivo_representation.h"
#include "vandu_tplgy/iges_documenttag.h"

// KIVR_FAILURE for a null source, else what Import answers.
inline KIVRResult startIgesImport(const IGES_DocumentTag* document, KIVOImportRepresentation& importer,
                                  KIVOExportRepresentation* source) {
    if (!source) return KIVR_FAILURE;
    if (document) document->SetUnitString();
    return importer.Import(source, nullptr);
}
