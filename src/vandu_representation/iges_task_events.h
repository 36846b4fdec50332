// The task events of a file scan: the start and the end of reading a file's
// entities, sent on the framework's event bus. The end event carries the scan
// summary, which it writes as the "File Scan Summary" description.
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
    // nothing for an empty summary. Each unsupported element adds 1 to
    // iges_options::ir_unsupported_entcount, every time it is written.
    void GetFormattedDescription(KIVOOutputStream* stream) const override;

private:
    iges_scan_infoHandle m_summary;
};
