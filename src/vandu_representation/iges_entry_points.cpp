#include "vandu/iges_entry_points.h"

#include "kivo/base/kivo_result.h"
#include "kivo/document/kivo_architecture.h"
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_shelltag.h"

namespace {

// Nothing may be thrown across the plain entry points: a document that
// cannot be made is answered as a failure, with null stored.
int createDocument(KIVODocument** document, bool reader, bool writer) {
    if (!document) return KIVR_FAILURE;
    *document = nullptr;
    try {
        *document = new IGES_DocumentTag(reader, writer);
        // The summary of a write is taken from the data layer's write
        // counters: each writer document counts from zero, so conversions
        // of one session do not add up.
        if (writer) iges_options::zero_write_counts();
    } catch (...) {
        return KIVR_FAILURE;
    }
    return KIVR_SUCCESS;
}

}  // namespace

extern "C" int KIVOIgesLoader() {
    IGES_System::Instance.startEngine();
    KIVOArchitecture_fct = KIVOArchitecture_fctBackup;
    return 0;
}

extern "C" int KIVOIgesUnloader() {
    IGES_System::Instance.stopEngine();
    // The shell's lookups hold the tags of the last tree built: released
    // with the library's other state.
    IGES_ShellTag::releaseLookups();
    return 0;
}

extern "C" int KIVOIgesCreateReaderDocument(KIVODocument** document) { return createDocument(document, true, false); }

extern "C" int KIVOIgesCreateWriterDocument(KIVODocument** document) { return createDocument(document, false, true); }
