/*
 * Gathers the outcome of one read into a report and writes it as text lines or as JSON members.
 * makeReadReport runs first: it settles the exit code and the reason, adds up the censuses of the
 * parts and derives the shape counts, and the two writers then only format what it found. The
 * report points to the road, the tally and the hook records instead of copying them, so these must
 * outlive it. Bodies and parts go through the same census writers. The text drops what is empty or
 * refused, while the JSON mostly keeps its keys and fills them with zero, false or null.
 */
#include "read_report.h"

#include <cstdlib>

#include "assertion_meaning.h"
#include "plugin_session.h"
#include "safe_text.h"

namespace vandu_cli {

const char* const kNotAccepted = "not an IGES file this reader accepts";
const char* const kBoxOf = "geometry: vertices, edge curves, faces over their trimmed regions";
const char* const kPlacedBoxOf =
    "geometry of the parts as the assembly places them: vertices, edge curves, faces over their trimmed regions";
// Stands in for kPlacedBoxOf when boxOfPartBoxes is set. A box around moved corners encloses the
// geometry but can be larger than it needs: a disc of radius 1 has the box -1 to 1 in x and y, and
// turning that box by 45 degrees gives about -1.414 to 1.414, though the disc has not grown.
const char* const kComposedBoxOf =
    "geometry of the parts as the assembly places them, each definition boxed by its components' boxes moved "
    "corner by corner (more distinct placements than are listed): vertices, edge curves, faces over their "
    "trimmed regions";
const char* const kPartBoxOf = "geometry of the part in its own coordinates";

namespace {

// Adds field by field, so a count added to the census has to be added here as well, or it will be
// missing from the parts' census and from the shape counts. The maps are merged by key: a kind
// found on both sides gets the sum, a new one starts from zero.
void addCensus(KIVOBRepCensus& to, const KIVOBRepCensus& from) {
    to.bodies += from.bodies;
    to.topologyBodies += from.topologyBodies;
    to.sheetBodies += from.sheetBodies;
    to.wireBodies += from.wireBodies;
    to.vertexBodies += from.vertexBodies;
    to.emptyBodies += from.emptyBodies;
    to.lumps += from.lumps;
    to.shells += from.shells;
    to.faces += from.faces;
    to.loops += from.loops;
    to.outerLoops += from.outerLoops;
    to.coedges += from.coedges;
    to.unpartneredCoedges += from.unpartneredCoedges;
    to.edges += from.edges;
    to.vertices += from.vertices;
    to.facesWithSameSense += from.facesWithSameSense;
    to.trimFaces += from.trimFaces;
    to.trimLoops += from.trimLoops;
    to.wireEdges += from.wireEdges;
    to.wireVertices += from.wireVertices;
    to.freeVertices += from.freeVertices;
    to.bodyFaces += from.bodyFaces;
    to.bodyEdges += from.bodyEdges;
    to.bodyVertices += from.bodyVertices;
    for (const auto& k : from.surfaceKinds) to.surfaceKinds[k.first] += k.second;
    for (const auto& k : from.edgeCurveKinds) to.edgeCurveKinds[k.first] += k.second;
    for (const auto& k : from.wireCurveKinds) to.wireCurveKinds[k.first] += k.second;
    // This is a plain union and takes no account of placement. For the parts makeReadReport
    // replaces the result afterwards.
    to.box.ExtendTo(from.box);
    for (const auto& c : from.colours) to.colours[c.first] += c.second;
    for (const auto& l : from.levels) to.levels[l.first] += l.second;
    to.labels += from.labels;
    to.hidden += from.hidden;
    to.attributeExporter = to.attributeExporter || from.attributeExporter;
}

// Reduces a census to the totals a reader asks for, joining elements the census keeps apart: 10
// topology faces and 3 trimmed ones give 13 faces. Each distinct part was added once, so a part
// with 8 faces placed ten times gives 8 faces here and 10 instances.
ShapeCounts shapeCountsOf(const KIVOBRepCensus& all, const KIVOReadRoad& road) {
    ShapeCounts s;
    s.solids = all.topologyBodies;
    s.sheets = all.sheetBodies;
    s.wires = all.wireBodies;
    s.points = all.vertexBodies;
    s.shells = all.shells;
    s.faces = all.faces + all.trimFaces;
    s.edges = all.edges + all.wireEdges;
    s.vertices = all.vertices + all.wireVertices + all.freeVertices;
    if (road.hasAssemblyCensus) {
        s.roots = road.assemblyCensus.roots;
        s.instances = road.assemblyCensus.partInstances;
        s.definitions = static_cast<long>(road.assemblyCensus.parts.size());
    }
    return s;
}

}  // namespace

// The map's order makes the text sorted by name and so the same on every run: plane 6 and cone 2
// give "cone 2, plane 6".
std::string kindsText(const std::map<std::string, long>& kinds) {
    std::string text;
    for (const auto& k : kinds) text += (text.empty() ? "" : ", ") + k.first + " " + std::to_string(k.second);
    return text.empty() ? "none" : text;
}

namespace {

// Gives a header value of whatever type as text, for both the text and the JSON form, which is why
// numbers appear as strings in the JSON header.
std::string valueText(const KIVOValue& v) {
    switch (v.GetType()) {
        case KIVOValue::Bool: {
            bool on = false;
            v.GetValue(on);
            return on ? "true" : "false";
        }
        case KIVOValue::Int: {
            int n = 0;
            v.GetValue(n);
            return std::to_string(n);
        }
        case KIVOValue::Double: {
            double d = 0;
            v.GetValue(d);
            // 17 significant digits are enough to read the same double back, at the price of texts
            // such as 0.10000000000000001 for 0.1. The longest result, with sign, point and a
            // three-digit exponent, has 24 characters, so 40 leaves room.
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", d);
            return text;
        }
        case KIVOValue::Text: {
            KIVOString s;
            v.GetValue(s);
            return s.toUtf8();
        }
        // An empty value ends as an empty string. There is no default case, so a compiler that
        // warns about unhandled enumerators can point here when a type is added.
        case KIVOValue::Empty: break;
    }
    return "";
}

}  // namespace

// The two named results are compared before the general failure test, so they keep their own words
// whichever way that test would sort them.
std::string resultText(KIVRResult r, bool verbose) {
    if (!verbose) {
        if (r == KIVR_NOTHING) return "nothing to do";
        if (r == KIVR_UNSUPPORTED) return "not supported";
        return KIVRResult::IsFailure(r) ? "failed" : "ok";
    }
    char text[16];
    // Going through int to unsigned prints a negative code as its bit pattern: -1 becomes
    // 0xffffffff. That is 10 characters and the end mark, which fits in 16.
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(static_cast<int>(r)));
    return text;
}

