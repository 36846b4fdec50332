#include "vandu_dat_io/iges_write.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_dat_io/iges_entity_util.h"
#include "vandu_engine/iges_progress.h"
#include "vandu_engine/iges_system.h"

char* fname_temp_par = nullptr;
char* fname_temp_dat = nullptr;

namespace {

// The text written as the Start section when the caller gave none.
const char kDefaultStartText[] = "IGES file written by the Vandu IGES translator.";
const char kZevuProfile[] = "ZEVU-IS VERSION  1.0";

char* newCopy(const std::string& s) {
    char* copy = new char[s.size() + 1];
    std::memcpy(copy, s.c_str(), s.size() + 1);
    return copy;
}

void freeText(char*& text) {
    delete[] text;
    text = nullptr;
}

// Makes a unique file in the temporary folder and opens it for update.
FILE* makeTempFile(char*& path) {
    path = nullptr;
    const char* folder = iges_options::get_iw_temp_path();
    if (!folder) folder = std::getenv("TMPDIR");
    if (!folder || !*folder) folder = "/tmp";
    std::string name = folder;
    if (name.back() != '/') name += '/';
    name += "vandu_igesXXXXXX";
    int fd = mkstemp(&name[0]);
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, "wb+");
    if (!file) {
        close(fd);
        std::remove(name.c_str());
        return nullptr;
    }
    path = newCopy(name);
    return file;
}

// The temporary Parameter Data file and the write buffer of one file write,
// released on every way out of the writer (an abort included).
class WriteResources {
public:
    // Keeps errno: the clean-up must not hide why the output failed.
    ~WriteResources() {
        const int error = errno;
        igw_free_write_buffer();
        if (pd) std::fclose(pd);
        if (fname_temp_par) std::remove(fname_temp_par);
        freeText(fname_temp_par);
        errno = error;
    }
    FILE* pd = nullptr;
};

// Appends everything of `from` (from its start) to the end of `to`. An
// output that cannot seek (a pipe) is written in order only, so it is at
// its end already.
bool appendFile(FILE* from, FILE* to) {
    if (std::fflush(from) != 0) return false;
    if (std::fseek(to, 0, SEEK_END) != 0 && errno != ESPIPE) return false;
    std::rewind(from);
    static const size_t kBlock = 1 << 16;
    std::string block(kBlock, '\0');
    size_t got;
    while ((got = std::fread(&block[0], 1, kBlock, from)) > 0)
        if (std::fwrite(block.data(), 1, got, to) != got) return false;
    return !std::ferror(from);
}

}  // namespace

char* get_fname() {
    char* path = nullptr;
    FILE* file = makeTempFile(path);
    if (file) std::fclose(file);
    return path;
}

FILE* getTempFile() {
    if (fname_temp_dat) {
        std::remove(fname_temp_dat);
        freeText(fname_temp_dat);
    }
    FILE* file = makeTempFile(fname_temp_dat);
    if (!file) pelvar_MesgMgr::PrintMesg(825);
    return file;
}

void closeTempFile(FILE* file) {
    if (file) std::fclose(file);
    if (fname_temp_dat) std::remove(fname_temp_dat);
    freeText(fname_temp_dat);
}

bool isRoot(const iges_entityHandle& entity) {
    if (!entity) return false;
    switch (entity->entity_id()) {
        case 143:
        case 144:
        case 186:
        case 402:
        case 408:
        case 412:
        case 414:
            return true;
        default:
            return entity->isa_root() != 0;
    }
}

int iw_terminate_new(const char* path, FILE* output, FILE* tempPD) {
    std::fprintf(tempPD, "S%7dG%7dD%7dP%7d%48s", iges_LineCount::StLineCount, iges_LineCount::GlobLineCount,
                 2 * iges_LineCount::DELineCount, iges_LineCount::ParLineCount, "T      1");
    write_end_of_line_character(tempPD);
    bool ok = appendFile(tempPD, output);
    ok = std::fflush(output) == 0 && ok && !std::ferror(output);
    // Why the output failed (a full device) stays in errno for the caller.
    const int error = errno;
    std::fclose(tempPD);
    if (fname_temp_par) std::remove(fname_temp_par);
    if (iges_LineCount::DELineCount == 0) {
        pelvar_MesgMgr::PrintMesg(827);
        if (path) std::remove(path);
        return 0;
    }
    errno = error;
    return ok ? 1 : 0;
}

