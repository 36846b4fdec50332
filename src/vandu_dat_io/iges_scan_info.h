// The scan summary: one element per entity type found in the Directory Entry
// section, in ascending type order, linked from the first.
#pragma once

#include <cstddef>
#include <cstdio>

#include "kivo/base/kivo_refcount.h"

KIVO_DECLARE_HANDLE(iges_scan_info);

class iges_scan_info : public KIVOReferenceCount {
public:
    static constexpr int NameLength = 64;

    // Default element: type -1, not supported, empty name, counters -1.
    iges_scan_info();
    // Element of `type` with its name and supported flag from the type table.
    iges_scan_info(int type, int count, int hidden, int roots, int masked);
    iges_scan_info(int type, int count, int hidden, int roots, int masked, const iges_scan_infoHandle& next);
    ~iges_scan_info() override;

    iges_scan_infoHandle next_info() const { return m_next; }
    void set_next(const iges_scan_infoHandle& next) { m_next = next; }

    int type;
    int supported;
    char name[NameLength];
    int count;
    int hidden;
    int roots;
    int masked;
    // Whether the unsupported types of the list that starts here were
    // counted: the end-of-scan description counts them once per list.
    bool unsupported_counted = false;

private:
    iges_scan_infoHandle m_next;
};

// Name of an entity type ("Unknown IGES Entity" for types the table lacks)
// and whether the translator reads it.
const char* iges_entity_type_name(int type, int* supported = nullptr);

// One line of the summary: type, name, count, support text ("    Supported"
// or "Not Supported"), roots, hidden and masked, as "%-5d%-30s%-5d%-s%5d%10d%8d".
void format_scan_info_line(const iges_scan_info& element, char* line, size_t size);

// Releases the list element by element from the head; `head` ends null. (A
// long list released through its links alone would recurse once per element.)
void free_scan_list(iges_scan_infoHandle& head);

// The summary through the message table (messages 921 and 895); each
// unsupported element adds 1 to iges_options::ir_unsupported_entcount.
void print_scan_info(iges_scan_infoHandle head);
// The summary as text to a stdio file; nothing for a null file or list.
void print_scan_info(iges_scan_infoHandle head, FILE* file);