void printCensusText(FILE* out, const char* label, const KIVOBRepCensus& c, const char* boxOf) {
    std::fprintf(out, "%-9s %ld: topology %d, sheet %d, wire %d, vertex %d, empty %d\n", label, static_cast<long>(c.bodies),
                c.topologyBodies, c.sheetBodies, c.wireBodies, c.vertexBodies, c.emptyBodies);
    // With no bodies the first line says it all, and the lines of zeros are left out. The JSON
    // form has no such shortcut.
    if (c.bodies == 0) return;
    std::fprintf(out, "  elements: lumps %ld, shells %ld, faces %ld, loops %ld (outer %ld), coedges %ld (unpartnered %ld), "
                "edges %ld, vertices %ld\n",
                c.lumps, c.shells, c.faces, c.loops, c.outerLoops, c.coedges, c.unpartneredCoedges, c.edges,
                c.vertices);
    std::fprintf(out, "  trimmed: trim faces %ld, trim loops %ld; wires: edges %ld, vertices %ld; free vertices %ld\n",
                c.trimFaces, c.trimLoops, c.wireEdges, c.wireVertices, c.freeVertices);
    std::fprintf(out, "  body counts: faces %ld, edges %ld, vertices %ld\n", c.bodyFaces, c.bodyEdges, c.bodyVertices);
    std::fprintf(out, "  surfaces: %s\n", kindsText(c.surfaceKinds).c_str());
    std::fprintf(out, "  curves: %s\n", kindsText(c.edgeCurveKinds).c_str());
    std::fprintf(out, "  wire curves: %s\n", kindsText(c.wireCurveKinds).c_str());
    // An empty box has no corners worth printing, so it is tested first. A null boxOf drops the
    // comma together with the description.
    if (c.box.isEmpty())
        std::fprintf(out, "  bbox: empty\n");
    else
        std::fprintf(out, "  bbox: [%g, %g, %g] - [%g, %g, %g]%s%s\n", c.box.low()[0], c.box.low()[1], c.box.low()[2],
                    c.box.high()[0], c.box.high()[1], c.box.high()[2], boxOf ? ", " : "", boxOf ? boxOf : "");
    // The colour's key is already the text of its three numbers, so it is only put in parentheses:
    // the key "1 0 0" with count 4 gives "(1 0 0) 4".
    std::string colours;
    for (const auto& col : c.colours)
        colours += (colours.empty() ? "" : ", ") + std::string("(") + col.first + ") " + std::to_string(col.second);
    std::string levels;
    for (const auto& l : c.levels)
        levels += (levels.empty() ? "" : ", ") + std::to_string(l.first) + " " + std::to_string(l.second);
    std::fprintf(out, "  attributes: colours %s; layers %s; labels %ld, hidden %ld\n", colours.empty() ? "none" : colours.c_str(),
                levels.empty() ? "none" : levels.c_str(), c.labels, c.hidden);
}

