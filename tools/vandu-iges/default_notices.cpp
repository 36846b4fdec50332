/*
 * Builds the one-line notices that tell a user which option would have kept what a run left out.
 * One function words the counts that the last read leaves in shared state, so it has to be called
 * after that read and before another. The other compares the census in the read report with the
 * write options given on the command line. Both return an empty list when there is nothing to say,
 * and printing is left to the caller.
 */
#include "default_notices.h"

#include "vandu_dat_io/iges_readmain.h"

namespace vandu_cli {

namespace {

std::string counted(long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Whether the write side was given the option at all; with `on` whether
// its last value is true.
bool writeOption(const KIVOUserOptions& options, const char* name, bool* on = nullptr) {
    // Entries are walked in the order given and `on` is overwritten at each match, so the last one
    // wins. When nothing matches, `on` keeps the caller's value, which is why callers set it to
    // false first.
    bool given = false;
    for (const KIVOUserOptions::Entry& e : options.entries()) {
        if (e.side != KIVOUserOptions::Write || e.name != name) continue;
        given = true;
        bool value = false;
        e.value.GetValue(value);
        if (on) *on = value;
    }
    return given;
}

}  // namespace

std::vector<std::string> unreadNotices() {
    const iges_unread_counts& unread = iges_unread_by_options();
    std::vector<std::string> lines;
    if (unread.annotation > 0)
        lines.push_back(counted(unread.annotation, "entity", "entities") +
                        " of annotation use (-o IGES.TranslateAnnotationsAsGeometry=true reads them)");
    if (unread.points > 0)
        lines.push_back(counted(unread.points, "free point", "free points") + " (-o TranslateFreePoints=true reads them)");
    if (unread.hidden > 0)
        lines.push_back(counted(unread.hidden, "hidden entity", "hidden entities") +
                        " (-o TranslateHiddenEntities=true reads them)");
    return lines;
}

std::vector<std::string> conversionNotices(const ReadReport& source, const KIVOUserOptions& options, bool written) {
    std::vector<std::string> lines;
    bool points = false;
    // The option has to be both given and true to silence this notice; an explicit false still
    // gets it. It stands before the test of `written`, so it also appears when no file came out.
    if (source.shapes.points > 0 && !(writeOption(options, "TranslateFreePoints", &points) && points))
        lines.push_back(counted(source.shapes.points, "point was", "points were") +
                        " read but not written: points are written only with -o write:TranslateFreePoints=true");
    if (!written) return lines;
    // Here it is enough that one of the three was given, even as false: the user has then chosen a
    // form and the default needs no explaining.
    const bool solidForm = writeOption(options, "TranslateSolidBodies") || writeOption(options, "TranslateSolidAsSheets") ||
                           writeOption(options, "TranslateSolidAsWires");
    if (source.shapes.solids > 0 && !solidForm)
        lines.push_back(counted(source.shapes.solids, "solid", "solids") +
                        " written as trimmed faces, the default; -o write:TranslateSolidBodies=true writes solids");
    long colours = 0, layered = 0;
    for (const KIVOBRepCensus* c : {&source.bodies, &source.parts}) {
        for (const auto& col : c->colours) colours += col.second;
        // Level 0 counts as no layer, so its elements lose nothing.
        for (const auto& level : c->levels)
            if (level.first != 0) layered += level.second;
    }
    const long labels = source.bodies.labels + source.parts.labels;
    // Colours and names are written with TranslateAttributes, layers with it
    // or with TranslateLayersAndFilters.
    if (writeOption(options, "TranslateAttributes")) return lines;
    std::vector<std::string> dropped;
    if (colours > 0) dropped.push_back("colours (" + std::to_string(colours) + ")");
    if (layered > 0 && !writeOption(options, "TranslateLayersAndFilters"))
        dropped.push_back("layers (" + counted(layered, "element", "elements") + " on one)");
    if (labels > 0) dropped.push_back("names (" + std::to_string(labels) + ")");
    if (dropped.empty()) return lines;
    std::string list = dropped[0];
    // With three entries the separators are ", " and then " and ", giving "colours (3), layers (2
    // elements on one) and names (4)"; with two entries only " and " is used.
    for (size_t i = 1; i < dropped.size(); ++i) list += (i + 1 == dropped.size() ? " and " : ", ") + dropped[i];
    lines.push_back("the source's " + list + " are not written, the default; -o write:TranslateAttributes=true writes them");
    return lines;
}

}  // namespace vandu_cli