namespace {

// Whether a reader of the file written passes `curve` over as degenerate
// at `tol`; a composite when each of its members falls under it. The curve
// is only measured: a composite keeps its members.
bool vanishesOnRead(const iges_curveHandle& curve, double tol) {
    if (const iges_compcur_102* composite = dynamic_cast<const iges_compcur_102*>(curve.get())) {
        const int n = composite->getNumCurves();
        for (int i = 0; i < n; ++i) {
            const iges_curveHandle member = composite->getCurve(i);
            if (!member || !vanishesOnRead(member, tol)) return false;
        }
        return true;
    }
    return IGES_EntityUtil::isCurveDegenerate(curve, tol) != 0;
}

// A free curve written that a reader of the file passes over as degenerate
// at the file's resolution is said on the message sink: it is in the file,
// but reads back as nothing.
void reportVanishingCurve(const iges_entityHandle& entry) {
    const iges_curveHandle curve = kivoHandleCast<iges_curve>(entry);
    if (!curve || curve->isParametric() || !vanishesOnRead(curve, iw_written_curve_tolerance)) return;
    IGES_System::Instance.getSink() << "Curve #" << entry->entity_id() << " (DE: " << entry->DE_line()
                                    << ") written lies within the file's resolution "
                                    << iw_written_curve_tolerance
                                    << ": a reader passes it over as degenerate" << KIVOStreamFormatter::endl;
}

// The writer of both iges_write_main and iges_dump_main; they differ in the
// Start text only.
// `removable`: the file to remove when the write cannot finish it (null:
// none), which is `path` unless the output is a stream of the caller's.
int writeFile(FILE* output, const char* path, const KIVODynamicArray<iges_entityHandle>& roots, int& written,
              const char* startText, const char* removable) {
    iges_LineCount::reset();
    written = 0;
    if (roots.IsEmpty()) {
        pelvar_MesgMgr::PrintMesg(803);
        return 0;
    }
    if (!output) return 0;

    WriteResources resources;
    resources.pd = makeTempFile(fname_temp_par);
    if (!resources.pd) {
        pelvar_MesgMgr::PrintMesg(825);
        return 0;
    }

    if (iges_options::iw_write_for_ZEVU) iw_write_start_section_new(kZevuProfile, output);
    iw_write_start_section_new(startText, output);
    iw_write_glob_section_new(output, path);

    // A new write buffer starts a new write: every entity is unwritten for it.
    igw_free_write_buffer();
    igw_create_write_buffer();
    IGES_FileProgressUpdate::writeTotal(roots.Count());
    for (const iges_entityHandle& entry : roots) {
        IGES_FileProgressUpdate::writeUpdate();
        if (!entry || !isRoot(entry)) continue;
        if (entry->write_to_iges_file(output, resources.pd) == 1) {
            ++written;
            reportVanishingCurve(entry);
        }
        KIVOCallbackShared::IsAborted();
        if (igw_write_failed()) break;
    }
    igw_free_write_buffer();
    // A field or a section that did not fit its columns (reported): the file
    // would point wrongly, so it is not finished and not left behind.
    if (igw_write_failed()) {
        written = 0;
        if (removable) std::remove(removable);
        return 0;
    }

    iges_options::ir_total_entcount = written;
    if (written != roots.Count()) pelvar_MesgMgr::PrintMesg(877, roots.Count(), written);

    FILE* pd = resources.pd;
    resources.pd = nullptr;  // closed by the terminator
    return iw_terminate_new(removable, output, pd);
}

}  // namespace

int iges_write_main(FILE* output, const char* path, const KIVODynamicArray<iges_entityHandle>& roots, int& written,
                    bool removeUnfinished) {
    return writeFile(output, path, roots, written, iw_start_section_str ? iw_start_section_str : kDefaultStartText,
                     removeUnfinished ? path : nullptr);
}

int iges_dump_main(FILE* output, const char* path, const KIVODynamicArray<iges_entityHandle>& roots, int& written,
                   bool removeUnfinished) {
    const char* start = iw_start_section_str ? iw_start_section_str : iges_options::ir_start_section_str;
    return writeFile(output, path, roots, written, start ? start : kDefaultStartText, removeUnfinished ? path : nullptr);
}