namespace {

void printShapesText(FILE* out, const ShapeCounts& s) {
    std::fprintf(out, "shapes: solids %ld, sheets %ld, wires %ld, points %ld, shells %ld, faces %ld, edges %ld, "
                "vertices %ld, assembly roots %ld, instances %ld, part definitions %ld\n",
                s.solids, s.sheets, s.wires, s.points, s.shells, s.faces, s.edges, s.vertices, s.roots, s.instances,
                s.definitions);
}

}  // namespace

namespace {

// "TEXT", or "TEXT (N times: DE a, b, ...)" for a group of lines.
std::string groupText(const MessageGroup& g, const std::string& text) {
    // A single line stays as it was, without its DE number. A group of 5 with the numbers 3 and 7
    // and more to come reads "TEXT (5 times: DE 3, 7, ...)"; without numbers it reads "TEXT (5
    // times)".
    if (g.count < 2) return text;
    std::string numbers;
    for (long de : g.des) numbers += (numbers.empty() ? "" : ", ") + std::to_string(de);
    if (g.moreDes) numbers += ", ...";
    return text + " (" + std::to_string(g.count) + " times" + (numbers.empty() ? "" : ": DE " + numbers) + ")";
}

// What a tally could not keep, as "2 messages, 1 error"; "" when nothing.
std::string leftOutText(const MessageTally& tally) {
    // The first word is the tally's key for the kind, the second the word shown. The array also
    // fixes the order of the output, whatever order the tally keeps.
    static const std::pair<const char*, const char*> kinds[] = {
        {"message", "message"}, {"error", "error"}, {"assert", "assertion"}};
    std::string text;
    for (const auto& k : kinds) {
        auto found = tally.leftOut().find(k.first);
        if (found == tally.leftOut().end()) continue;
        text += (text.empty() ? "" : ", ") + std::to_string(found->second) + " " + k.second +
                (found->second == 1 ? "" : "s");
    }
    return text;
}

// The preferred types, the shape counts, the census, the assembly tree and
// the annotation counts.
void printBodiesText(FILE* out, const ReadReport& r) {
    const KIVOReadRoad& road = *r.road;
    std::string preferred;
    for (int i = 0; i < road.preferredTypes.Count(); ++i)
        preferred += (i ? ", " : "") + std::string(road.preferredTypes.At(i).GetText());
    std::fprintf(out, "preferred %s\n", preferred.empty() ? "none" : preferred.c_str());
    printShapesText(out, r.shapes);
    printCensusText(out, "bodies", r.bodies);
    // The assembly census may be read only under this flag; a file without one prints neither the
    // tree nor the parts.
    if (road.hasAssemblyCensus) {
        const KIVOAssemblyCensus& a = road.assemblyCensus;
        std::fprintf(out, "assembly  roots %d, part instances %ld, sub-assemblies %ld, distinct parts %zu%s%s\n", a.roots,
                     a.partInstances, a.subAssemblyInstances, a.parts.size(), a.cycles ? ", cycles cut" : "",
                     a.countsCapped ? ", counts capped at their largest value" : "");
        // The tree is a flat list printed in its own order, and only the indent shows the nesting.
        // The width is 2 * (depth - 1) on top of two fixed spaces, so depth 1 adds nothing and
        // depth 3 adds four.
        for (const KIVOAssemblyCensus::Instance& in : a.tree) {
            std::fprintf(out, "  %*s%s -> %s [", 2 * (in.depth - 1), "", terminalSafe(in.name).c_str(),
                         terminalSafe(in.definitionName).c_str());
            // The 12 has to match the length of the transform. The JSON form loops over the array
            // itself and needs no such number.
            for (int k = 0; k < 12; ++k) std::fprintf(out, "%s%g", k ? " " : "", in.transform[k]);
            std::fprintf(out, "] scale %g\n", in.scale);
        }
        if (a.truncated) std::fprintf(out, "  (tree cut after its first %zu instances)\n", a.tree.size());
        // The description must follow how the box was made, so it is chosen by the same flag here
        // and in writeReadJson.
        printCensusText(out, "parts", r.parts, a.boxOfPartBoxes ? kComposedBoxOf : kPlacedBoxOf);
    }
    // The line appears only when the command asked for annotations, with "none" when no record
    // came. The JSON form writes its object in either case.
    if (r.annotations) {
        std::string kinds;
        for (const auto& a : r.hooks->annotations)
            kinds += (kinds.empty() ? "" : ", ") + std::to_string(a.first) + " " + std::to_string(a.second);
        std::fprintf(out, "annotations %s\n", kinds.empty() ? "none" : kinds.c_str());
    }
}

}  // namespace

