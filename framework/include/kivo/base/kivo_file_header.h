// What a file says about itself, as keyed values the host shows the user,
// and the date texts the header is written with.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kivo/base/gk_string.h"
#include "kivo/base/kivo_options.h"
#include "kivo/base/kivo_result.h"

class KIVOFileHeader {
public:
    static constexpr const char* MODIFICATION_DATE = "Modification Date";
    static constexpr const char* FILE_NAME = "File Name";
    static constexpr const char* AUTHOR = "Author";
    static constexpr const char* ORGANIZATION = "Organization";
    static constexpr const char* SOURCE_SYSTEM = "Source System";
    static constexpr const char* VERSION = "Version";
    static constexpr const char* UNITS = "Units";
    static constexpr const char* TOLERANCE = "Tolerance";
    static constexpr const char* COMMENT = "Comment";

    // Sets a key; a key set before keeps its place and takes the new value.
    void Set(const KIVOString& key, const KIVOValue& value);
    void Set(const KIVOString& key, const KIVOString& value) { Set(key, KIVOValue(value)); }
    void Set(const KIVOString& key, const char* value) { Set(key, KIVOValue(value)); }

    // The value of a key, or null when the key was never set.
    const KIVOValue* Get(const KIVOString& key) const;
    bool Has(const KIVOString& key) const { return Get(key) != nullptr; }

    // The keys in the order they were first set.
    int Count() const noexcept { return static_cast<int>(m_entries.size()); }
    const KIVOString& KeyAt(int i) const { return m_entries[static_cast<size_t>(i)].first; }
    const KIVOValue& ValueAt(int i) const { return m_entries[static_cast<size_t>(i)].second; }
    void Clear() noexcept { m_entries.clear(); }

private:
    std::vector<std::pair<KIVOString, KIVOValue>> m_entries;
};

class KIVODate {
public:
    // "January" ... "December" for 1 to 12: 0. Any other month: "" and
    // KIVR_FAILURE.
    static KIVRResult GetMonthStr(int month, KIVOString& name);
    // "<month> <day>, <year>": ("February", "15", "97") gives "February 15, 97".
    static KIVRResult FormatDate(const KIVOString& month, const KIVOString& day, const KIVOString& year,
                                 KIVOString& out);
};
