// Events of the document library: a document's conversion summary and the
// progress status of a load.
#pragma once

#include <vector>

#include "kivo/base/kivo_events.h"

// The objects a document made (when loading) or was given (when saving).
class KIVOConversionSummaryEvent : public KIVOEvent {
    KIVO_EVENT_KIND(KIVOConversionSummaryEvent, KIVOEvent, "ConversionSummaryEvent")

public:
    // `total` is -1 when not counted; the first `count` pointers of
    // `objects` (none when null) are copied.
    KIVOConversionSummaryEvent(int count, int total, void** objects, bool loaded);
    static void Fire(int count, int total, void** objects, bool loaded);

    int GetCount() const noexcept { return m_count; }
    int GetTotal() const noexcept { return m_total; }
    const std::vector<void*>& GetObjects() const noexcept { return m_objects; }
    bool IsLoaded() const noexcept { return m_loaded; }
    void Describe(KIVOEventRecord& record) const override;

private:
    int m_count;
    int m_total;
    std::vector<void*> m_objects;
    bool m_loaded;
};

class KIVOProgressStatusEvent : public KIVOEvent {
    KIVO_EVENT_KIND(KIVOProgressStatusEvent, KIVOEvent, "ProgressStatusEvent")

public:
    KIVOProgressStatusEvent(int status, bool flag) : m_status(status), m_flag(flag) {}
    static void Fire(int status, bool flag);

    int GetStatus() const noexcept { return m_status; }
    bool GetFlag() const noexcept { return m_flag; }
    void Describe(KIVOEventRecord& record) const override;

private:
    int m_status;
    bool m_flag;
};