void printReadText(FILE* out, const ReadReport& r) {
    const KIVOReadRoad& road = *r.road;
    std::fprintf(out, "file      %s\n", terminalSafe(r.file).c_str());
    // The exit code alone decides the wording; the failure text is looked at only when the code is
    // not 0.
    std::fprintf(out, "result    %s\n", r.exit == 0 ? "read" : terminalSafe(r.failure).c_str());
    // A refused file has no header, unit or bodies: its empty fields say nothing.
    const bool refused = road.outcome == KIVOReadRoad::Refused;
    for (int i = 0; !refused && i < road.header.Count(); ++i)
        std::fprintf(out, "header    %s = %s\n", terminalSafe(road.header.KeyAt(i).toUtf8()).c_str(),
                     terminalSafe(valueText(road.header.ValueAt(i))).c_str());
    if (!refused) {
        // The unit line is built in pieces and ended by the newline further down, so nothing else
        // may be printed to this stream in between.
        if (road.hasUnit)
            std::fprintf(out, "unit      %s, %g mm", terminalSafe(road.unit.name().str()).c_str(), road.unit.scale());
        else
            std::fprintf(out, "unit      unknown");
        // A hook can report more than once, and the last value is the one shown. The test for
        // empty is needed because back() on an empty vector is undefined.
        if (r.verbose && !r.hooks->metres.empty()) std::fprintf(out, ", hook %g m", r.hooks->metres.back());
        if (r.verbose && !r.hooks->units.empty()) std::fprintf(out, ", control panel %d", r.hooks->units.back());
        std::fprintf(out, "\n");
    }
    // Printed for a refused file too, where the step results help to tell how far the read came.
    if (r.verbose)
        std::fprintf(out, "load      doload %s, preprocess %s\n", resultText(road.stepResult("DoLoad")).c_str(),
                     resultText(road.stepResult("DoPreProcess")).c_str());
    if (!refused) printBodiesText(out, r);
    const MessageTally& tally = *r.tally;
    for (const MessageGroup* g : tally.groupsOf("message"))
        std::fprintf(out, "message   %s\n", terminalSafe(groupText(*g, g->text)).c_str());
    for (const MessageGroup* g : tally.groupsOf("error"))
        std::fprintf(out, "error     %s\n", terminalSafe(groupText(*g, g->text)).c_str());
    // The meaning is looked up with the bare text of the group; the count and the DE numbers are
    // added only to what is shown, as they would spoil the lookup.
    for (const MessageGroup* g : tally.groupsOf("assert"))
        std::fprintf(out, "assertion %s\n",
                     terminalSafe(groupText(*g, g->text) + ": " + assertionMeaning(g->text)).c_str());
    const std::string left = leftOutText(tally);
    if (!left.empty())
        std::fprintf(out, "left out  %s (the list keeps the first %zu kinds of line)\n", left.c_str(),
                     MessageTally::kMaxGroups);
}

