// The user's options of a session, typed, by side: one option set for the
// reading side and one for the writing side. How texts become typed values
// is the command line's business.
#pragma once

#include <string>
#include <vector>

#include "kivo/base/kivo_options.h"

class KIVOUserOptions {
public:
    enum Side { Read, Write };
    struct Entry {
        Side side;
        std::string name;
        KIVOValue value;
    };

    void add(Side side, const char* name, const KIVOValue& value) { m_entries.push_back(Entry{side, name ? name : "", value}); }
    const std::vector<Entry>& entries() const noexcept { return m_entries; }
    // The options of one side; a name given twice keeps its last value.
    KIVOOptions options(Side side) const {
        KIVOOptions out;
        for (const Entry& e : m_entries)
            if (e.side == side) out.AddOption(e.name.c_str(), e.value);
        return out;
    }

private:
    std::vector<Entry> m_entries;
};
