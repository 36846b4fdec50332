/*
 * Converts one IGES file into another through the plug-in and reports on it as text or as one JSON
 * object. Arguments, input and output are checked first, then the plug-in is started and a single
 * conversion run does both the reading and the writing. The road objects that run leaves behind
 * feed the report, the warnings and the exit code, and none of the printing helpers changes them.
 * The final exit code is settled before anything is printed, so the report and the process agree.
 * When the written file goes to standard output, the report moves to standard error.
 */
#include "convert_command.h"

#include <string>

#include "default_notices.h"
#include "output_path.h"
#include "phase_names.h"
#include "plugin_session.h"
#include "read_report.h"
#include "safe_text.h"
#include "user_options.h"
#include "kivo/host/kivo_conversion.h"
#include "kivo/host/kivo_host_driver.h"
#include "kivo/host/kivo_progress_display.h"

namespace {

using namespace vandu_cli;

// These names appear in the text report, the warnings and the "form" values of the JSON, so a
// changed spelling also changes what programs reading the JSON see. NoForm and any value outside
// the enum give "none".
const char* formName(KIVODefaultBRepImporter::Form form) {
    switch (form) {
        case KIVODefaultBRepImporter::Topology: return "topology";
        case KIVODefaultBRepImporter::TopologyAsTrim: return "topology_as_trim";
        case KIVODefaultBRepImporter::TopologyAsWire: return "topology_as_wire";
        case KIVODefaultBRepImporter::Trim: return "trim";
        case KIVODefaultBRepImporter::Wire: return "wire";
        case KIVODefaultBRepImporter::NoForm: break;
    }
    return "none";
}

// A body can be of several kinds at once. The names are joined by blanks in the fixed order below,
// so a body with sheet and wire set gives "sheet wire".
std::string bodyKinds(const KIVODefaultBRepImporter::BodyReport& b) {
    std::string kinds;
    auto add = [&kinds](bool on, const char* name) {
        // The conversion to std::string is needed because the separator and the name are both
        // plain character pointers, which cannot be added.
        if (on) kinds += (kinds.empty() ? "" : " ") + std::string(name);
    };
    add(b.topology, "topology");
    add(b.sheet, "sheet");
    add(b.wire, "wire");
    add(b.vertex, "vertex");
    return kinds.empty() ? "none" : kinds;
}

// The exit code of the writing road, and why when nothing was saved.
int exitOf(const KIVOWriteRoad& road, std::string& why) {
    // The road's own error text wins over the bare name of the outcome. On Done the caller's text
    // is left as it came in, so a reason already set by the read is not wiped.
    if (road.outcome != KIVOWriteRoad::Done) why = road.error.empty() ? KIVOWriteRoad::outcomeName(road.outcome) : road.error;
    switch (road.outcome) {
        // The numbers returned here are the ones listed in the help text below; change both
        // together.
        case KIVOWriteRoad::Done: return 0;
        case KIVOWriteRoad::NothingAdded: return 5;
        case KIVOWriteRoad::Interrupted: return interruptedExit();
        case KIVOWriteRoad::ImportFailed:
        case KIVOWriteRoad::SaveFailed:
        case KIVOWriteRoad::Failed: break;
    }
    return 1;
}

// What the user should know of a writing road that still saved: the
// roads skipped, the bodies a form failed on or that were not imported.
std::vector<std::string> warningsOf(const KIVOWriteRoad& road) {
    // The road's own warnings come first, then those derived from each import road in order.
    // Skipped roads add nothing here; the report gives their reason instead.
    std::vector<std::string> lines = road.warnings;
    for (const KIVOWriteRoad::Road& r : road.roads) {
        if (r.skipped) continue;
        if (KIVRResult::IsFailure(r.importResult))
            lines.push_back("the " + r.type + " import answered " + resultText(r.importResult));
        // The total is failed plus imported: 2 failed and 3 imported give "2 of 5 assembly parts
        // were not imported". Only when none was imported is the clause about unwritten assemblies
        // added.
        if (r.partsFailed > 0)
            lines.push_back(std::to_string(r.partsFailed) + " of " + std::to_string(r.partsFailed + r.partsImported) +
                            " assembly parts were not imported" +
                            (r.partsImported == 0 ? "; the assemblies are not written" : ""));
        // Bodies are numbered from 1, as in the text report, so a warning about body 2 can be
        // matched with its line there. One body can give several warnings: one for each failed
        // form and one for its note.
        for (size_t i = 0; i < r.brepReport.bodies.size(); ++i) {
            const KIVODefaultBRepImporter::BodyReport& b = r.brepReport.bodies[i];
            for (const KIVODefaultBRepImporter::FormCall& f : b.forms)
                if (KIVRResult::IsFailure(f.result))
                    lines.push_back("body " + std::to_string(i + 1) + " (" + bodyKinds(b) + "): the " +
                                    formName(f.form) + " import answered " + resultText(f.result) +
                                    (KIVRResult(f.result) == KIVR_UNSUPPORTED ? " (not supported by the writer)" : ""));
            if (!b.note.empty()) lines.push_back("body " + std::to_string(i + 1) + ": " + b.note);
        }
    }
    return lines;
}

void printTargetText(FILE* out, const KIVOWriteRoad& road, const std::string& path, bool verbose) {
    // This local function hides the one of the same name in the namespace, so every call below
    // follows the verbose setting without passing it. The qualified name inside is required, since
    // the plain name would refer to the variable being defined.
    auto resultText = [verbose](KIVRResult r) { return vandu_cli::resultText(r, verbose); };
    for (const KIVOWriteRoad::Road& r : road.roads) {
        if (r.skipped) {
            std::fprintf(out, "road      %s: skipped, %s\n", r.type.c_str(), terminalSafe(r.why).c_str());
            continue;
        }
        std::fprintf(out, "road      %s: import %s, bodies added %d, assemblies added %d", r.type.c_str(),
                     resultText(r.importResult).c_str(), r.addedBodies, r.addedAssemblies);
        if (r.type == "OldAssembly")
            std::fprintf(out, ", parts imported %d, failed %d", r.partsImported, r.partsFailed);
        std::fprintf(out, "\n");
        // The body-by-body part exists only for a B-rep road that left a report; the other roads
        // end with the line above.
        if (r.type != "BRep" || !r.reported) continue;
        std::fprintf(out, "  import: bodies listed %d, added %d, result %s\n", r.brepReport.listed, r.brepReport.added,
                     resultText(r.brepReport.result).c_str());
        for (size_t i = 0; i < r.brepReport.bodies.size(); ++i) {
            const KIVODefaultBRepImporter::BodyReport& b = r.brepReport.bodies[i];
            std::string forms;
            for (const KIVODefaultBRepImporter::FormCall& f : b.forms)
                forms += (forms.empty() ? "" : ", ") + std::string(formName(f.form)) + " " + resultText(f.result);
            // The strings made in the argument list live until the call has finished, which is
            // what keeps their c_str pointers valid here.
            std::fprintf(out, "  body %zu: %s; forms %s%s%s\n", i + 1, bodyKinds(b).c_str(),
                         forms.empty() ? "none" : forms.c_str(), b.note.empty() ? "" : "; ",
                         terminalSafe(b.note).c_str());
        }
    }
    std::fprintf(out, "added     bodies %d, assemblies %d\n", road.addedBodies, road.addedAssemblies);
    // Unit and census are printed only when their flags are set, so a road that stopped early
    // leaves these lines out.
    if (road.hasUnit) std::fprintf(out, "target unit %s, %g mm\n", road.unit.name().c_str(), road.unit.scale());
    if (road.hasTargetCensus) printCensusText(out, "target", road.targetCensus);
    std::string links;
    for (const auto& l : road.links)
        links += (links.empty() ? "" : ", ") + l.first + " " + std::to_string(l.second);
    std::fprintf(out, "links     %s\n", links.empty() ? "none" : links.c_str());
    const KIVOConvertedEntitiesInfo& s = road.summary;
    std::fprintf(out, "summary   assemblies %d, solids %d, faces %d, curves %d, points %d\n", s.nAssemblies, s.nSolids,
                 s.nFaces, s.nCurves, s.nPoints);
    const std::string target = terminalSafe(path);
    const std::string code = verbose ? " (" + resultText(road.saveResult) + ")" : "";
    // There are three endings: saved, tried and failed, and no save result at all. KIVR_MISSING
    // marks the last, which is why it is tested before a failure is reported; otherwise a run with
    // nothing to save would read as a failed save.
    if (road.saved)
        std::fprintf(out, "save      %s: written%s\n", target.c_str(), code.c_str());
    else if (road.saveResult != KIVR_MISSING)
        std::fprintf(out, "save      %s: failed%s%s\n", target.c_str(), code.c_str(),
                     road.removedLeftover ? ", the partial file removed" : "");
    else
        std::fprintf(out, "save      %s: not written\n", target.c_str());
}

// The keys stay the same whatever happened: values that do not apply are written as null and not
// left out, so a reader can look up "why", "import", "bodies" or the save "result" without testing
// for the key first. Each begin call needs its end call in reverse order, also when a branch is
// added.
void writeTargetJson(JsonWriter& j, const KIVOWriteRoad& road, const std::string& path) {
    j.beginObject("target");
    j.beginArray("roads");
    for (const KIVOWriteRoad::Road& r : road.roads) {
        j.beginObject();
        j.value("type", r.type);
        j.value("skipped", r.skipped);
        if (r.skipped) j.value("why", r.why); else j.null("why");
        j.value("result", static_cast<long>(static_cast<int>(r.importResult)));
        j.value("added_bodies", r.addedBodies);
        j.value("added_assemblies", r.addedAssemblies);
        j.value("parts_imported", r.partsImported);
        j.value("parts_failed", r.partsFailed);
        j.value("failed", r.importFailed);
        j.endObject();
    }
    j.endArray();
    // The B-rep road's report, body by body.
    const KIVOWriteRoad::Road* brep = nullptr;
    // The pointer refers into the road's own list, which stays unchanged while this function runs.
    // There is no break, so with several matching roads the last one would be written.
    for (const KIVOWriteRoad::Road& r : road.roads)
        if (r.type == "BRep" && !r.skipped && r.reported) brep = &r;
    if (!brep) {
        j.null("import");
    } else {
        j.beginObject("import");
        j.value("listed", brep->brepReport.listed);
        j.value("added", brep->brepReport.added);
        j.value("result", static_cast<long>(static_cast<int>(brep->brepReport.result)));
        j.beginArray("bodies");
        for (const KIVODefaultBRepImporter::BodyReport& b : brep->brepReport.bodies) {
            j.beginObject();
            j.beginObject("kinds");
            j.value("topology", b.topology);
            j.value("sheet", b.sheet);
            j.value("wire", b.wire);
            j.value("vertex", b.vertex);
            j.endObject();
            j.beginArray("forms");
            for (const KIVODefaultBRepImporter::FormCall& f : b.forms) {
                j.beginObject();
                j.value("form", formName(f.form));
                j.value("result", static_cast<long>(static_cast<int>(f.result)));
                j.endObject();
            }
            j.endArray();
            j.value("note", b.note);
            j.endObject();
        }
        j.endArray();
        j.endObject();
    }
    j.value("added_bodies", road.addedBodies);
    j.value("added_assemblies", road.addedAssemblies);
    if (road.hasTargetCensus) writeCensusJson(j, "bodies", road.targetCensus); else j.null("bodies");
    j.beginObject("links");
    for (const auto& l : road.links) j.value(l.first.c_str(), static_cast<long>(l.second));
    j.endObject();
    j.beginObject("summary");
    j.value("assemblies", road.summary.nAssemblies);
    j.value("solids", road.summary.nSolids);
    j.value("faces", road.summary.nFaces);
    j.value("curves", road.summary.nCurves);
    j.value("points", road.summary.nPoints);
    j.endObject();
    j.beginObject("save");
    j.value("file", path);
    // This is the same marker the text report uses for a save that was not reached, written here
    // as null so that it cannot be taken for a result code.
    if (road.saveResult == KIVR_MISSING) j.null("result");
    else j.value("result", static_cast<long>(static_cast<int>(road.saveResult)));
    j.value("saved", road.saved);
    j.value("removed_leftover", road.removedLeftover);
    j.endObject();
    j.endObject();
}

}  // namespace

