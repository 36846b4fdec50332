/*
 * The constructor turns the Directory Entries into claims on ranges of Parameter Data lines,
 * orders them by first line and settles them in one sweep, leaving the outcome in a table with one
 * slot per record. The queries afterwards only index that table, and a DE outside it counts as not
 * refused and keeps its own line count. refuse() alone changes the table later, to remember what
 * it has reported.
 */
#include "vandu_dat_io/iges_pd_claims.h"

#include <algorithm>
#include <cstdint>

#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/iges_text_numbers.h"
#include "vandu_engine/iges_system.h"

namespace {

struct Claim {
    int64_t first;  // the pointer
    int64_t last;   // the pointer and the line count, less one
    int DE;
};

// The entry that Parameter Data line `line` names back (columns 66-72).
int backPointer(iges_scan& scan, int64_t line) {
    // A line that cannot be read in full gives 0, which matches no claim because DE numbers start
    // at 1.
    int64_t available = 0;
    const char* bytes = scan.bytes_at(scan.line_offset(iges_scan::ParameterSection, line), 72, available);
    return bytes && available >= 72 ? iges_atoi(bytes + 64, bytes + 72) : 0;
}

}  // namespace

iges_pd_claims::iges_pd_claims(iges_scan& scan) {
    const int dLines = scan.section_line_count(iges_scan::DirectorySection);
    const int64_t pLines = scan.section_line_count(iges_scan::ParameterSection);
    const int64_t length = scan.line_length();
    // Rounded up: 5 lines give 3 slots, though the loop below visits only the 2 whole pairs.
    const int records = (dLines + 1) / 2;
    m_refusals.resize(static_cast<size_t>(records));

    std::vector<Claim> claims;
    claims.reserve(static_cast<size_t>(records));
    for (int i = 0; i + 1 < dLines; i += 2) {
        int64_t available = 0;
        const char* lines = scan.bytes_at(scan.line_offset(iges_scan::DirectorySection, i + 1), 2 * length, available);
        // The second line need only reach the end of its count field, so a short last line is
        // still accepted.
        if (!lines || available < length + 32) break;
        const int64_t pointer = iges_atoi(lines + 8, lines + 16);
        if (pointer <= 0) continue;
        if (pointer > pLines) {
            if (m_past++ == 0) m_firstPast = i + 1;
            continue;
        }
        const int64_t count = std::max<int64_t>(iges_atoi(lines + length + 24, lines + length + 32), 1);
        claims.push_back(Claim{pointer, std::min(pointer + count - 1, pLines), i + 1});
    }
    // The tie on DE puts the first claimant in file order at the front of its group, where the
    // sweep takes it as the default owner.
    auto before = [](const Claim& a, const Claim& b) { return a.first < b.first || (a.first == b.first && a.DE < b.DE); };
    if (!std::is_sorted(claims.begin(), claims.end(), before)) std::sort(claims.begin(), claims.end(), before);

    // The sweep: `cover` is the owned claim that reaches furthest so far.
    int64_t coverFirst = 0, coverLast = 0;
    int coverDE = 0;
    auto refuse = [&](const Claim& c, int owner) {
        Refusal& r = m_refusals[static_cast<size_t>((c.DE - 1) / 2)];
        r.owner = owner;
        r.line = static_cast<int>(c.first);
    };
    for (size_t g = 0; g < claims.size();) {
        size_t end = g + 1;
        while (end < claims.size() && claims[end].first == claims[g].first) ++end;
        const int64_t line = claims[g].first;
        // Claims come in ascending order of first line, so comparing with the furthest owned line
        // is enough to detect an overlap.
        const bool covered = line <= coverLast;
        size_t owner = g;
        if (covered || end - g > 1) {
            // Contested lines: the entry they name back owns them.
            const int named = backPointer(scan, line);
            // Here `end` means that no claim of the group owns the line; if it is covered, the
            // cover keeps it.
            owner = end;
            for (size_t k = g; k < end; ++k)
                if (claims[k].DE == named) owner = k;
            if (owner == end && !covered) owner = g;
        }
        for (size_t k = g; k < end; ++k)
            if (k != owner) refuse(claims[k], owner == end ? coverDE : claims[owner].DE);
        if (owner != end && covered) {
            // The owner before reads up to these lines, not through them.
            m_refusals[static_cast<size_t>((coverDE - 1) / 2)].lines = static_cast<int>(line - coverFirst);
            // Lets the new owner become the cover below even when it ends before the old one did.
            coverLast = 0;
        }
        if (owner != end && claims[owner].last > coverLast) {
            coverFirst = claims[owner].first;
            coverLast = claims[owner].last;
            coverDE = claims[owner].DE;
        }
        g = end;
    }
}

int iges_pd_claims::owner_instead_of(int DE) const {
    // Integer division makes (0 - 1) / 2 equal 0, so without this test DE 0 would read the slot of
    // entry 1.
    if (DE < 1) return 0;
    const size_t index = static_cast<size_t>((DE - 1) / 2);
    return index < m_refusals.size() ? m_refusals[index].owner : 0;
}

int iges_pd_claims::lines_of(int DE, int count) const {
    if (DE < 1) return count;
    const size_t index = static_cast<size_t>((DE - 1) / 2);
    const int lines = index < m_refusals.size() ? m_refusals[index].lines : 0;
    // A cut only ever shortens: an entry whose own count is smaller keeps that count.
    return lines > 0 && lines < count ? lines : count;
}

bool iges_pd_claims::refuse(int DE) {
    const int owner = owner_instead_of(DE);
    if (owner == 0) return false;
    // A nonzero owner already proves that the index lies within the table.
    Refusal& r = m_refusals[static_cast<size_t>((DE - 1) / 2)];
    if (!r.reported) {
        r.reported = true;
        KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
        sink << "Entity DE " << DE << " not read: its Parameter Data at line " << r.line << " belongs to the entity DE "
             << owner << sink.endl;
    }
    return true;
}
