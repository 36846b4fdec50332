/*
 * Takes a record of the process-wide state that the translator and its framework keep, so that a
 * test's changes to it can be named and undone. The constructor registers one piece per global: a
 * name, a look that turns the present state into text, and a put-back. changed() and restore() run
 * the looks again and compare each text with the one taken at registration. Pieces are put back in
 * the order they were added, so the order of the blocks in the constructor matters. The helpers
 * before it turn values into comparable texts and rebuild owned storage.
 */
#include "support/process_state.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <type_traits>
#include <utility>

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_error.h"
#include "kivo/base/kivo_events.h"
#include "kivo/base/kivo_options.h"
#include "kivo/base/kivo_progress.h"
#include "kivo/base/kivo_stream.h"
#include "kivo/document/kivo_architecture.h"
#include "vandu/iges_host_hooks.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_dat_io/iges_masks.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_statistics.h"
#include "vandu_dat_io/iges_write.h"
#include "vandu_dat_io/pelvar_logfile.h"
#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_representation/iges_attrib_importer.h"
#include "vandu_engine/iges_observer_util.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_progress.h"
#include "vandu_engine/iges_system.h"
#include "vandu_engine/vandu_shared.h"
#include "vandu_tplgy/iges_assemblytag.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_shelltag.h"
#include "support/mesg_recorder.h"

// The C library's own table of "NAME=value" strings, ended by a null pointer.
extern char** environ;

