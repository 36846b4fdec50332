// The procedural writes, and what the files written take from the caller:
// the Start text and the header.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "kivo/base/gk_errmgr.h"
#include "vandu/iges_api.h"
#include "vandu_dat_io/iges_api_file.h"
#include "vandu_dat_io/iges_interrupt.h"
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

int writeRoots(FILE* file, const char* path, const KIVODynamicArray<iges_entityHandle>& roots, int& written,
               bool callerFile) {
    print_write_options();
    // Nothing is removed by the path: the caller's stream is the caller's to
    // keep or discard, its path only naming it in the Global section, and a
    // write by path is written under a name of its own that the output file
    // removes unless the write finished it.
    int result = iges_write_main(file, path, roots, written, false);
    if (callerFile)
        reportWrittenKeepingCallerFile(written);
    else
        pelvar_MesgMgr::PrintMesg(876, written);
    pelvar_MesgMgr::PrintMesg(899);
    return result;
}

// The output of a write by path. A regular file (or a new one) is written
// beside the target under a name of its own and takes the target's name
// only when the write finished it, so a failed or aborted write leaves no
// partial IGES file behind and an older file of that name whole. A file
// whose folder takes no new name is written in place and removed when the
// write fails; anything else at the path (a device, a pipe) is written in
// place and never removed.
class OutputFile {
public:
    explicit OutputFile(const char* path) : m_path(path) {
        if (!path) return;
        struct stat target {};
        const bool exists = ::stat(path, &target) == 0;
        if (exists && !S_ISREG(target.st_mode)) {
            m_file = std::fopen(path, "wb+");
            return;
        }
        static unsigned long serial = 0;
        for (int attempt = 0; attempt < 100 && !m_file; ++attempt) {
            m_temporary = std::string(path) + ".part" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
            const int fd = ::open(m_temporary.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                break;
            }
            if (exists) (void)::fchmod(fd, target.st_mode & 07777);
            m_file = ::fdopen(fd, "wb+");
            if (!m_file) {
                ::close(fd);
                std::remove(m_temporary.c_str());
            }
        }
        if (m_file) return;
        m_temporary.clear();
        if (!exists) return;
        m_file = std::fopen(path, "wb+");
        m_removable = m_file != nullptr;
    }
    ~OutputFile() {
        if (m_file) std::fclose(m_file);
        if (m_kept) return;
        if (!m_temporary.empty())
            std::remove(m_temporary.c_str());
        else if (m_removable)
            std::remove(m_path);
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    FILE* get() const { return m_file; }
    // Closes the file and gives it the target's name; false, and nothing
    // kept, when the close lost data or the name could not be taken.
    bool keep() {
        const bool closed = std::fclose(m_file) == 0;
        m_file = nullptr;
        if (!closed) return false;
        if (!m_temporary.empty() && std::rename(m_temporary.c_str(), m_path) != 0) return false;
        m_kept = true;
        return true;
    }

private:
    const char* m_path;
    std::string m_temporary;  // the name written under, when not the path itself
    FILE* m_file = nullptr;
    bool m_removable = false;  // written in place, removed when not kept
    bool m_kept = false;
};

void terminateField(char* field, size_t room) { field[room - 1] = '\0'; }

}  // namespace

int api_iges_write(const char* path, const KIVODynamicArray<iges_entityHandle>& roots, int& written, int) {
    iges_interrupt_scope interrupt;
    written = 0;
    OutputFile output(path);
    if (!output.get()) {
        iges_api_report_invalid_file(path);
        return 0;
    }
    int result = writeRoots(output.get(), path, roots, written, false);
    if (result != 1) return result;
    return output.keep() ? 1 : 0;
}

int api_iges_write(FILE* file, const char* path, const KIVODynamicArray<iges_entityHandle>& roots, int& written,
                   int) {
    iges_interrupt_scope interrupt;
    written = 0;
    if (!file) {
        iges_api_report_unnamed_file();
        return 0;
    }
    return writeRoots(file, path, roots, written, true);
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
