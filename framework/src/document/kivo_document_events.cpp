/*
 * Defines the conversion summary and progress status events. For each, Fire builds the event and
 * hands it to KIVOEventBus, and Describe writes its values into a record as text.
 */
#include "kivo/document/kivo_document_events.h"

#include <string>

KIVOConversionSummaryEvent::KIVOConversionSummaryEvent(int count, int total, void** objects, bool loaded)
    : m_count(count), m_total(total), m_loaded(loaded) {
    // Copies the pointers, so the caller's array is needed only during this call. With a null
    // array the list stays empty while m_count keeps the number given.
    if (objects && count > 0) m_objects.assign(objects, objects + count);
}

void KIVOConversionSummaryEvent::Fire(int count, int total, void** objects, bool loaded) {
    KIVOEventBus::Fire(KIVOConversionSummaryEvent(count, total, objects, loaded));
}

void KIVOConversionSummaryEvent::Describe(KIVOEventRecord& record) const {
    record.fields.emplace_back("count", std::to_string(m_count));
    record.fields.emplace_back("total", std::to_string(m_total));
    record.fields.emplace_back("loaded", m_loaded ? "1" : "0");
    // Replaces the pointers already in the record, whereas the fields above are appended.
    record.pointers.assign(m_objects.begin(), m_objects.end());
}

void KIVOProgressStatusEvent::Fire(int status, bool flag) { KIVOEventBus::Fire(KIVOProgressStatusEvent(status, flag)); }

void KIVOProgressStatusEvent::Describe(KIVOEventRecord& record) const {
    record.fields.emplace_back("status", std::to_string(m_status));
    record.fields.emplace_back("flag", m_flag ? "1" : "0");
}
