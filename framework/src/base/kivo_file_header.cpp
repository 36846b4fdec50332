#include "kivo/base/kivo_file_header.h"

void KIVOFileHeader::Set(const KIVOString& key, const KIVOValue& value) {
    for (auto& entry : m_entries)
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    m_entries.emplace_back(key, value);
}

const KIVOValue* KIVOFileHeader::Get(const KIVOString& key) const {
    for (const auto& entry : m_entries)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

KIVRResult KIVODate::GetMonthStr(int month, KIVOString& name) {
    static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    if (month < 1 || month > 12) {
        name = KIVOString();
        return KIVR_FAILURE;
    }
    name = KIVOString(kMonths[month - 1]);
    return KIVR_SUCCESS;
}

KIVRResult KIVODate::FormatDate(const KIVOString& month, const KIVOString& day, const KIVOString& year,
                                KIVOString& out) {
    KIVOString text = month;
    text += KIVOString(" ");
    text += day;
    text += KIVOString(", ");
    text += year;
    out = text;
    return KIVR_SUCCESS;
}