namespace vandu_test {

namespace {

// Gives a value the text by which two states are compared, so different values should give
// different texts. Floating point, pointers and the integral kinds (bool and enumerations
// included) each take their own branch at compile time.
template <class T>
std::string text(const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        char buffer[40];
        // %a writes the exact binary value, so a change in the last bit shows; std::to_string
        // would print 1e-9 as 0.000000. The longest double, such as -0x1.fffffffffffffp+1023,
        // takes 24 characters and fits the buffer.
        std::snprintf(buffer, sizeof buffer, "%a", static_cast<double>(value));
        return buffer;
    } else if constexpr (std::is_pointer_v<T>) {
        std::ostringstream out;
        // Without the cast a char pointer would print the characters it points to, and a function
        // pointer would print as a bool.
        out << reinterpret_cast<const void*>(value);
        return out.str();
    } else {
        return std::to_string(static_cast<long long>(value));
    }
}

// A member's name as the code names it here, with its class spelt out.
std::string fullName(const std::string& name) {
    // rfind with position 0 only tests the start of the name. The 3 drops the "O::" prefix, so
    // O::ir_heal becomes iges_options::ir_heal.
    if (name.rfind("O::", 0) == 0) return "iges_options::" + name.substr(3);
    if (name.rfind("D::", 0) == 0) return "IGES_OptionDoc::" + name.substr(3);
    return name;
}

// The quotes keep an empty text ("") apart from a missing one (null).
std::string textOrNull(const char* value) { return value ? "\"" + std::string(value) + "\"" : "null"; }

// A copy in new[] storage, as the data layer owns its texts; null for null.
char* ownedCopy(const std::string* value) {
    if (!value) return nullptr;
    // One more than the length, for the terminating zero, which the memcpy takes along.
    char* copy = new char[value->size() + 1];
    std::memcpy(copy, value->c_str(), value->size() + 1);
    return copy;
}

// Copies the characters, since the pointer may be freed or reused before the put-back. A null
// pointer stays null, apart from an empty text, and the shared pointer lets the closures be copied
// cheaply.
std::shared_ptr<std::string> keptText(const char* value) {
    return value ? std::make_shared<std::string>(value) : nullptr;
}

// The size, then the values: two entries 4 and 7 give "2: 4 7". A null list gives only its size.
std::string listText(const int* values, int size) {
    std::string out = std::to_string(size) + ":";
    for (int i = 0; values && i < size; ++i) out += " " + std::to_string(values[i]);
    return out;
}

// A masking list back as it was: owned new[] storage, or none.
void putBackList(int*& values, int& size, const std::vector<int>& kept, bool present) {
    // The list in place is freed first, so it must be new[] storage or null. The kept values go
    // into a fresh array each time, which leaves the kept copy usable for another restore.
    delete[] values;
    values = nullptr;
    size = static_cast<int>(kept.size());
    if (!present) return;
    // At least one element, so that a list that was present but empty gets a pointer that is not
    // null again.
    values = new int[kept.empty() ? 1 : kept.size()];
    for (size_t i = 0; i < kept.size(); ++i) values[i] = kept[i];
}

// The interrupt flag as it is, without asking the host's callback.
bool interrupted() {
    const iges_interrupt_callback callback = iges_get_callback_function();
    // The callback is off only for the poll and must be set again before returning: this function
    // also runs as a look, and the callback is itself a recorded piece that a look must not
    // disturb.
    iges_set_callback_function(nullptr);
    const bool flag = has_iges_toolkit_interrupted() != 0;
    iges_set_callback_function(callback);
    return flag;
}

std::string wrapperText(const Gk_ObsWraper& wrapper) {
    // Name and address together, so a wrapper moved to another observable of the same name still
    // counts as changed.
    return wrapper.isEmpty() ? "empty" : std::string(wrapper.name()) + "@" + text(wrapper.observable());
}

// The running count, the number of lines held and the last line: 5 counted, 3 held and "done" last
// give "5/3:done". The earlier lines are not compared.
std::string lineRecordText(const std::deque<std::string>& lines, long count) {
    return std::to_string(count) + "/" + std::to_string(lines.size()) + (lines.empty() ? "" : ":" + lines.back());
}

// Lists the header field by field. A field left out here would go unnoticed by changed(), and also
// by restore(), which compares the same text before it puts the header back.
std::string fileInfoText(const IGES_FILE_INFO& h) {
    std::ostringstream out;
    out << h.version_flag << '|' << h.unit_flag << '|' << text(h.model_scale) << '|' << text(h.max_coordinate) << '|'
        << text(h.resolution) << '|' << h.unit_name << '|' << h.sending_product_id << '|' << h.file_name << '|'
        << h.native_system_id << '|' << h.preprocessor_version << '|' << h.author << '|' << h.organisation << '|'
        << h.date << '|' << h.receiving_product_id << '|' << h.line_weight_gradations << '|'
        << text(h.max_line_width);
    return out.str();
}

using Environment = std::map<std::string, std::string>;

// A sorted copy, so the order of the entries in environ makes no difference to the comparison.
Environment environment() {
    Environment out;
    for (char** entry = environ; entry && *entry; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        // Split at the first equals sign, as a value may hold more of them: A=b=c gives the name A
        // and the value b=c.
        if (equals) out[std::string(*entry, static_cast<size_t>(equals - *entry))] = equals + 1;
    }
    return out;
}

std::string environmentText(const Environment& variables) {
    std::string out;
    for (const auto& [name, value] : variables) out += name + "=" + value + "\n";
    return out;
}

void putBackEnvironment(const Environment& kept) {
    // environment() returns a copy, so unsetenv can alter environ without upsetting this loop.
    // Variables added since the state was taken go here; the loop below brings back those removed
    // or changed.
    for (const auto& [name, value] : environment())
        if (kept.find(name) == kept.end()) unsetenv(name.c_str());
    for (const auto& [name, value] : kept) {
        const char* now = std::getenv(name.c_str());
        // Only a missing or different value is written; the 1 lets setenv overwrite.
        if (!now || value != now) setenv(name.c_str(), value.c_str(), 1);
    }
}

std::string currentFolder() {
    char buffer[4096];
    // An empty result means the folder could not be read, and the put-back then leaves the current
    // folder alone.
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

}  // namespace

// Registers one piece and takes its text at once. A null look marks state that cannot be compared:
// changed() never names such a piece, and restore() puts it back each time.
void ProcessState::add(std::string name, std::function<std::string()> look, std::function<void()> putBack) {
    Piece piece{std::move(name), std::move(look), std::move(putBack), std::string()};
    // Must run before the piece is moved into the list. Without a look, taken stays empty and is
    // not used.
    if (piece.look) piece.taken = piece.look();
    m_pieces.push_back(std::move(piece));
}

// For plain variables whose copy is enough to restore them. The closures hold a reference to the
// variable, which must therefore outlive this object; the globals and static members passed below
// do. For a pointer only the address is kept, not what it points to.
template <class T>
void ProcessState::addValue(std::string name, T& variable) {
    const T kept = variable;
    add(std::move(name), [&variable] { return text(variable); }, [&variable, kept] { variable = kept; });
}

// Each block reads the present value into a local that the put-back captures by value, while the
// look reads the live global again on each call. A new piece needs its place chosen with care,
// since putting back follows the same order.
ProcessState::ProcessState() {
    using O = iges_options;
    using D = IGES_OptionDoc;

    // ---- The engine first, as its last stop frees texts that pieces below
    // hold: its starts, its sink and the stream it owns
    const int starts = IGES_System::Instance.startCount();
    add("engine start count", [] { return text(IGES_System::Instance.startCount()); },
        [starts] {
            // Stops or starts the engine until the count agrees: taken at 1 and found at 3, it is
            // stopped until it reads 1 again.
            IGES_System& engine = IGES_System::Instance;
            while (engine.startCount() > starts) engine.stopEngine();
            while (engine.startCount() < starts) engine.startEngine();
        });
    KIVOOutputStream* const sinkStream = IGES_System::Instance.getSink().outputStream();
    KIVOOutputStream* const ownedStream = IGES_System::Instance.ownedOutputStream();
    // Both addresses go into one piece because they are put back together: a difference in either
    // one runs the whole put-back.
    add("engine output stream",
        [] {
            return text(IGES_System::Instance.getSink().outputStream()) + "/" +
                   text(IGES_System::Instance.ownedOutputStream());
        },
        [sinkStream, ownedStream] {
            IGES_System& engine = IGES_System::Instance;
            // Skipped when the owned stream is still the same one. The sink's stream is installed
            // afterwards, so the sink ends on the recorded stream whatever the adoption did.
            if (engine.ownedOutputStream() != ownedStream) engine.adoptOutputStream(ownedStream);
            engine.getSink().installOutputStream(sinkStream);
        });
    // No copy of the lines is kept, so a difference is answered by emptying the sink. Pending text
    // counts too, so an unfinished line already shows as a change.
    add("engine sink lines",
        [] {
            const KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
            return lineRecordText(sink.lines(), sink.lineCount()) + "|" + sink.pendingText();
        },
        [] { IGES_System::Instance.getSink().clearLines(); });

    // ---- The process: its environment (TMPDIR, ...) and current folder
    const Environment variables = environment();
    // One text for the whole environment, so changed() names it once however many variables
    // differ.
    add("environment", [] { return environmentText(environment()); },
        [variables] { putBackEnvironment(variables); });
    const std::string folder = currentFolder();
    add("current folder", [] { return currentFolder(); },
        [folder] {
            // A folder that has since gone only prints a message, and the remaining pieces are
            // still put back.
            if (!folder.empty() && chdir(folder.c_str()) != 0) std::perror(folder.c_str());
        });

    // ---- The numbered messages: the table, its callback, the last message
    const bool messagesInstalled = pelvar_MesgMgr::IsInitialized();
    // The last message id is asked for only while the table is installed; without it the text ends
    // at the slash.
    add("numbered messages",
        [] {
            return text(pelvar_MesgMgr::IsInitialized()) + "/" +
                   (pelvar_MesgMgr::IsInitialized() ? text(pelvar_MesgMgr::GetLastMesgId()) : std::string());
        },
        [messagesInstalled] {
            // Only a library that has not installed the table yet can be put back.
            if (!messagesInstalled) pelvar_MesgMgr::Uninstall();
        });
    // Without a look, so the recorder is emptied on each restore. This touches only the recorder's
    // own list, not the installed table.
    add("recorded messages", nullptr, [] { clearMessages(); });
    // A log opened by path is closed; a file handed over stays its owner's.
    add("message log file", nullptr, [] { close_pelvar_mesg_file(true); });

    // ---- The data layer's options and counters
#define VANDU_STATE_VALUE(variable) addValue(fullName(#variable), variable)
    // The macro turns its argument into the piece's name, so name and variable cannot drift apart;
    // fullName() then spells out the local aliases O and D. A static option without a line here is
    // neither reported nor put back.
    VANDU_STATE_VALUE(O::iw_write_unit);
    VANDU_STATE_VALUE(O::iw_EndLineChar_Len);
    VANDU_STATE_VALUE(O::iw_TrimCrv_Pref);
    VANDU_STATE_VALUE(O::iw_TrimSurf_as_NURBs);
    VANDU_STATE_VALUE(O::iw_wire_as_copious);
    VANDU_STATE_VALUE(O::iw_write_for_AutoCAD);
    VANDU_STATE_VALUE(O::iw_write_for_ZEVU);
    VANDU_STATE_VALUE(O::iw_write_for_Plintar);
    VANDU_STATE_VALUE(O::iw_write_MSBOs);
    VANDU_STATE_VALUE(O::iw_write_FreePoint);
    VANDU_STATE_VALUE(O::iw_Surf_as_NURBs);
    VANDU_STATE_VALUE(O::iw_Curve_as_NURBs);
    VANDU_STATE_VALUE(O::iw_Solid_as_Solid);
    VANDU_STATE_VALUE(O::iw_Solid_as_Faces);
    VANDU_STATE_VALUE(O::iw_Solid_as_Wires);
    VANDU_STATE_VALUE(O::iw_Sheet_as_144);
    VANDU_STATE_VALUE(O::iw_Sheet_as_143);
    VANDU_STATE_VALUE(O::iw_MSBO_param);
    VANDU_STATE_VALUE(O::iw_attrib_transfer);
    VANDU_STATE_VALUE(O::iw_tol_in_mm);
    VANDU_STATE_VALUE(O::iw_write_GlobalSection);
    VANDU_STATE_VALUE(O::ir_copious_to_many);
    VANDU_STATE_VALUE(O::ir_copious_to_str);
    VANDU_STATE_VALUE(O::ir_read_FreeCrv);
    VANDU_STATE_VALUE(O::ir_read_Wires);
    VANDU_STATE_VALUE(O::ir_read_FreePoint);
    VANDU_STATE_VALUE(O::ir_read_FreeSurf);
    VANDU_STATE_VALUE(O::ir_read_HiddenEnt);
    VANDU_STATE_VALUE(O::ir_read_MSBO);
    VANDU_STATE_VALUE(O::ir_read_GroupEnt);
    VANDU_STATE_VALUE(O::ir_read_TrimSurf);
    VANDU_STATE_VALUE(O::ir_scale_to_mm);
    VANDU_STATE_VALUE(O::ir_mask_inclusive);
    VANDU_STATE_VALUE(O::ir_read_Subfig);
    VANDU_STATE_VALUE(O::ir_treat_GroupEntAsSubfig);
    VANDU_STATE_VALUE(O::ir_extref_any_path);
    VANDU_STATE_VALUE(O::ir_extref_megabytes);
    VANDU_STATE_VALUE(O::ir_read_Dimension);
    VANDU_STATE_VALUE(O::ir_read_FreeText);
    VANDU_STATE_VALUE(O::ir_read_for_AutoCAD);
    VANDU_STATE_VALUE(O::ir_unit_id);
    VANDU_STATE_VALUE(O::ir_attrib_transfer);
    VANDU_STATE_VALUE(O::ir_read_UnboundPlnBnd);
    VANDU_STATE_VALUE(O::ir_user_scale);
    VANDU_STATE_VALUE(O::ir_TrimCrv_Pref);
    VANDU_STATE_VALUE(O::ir_heal);
    VANDU_STATE_VALUE(O::ir_eol_char_length);
    // Counters are treated like the options: the figure found at the start is put back, not zero.
    VANDU_STATE_VALUE(O::ir_total_entcount);
    VANDU_STATE_VALUE(O::n_entities_processed);
    VANDU_STATE_VALUE(O::n_root_entities_hidden);
    VANDU_STATE_VALUE(O::n_root_entities_nongeom);
    VANDU_STATE_VALUE(O::ir_unsupported_entcount);
    VANDU_STATE_VALUE(O::ir_no_lines);
    VANDU_STATE_VALUE(O::ir_no_lines_scanned);
    VANDU_STATE_VALUE(O::iw_nface);
    VANDU_STATE_VALUE(O::iw_cface);
    VANDU_STATE_VALUE(O::iw_nmsbo);
    VANDU_STATE_VALUE(O::iw_cmsbo);
    VANDU_STATE_VALUE(O::iw_ncurve);
    VANDU_STATE_VALUE(O::iw_ccurve);
    VANDU_STATE_VALUE(O::iw_npt);
    VANDU_STATE_VALUE(O::iw_cpt);

    // Held as strings, so a later call of the setter cannot change the kept text.
    const std::string iwProcessor = O::get_iw_processor(), irProcessor = O::get_ir_processor();
    add("iges_options::iw_processor", [] { return std::string(O::get_iw_processor()); },
        [iwProcessor] { O::set_iw_processor(iwProcessor.c_str()); });
    add("iges_options::ir_processor", [] { return std::string(O::get_ir_processor()); },
        [irProcessor] { O::set_ir_processor(irProcessor.c_str()); });
    const std::shared_ptr<std::string> tempPath = keptText(O::get_iw_temp_path());
    add("iges_options::temp_path_name", [] { return textOrNull(O::get_iw_temp_path()); },
        [tempPath] { O::set_iw_temp_path(tempPath ? tempPath->c_str() : nullptr); });
    const std::shared_ptr<std::string> startText = keptText(O::ir_start_section_str);
    // Not an addValue() piece: that would keep only the address, which is of no use once the text
    // has been freed or replaced.
    add("iges_options::ir_start_section_str", [] { return textOrNull(O::ir_start_section_str); },
        [startText] {
            // The old text is freed before the pointer is overwritten; the other way round, the
            // new copy would be the one freed. Each restore makes a new copy, because the option
            // owns what it is given.
            O::free_ir_start_section_str();
            O::ir_start_section_str = ownedCopy(startText.get());
        });

    // ---- Translation globals, masks, interrupt
    VANDU_STATE_VALUE(IGES_Def::sending_system_version);
    VANDU_STATE_VALUE(IGES_Def::current_status);
    VANDU_STATE_VALUE(IGES_Def::receiving_sysytem_id);
    VANDU_STATE_VALUE(IGES_Def::sending_system_id);
    VANDU_STATE_VALUE(IGES_Def::unit_id);
    VANDU_STATE_VALUE(IGES_Def::surftolerance);
    VANDU_STATE_VALUE(IGES_Def::geomtolerance);
    VANDU_STATE_VALUE(IGES_Def::tolerance);
    VANDU_STATE_VALUE(IGES_Def::stated_resolution);
    VANDU_STATE_VALUE(IGES_Def::curvetolerance);

    // A null array gives an empty range whatever its size variable says, so no pointer arithmetic
    // is done on null.
    const std::vector<int> typeMasks(mask_id_arr, mask_id_arr ? mask_id_arr + mask_id_arr_size : mask_id_arr);
    const std::vector<int> deMasks(mask_DE_arr, mask_DE_arr ? mask_DE_arr + mask_DE_arr_size : mask_DE_arr);
    // An empty vector stands both for no list and for a list without entries, so the presence is
    // remembered separately.
    const bool typeMasksPresent = mask_id_arr != nullptr, deMasksPresent = mask_DE_arr != nullptr;
    add("mask_id_arr", [] { return listText(mask_id_arr, mask_id_arr_size); },
        [typeMasks, typeMasksPresent] { putBackList(mask_id_arr, mask_id_arr_size, typeMasks, typeMasksPresent); });
    add("mask_DE_arr", [] { return listText(mask_DE_arr, mask_DE_arr_size); },
        [deMasks, deMasksPresent] { putBackList(mask_DE_arr, mask_DE_arr_size, deMasks, deMasksPresent); });

    const iges_interrupt_callback interruptCallback = iges_get_callback_function();
    add("iges interrupt callback", [] { return text(iges_get_callback_function()); },
        [interruptCallback] { iges_set_callback_function(interruptCallback); });
    // Read through interrupted(), which returns with the callback registered just above still in
    // place.
    const bool wasInterrupted = interrupted();
    add("iges interrupt flag", [] { return text(interrupted()); },
        [wasInterrupted] {
            // Only a poll sets the flag, so only the cleared flag can be put back.
            if (!wasInterrupted) iges_clear_interrupt();
        });

    // ---- The writer's header, Start text and line counts
    const IGES_FILE_INFO header = FileHeadW;
    // The header is kept as a whole structure, while the look compares only the fields that
    // fileInfoText() writes.
    add("FileHeadW", [] { return fileInfoText(FileHeadW); }, [header] { FileHeadW = header; });
    const std::shared_ptr<std::string> writeStart = keptText(iw_start_section_str);
    add("iw_start_section_str", [] { return textOrNull(iw_start_section_str); },
        [writeStart] { iw_set_start_section_str(writeStart ? writeStart->c_str() : nullptr); });
    const bool headerOfFile = iw_header_of_file();
    add("iw_header_of_file", [] { return text(iw_header_of_file()); },
        [headerOfFile] { iw_set_header_of_file(headerOfFile); });
    const int dateOption = iw_get_date_option();
    add("iw_date_option", [] { return text(iw_get_date_option()); },
        [dateOption] { iw_set_date_option(dateOption); });
    // The clock is never fixed outside a test that fixes it.
    add("iw clock", nullptr, [] { iw_set_clock(nullptr); });
    VANDU_STATE_VALUE(iges_LineCount::StLineCount);
    VANDU_STATE_VALUE(iges_LineCount::GlobLineCount);
    VANDU_STATE_VALUE(iges_LineCount::DELineCount);
    VANDU_STATE_VALUE(iges_LineCount::ParLineCount);
    // Put back by freeing the buffer, not by setting the value seen earlier, which may no longer
    // be valid.
    add("write buffer", [] { return text(igesWriteBuffer); }, [] { igw_free_write_buffer(); });
    const iges_statistics statistics = stats;
    // The statistics have no text form here, so the whole structure is copied back on each
    // restore, changed or not.
    add("iges statistics", nullptr, [statistics] { stats = statistics; });

    // ---- Topology
    // The shell's lookups hold the tags of the last tree built.
    add("shell lookups", nullptr, [] { IGES_ShellTag::releaseLookups(); });
    VANDU_STATE_VALUE(IGES_AssemblyTag::bOptimizeRootInstanceForRead);
    VANDU_STATE_VALUE(IGES_LoopTag::reject2D_or_3D_curves);
    VANDU_STATE_VALUE(IGES_DocumentTag::rootConversionHook);
    // The four counts share one piece because one call cleans the maps up; a difference in a
    // single count is enough to run it.
    add("assembly maps",
        [] {
            return text(IGES_DocumentTag::assemMap.Count()) + "/" + text(IGES_DocumentTag::aMap.Count()) + "/" +
                   text(IGES_DocumentTag::instMap.Count()) + "/" + text(IGES_DocumentTag::filedInstances.Count());
        },
        [] { IGES_DocumentTag::cleanAssemblyMaps(); });

    // ---- The option document, the observers and the host's hooks
    VANDU_STATE_VALUE(D::AutoCADFlavor);
    VANDU_STATE_VALUE(D::PlintarFlavor);
    VANDU_STATE_VALUE(D::ZEVUFlavor);
    VANDU_STATE_VALUE(D::OverrideFaceColorWithBodyColor);
    VANDU_STATE_VALUE(D::WriteSetNewUnit);
    VANDU_STATE_VALUE(D::IgnoreInvalidfaces);
    VANDU_STATE_VALUE(D::WriteProcessor);
    VANDU_STATE_VALUE(D::ReadProcessor);
    VANDU_STATE_VALUE(D::LoopCorrection);
    VANDU_STATE_VALUE(D::WriteTolInMm);
    VANDU_STATE_VALUE(D::DefaultWriteScaleFactor);
    VANDU_STATE_VALUE(D::TransferLayer);
    VANDU_STATE_VALUE(D::FixCurveDegeneracy);
    VANDU_STATE_VALUE(D::CheckReadTrmCrvData);
    VANDU_STATE_VALUE(D::WritePlanarSheetAsBoundedPlane);
    VANDU_STATE_VALUE(D::WritePlaneAsSweep);
    VANDU_STATE_VALUE(D::OptimiseAssembly);
    VANDU_STATE_VALUE(D::TransferAttributeToIges);
    VANDU_STATE_VALUE(D::TransferAttributeFromIges);
    VANDU_STATE_VALUE(D::IgesSheet);
    VANDU_STATE_VALUE(D::IgesDate);
    VANDU_STATE_VALUE(IGES_FileProgressUpdate::readCount);
    VANDU_STATE_VALUE(IGES_FileProgressUpdate::writeCount);
    VANDU_STATE_VALUE(vandu_Shared::m_ProgressStatus);
    VANDU_STATE_VALUE(vandu_Shared::m_pMesgMngr);
    VANDU_STATE_VALUE(vandu_Shared::m_AbortCallback);
    VANDU_STATE_VALUE(KIVOArchitecture_fct);
    VANDU_STATE_VALUE(KIVOUtlControlPanel::readUnitCallback);
    // The host's hooks, which a test sets as a host does.
    VANDU_STATE_VALUE(KIVOIGESFuncCallBacks::unitCallBack);
    VANDU_STATE_VALUE(KIVOIGESFuncCallBacks::igesLeaderCallBack);
    VANDU_STATE_VALUE(KIVOIGESFuncCallBacks::igesGeneralNoteEnt);
    VANDU_STATE_VALUE(KIVOIGESFuncCallBacks::igesAngularDimensionEnt);
    VANDU_STATE_VALUE(KIVOIGESFuncCallBacks::igesCurveDimensionEnt);
    VANDU_STATE_VALUE(KIVOIGESFuncCallBacks::igesDiameterDimensionEnt);
    VANDU_STATE_VALUE(KIVOIGESFuncCallBacks::igesLinearDimensionEnt);
    VANDU_STATE_VALUE(KIVOIGESFuncCallBacks::igesOrdinateDimensionEnt);
    VANDU_STATE_VALUE(KIVOIGESFuncCallBacks::igesPointDimensionEnt);
    VANDU_STATE_VALUE(KIVOIGESFuncCallBacks::igesRadiusDimensionEnt);
#undef VANDU_STATE_VALUE

    // Pairs each wrapper's address with its spelling in the code, which becomes the piece's name.
    // The array is local, but the wrappers it points to are static members, so the pointers stay
    // good in the closures.
    const std::pair<Gk_ObsWraper*, const char*> wrappers[] = {
#define VANDU_STATE_WRAPPER(wrapper) {&wrapper, #wrapper}
        VANDU_STATE_WRAPPER(IGES_OptionDoc::WritePhase),
        VANDU_STATE_WRAPPER(IGES_OptionDoc::ReadPhase),
        VANDU_STATE_WRAPPER(IGES_OptionDoc::ImportPhase),
        VANDU_STATE_WRAPPER(IGES_OptionDoc::ImportSurfacePhase),
        VANDU_STATE_WRAPPER(IGES_OptionDoc::ImportCurvePhase),
        VANDU_STATE_WRAPPER(IGES_OptionDoc::ImportPCurvePhase),
        VANDU_STATE_WRAPPER(IGES_OptionDoc::ImportAttribPhase),
        VANDU_STATE_WRAPPER(IGES_ObserverUtil::IgesReadPhase),
        VANDU_STATE_WRAPPER(IGES_ObserverUtil::IgesFacesTranslationPhase),
        VANDU_STATE_WRAPPER(IGES_ObserverUtil::IgesEdgesTranslationPhase),
        VANDU_STATE_WRAPPER(IGES_ObserverUtil::IgesVerticesTranslationPhase),
        VANDU_STATE_WRAPPER(IGES_ObserverUtil::IgesFaceEdgeVerticesTranslationPhase),
        VANDU_STATE_WRAPPER(IGES_ObserverUtil::IgesEdgeVerticesTranslationPhase),
        VANDU_STATE_WRAPPER(IGES_ObserverUtil::IgesWritePhase),
#undef VANDU_STATE_WRAPPER
    };
    for (const auto& [wrapper, name] : wrappers) {
        const Gk_ObsWraper kept = *wrapper;
        // The capture is written wrapper = wrapper because C++17 does not let a lambda capture a
        // structured binding by its bare name. It copies the pointer, so nothing refers to the
        // loop variable afterwards.
        add(name, [wrapper = wrapper] { return wrapperText(*wrapper); }, [wrapper = wrapper, kept] { *wrapper = kept; });
    }

    // One copy of the map behind a shared pointer, so copying the closure does not copy the map
    // again.
    const auto colours = std::make_shared<KIVOHashMap<const char*, iges_color_314Handle>>(
        KIVOIgesAttribImporter::IGES_colorMap);
    add("colour map", [] { return text(KIVOIgesAttribImporter::IGES_colorMap.Count()); },
        [colours] { KIVOIgesAttribImporter::IGES_colorMap = *colours; });

    // ---- The framework: option tree, observables, logs, events, abort
    const int optionCount = Gk_OptionDoc::optionCount();
    // The count covers the whole tree, the listed values only the options under /Vandu. Each is
    // written as name=value, so a changed value shows even when the count is the same.
    add("option tree",
        [] {
            std::string out = text(Gk_OptionDoc::optionCount());
            const KIVOOptions all = Gk_OptionDoc::fetchOptions("/Vandu");
            for (int i = 0; i < all.Count(); ++i) {
                const KIVOOption* option = all.GetOptionAt(i);
                KIVOValue value;
                option->GetValue(value);
                KIVOString textValue;
                int intValue = 0;
                double doubleValue = 0.0;
                out += std::string(" ") + option->GetName() + "=";
                // The value is asked for as an integer, then as a double, then as text, and the
                // first type that succeeds is written. A value that answers to none of them leaves
                // just its name and the equals sign.
                if (value.GetValue(intValue) == KIVR_SUCCESS) out += text(intValue);
                else if (value.GetValue(doubleValue) == KIVR_SUCCESS) out += text(doubleValue);
                else if (value.GetValue(textValue) == KIVR_SUCCESS) out += "\"" + textValue.toUtf8() + "\"";
            }
            return out;
        },
        [optionCount] {
            // A freshly loaded library has registered nothing yet; the
            // objects of a clear stay alive, so handles taken before stay good.
            if (optionCount == 0) Gk_OptionDoc::clear();
        });
    // Follows the option tree's rule: cleared only when nothing was registered at the start, since
    // a clear would also take away what was there before. The import machine's callbacks below do
    // the same.
    const int observableCount = Gk_ObservableDoc::observableCount();
    add("observable document", [] { return text(Gk_ObservableDoc::observableCount()); },
        [observableCount] {
            if (observableCount == 0) Gk_ObservableDoc::clear();
        });
    const int callbackCount = Gk_ImportMachine::callbackCount();
    add("import machine callbacks", [] { return text(Gk_ImportMachine::callbackCount()); },
        [callbackCount] {
            if (callbackCount == 0) Gk_ImportMachine::clear();
        });
    // The logs and records from here on are emptied when they differ, as only a summary text of
    // them was kept.
    add("message log", [] { return lineRecordText(KIVOMessageLog::Lines(), KIVOMessageLog::LineCount()); },
        [] { KIVOMessageLog::Clear(); });
    add("error lines", [] { return lineRecordText(KIVOError::Lines(), KIVOError::LineCount()); },
        [] { KIVOError::Clear(); });
    add("event records", [] { return text(KIVOEventBus::GetEventBus()->Events().size()); },
        [] { KIVOEventBus::GetEventBus()->ClearEvents(); });
    add("asserts", [] { return text(Gk_ErrMgr::assertCount()); }, [] { Gk_ErrMgr::clearAsserts(); });
    // A pending request (an abort after so many polls) cannot be read back.
    add("abort request", nullptr, [] { Gk_ErrMgr::clearAbort(); });
    // Put back by a reset to zero, not to the count taken. The pending request is cleared just
    // before, by a piece of its own.
    add("abort polls", [] { return text(Gk_ErrMgr::checkAbortCount()); },
        [] { Gk_ErrMgr::resetCheckAbortCount(); });
    const KIVOCallbackShared::AbortCallback abortCallback = KIVOCallbackShared::GetAbortCallback();
    // Kept by address, like the other callbacks: the host's function must still exist when it is
    // put back.
    add("host abort callback", [] { return text(KIVOCallbackShared::GetAbortCallback()); },
        [abortCallback] { KIVOCallbackShared::SetAbortCallback(abortCallback); });
    add("host abort polls", [] { return text(KIVOCallbackShared::PollCount()); },
        [] { KIVOCallbackShared::ResetPollCount(); });
}

// Runs each look again without altering the record, so it can be called repeatedly. Names come in
// the order of registration, and pieces without a look are left out.
std::vector<std::string> ProcessState::changed() const {
    std::vector<std::string> names;
    for (const Piece& piece : m_pieces)
        if (piece.look && piece.look() != piece.taken) names.push_back(piece.name);
    return names;
}

// The kept copies are not used up, so a second call is possible. Pieces whose text is unchanged
// are left alone.
void ProcessState::restore() const {
    // Each look runs when its piece's turn comes, not beforehand, so what an earlier put-back
    // changed in a later piece, as stopping the engine can, is noticed and corrected in the same
    // pass.
    for (const Piece& piece : m_pieces)
        if (!piece.look || piece.look() != piece.taken) piece.putBack();
}

}  // namespace vandu_test
