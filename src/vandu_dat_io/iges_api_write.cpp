// The procedural writes, and what the files written take from the caller:
// the Start text and the header.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_error.h"
#include "vandu/iges_api.h"
#include "vandu_dat_io/iges_api_file.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_dat_io/iges_output_file.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_write.h"
#include "vandu_dat_io/pelvar_mesg.h"

namespace {

const char kDefinedDefaultStartText[] = "BELM data in IGES format";

// Message 876 on the write of a caller's open file: the abort and a lack of
// memory reach the caller as the framework's exceptions, anything else that
// the message callback throws is dropped.
void reportWrittenKeepingCallerFile(int written) {
    try {
        pelvar_MesgMgr::PrintMesg(876, written);
    } catch (const KIVOAbortException&) {
        throw;
    } catch (const KIVOAllocException&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw KIVOAllocException();
    } catch (...) {
    }
}

// Writes the roots with the write options before and messages 876 and 899
// after; `error` receives the system error of a failed write (read before
// the messages can change it).
int writeRoots(FILE* file, const char* path, const KIVODynamicArray<iges_entityHandle>& roots, int& written,
               bool callerFile, bool dump, int& error) {
    print_write_options();
    // Nothing is removed by the path: the caller's stream is the caller's to
    // keep or discard, its path only naming it in the Global section, and a
    // write by path is written under a name of its own that the output file
    // removes unless the write finished it.
    errno = 0;
    int result = dump ? iges_dump_main(file, path, roots, written, false) : iges_write_main(file, path, roots, written, false);
    error = errno;
    if (callerFile)
        reportWrittenKeepingCallerFile(written);
    else
        pelvar_MesgMgr::PrintMesg(876, written);
    pelvar_MesgMgr::PrintMesg(899);
    return result;
}

void terminateField(char* field, size_t room) { field[room - 1] = '\0'; }

}  // namespace

int iges_api_write_by_path(const char* path, const KIVODynamicArray<iges_entityHandle>& roots, int& written,
                           bool dump) {
    written = 0;
    iges_output_file output(path);
    // Why a file was not written is the user's to read, in the system's words.
    auto reportFailure = [&output] {
        if (!output.failure().empty()) KIVOError::Printf("%s", output.failure().c_str());
    };
    if (!output.get()) {
        iges_api_report_invalid_file(path);
        reportFailure();
        return 0;
    }
    int error = 0;
    const int result = writeRoots(output.get(), path, roots, written, false, dump, error);
    if (result != 1) {
        if (std::ferror(output.get()) && error != 0) output.writeFailed(error);
        reportFailure();
        return result;
    }
    if (output.keep()) return 1;
    reportFailure();
    return 0;
}

int api_iges_write(const char* path, const KIVODynamicArray<iges_entityHandle>& roots, int& written, int) {
    iges_interrupt_scope interrupt;
    return iges_api_write_by_path(path, roots, written, false);
}

int api_iges_write(FILE* file, const char* path, const KIVODynamicArray<iges_entityHandle>& roots, int& written,
                   int) {
    iges_interrupt_scope interrupt;
    written = 0;
    if (!file) {
        iges_api_report_unnamed_file();
        return 0;
    }
    int error = 0;
    return writeRoots(file, path, roots, written, true, false, error);
}

int api_define_iges_start_section(const char* text) {
    iw_set_start_section_str(text ? text : kDefinedDefaultStartText);
    return 0;
}

int api_get_iges_start_section(const char*& text) {
    if (iw_start_section_str) text = iw_start_section_str;
    return 0;
}

void set_iw_variable(const char* text, char* field) {
    if (!text || !field) return;
    size_t n = strnlen(text, IgesHeaderTextLimit);
    std::memcpy(field, text, n);
    field[n] = '\0';
}

int api_iges_define_author(const char* author) {
    set_iw_variable(author, FileHeadW.author);
    return 1;
}

int api_iges_define_orgn(const char* organisation) {
    set_iw_variable(organisation, FileHeadW.organisation);
    return 1;
}

int api_iges_define_sentsysid(const char* sender) {
    set_iw_variable(sender, FileHeadW.sending_product_id);
    return 1;
}