// The text is printed in three pieces because the options shared with other commands are printed
// by printHostOptionHelp between the two parts of this one. The %s in the last piece is filled
// from kNotAccepted.
void printConvertHelp(FILE* out) {
    std::fprintf(out,
                 "Usage: vandu-iges convert IN OUT [-o [read:|write:]NAME=VALUE]... [--json]\n"
                 "                          [--verbose] [--progress|--quiet]\n"
                 "\n"
                 "Reads IN through the translator's plug-in entry points and writes its bodies\n"
                 "and assemblies to the new IGES file OUT through the plug-in's writer, as a\n"
                 "host converts; IN \"-\" reads standard input, OUT \"-\" writes to standard\n"
                 "output (the report then goes to standard error); \"--\" ends the options.\n"
                 "Prints what info prints of IN, then per import road its\n"
                 "report (per body its kinds, the forms called and their results), the bodies\n"
                 "and assemblies added, the census of what the writer holds, the import links\n"
                 "by kind, the writer's conversion summary and the save result. OUT is not\n"
                 "touched when nothing was added; it is written beside its target (a link\n"
                 "is written through) and takes the target's name only when whole, so a\n"
                 "failed save leaves an older OUT as it was. An OUT that may not be written\n"
                 "or whose folder is missing is refused before the read.\n"
                 "\n");
    printHostOptionHelp(out,
                        "  --json          one JSON object on the report's stream, nothing else: what\n"
                        "                  info gives, the output file, and target {...}\n"
                        "  --verbose       also the internal lines: the load and pre-process results,\n"
                        "                  the unit hooks, result codes in hex\n");
    std::fprintf(out,
                 "\n"
                 "Exit codes: 0 written; 1 the translation failed (also a file that is %s,\n"
                 "an import whose forms all failed, a failed save); 2 usage (also IN and OUT one\n"
                 "file); 3 input not found, unreadable or a folder; 4 the plug-in cannot be\n"
                 "loaded; 5 nothing to translate or nothing added; 130 interrupted (143 by\n"
                 "SIGTERM, 129 by SIGHUP).\n",
                 kNotAccepted);
}

