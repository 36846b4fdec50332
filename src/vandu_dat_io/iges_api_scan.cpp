// The procedural scans and header reads: each makes its own scanner over a
// file, checks and scans it, and releases everything before it returns.
#include <string>

#include "kivo/base/gk_string.h"
#include "vandu/iges_api.h"
#include "vandu_dat_io/iges_api_file.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/pelvar_mesg.h"

namespace {

// Check and scan, then the counters of the file scanned.
int checkAndScan(iges_scan& scan, iges_scan_infoHandle& summary, int& roots, IGES_FILE_INFO* info) {
    int result = scan.check_and_scan_file(summary, roots, info);
    iges_options::ir_total_entcount = scan.get_no_of_entities();
    iges_options::ir_no_lines = scan.file_line_count();
    return result;
}

// The header read of an open file: check and scan with the header into
// `info`, then the scan's tables and summary are dropped.
int readHeader(FILE* file, IGES_FILE_INFO* info, bool countEntities) {
    iges_scanHandle scan(new iges_scan(file));
    iges_scan_infoHandle summary;
    int roots = 0;
    int result = scan->check_and_scan_file(summary, roots, info);
    if (countEntities) iges_options::ir_total_entcount = scan->get_no_of_entities();
    scan->free_entity_table();
    free_scan_list(summary);
    return result;
}

// The caller's scanner forgets the stream before the file is closed, also
// when the scan ends in an exception.
class ScannerFileLease {
public:
    ScannerFileLease(iges_scan& scan, FILE* file) : m_scan(scan) { m_scan.set_filename(file); }
    ~ScannerFileLease() { m_scan.release_file(); }
    ScannerFileLease(const ScannerFileLease&) = delete;
    ScannerFileLease& operator=(const ScannerFileLease&) = delete;

private:
    iges_scan& m_scan;
};

}  // namespace

int api_iges_scan_file(const char* path, iges_scan_infoHandle& summary, int& roots) {
    iges_interrupt_scope interrupt;
    summary = iges_scan_infoHandle();
    roots = 0;
    iges_api_file file(path, "rb");
    if (!file) {
        iges_api_report_invalid_file(path);
        return 0;
    }
    pelvar_MesgMgr::PrintMesg(875, path);
    iges_scanHandle scan(new iges_scan(file.get()));
    return checkAndScan(*scan, summary, roots, nullptr);
}

int api_iges_scan_file(const char* path, iges_scanHandle scanner, int& roots) {
    iges_interrupt_scope interrupt;
    roots = 0;
    if (!scanner) return 0;
    iges_api_file file(path, "rb");
    if (!file) {
        iges_api_report_invalid_file(path);
        return 0;
    }
    pelvar_MesgMgr::PrintMesg(875, path);
    ScannerFileLease lease(*scanner, file.get());
    iges_scan_infoHandle summary;
    int result = checkAndScan(*scanner, summary, roots, nullptr);
    free_scan_list(summary);
    return result;
}

int api_iges_scan_file(FILE* file, iges_scan_infoHandle& summary, int& roots) {
    iges_interrupt_scope interrupt;
    summary = iges_scan_infoHandle();
    roots = 0;
    if (!file) {
        iges_api_report_unnamed_file();
        return 0;
    }
    iges_scanHandle scan(new iges_scan(file));
    return checkAndScan(*scan, summary, roots, nullptr);
}

int api_iges_read_header(FILE* file, IGES_FILE_INFO* info) {
    iges_interrupt_scope interrupt;
    if (!file) {
        iges_api_report_unnamed_file();
        return 0;
    }
    return readHeader(file, info, true);
}

int api_iges_read_only_header(FILE* file, IGES_FILE_INFO& info) {
    iges_interrupt_scope interrupt;
    if (!file) return 0;
    return readHeader(file, &info, false);
}

int api_iges_read_header(const char* path, IGES_FILE_INFO* info) {
    iges_interrupt_scope interrupt;
    iges_api_file file(path, "rb");
    if (!file) {
        iges_api_report_invalid_file(path);
        return 0;
    }
    pelvar_MesgMgr::PrintMesg(875, path);
    int result = readHeader(file.get(), info, true);
    // Only a record that was read names the sending system; a failed check
    // leaves the caller's record as it was.
    if (result == 1) iges_read_set_sending_processor(info);
    return result;
}

int api_iges_read_only_header(const char* path, IGES_FILE_INFO& info) {
    iges_interrupt_scope interrupt;
    iges_api_file file(path, "rb");
    if (!file) return 0;
    iges_scanHandle scan(new iges_scan(file.get()));
    scan->set_filename(path);
    int result = scan->file_check();
    if (result != 1) return result;
    result = scan->read_header(info);
    if (scan->cut_while_read()) return 0;
    if (result == 1) iges_read_set_sending_processor(&info);
    return result;
}

int api_iges_read_only_header(const wchar_t* path, IGES_FILE_INFO& info) {
    if (!path) return api_iges_read_only_header(static_cast<const char*>(nullptr), info);
    const std::string narrow = KIVOString(path).toUtf8();
    return api_iges_read_only_header(narrow.c_str(), info);
}
