// The counts of a conversion into IGES, which the conversion's end event
// carries: they read the document, so they are the document's own.
#include "vandu_dat_io/iges_task_events.h"

#include "vandu_engine/iges_options.h"
#include "vandu_tplgy/iges_documenttag.h"

void KIVOEndIgesConversionTaskEvt::GetBRepConversionSummary(IGES_DocumentTag* document, KIVOConvertedEntitiesInfo& out) {
    KIVOConvertedEntitiesInfo info;
    // In writing mode GetAssemblies readies the roots for writing first.
    info.nAssemblies = document ? document->GetAssemblies().Count() : 0;
    info.nSolids = iges_options::iw_cmsbo;
    info.nFaces = iges_options::iw_cface;
    info.nCurves = iges_options::iw_ccurve;
    info.nPoints = iges_options::iw_cpt;
    out = info;
}
