// The procedural reads of root entities: each makes its own scanner over the
// file, checks and scans it, sets the translation globals from its header,
// reads the roots into the caller's array and releases everything else
// before it returns.
#include "vandu_dat_io/iges_api_read.h"

#include <sys/stat.h>

#include "vandu/iges_api.h"
#include "vandu_dat_io/iges_api_file.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_readmain.h"
#include "vandu_dat_io/iges_reference_readings.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/pelvar_mesg.h"

namespace {

// A top-level read reports the unsupported and the hidden entities of its
// own file only; a read nested in it (an external reference) adds to the
// counts of the outer one.
void startCounting() {
    if (iges_interrupt_scope::depth() != 1) return;
    iges_options::ir_unsupported_entcount = 0;
    iges_options::n_root_entities_hidden = 0;
    iges_unread_by_options() = iges_unread_counts();
}

// The size of an open file, 0 when it is not a regular file.
long long sizeOf(FILE* file) {
    struct stat status {};
    return fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) ? static_cast<long long>(status.st_size) : 0;
}

// Check and scan, the globals of the file, the roots, the counters and the
// closing messages. `info` may be null: the header then goes into a record of
// this read's own. `setUnit` sets ir_unit_id to the file's unit flag.
int readRoots(FILE* file, const char* path, IGES_FILE_INFO* info, bool setUnit, int& count,
              KIVODynamicArray<iges_entityHandle>& roots, iges_read_outcome& outcome) {
    IGES_FILE_INFO own{};
    IGES_FILE_INFO* header = info ? info : &own;
    // The files the external references of this read (and of the reads
    // nested in it) name are read once each, within one bound.
    iges_reference_readings::read_scope references(sizeOf(file));
    outcome = iges_read_outcome();
    iges_scanHandle scan(new iges_scan(file));
    if (path) scan->set_filename(path);
    iges_scan_infoHandle summary;
    int independent = 0;
    const int unsupportedBefore = iges_options::ir_unsupported_entcount;
    int result = scan->check_and_scan_file(summary, independent, header);
    // The unsupported types of this file, counted from its summary: the
    // event bus stops recording (and formatting) on large files.
    iges_options::ir_unsupported_entcount = unsupportedBefore;
    for (iges_scan_infoHandle e = summary; e; e = e->next_info())
        if (!e->supported) ++iges_options::ir_unsupported_entcount;
    if (result != 1) {
        free_scan_list(summary);
        return result;
    }
    if (setUnit) iges_options::ir_unit_id = header->unit_flag;
    // Every read sets the sending system and the tolerances from its own
    // header, so nothing of an earlier read carries over.
    iges_read_set_sending_processor(header);
    IGES_Def::set_tolerances_for_read(header->unit_flag, header->unit_name);

    result = iges_read_main(*scan, count, roots);
    if (scan->cut_while_read()) {
        // What was read past the new end is zeros, not the file.
        roots.Clear();
        count = 0;
        result = 0;
    }
    outcome.rootsShareEntities = result != 1 || scan->roots_share_entities();
    iges_options::ir_total_entcount = scan->get_no_of_entities();
    iges_options::ir_no_lines = scan->file_line_count();
    if (result == 1) {
        pelvar_MesgMgr::PrintMesg(873, count);
        pelvar_MesgMgr::PrintMesg(910, iges_options::n_root_entities_hidden);
        pelvar_MesgMgr::PrintMesg(854, iges_options::ir_unsupported_entcount);
    }
    free_scan_list(summary);
    return result;
}

int readByPath(const char* path, IGES_FILE_INFO* info, int& count, KIVODynamicArray<iges_entityHandle>& roots) {
    iges_interrupt_scope interrupt;
    startCounting();
    count = 0;
    iges_api_file file(path, "rb");
    if (!file) {
        iges_api_report_invalid_file(path);
        return 0;
    }
    pelvar_MesgMgr::PrintMesg(875, path);
    iges_read_outcome outcome;
    return readRoots(file.get(), path, info, false, count, roots, outcome);
}

}  // namespace

int api_iges_read(const char* path, int, int& count, KIVODynamicArray<iges_entityHandle>& roots) {
    return readByPath(path, nullptr, count, roots);
}

int api_iges_read(const char* path, IGES_FILE_INFO* info, int, int& count, KIVODynamicArray<iges_entityHandle>& roots) {
    return readByPath(path, info, count, roots);
}

int api_iges_read(FILE* file, const char* path, IGES_FILE_INFO* info, int, int& count,
                  KIVODynamicArray<iges_entityHandle>& roots) {
    iges_read_outcome outcome;
    return iges_read_roots(file, path, info, count, roots, outcome);
}

int iges_read_roots(FILE* file, const char* path, IGES_FILE_INFO* info, int& count,
                    KIVODynamicArray<iges_entityHandle>& roots, iges_read_outcome& outcome) {
    iges_interrupt_scope interrupt;
    startCounting();
    count = 0;
    outcome = iges_read_outcome();
    if (!file) {
        iges_api_report_unnamed_file();
        return 0;
    }
    if (path) pelvar_MesgMgr::PrintMesg(875, path);
    return readRoots(file, path, info, true, count, roots, outcome);
}