namespace {

// "bbox": the low corner then the high one, or null for an empty box.
void writeBox(JsonWriter& j, const KIVOBox3D& box) {
    if (box.isEmpty()) {
        j.null("bbox");
        return;
    }
    j.beginArray("bbox");
    // A null key writes an element of the open array instead of a named member. The six numbers
    // stand in the order x, y, z of the low corner, then x, y, z of the high one.
    for (int i = 0; i < 3; ++i) j.value(nullptr, box.low()[i]);
    for (int i = 0; i < 3; ++i) j.value(nullptr, box.high()[i]);
    j.endArray();
}

}  // namespace

// Writes every key even for a census of zero bodies, so that a consumer finds the same structure
// each time. Each begin needs its end in reverse order, or the members that follow land in the
// wrong object.
void writeCensusJson(JsonWriter& j, const char* key, const KIVOBRepCensus& c, const char* boxOf) {
    j.beginObject(key);
    j.value("count", static_cast<long>(c.bodies));
    j.beginObject("kinds");
    j.value("topology", c.topologyBodies);
    j.value("sheet", c.sheetBodies);
    j.value("wire", c.wireBodies);
    j.value("vertex", c.vertexBodies);
    j.value("empty", c.emptyBodies);
    j.endObject();
    j.beginObject("elements");
    j.value("lumps", c.lumps);
    j.value("shells", c.shells);
    j.value("faces", c.faces);
    j.value("loops", c.loops);
    j.value("outer_loops", c.outerLoops);
    j.value("coedges", c.coedges);
    j.value("unpartnered_coedges", c.unpartneredCoedges);
    j.value("edges", c.edges);
    j.value("vertices", c.vertices);
    j.value("trim_faces", c.trimFaces);
    j.value("trim_loops", c.trimLoops);
    j.value("wire_edges", c.wireEdges);
    j.value("wire_vertices", c.wireVertices);
    j.value("free_vertices", c.freeVertices);
    j.endObject();
    j.beginObject("body_counts");
    j.value("faces", c.bodyFaces);
    j.value("edges", c.bodyEdges);
    j.value("vertices", c.bodyVertices);
    j.endObject();
    auto kinds = [&](const char* name, const std::map<std::string, long>& map) {
        j.beginObject(name);
        for (const auto& k : map) j.value(k.first.c_str(), k.second);
        j.endObject();
    };
    kinds("surfaces", c.surfaceKinds);
    // Edge and wire curves are joined under one key here, while the text lists them apart: 4 lines
    // among the edges and 1 among the wires give 5. The work is done on a copy because the census
    // is const and still holds the separate counts.
    std::map<std::string, long> curves = c.edgeCurveKinds;
    for (const auto& k : c.wireCurveKinds) curves[k.first] += k.second;
    kinds("curves", curves);
    writeBox(j, c.box);
    j.value("bbox_of", boxOf);
    j.beginObject("attributes");
    j.beginArray("colours");
    for (const auto& col : c.colours) {
        j.beginObject();
        j.beginArray("rgb");
        // The key is turned back into numbers, so "0.5 0.25 1" becomes [0.5, 0.25, 1]. sscanf
        // stops at the first number it cannot read, and the zeros set here then stand for the
        // rest.
        double rgb[3] = {0, 0, 0};
        std::sscanf(col.first.c_str(), "%lf %lf %lf", &rgb[0], &rgb[1], &rgb[2]);
        for (double v : rgb) j.value(nullptr, v);
        j.endArray();
        j.value("count", col.second);
        j.endObject();
    }
    j.endArray();
    j.beginObject("layers");
    // JSON member names are strings, so the level's number is written as text.
    for (const auto& l : c.levels) j.value(std::to_string(l.first).c_str(), l.second);
    j.endObject();
    j.value("labels", c.labels);
    j.value("hidden", c.hidden);
    j.endObject();
    j.endObject();
}

