/*
 * Runs one read of a file through the plug-in and prints the result as text or as one JSON object.
 * The arguments are taken first, then the input is opened, the plug-in started and the driver
 * asked to read, and a failure at one of these early steps returns its own exit code. While the
 * driver reads, its log lines are also fed to a tally, and the report is built from the road, the
 * log and that tally together. Teardown runs in reverse: the road is released and the log observer
 * removed before the plug-in is stopped.
 */
#include "info_command.h"

#include <string>

#include "default_notices.h"
#include "phase_names.h"
#include "plugin_session.h"
#include "read_report.h"
#include "user_options.h"
#include "kivo/host/kivo_host_driver.h"
#include "kivo/host/kivo_progress_display.h"

void printInfoHelp(FILE* out) {
    std::fprintf(out,
                 "Usage: vandu-iges info FILE [-o [read:|write:]NAME=VALUE]... [--annotations]\n"
                 "                       [--json] [--verbose] [--progress|--quiet]\n"
                 "\n"
                 "Reads FILE (\"-\": standard input; \"--\" ends the options) through the\n"
                 "translator's plug-in entry points, as a host does, and prints the header,\n"
                 "the unit, the preferred representations, the counts of the bodies and of the\n"
                 "distinct part bodies, the attributes, the assembly tree, the messages, error\n"
                 "reports and assertions (each with what it means for the model). A message\n"
                 "said for many entities is shown once, with its count and its first DE numbers.\n"
                 "\n"
                 "The bounding box (bbox) is the box of the bodies' geometry: the vertices,\n"
                 "the edge curves over their edges, and each face's surface over the region\n"
                 "its trimming loops bound (never a whole untrimmed surface), sampled and\n"
                 "refined at the extremes. The parts' box is of the parts as the assembly\n"
                 "places them (each distinct placement once); each part definition's own box\n"
                 "is listed with it in --json.\n"
                 "\n"
                 "info reads with read:ReleaseGeometryAfterRead=true: the reader document gives\n"
                 "up its solids' B-spline arrays once their bodies stand, which lowers the peak\n"
                 "on large files (-o read:ReleaseGeometryAfterRead=false keeps them).\n"
                 "\n");
    vandu_cli::printHostOptionHelp(out,
                         "  --annotations   count the annotation records (212, 214, 216, ...) by kind\n"
                         "  --json          one JSON object on standard output, nothing else (also\n"
                         "                  when the file cannot be read)\n"
                         "  --verbose       also the internal lines: the load and pre-process results,\n"
                         "                  the unit hooks, result codes in hex\n");
    std::fprintf(out,
                 "\n"
                 "Exit codes: 0 read; 1 the translation failed (also a file that is %s);\n"
                 "2 usage; 3 input not found, unreadable or a folder; 4 the plug-in cannot be\n"
                 "loaded; 5 nothing to translate; 130 interrupted (143 by SIGTERM, 129 by\n"
                 "SIGHUP).\n",
                 vandu_cli::kNotAccepted);
}

int infoCommand(int argc, char** argv) {
    using namespace vandu_cli;
    HostArguments args;
    // A result of zero or more is the exit code of a command that is already finished; a negative
    // one means `args` is filled in and the command goes on.
    const int taken = takeHostArguments(argc, argv, {"info", 1, "one file", true, printInfoHelp}, args);
    if (taken >= 0) return taken;
    const std::string& file = args.files[0];
    // An input that cannot be opened is said as such before any plug-in runs.
    HostInput input;
    if (int unreadable = input.open(file)) {
        // With --json a failure before the read still has to give standard output its JSON object,
        // so both early returns write one.
        if (args.json) printFailureJson(stdout, "info", file, unreadable, input.why());
        return unreadable;
    }

    KIVOProgressDisplay progress(stderr, progressMode(args));
    progress.setNamer(phaseName);
    KIVOHostDriver driver;
    bool hooks = false;
    if (int failed = startPlugin(driver, args.annotations, hooks)) {
        if (args.json) printFailureJson(stdout, "info", file, failed, "the plug-in cannot be loaded");
        return failed;
    }
    MessageTally tally;
    // The observer holds a reference to `tally`, which is declared after `driver` and so is
    // destroyed before it. It has to be removed before this function returns.
    driver.log().setObserver([&tally](const KIVOHostLog::Line& line) { tally.add(line.kind, line.text); });
    progress.attach();

    KIVOReadRequest request;
    request.path = input.path();
    // Nothing saves the reader document of info: it may give up its solids'
    // B-spline arrays once their bodies stand, unless the command line says
    // otherwise (its options come after and win).
    request.options.add(KIVOUserOptions::Read, "ReleaseGeometryAfterRead", KIVOValue(true));
    // Appended after the default above, so a user's read:ReleaseGeometryAfterRead=false comes
    // later in the list and overrides it.
    for (const KIVOUserOptions::Entry& e : args.options.entries()) request.options.add(e.side, e.name.c_str(), e.value);
    request.brepCensus = true;
    request.assemblyCensus = true;
    KIVOReadRoad road = driver.read(request);
    // The progress display is taken off before the report is printed, so that the two do not mix
    // on a terminal.
    progress.detach();
    progress.breakLine();
    resetHooks(hooks);  // the reader is post-processed

    ReadReport report = makeReadReport("info", file, road, driver.log(), tally);
    report.annotations = args.annotations;
    report.verbose = args.verbose;
    if (args.json) {
        JsonWriter j(stdout);
        j.beginObject();
        writeReadJson(j, report);
        j.endObject();
    } else {
        printReadText(stdout, report);
    }
    // Exit 5 is kept apart from the failures: it is a warning that --quiet silences, while an
    // error is printed even then.
    if (report.exit != 0 && report.exit != 5)
        std::fprintf(stderr, "vandu-iges: error: %s: %s\n", file.c_str(), report.failure.c_str());
    else if (report.exit == 5 && !args.quiet) {
        std::fprintf(stderr, "vandu-iges: warning: %s: nothing to translate\n", file.c_str());
        for (const std::string& line : unreadNotices())
            std::fprintf(stderr, "vandu-iges: warning: %s: left unread: %s\n", file.c_str(), line.c_str());
    }

    // The report and the warnings have to be out by this point, because on this path the exit code
    // is handed over with the input and the ordered teardown below is not relied on.
    if (!freesBeforeExit()) exitWithoutTeardown(report.exit, input);
    driver.release(road);
    driver.log().setObserver(nullptr);
    stopPlugin(driver);  // the hooks are cleared before the plug-in is unloaded
    return report.exit;
}
