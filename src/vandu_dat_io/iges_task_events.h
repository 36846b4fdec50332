// The task events, sent on the framework's event bus: the start and the end
// of reading a file's entities, and the start and the end of a conversion.
// The end-of-scan event carries the scan summary, which it writes as the
// "File Scan Summary" description.
#pragma once

#include "kivo/base/kivo_events.h"
#include "vandu_dat_io/iges_scan_info.h"

class KIVOStartIgesReadEntitiesTaskEvt : public KIVOStartReadEntitiesTaskEvent {
public:
    // Builds the event, sends it on the bus and destroys it.
    static void Fire();
};

class KIVOEndIgesReadEntitiesTaskEvt : public KIVOEndReadEntitiesTaskEvent {
public:
    KIVOEndIgesReadEntitiesTaskEvt(const iges_scan_infoHandle& summary, KIVRResult result);
    ~KIVOEndIgesReadEntitiesTaskEvt() override;

    // Builds the event over the summary, sends it on the bus and destroys it.
    static void Fire(const iges_scan_infoHandle& summary, KIVRResult result);

    const iges_scan_infoHandle& GetSummary() const { return m_summary; }

    // The File Scan Summary: title, column heads and one line per element;
    // nothing for an empty summary. The first formatting over a summary adds
    // 1 to iges_options::ir_unsupported_entcount for each unsupported
    // element; formatting it again (the bus formats every event it records,
    // a listener may format it once more) counts nothing, so the count of
    // unsupported types reported after a read is that of the file.
    void GetFormattedDescription(KIVOOutputStream* stream) const override;

private:
    iges_scan_infoHandle m_summary;
};

class IGES_DocumentTag;

// Sent by the host; the library fires neither conversion event itself.
class KIVOStartIgesConversionTaskEvt : public KIVOStartConversionTaskEvent {
public:
    // Builds the event, sends it on the bus and destroys it.
    static void Fire();
};

// Its description is the framework's: one line per count.
class KIVOEndIgesConversionTaskEvt : public KIVOEndConversionTaskEvent {
public:
    KIVOEndIgesConversionTaskEvt(const KIVOConvertedEntitiesInfo& info, KIVRResult result);
    ~KIVOEndIgesConversionTaskEvt() override;

    // The counts of a conversion into IGES: the document's assemblies (0
    // without a document), then the manifold solids, faces, curves and
    // points that the body creators made (the data layer's write counts).
    static void GetBRepConversionSummary(IGES_DocumentTag* document, KIVOConvertedEntitiesInfo& out);
};
