/*
 * Collects the pointers between entries once, in the constructor, so that later questions are
 * plain lookups. For each odd DE number whose type can hold pointers, the Parameter Data is opened
 * and PointerWalk hands every pointer value it finds to add, which files it under the entry
 * pointed to. The result keeps one referrer and two flags per entry, not a full list, and that is
 * enough for the queries. The scan's per-entity table has to be filled first, because it gives the
 * number of records.
 */
#include "vandu_dat_io/iges_references.h"

#include <algorithm>

#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_scan.h"

namespace {

// The pointer parameters of one entity, by its type (and form where the
// layout depends on it). Counts from the record are bounded by what it holds.
class PointerWalk {
public:
    PointerWalk(iges_parbuf& parameters, int type, int form) : m_p(parameters), m_type(type), m_form(form) {}

    template <class Visit>
    void run(Visit visit) const {
        const int last = m_p.GetParameterCount();
        auto at = [&](int i) {
            // Parameter 0 is the entity type number, so pointers start at 1; a position past the
            // end of a short record is skipped.
            if (i >= 1 && i <= last) visit(m_p.get_int(i));
        };
        // `n` pointers from parameter `first`, `stride` apart.
        auto list = [&](int first, int n, int stride) {
            for (int k = 0; k < n && first + k * stride <= last; ++k) at(first + k * stride);
        };
        switch (m_type) {
        case 102: list(2, count(1), 1); break;
        case 108: at(5); break;
        case 118: case 120: at(1); at(2); break;
        case 122: at(1); break;
        case 130: at(1); at(3); break;
        case 140: at(5); break;
        // Each curve takes 3 + K parameters. With i = 5 and K = 2, the curve is at 5, the count at
        // 7, its pointers at 8 and 9, and the next curve starts at 10.
        case 141: {
            at(3);
            int i = 5;
            for (int k = count(4); k > 0 && i <= last; --k) {
                at(i);
                const int K = count(i + 2);
                list(i + 3, K, 1);
                i += 3 + K;
            }
            break;
        }
        case 142: at(2); at(3); at(4); break;
        case 143: at(2); list(4, count(3), 1); break;
        case 144: at(1); at(4); list(5, count(3), 1); break;
        case 186: at(1); list(4, count(3), 2); break;
        case 190: at(1); at(2); if (m_form == 1) at(3); break;
        case 192: at(1); at(2); if (m_form == 1) at(4); break;
        case 194: at(1); at(2); if (m_form == 1) at(5); break;
        case 196: at(1); if (m_form == 1) { at(3); at(4); } break;
        case 198: at(1); at(2); if (m_form == 1) at(5); break;
        case 308: {
            // The position of the count is asked for rather than fixed, and the pointers follow
            // directly after it.
            const int n = m_p.parameter_after_string(2);
            list(n + 1, count(n), 1);
            break;
        }
        case 402:
            if (m_form == 1 || m_form == 7 || m_form == 14 || m_form == 15) list(2, count(1), 1);
            break;
        case 408: case 412: case 414: at(1); break;
        // Five parameters per edge, three of them pointers: with n = 2 the walk visits 2 and 7, 3
        // and 8, 5 and 10.
        case 504: {
            const int n = count(1);
            list(2, n, 5);
            list(3, n, 5);
            list(5, n, 5);
            break;
        }
        // An edge use takes 5 + 2 * K parameters. With i = 2 and K = 1, the edge pointer is at 3,
        // the count at 6, the one curve pointer at 8, and the next use starts at 9.
        case 508: {
            int i = 2;
            for (int k = count(1); k > 0 && i <= last; --k) {
                at(i + 1);
                const int K = count(i + 4);
                list(i + 6, K, 2);
                i += 5 + 2 * K;
            }
            break;
        }
        case 510: at(1); list(4, count(2), 1); break;
        case 514: list(2, count(1), 2); break;
        default: break;
        }
    }

    // Whether the entity type holds pointers this walk knows.
    static bool holdsPointers(int type) {
        switch (type) {
        case 102: case 108: case 118: case 120: case 122: case 130: case 140: case 141: case 142:
        case 143: case 144: case 186: case 190: case 192: case 194: case 196: case 198: case 308:
        case 402: case 408: case 412: case 414: case 504: case 508: case 510: case 514:
            return true;
        default:
            return false;
        }
    }

private:
    // A count parameter, never below 0 nor above the parameters there are.
    int count(int i) const {
        if (i < 1 || i > m_p.GetParameterCount()) return 0;
        return std::max(0, std::min(m_p.get_int(i), m_p.GetParameterCount()));
    }

    iges_parbuf& m_p;
    int m_type;
    int m_form;
};

}  // namespace

iges_reference_table::iges_reference_table(iges_scan& scan) {
    const int records = scan.entity_table_size();
    m_records.resize(static_cast<size_t>(std::max(0, records)));
    for (int i = 0; i < records; ++i) {
        const int DE = 2 * i + 1;
        const int type = get_entity_id(DE, scan);
        if (!PointerWalk::holdsPointers(type)) continue;
        int ok = 0;
        iges_parbuf parameters(scan, get_DE_field(DE, 2, scan), get_DE_field(DE, 14, scan), DE, ok, 0, false);
        // Parameter 0 must repeat the entry's own type; otherwise the record belongs to something
        // else and its numbers are not taken as pointers.
        if (!ok || parameters.get_int(0) != type) continue;
        // A group lists its members: another entry may hold them all the same.
        const bool holds = type != 402;
        PointerWalk(parameters, type, get_DE_field(DE, 15, scan)).run([&](int to) { add(DE, to, holds); });
    }
}

void iges_reference_table::add(int from, int to, bool holds) {
    if (to < 1 || to % 2 == 0 || to == from) return;
    const size_t index = static_cast<size_t>(to - 1) / 2;
    if (index >= m_records.size()) return;
    Referrers& r = m_records[index];
    r.held = r.held || holds;
    // The same entry pointing twice does not set `more`, so `more` means at least two different
    // referrers.
    if (r.first == 0)
        r.first = from;
    else if (r.first != from)
        r.more = true;
}

const iges_reference_table::Referrers* iges_reference_table::at(int DE) const {
    if (DE < 1 || DE % 2 == 0) return nullptr;
    const size_t index = static_cast<size_t>(DE - 1) / 2;
    if (index >= m_records.size()) return nullptr;
    return &m_records[index];
}

bool iges_reference_table::referred_by_other(int DE, int except) const {
    const Referrers* r = at(DE);
    if (!r || r->first == 0) return false;
    // With two different referrers at least one is not `except`, so the single stored number is
    // enough.
    return r->more || r->first != except;
}

bool iges_reference_table::held(int DE) const {
    const Referrers* r = at(DE);
    return r && r->held;
}
