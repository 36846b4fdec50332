// Which entry each Parameter Data line belongs to.
//
// Every entry names the first line of its Parameter Data (its pointer) and
// how many lines it has; each line belongs to one entry, which names it back
// in columns 66-72. Entries that point into the same lines would each be
// parsed and built on their own, so that a file of one large record and
// thousands of entries pointing at it costs entries x record. The table
// decides once, in one walk of the Directory Entries (sorted by pointer only
// when the file's pointers are out of order), which entry owns lines that
// several claim: the one the first line names back, else the first claimant
// in Directory Entry order. Every other claimant is refused, and an owner
// whose line count runs into the lines of the next owner reads only up to
// them. An entry that no other contests reads as it is, whatever its
// back-pointer says.
#pragma once

#include <vector>

class iges_scan;

class iges_pd_claims {
public:
    explicit iges_pd_claims(iges_scan& scan);

    // The entry whose lines the entry at `DE` points into, when `DE` is
    // refused for it; 0 when `DE` may read its lines.
    int owner_instead_of(int DE) const;
    // Reports a refusal on the engine's sink, once per entry; whether `DE`
    // is refused.
    bool refuse(int DE);
    // The lines the entry at `DE` reads of the `count` its Directory Entry
    // gives: up to the first line of the next entry that owns lines, so
    // that no line is read for two entries.
    int lines_of(int DE, int count) const;
    // Entries whose pointer lies past the Parameter Data section, and the
    // first of them.
    int past_section() const { return m_past; }
    int first_past_section() const { return m_firstPast; }

private:
    struct Refusal {
        int owner = 0;  // 0: not refused
        int line = 0;   // the line the refused entry points to
        int lines = 0;  // an owner's lines up to the next owner's; 0: as it says
        bool reported = false;
    };
    std::vector<Refusal> m_refusals;  // by record index (DE - 1) / 2
    int m_past = 0;
    int m_firstPast = 0;
};
