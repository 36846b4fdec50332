// Which entries of a file the parameters of other entries point to.
//
// The root reader asks it of entries that are physically dependent and that
// no pass has read: a face or shell nothing points to is an orphan to be read
// on its own, and a group member that only its group points to is part of
// the group. The table is made once per read, on the first question, in one
// walk of the Directory Entries that reads the Parameter Data of the entity
// types that hold pointers (curves, points and other types without pointers
// are not opened), and it is released with the entity cache.
#pragma once

#include <vector>

class iges_scan;

class iges_reference_table {
public:
    explicit iges_reference_table(iges_scan& scan);

    // Whether an entry other than `DE` itself and `except` (0: none) points
    // to `DE` through its parameters.
    bool referred_by_other(int DE, int except) const;
    bool referred(int DE) const { return referred_by_other(DE, 0); }
    // Whether an entry that holds what it points to (any but a group 402,
    // which only lists its members) points to `DE`.
    bool held(int DE) const;

private:
    // `from` points to `to`; pointers outside the file, to even numbers and
    // to the entry itself are no references.
    void add(int from, int to, bool holds);

    // The first entry found pointing to a record, whether another does too,
    // and whether one of them holds the record rather than listing it.
    struct Referrers {
        int first = 0;
        bool more = false;
        bool held = false;
    };
    const Referrers* at(int DE) const;  // null outside the file and for even numbers

    std::vector<Referrers> m_records;  // by record index (DE - 1) / 2
};