int api_iges_define_recvsysid(const char* receiver) {
    set_iw_variable(receiver, FileHeadW.receiving_product_id);
    return 1;
}

int api_iges_define_header(const char* author, const char* organisation, const char* sender,
                           const char* receiver) {
    api_iges_define_author(author);
    api_iges_define_orgn(organisation);
    api_iges_define_sentsysid(sender);
    api_iges_define_recvsysid(receiver);
    return 1;
}

int api_iges_define_header(const char* author, const char* organisation, const char* sender,
                           const char* receiver, int gradations, double width) {
    api_iges_define_header(author, organisation, sender, receiver);
    FileHeadW.line_weight_gradations = gradations;
    FileHeadW.max_line_width = width;
    return 1;
}

int api_iges_define_header(IGES_FILE_INFO info) {
    iw_set_header_of_file(false);
    FileHeadW = info;
    // The caller's texts need not end within their fields; the header's do.
    IGES_FILE_INFO& h = FileHeadW;
    terminateField(h.unit_name, sizeof h.unit_name);
    terminateField(h.sending_product_id, sizeof h.sending_product_id);
    terminateField(h.file_name, sizeof h.file_name);
    terminateField(h.native_system_id, sizeof h.native_system_id);
    terminateField(h.preprocessor_version, sizeof h.preprocessor_version);
    terminateField(h.author, sizeof h.author);
    terminateField(h.organisation, sizeof h.organisation);
    terminateField(h.date, sizeof h.date);
    terminateField(h.receiving_product_id, sizeof h.receiving_product_id);
    return 1;
}

int api_iges_define_header_of_file(IGES_FILE_INFO info) {
    api_iges_define_header(info);
    iw_set_header_of_file(true);
    return 1;
}

int api_iges_get_header_new(char*& author, char*& organisation, char*& sender, char*& receiver) {
    author = FileHeadW.author;
    organisation = FileHeadW.organisation;
    sender = FileHeadW.sending_product_id;
    receiver = FileHeadW.receiving_product_id;
    return 1;
}

void print_write_options() {
    struct IntLine {
        const char* format;
        int value;
    };
    const IntLine before[] = {
        {"Write Unit ID           :%d", iges_options::iw_write_unit},
        {"EndOFLine Char Len      :%d", iges_options::iw_EndLineChar_Len},
        {"WriteSurf  As NURBs     :%d", iges_options::iw_Surf_as_NURBs},
        {"WriteCurve As NURBs     :%d", iges_options::iw_Curve_as_NURBs},
        {"Write Solids As MSBOs   :%d", iges_options::iw_Solid_as_Solid},
        {"Write Solids As Sheets  :%d", iges_options::iw_Solid_as_Faces},
        {"Write Solids As Wires   :%d", iges_options::iw_Solid_as_Wires},
        {"Write Sheets As 144     :%d", iges_options::iw_Sheet_as_144},
        {"Write Sheets As 143     :%d", iges_options::iw_Sheet_as_143},
        {"Transfer Attributes     :%d", iges_options::iw_attrib_transfer},
        {"Zevu Flavor             :%d", iges_options::iw_write_for_ZEVU},
        {"AutoCad Flavor          :%d", iges_options::iw_write_for_AutoCAD},
        {"Wire As Copious         :%d", iges_options::iw_wire_as_copious},
    };
    pelvar_MesgMgr::PrintMesg(893, "\n----------------------------IGES WRITE OPTIONS-------------------------------\n");
    // At most 80 characters a line; a huge tolerance is cut, never overrun.
    char text[81];
    for (const IntLine& l : before) {
        std::snprintf(text, sizeof text, l.format, l.value);
        pelvar_MesgMgr::PrintMesg(893, text);
    }
    std::snprintf(text, sizeof text, "Write Tolerance(mm)     :%.7f", iges_options::iw_tol_in_mm);
    pelvar_MesgMgr::PrintMesg(893, text);
    std::snprintf(text, sizeof text, "Write MSBO as Param     :%d", iges_options::iw_MSBO_param);
    pelvar_MesgMgr::PrintMesg(893, text);
}
