/*
 * Sends local event objects over the shared event bus and turns a scan summary into text. The
 * end-of-read event takes a handle to the head of a linked list of scan infos, which
 * GetFormattedDescription later walks. The mark that the list was counted sits in that head, not
 * in the event, so events over one summary share it.
 */
#include "vandu_dat_io/iges_task_events.h"

#include <cstdio>

#include "vandu_engine/iges_options.h"

void KIVOStartIgesReadEntitiesTaskEvt::Fire() {
    KIVOStartIgesReadEntitiesTaskEvt event;
    KIVOEventBus::GetEventBus()->Send(event);
}

KIVOEndIgesReadEntitiesTaskEvt::KIVOEndIgesReadEntitiesTaskEvt(const iges_scan_infoHandle& summary, KIVRResult result)
    : KIVOEndReadEntitiesTaskEvent(result), m_summary(summary) {}

KIVOEndIgesReadEntitiesTaskEvt::~KIVOEndIgesReadEntitiesTaskEvt() = default;

void KIVOEndIgesReadEntitiesTaskEvt::Fire(const iges_scan_infoHandle& summary, KIVRResult result) {
    KIVOEndIgesReadEntitiesTaskEvt event(summary, result);
    KIVOEventBus::GetEventBus()->Send(event);
}

void KIVOEndIgesReadEntitiesTaskEvt::GetFormattedDescription(KIVOOutputStream* stream) const {
    KIVOStreamFormatter out(stream);
    if (!m_summary) return;
    out << "-------------------------------File Scan Summary--------------------------------" << out.endl;

    char line[1024] = {};
    const char* four = "    ";
    std::snprintf(line, sizeof line, "\nEntity %sNo.Entity Type%s%sCount%sSupport%sRoots%sHidden%s%s\n", four, four,
                  four, four, four, four, four, iges_options::get_ir_mask_inclusive() ? "Mask-In" : "Mask-Ex");
    out << line << out.endl;

    // The flag is read before it is set, so only the first pass counts: with two unsupported
    // elements it adds 2, the next pass 0. The method is const, yet it changes the summary through
    // the handle.
    const bool count = !m_summary->unsupported_counted;
    m_summary->unsupported_counted = true;
    for (iges_scan_infoHandle e = m_summary; e; e = e->next_info()) {
        format_scan_info_line(*e, line, sizeof line);
        if (count && !e->supported) ++iges_options::ir_unsupported_entcount;
        out << line << out.endl;
    }
}

void KIVOStartIgesConversionTaskEvt::Fire() {
    KIVOStartIgesConversionTaskEvt event;
    KIVOEventBus::GetEventBus()->Send(event);
}

KIVOEndIgesConversionTaskEvt::KIVOEndIgesConversionTaskEvt(const KIVOConvertedEntitiesInfo& info, KIVRResult result)
    : KIVOEndConversionTaskEvent(info, result) {}

KIVOEndIgesConversionTaskEvt::~KIVOEndIgesConversionTaskEvt() = default;