// Opens no object of its own: the members go into the one the caller has opened and must close,
// which lets a caller add further members.
void writeReadJson(JsonWriter& j, const ReadReport& r) {
    const KIVOReadRoad& road = *r.road;
    j.value("command", r.command);
    j.value("file", r.file);
    // The output and the failure are left out when empty, so their presence already tells
    // something; an unknown unit is written as null instead.
    if (!r.output.empty()) j.value("output", r.output);
    j.value("exit", r.exit);
    if (!r.failure.empty()) j.value("failure", r.failure);
    const ShapeCounts& s = r.shapes;
    j.beginObject("shape_counts");
    j.value("solids", s.solids);
    j.value("sheets", s.sheets);
    j.value("wires", s.wires);
    j.value("points", s.points);
    j.value("shells", s.shells);
    j.value("faces", s.faces);
    j.value("edges", s.edges);
    j.value("vertices", s.vertices);
    j.value("assembly_roots", s.roots);
    j.value("assembly_instances", s.instances);
    j.value("part_definitions", s.definitions);
    j.endObject();
    j.beginObject("load");
    // The codes are written as signed decimal numbers, unlike the hexadecimal of resultText, so a
    // code with the top bit set looks different in the two.
    j.value("doload", static_cast<long>(static_cast<int>(road.stepResult("DoLoad"))));
    j.value("preprocess", static_cast<long>(static_cast<int>(road.stepResult("DoPreProcess"))));
    j.beginArray("preferred");
    for (int i = 0; i < road.preferredTypes.Count(); ++i) j.value(nullptr, road.preferredTypes.At(i).GetText());
    j.endArray();
    j.value("loaded_objects", static_cast<long>(r.bodies.bodies));
    j.endObject();
    j.beginObject("header");
    // A refused file still gets its header object, but an empty one.
    for (int i = 0; road.outcome != KIVOReadRoad::Refused && i < road.header.Count(); ++i)
        j.value(road.header.KeyAt(i).toUtf8().c_str(), valueText(road.header.ValueAt(i)));
    j.endObject();
    j.beginObject("unit");
    if (road.hasUnit) {
        j.value("name", road.unit.name().str());
        j.value("mm_per_unit", road.unit.scale());
    } else {
        j.null("name");
        j.null("mm_per_unit");
    }
    if (r.hooks->metres.empty()) j.null("hook_metres"); else j.value("hook_metres", r.hooks->metres.back());
    if (r.hooks->units.empty()) j.null("control_panel_unit"); else j.value("control_panel_unit", r.hooks->units.back());
    j.endObject();
    writeCensusJson(j, "bodies", r.bodies);
    // Written for a file without an assembly as well, where the parts' census has had nothing
    // added to it.
    writeCensusJson(j, "parts", r.parts,
                    road.hasAssemblyCensus && road.assemblyCensus.boxOfPartBoxes ? kComposedBoxOf : kPlacedBoxOf);
    j.beginObject("assemblies");
    const KIVOAssemblyCensus& a = road.assemblyCensus;
    // The census is read only when the flag is set; otherwise the keys stay with zero or false.
    // The L on the zeros gives both branches the same type as the long counts.
    j.value("roots", road.hasAssemblyCensus ? a.roots : 0);
    j.value("instances", road.hasAssemblyCensus ? a.partInstances : 0L);
    j.value("sub_assembly_instances", road.hasAssemblyCensus ? a.subAssemblyInstances : 0L);
    j.value("counts_capped", road.hasAssemblyCensus && a.countsCapped);
    j.value("tree_truncated", road.hasAssemblyCensus && a.truncated);
    j.beginArray("definitions");
    if (road.hasAssemblyCensus)
        for (size_t i = 0; i < a.parts.size(); ++i) {
            j.beginObject();
            // The id is the part's position in the list, so it holds only within this one output.
            j.value("id", static_cast<long>(i));
            j.value("name", a.parts[i].name);
            j.value("kind", "part");
            // This box is in the part's own coordinates, unlike the placed box of the whole under
            // "parts", and the two cannot be compared directly.
            writeBox(j, a.parts[i].census.box);
            j.value("bbox_of", kPartBoxOf);
            j.endObject();
        }
    j.endArray();
    // The tree, nested: each instance holds its children.
    j.beginArray("tree");
    if (road.hasAssemblyCensus) {
        std::vector<long> open;  // indices of the instances whose children are being written
        for (size_t i = 0; i < a.tree.size(); ++i) {
            const KIVOAssemblyCensus::Instance& in = a.tree[i];
            // Closes instances until the parent of this one is on top. With the parents -1, 0, 0,
            // -1, instance 1 nests in 0, instance 2 first closes 1, and instance 3 closes 2 and 0
            // and starts a new root. This relies on a depth-first list with parents ahead of their
            // children; an instance whose parent is no longer open would end up at the top level.
            while (!open.empty() && open.back() != in.parent) {
                j.endArray();
                j.endObject();
                open.pop_back();
            }
            j.beginObject();
            j.value("instance", in.name);
            j.beginArray("transform");
            for (double v : in.transform) j.value(nullptr, v);
            j.endArray();
            j.value("scale", in.scale);
            // A negative part number means the instance has no part to refer to.
            if (in.part >= 0) j.value("definition", static_cast<long>(in.part)); else j.null("definition");
            j.beginArray("children");
            // The instance's object and its children array are left open here on purpose; either a
            // later instance or the loop after this one closes them.
            open.push_back(static_cast<long>(i));
        }
        // No instance follows to close the last branch, so what is still open is closed here,
        // innermost first.
        while (!open.empty()) {
            j.endArray();
            j.endObject();
            open.pop_back();
        }
    }
    j.endArray();
    j.endObject();
    j.beginObject("annotations");
    for (const auto& an : r.hooks->annotations) j.value(std::to_string(an.first).c_str(), an.second);
    j.endObject();
    j.beginObject("events");
    for (const auto& e : r.events) j.value(e.first.c_str(), e.second);
    j.endObject();
    // Each group of lines once, by its first line; the counts below.
    auto lines = [&](const char* key, const char* kind) {
        j.beginArray(key);
        for (const MessageGroup* g : r.tally->groupsOf(kind)) j.value(nullptr, g->text);
        j.endArray();
    };
    lines("messages", "message");
    lines("errors", "error");
    j.beginArray("assertions");
    // These come from the log's lines and not from the tally's groups, so an assertion that fired
    // three times is listed three times.
    for (const std::string& at : r.asserts) {
        const size_t colon = at.find(':');
        j.beginObject();
        j.value("file", at.substr(0, colon));
        j.value("line", colon == std::string::npos ? 0L : std::atol(at.c_str() + colon + 1));
        j.endObject();
    }
    j.endArray();
    j.beginArray("repeated");
    for (const MessageGroup& g : r.tally->groups()) {
        // Groups of a single line are already complete in the lists above, so only real repeats
        // are written.
        if (g.count < 2) continue;
        j.beginObject();
        j.value("kind", g.kind);
        j.value("text", g.text);
        j.value("count", g.count);
        j.beginArray("first_des");
        for (long de : g.des) j.value(nullptr, de);
        j.endArray();
        j.endObject();
    }
    j.endArray();
    j.beginObject("left_out");
    // All three kinds are written, with 0 for one the tally has no entry for, where the text form
    // would skip it.
    for (const char* kind : {"message", "error", "assert"}) {
        auto found = r.tally->leftOut().find(kind);
        j.value(kind, found == r.tally->leftOut().end() ? 0L : found->second);
    }
    j.endObject();
}

