#include "info_command.h"

#include <string>

#include "plugin_session.h"
#include "read_report.h"
#include "user_options.h"
#include "kivo/host/kivo_host_driver.h"
#include "kivo/host/kivo_progress_display.h"

void printInfoHelp(FILE* out) {
    std::fprintf(out,
                 "Usage: vandu-iges info FILE [-o [read:|write:]NAME=VALUE]... [--annotations]\n"
                 "                       [--json] [--progress|--quiet]\n"
                 "\n"
                 "Reads FILE (\"-\": standard input; \"--\" ends the options) through the\n"
                 "translator's plug-in entry points, as a host does, and\n"
                 "prints the header, the unit, the load result, the preferred representations,\n"
                 "the counts of the bodies and of the distinct part bodies, the attributes, the\n"
                 "assembly tree, the messages, error reports and assertions.\n"
                 "\n"
                 "The bounding box (bbox) is the box of the bodies' geometry: the vertices,\n"
                 "the edge curves over their edges, and each face's surface over the region\n"
                 "its trimming loops bound (never a whole untrimmed surface), sampled and\n"
                 "refined at the extremes. The parts' box is of the parts as the assembly\n"
                 "places them (each distinct placement once); each part definition's own box\n"
                 "is listed with it in --json.\n"
                 "\n");
    vandu_cli::printHostOptionHelp(out,
                         "  --annotations   count the annotation records (212, 214, 216, ...) by kind\n"
                         "  --json          one JSON object on standard output, nothing else\n");
    std::fprintf(out,
                 "\n"
                 "Exit codes: 0 read; 1 the translation failed (also a file that is %s);\n"
                 "2 usage; 3 input not found or unreadable; 4 the plug-in cannot be loaded;\n"
                 "5 nothing to translate; 130 interrupted (143 by SIGTERM, 129 by SIGHUP).\n",
                 vandu_cli::kNotAccepted);
}

int infoCommand(int argc, char** argv) {
    using namespace vandu_cli;
    HostArguments args;
    const int taken = takeHostArguments(argc, argv, {"info", 1, "one file", true, printInfoHelp}, args);
    if (taken >= 0) return taken;
    const std::string& file = args.files[0];
    // An input that cannot be opened is said as such before any plug-in runs.
    HostInput input;
    if (int unreadable = input.open(file)) return unreadable;

    KIVOProgressDisplay progress(stderr, progressMode(args));
    KIVOHostDriver driver;
    bool hooks = false;
    if (int failed = startPlugin(driver, args.annotations, hooks)) return failed;
    progress.attach();

    KIVOReadRequest request;
    request.path = input.path();
    request.options = args.options;
    request.brepCensus = true;
    request.assemblyCensus = true;
    KIVOReadRoad road = driver.read(request);
    progress.detach();
    progress.breakLine();
    resetHooks(hooks);  // the reader is post-processed

    ReadReport report = makeReadReport("info", file, road, driver.log());
    report.annotations = args.annotations;
    if (args.json) {
        JsonWriter j(stdout);
        j.beginObject();
        writeReadJson(j, report);
        j.endObject();
    } else {
        printReadText(stdout, report);
    }
    if (report.exit != 0 && report.exit != 5)
        std::fprintf(stderr, "vandu-iges: error: %s: %s\n", file.c_str(), report.failure.c_str());
    else if (report.exit == 5 && !args.quiet)
        std::fprintf(stderr, "vandu-iges: warning: %s: nothing to translate\n", file.c_str());

    driver.release(road);
    stopPlugin(driver);  // the hooks are cleared before the plug-in is unloaded
    return report.exit;
}