// The order of steps matters: whatever can be refused cheaply is refused before the plug-in is
// loaded, the hooks and the progress display are taken down before the report is printed, and the
// plug-in is stopped last. Each early return happens before the conversion starts.
int convertCommand(int argc, char** argv) {
    HostArguments args;
    const int taken = takeHostArguments(argc, argv, {"convert", 2, "two files, IN and OUT", false, printConvertHelp}, args);
    // Zero or more is a finished exit code, as after the help or a usage error; a negative value
    // means go on. The count of 2 asked for above is what allows files[0] and files[1] to be read
    // below.
    if (taken >= 0) return taken;
    const std::string& in = args.files[0];
    const std::string& outPath = args.files[1];
    HostInput input;
    if (int unreadable = input.open(in)) {
        // The report stream is not chosen yet at this point, so the rule for an OUT of "-" is
        // repeated here.
        if (args.json) printFailureJson(outPath == "-" ? stderr : stdout, "convert", in, unreadable, input.why());
        return unreadable;
    }
    // OUT is IN, or may not be written: said before the read.
    if (outPath != "-")
        if (int refused = checkOutput(in, outPath)) return refused;
    // The written file owns standard output when OUT is "-".
    FILE* report = outPath == "-" ? stderr : stdout;

    // Progress goes to standard error, so it cannot get into the written file or the JSON object
    // on standard output.
    KIVOProgressDisplay progress(stderr, progressMode(args));
    progress.setNamer(phaseName);
    KIVOHostDriver driver;
    bool hooks = false;
    if (int failed = startPlugin(driver, false, hooks)) {
        if (args.json) printFailureJson(report, "convert", in, failed, "the plug-in cannot be loaded");
        return failed;
    }
    MessageTally tally;
    // The observer holds a reference to the local tally. The driver is declared earlier and so
    // outlives it, which is why the observer is removed again before the function ends.
    driver.log().setObserver([&tally](const KIVOHostLog::Line& line) { tally.add(line.kind, line.text); });
    progress.attach();

    KIVOReadRequest read;
    // The path comes from the opened input and not from the argument, since IN may be "-", while
    // messages and reports keep the name the user typed.
    read.path = input.path();
    read.options = args.options;
    read.brepCensus = true;
    read.assemblyCensus = true;
    KIVOWriteRequest write;
    write.path = outPath;
    write.standardOutput = stdout;
    write.targetCensus = true;
    KIVOConversion conversion(driver);
    // Whether the roads are released follows the same answer that decides at the end between
    // stopping the plug-in and leaving without teardown. Keep the two in step.
    conversion.setReleasesRoads(freesBeforeExit());
    const KIVOConversion::Outcome outcome = conversion.run(read, write);
    // With OUT as "-" the written file went through this buffered stream, so it is pushed out
    // before the report starts on the other one.
    std::fflush(stdout);
    progress.detach();
    progress.breakLine();
    resetHooks(hooks);

    // This is a reference into the conversion, which must stay alive until the last warning has
    // been printed.
    const KIVOWriteRoad& target = conversion.writeRoad();
    ReadReport source = makeReadReport("convert", in, conversion.readRoad(), driver.log(), tally);
    source.output = outPath;
    source.verbose = args.verbose;
    std::string why = source.failure;
    int exit = source.exit;
    // One file used as both IN and OUT is a usage error and takes its text from the writing road.
    // If the run ended with the read, the read's own exit code and reason stand. In the remaining
    // cases the writing road decides, so a good read followed by a road that added nothing ends
    // with 5.
    if (outcome == KIVOConversion::SameFile) {
        exit = 2;
        why = target.error;
    } else if (outcome != KIVOConversion::ReadEnded) {
        exit = exitOf(target, why);
    }
    // The settled values go back into the report before it is printed, as it would otherwise show
    // the exit code of the read alone.
    source.exit = exit;
    source.failure = why;

    if (args.json) {
        JsonWriter j(report);
        j.beginObject();
        writeReadJson(j, source);
        writeTargetJson(j, target, outPath);
        j.endObject();
    } else {
        printReadText(report, source);
        // The text leaves the target part out when the run ended with the read, while the JSON
        // above always has it, so its shape does not depend on the outcome.
        if (outcome != KIVOConversion::ReadEnded) printTargetText(report, target, outPath, args.verbose);
    }
    std::fflush(report);
    if (!args.quiet) {
        for (const std::string& line : warningsOf(target)) std::fprintf(stderr, "vandu-iges: warning: %s\n", line.c_str());
        // What the defaults left out, each once, with the option that keeps it.
        if (outcome == KIVOConversion::ReadEnded && source.exit == 5)
            for (const std::string& line : unreadNotices())
                std::fprintf(stderr, "vandu-iges: warning: %s: left unread: %s\n", in.c_str(), line.c_str());
        // These notices depend on whether the target was saved and on the options given, so they
        // are made only once the run got past the read.
        if (outcome != KIVOConversion::ReadEnded)
            for (const std::string& line : conversionNotices(source, args.options, target.saved))
                std::fprintf(stderr, "vandu-iges: warning: %s: %s\n", in.c_str(), line.c_str());
    }
    // An error is printed even with --quiet, whereas exit code 5 counts as a warning and is
    // silenced by it. The report was flushed before this, so these lines follow it when both
    // streams share a terminal.
    if (exit != 0 && exit != 5)
        std::fprintf(stderr, "vandu-iges: error: %s: %s\n", in.c_str(), why.c_str());
    else if (exit == 5 && !args.quiet)
        std::fprintf(stderr, "vandu-iges: warning: %s: %s; %s not written\n", in.c_str(), why.c_str(),
                     outPath.c_str());

    // From here on the log no longer reaches the tally, so lines logged while the plug-in stops or
    // the driver is destroyed cannot touch a local that is gone.
    driver.log().setObserver(nullptr);
    if (!freesBeforeExit()) exitWithoutTeardown(exit, input);
    stopPlugin(driver);
    return exit;
}