// The exit code and the reason of a road that did not finish.
int exitOf(const KIVOReadRoad& road, std::string& why) {
    // A finished road returns 0 and leaves `why` as it was; the other outcomes set it. Only Failed
    // goes on past the switch, because its code depends on what the load step said.
    switch (road.outcome) {
        case KIVOReadRoad::Done: return 0;
        case KIVOReadRoad::NothingToTranslate: why = "nothing to translate"; return 5;
        case KIVOReadRoad::Interrupted: why = "interrupted"; return interruptedExit();
        case KIVOReadRoad::Refused: why = kNotAccepted; return 1;
        case KIVOReadRoad::Failed: break;
    }
    // A file that could not be opened gets the code 3, as HostInput::open gives for unreadable
    // input, so a caller sees one code whether the trouble came before the plug-in ran or inside
    // it.
    if (road.stepResult("DoLoad") == KIVR_CANNOT_OPEN) {
        why = "cannot open the file";
        return 3;
    }
    why = road.error.empty() ? "the translation failed" : road.error;
    return 1;
}

// Must run before another file is read, since the scanner's reasons belong to the file read last.
// The output, verbose and annotations fields are not set here and are left to the caller.
ReadReport makeReadReport(const char* command, const std::string& file, const KIVOReadRoad& road,
                          const KIVOHostLog& log, const MessageTally& tally) {
    ReadReport report;
    report.tally = &tally;
    report.command = command;
    report.file = file;
    report.road = &road;
    report.hooks = &hookRecords();
    // exitOf assigns the failure text, so the scanner's reasons can only be appended after this
    // call; the other way round they would be overwritten.
    report.exit = exitOf(road, report.failure);
    if (road.outcome == KIVOReadRoad::Refused && !scannerReasons().empty())
        report.failure += ": " + scannerReasons();
    if (road.hasBRepCensus) report.bodies = road.brepCensus;
    // The sum is made in a copy so that report.bodies keeps the loaded bodies alone, which both
    // writers show apart from the parts.
    KIVOBRepCensus all = report.bodies;
    if (road.hasAssemblyCensus)
        for (const KIVOAssemblyCensus::Part& part : road.assemblyCensus.parts) addCensus(report.parts, part.census);
    // The parts' box is the model as the assembly places them, not the
    // union of the parts in their own coordinates that their censuses add.
    if (road.hasAssemblyCensus) report.parts.box = road.assemblyCensus.box;
    // The box of this sum is not used: shapeCountsOf takes only counts from it.
    addCensus(all, report.parts);
    report.shapes = shapeCountsOf(all, road);
    for (const KIVOHostLog::Line& line : log.lines())
        if (line.kind == "assert") report.asserts.push_back(line.text);
    // A missing key starts at zero, so this counts how often each event came; their order is not
    // kept.
    for (const std::string& e : road.events) ++report.events[e];
    return report;
}

}  // namespace vandu_cli
