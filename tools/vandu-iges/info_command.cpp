#include "info_command.h"

#include <dlfcn.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "json_writer.h"
#include "number_text.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/document/kivo_architecture.h"
#include "kivo/host/kivo_host_driver.h"
#include "kivo/host/kivo_progress_display.h"
#include "vandu/iges_entry_points.h"
#include "vandu/iges_host_hooks.h"
#include "vandu/iges_interrupt.h"

namespace {

// ---- the user options ----

enum Sides { ReadSide = 1, WriteSide = 2, BothSides = 3 };
enum ValueType { Bool, Int, Real, Text };

struct OptionRow {
    const char* name;
    int sides;
    ValueType type;
};

// Every option the translator reads, with the sides that read it. A name on
// both sides may mean different things on each.
const OptionRow kOptions[] = {
    {"TranslateSolidBodies", BothSides, Bool},
    {"TranslateSheetBodies", BothSides, Bool},
    {"TranslateFreeCurves", BothSides, Bool},
    {"TranslateFreePoints", BothSides, Bool},
    {"TranslateSolidAsSheets", BothSides, Bool},
    {"Flavor", BothSides, Int},
    {"TranslateFreeSurfaces", ReadSide, Bool},
    {"TranslateHiddenEntities", ReadSide, Bool},
    {"TranslateGroupEntities", ReadSide, Bool},
    {"TranslateAssemblies", ReadSide, Bool},
    {"IGES.TranslateAnnotationsAsGeometry", ReadSide, Bool},
    {"TrimCurveReadPreference", ReadSide, Int},
    {"OverrideFaceColorWithBodyColor", ReadSide, Bool},
    {"Healing", ReadSide, Bool},
    {"CopiousToManyCurves", ReadSide, Bool},
    {"CopiousToStraightCurves", ReadSide, Bool},
    {"TranslateGroupAsAssemblies", ReadSide, Bool},
    {"FreePlaneBound", ReadSide, Real},
    {"MaskInclusive", ReadSide, Bool},
    {"MaskEntitiesByDE", ReadSide, Text},
    {"MaskEntitiesByID", ReadSide, Text},
    {"TranslateSolidAsWires", WriteSide, Bool},
    {"TranslateAttributes", WriteSide, Bool},
    {"TrimCurveWritePreference", WriteSide, Int},
    {"ConvertAnalyticalSurfacesAndCurvesToSpline", WriteSide, Bool},
    {"ConvertAnalyticalSurfacesToSpline", WriteSide, Bool},
    {"ConvertAnalyticalCurvesToSpline", WriteSide, Bool},
    {"IGES.Flavor", WriteSide, Int},
    {"2DCurvePreference", WriteSide, Int},
    {"TranslateSheetsAsBoundedSurface", WriteSide, Bool},
    {"EndOfLineCharLength", WriteSide, Int},
    {"TempDirectory", WriteSide, Text},
    {"DateFormat", WriteSide, Int},
    {"TranslatePlaneAsSweep", WriteSide, Bool},
    {"TranslateWireAsCopious", WriteSide, Bool},
    {"TranslateSolidSurfsAsParametricSurf", WriteSide, Bool},
    {"CloseParametricLoop", WriteSide, Bool},
    {"TranslatePlanarSheetsAsBoundedPlanes", WriteSide, Bool},
    {"AuthorName", WriteSide, Text},
    {"OrganisationName", WriteSide, Text},
    {"SendingSystemName", WriteSide, Text},
    {"ReceivingSystemName", WriteSide, Text},
    {"StartSection", WriteSide, Text},
    {"TranslateLayersAndFilters", WriteSide, Bool},
    {"WriteUnit", WriteSide, Text},
};

const OptionRow* findOption(const std::string& name) {
    for (const OptionRow& row : kOptions)
        if (name == row.name) return &row;
    return nullptr;
}

bool parseBool(const std::string& text, bool& on) {
    static const char* const yes[] = {"true", "1", "yes", "on"};
    static const char* const no[] = {"false", "0", "no", "off"};
    for (const char* t : yes)
        if (text == t) return on = true;
    for (const char* t : no)
        if (text == t) return !(on = false);
    return false;
}

bool parseReal(const std::string& text, double& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

// One "-o [read:|write:]NAME=VALUE": added to every side that knows the name
// (of those the prefix allows). False with a message naming what is wrong.
bool addOption(const std::string& given, KIVOUserOptions& options) {
    std::string text = given;
    int allowed = BothSides;
    if (text.rfind("read:", 0) == 0) {
        allowed = ReadSide;
        text.erase(0, 5);
    } else if (text.rfind("write:", 0) == 0) {
        allowed = WriteSide;
        text.erase(0, 6);
    }
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        std::fprintf(stderr, "vandu-iges: error: option '%s' is not NAME=VALUE\n", given.c_str());
        return false;
    }
    const std::string name = text.substr(0, equals), value = text.substr(equals + 1);
    const OptionRow* row = findOption(name);
    if (!row || !(row->sides & allowed)) {
        std::fprintf(stderr, "vandu-iges: error: unknown option '%s'%s\n", name.c_str(),
                     row ? (allowed == ReadSide ? " on the read side" : " on the write side") : "");
        return false;
    }
    KIVOValue typed;
    bool parsed = true;
    const char* expected = "";
    switch (row->type) {
        case Bool: {
            bool on = false;
            parsed = parseBool(value, on);
            typed = KIVOValue(on);
            expected = "true or false";
            break;
        }
        case Int: {
            int number = 0;
            parsed = vandu_cli::parseInt(value, number);
            typed = KIVOValue(number);
            expected = "a whole number";
            break;
        }
        case Real: {
            double number = 0.0;
            parsed = parseReal(value, number);
            typed = KIVOValue(number);
            expected = "a number";
            break;
        }
        case Text: typed = KIVOValue(value.c_str()); break;
    }
    if (!parsed) {
        std::fprintf(stderr, "vandu-iges: error: option '%s' takes %s, not '%s'\n", name.c_str(), expected,
                     value.c_str());
        return false;
    }
    const int sides = row->sides & allowed;
    if (sides & ReadSide) options.add(KIVOUserOptions::Read, name.c_str(), typed);
    if (sides & WriteSide) options.add(KIVOUserOptions::Write, name.c_str(), typed);
    return true;
}

// ---- the hooks ----

// What the hooks reported during the read; each hook keeps what it needs
// at once (a record lives only for the call).
struct HookRecords {
    std::vector<double> metres;
    std::vector<int> units;
    std::map<int, long> annotations;  // entity type -> records
};
HookRecords g_hooks;

void onUnit(double metres) { g_hooks.metres.push_back(metres); }
void onReadUnit(KIVOUnit unit) { g_hooks.units.push_back(static_cast<int>(unit)); }
template <int Type, class Record>
void onAnnotation(Record*) {
    ++g_hooks.annotations[Type];
}
int onPoll() { return Gk_ErrMgr::isAbortRequested() ? 1 : 0; }

void setHooks(bool annotations) {
    using H = KIVOIGESFuncCallBacks;
    H::unitCallBack = onUnit;
    KIVOUtlControlPanel::readUnitCallback = onReadUnit;
    if (!annotations) return;
    H::igesAngularDimensionEnt = onAnnotation<202, KIVOIGES_AngularDimensionEnt>;
    H::igesCurveDimensionEnt = onAnnotation<204, KIVOIGES_CurveDimensionEnt>;
    H::igesDiameterDimensionEnt = onAnnotation<206, KIVOIGES_DiameterDimensionEnt>;
    H::igesGeneralNoteEnt = onAnnotation<212, KIVOIGES_GeneralNoteEnt>;
    H::igesLeaderCallBack = onAnnotation<214, KIVOIGES_LeaderEnt>;
    H::igesLinearDimensionEnt = onAnnotation<216, KIVOIGES_LinearDimensionEnt>;
    H::igesOrdinateDimensionEnt = onAnnotation<218, KIVOIGES_OrdinateDimensionEnt>;
    H::igesPointDimensionEnt = onAnnotation<220, KIVOIGES_PointDimensionEnt>;
    H::igesRadiusDimensionEnt = onAnnotation<222, KIVOIGES_RadiusDimensionEnt>;
}

void clearHooks() {
    KIVOIGESFuncCallBacks::reset();
    KIVOUtlControlPanel::readUnitCallback = nullptr;
}

// ---- the command line ----

struct InfoArguments {
    std::string file;
    KIVOUserOptions options;
    bool annotations = false, json = false, progress = false, quiet = false, help = false;
};

// 0 when the arguments are good, else 2 (said why).
int parseArguments(int argc, char** argv, InfoArguments& a) {
    int files = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-o") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "vandu-iges: error: -o needs NAME=VALUE\n");
                return 2;
            }
            if (!addOption(argv[++i], a.options)) return 2;
        } else if (arg == "--annotations") {
            a.annotations = true;
        } else if (arg == "--json") {
            a.json = true;
        } else if (arg == "--progress") {
            a.progress = true;
        } else if (arg == "--quiet") {
            a.quiet = true;
        } else if (arg == "--help" || arg == "-h") {
            a.help = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "vandu-iges: error: unknown option '%s'\n", arg.c_str());
            return 2;
        } else {
            a.file = arg;
            ++files;
        }
    }
    if (a.help) return 0;
    if (files != 1) {
        std::fprintf(stderr, "vandu-iges: error: info takes one file\n");
        printInfoHelp(stderr);
        return 2;
    }
    if (a.progress && a.quiet) {
        std::fprintf(stderr, "vandu-iges: error: --progress and --quiet exclude each other\n");
        return 2;
    }
    return 0;
}

// ---- what the road gave ----

const char* const kNotAccepted = "not an IGES file this reader accepts";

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
    to.box.ExtendTo(from.box);
    for (const auto& c : from.colours) to.colours[c.first] += c.second;
    for (const auto& l : from.levels) to.levels[l.first] += l.second;
    to.labels += from.labels;
    to.hidden += from.hidden;
    to.attributeExporter = to.attributeExporter || from.attributeExporter;
}

struct ShapeCounts {
    long solids = 0, sheets = 0, wires = 0, points = 0, shells = 0, faces = 0, edges = 0, vertices = 0;
    long roots = 0, instances = 0, definitions = 0;
};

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

// Everything the output shows, gathered once.
struct InfoReport {
    std::string file;
    int exit = 0;
    std::string failure;  // why the translation ended early
    const KIVOReadRoad* road = nullptr;
    KIVOBRepCensus bodies, parts;
    ShapeCounts shapes;
    std::vector<std::string> messages, errors, asserts;
    std::map<std::string, long> events;
    bool annotations = false;
};

std::string kindsText(const std::map<std::string, long>& kinds) {
    std::string text;
    for (const auto& k : kinds) text += (text.empty() ? "" : ", ") + k.first + " " + std::to_string(k.second);
    return text.empty() ? "none" : text;
}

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
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", d);
            return text;
        }
        case KIVOValue::Text: {
            KIVOString s;
            v.GetValue(s);
            return s.toUtf8();
        }
        case KIVOValue::Empty: break;
    }
    return "";
}

std::string resultText(KIVRResult r) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(static_cast<int>(r)));
    return text;
}

void printCensusText(const char* label, const KIVOBRepCensus& c) {
    std::printf("%-9s %ld: topology %d, sheet %d, wire %d, vertex %d, empty %d\n", label, static_cast<long>(c.bodies),
                c.topologyBodies, c.sheetBodies, c.wireBodies, c.vertexBodies, c.emptyBodies);
    if (c.bodies == 0) return;
    std::printf("  elements: lumps %ld, shells %ld, faces %ld, loops %ld (outer %ld), coedges %ld (unpartnered %ld), "
                "edges %ld, vertices %ld\n",
                c.lumps, c.shells, c.faces, c.loops, c.outerLoops, c.coedges, c.unpartneredCoedges, c.edges,
                c.vertices);
    std::printf("  trimmed: trim faces %ld, trim loops %ld; wires: edges %ld, vertices %ld; free vertices %ld\n",
                c.trimFaces, c.trimLoops, c.wireEdges, c.wireVertices, c.freeVertices);
    std::printf("  body counts: faces %ld, edges %ld, vertices %ld\n", c.bodyFaces, c.bodyEdges, c.bodyVertices);
    std::printf("  surfaces: %s\n", kindsText(c.surfaceKinds).c_str());
    std::printf("  curves: %s\n", kindsText(c.edgeCurveKinds).c_str());
    std::printf("  wire curves: %s\n", kindsText(c.wireCurveKinds).c_str());
    if (c.box.isEmpty())
        std::printf("  bbox: empty\n");
    else
        std::printf("  bbox: [%g, %g, %g] - [%g, %g, %g]\n", c.box.low()[0], c.box.low()[1], c.box.low()[2],
                    c.box.high()[0], c.box.high()[1], c.box.high()[2]);
    std::string colours;
    for (const auto& col : c.colours)
        colours += (colours.empty() ? "" : ", ") + std::string("(") + col.first + ") " + std::to_string(col.second);
    std::string levels;
    for (const auto& l : c.levels)
        levels += (levels.empty() ? "" : ", ") + std::to_string(l.first) + " " + std::to_string(l.second);
    std::printf("  attributes: colours %s; layers %s; labels %ld, hidden %ld\n", colours.empty() ? "none" : colours.c_str(),
                levels.empty() ? "none" : levels.c_str(), c.labels, c.hidden);
}

void printShapesText(const ShapeCounts& s) {
    std::printf("shapes: solids %ld, sheets %ld, wires %ld, points %ld, shells %ld, faces %ld, edges %ld, "
                "vertices %ld, assembly roots %ld, instances %ld, part definitions %ld\n",
                s.solids, s.sheets, s.wires, s.points, s.shells, s.faces, s.edges, s.vertices, s.roots, s.instances,
                s.definitions);
}

void printText(const InfoReport& r) {
    const KIVOReadRoad& road = *r.road;
    std::printf("file      %s\n", r.file.c_str());
    std::printf("result    %s\n", r.exit == 0 ? "read" : r.failure.c_str());
    for (int i = 0; i < road.header.Count(); ++i)
        std::printf("header    %s = %s\n", road.header.KeyAt(i).toUtf8().c_str(), valueText(road.header.ValueAt(i)).c_str());
    if (road.hasUnit)
        std::printf("unit      %s, %g mm", road.unit.name().c_str(), road.unit.scale());
    else
        std::printf("unit      unknown");
    if (!g_hooks.metres.empty()) std::printf(", hook %g m", g_hooks.metres.back());
    if (!g_hooks.units.empty()) std::printf(", control panel %d", g_hooks.units.back());
    std::printf("\n");
    std::printf("load      doload %s, preprocess %s\n", resultText(road.stepResult("DoLoad")).c_str(),
                resultText(road.stepResult("DoPreProcess")).c_str());
    std::string preferred;
    for (int i = 0; i < road.preferredTypes.Count(); ++i)
        preferred += (i ? ", " : "") + std::string(road.preferredTypes.At(i).GetText());
    std::printf("preferred %s\n", preferred.empty() ? "none" : preferred.c_str());
    printShapesText(r.shapes);
    printCensusText("bodies", r.bodies);
    if (road.hasAssemblyCensus) {
        const KIVOAssemblyCensus& a = road.assemblyCensus;
        std::printf("assembly  roots %d, part instances %ld, sub-assemblies %ld, distinct parts %zu%s\n", a.roots,
                    a.partInstances, a.subAssemblyInstances, a.parts.size(), a.cycles ? ", cycles cut" : "");
        for (const KIVOAssemblyCensus::Instance& in : a.tree) {
            std::printf("  %*s%s -> %s [", 2 * (in.depth - 1), "", in.name.c_str(), in.definitionName.c_str());
            for (int k = 0; k < 12; ++k) std::printf("%s%g", k ? " " : "", in.transform[k]);
            std::printf("] scale %g\n", in.scale);
        }
        printCensusText("parts", r.parts);
    }
    if (r.annotations) {
        std::string kinds;
        for (const auto& a : g_hooks.annotations)
            kinds += (kinds.empty() ? "" : ", ") + std::to_string(a.first) + " " + std::to_string(a.second);
        std::printf("annotations %s\n", kinds.empty() ? "none" : kinds.c_str());
    }
    for (const std::string& m : r.messages) std::printf("message   %s\n", m.c_str());
    for (const std::string& e : r.errors) std::printf("error     %s\n", e.c_str());
    for (const std::string& a : r.asserts) std::printf("assertion %s\n", a.c_str());
}

void writeCensusJson(JsonWriter& j, const char* key, const KIVOBRepCensus& c) {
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
    std::map<std::string, long> curves = c.edgeCurveKinds;
    for (const auto& k : c.wireCurveKinds) curves[k.first] += k.second;
    kinds("curves", curves);
    if (c.box.isEmpty()) {
        j.null("bbox");
    } else {
        j.beginArray("bbox");
        for (int i = 0; i < 3; ++i) j.value(nullptr, c.box.low()[i]);
        for (int i = 0; i < 3; ++i) j.value(nullptr, c.box.high()[i]);
        j.endArray();
    }
    j.beginObject("attributes");
    j.beginArray("colours");
    for (const auto& col : c.colours) {
        j.beginObject();
        j.beginArray("rgb");
        double rgb[3] = {0, 0, 0};
        std::sscanf(col.first.c_str(), "%lf %lf %lf", &rgb[0], &rgb[1], &rgb[2]);
        for (double v : rgb) j.value(nullptr, v);
        j.endArray();
        j.value("count", col.second);
        j.endObject();
    }
    j.endArray();
    j.beginObject("layers");
    for (const auto& l : c.levels) j.value(std::to_string(l.first).c_str(), l.second);
    j.endObject();
    j.value("labels", c.labels);
    j.value("hidden", c.hidden);
    j.endObject();
    j.endObject();
}

void writeJson(const InfoReport& r) {
    const KIVOReadRoad& road = *r.road;
    JsonWriter j(stdout);
    j.beginObject();
    j.value("command", "info");
    j.value("file", r.file);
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
    j.value("doload", static_cast<long>(static_cast<int>(road.stepResult("DoLoad"))));
    j.value("preprocess", static_cast<long>(static_cast<int>(road.stepResult("DoPreProcess"))));
    j.beginArray("preferred");
    for (int i = 0; i < road.preferredTypes.Count(); ++i) j.value(nullptr, road.preferredTypes.At(i).GetText());
    j.endArray();
    j.value("loaded_objects", static_cast<long>(r.bodies.bodies));
    j.endObject();
    j.beginObject("header");
    for (int i = 0; i < road.header.Count(); ++i)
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
    if (g_hooks.metres.empty()) j.null("hook_metres"); else j.value("hook_metres", g_hooks.metres.back());
    if (g_hooks.units.empty()) j.null("control_panel_unit"); else j.value("control_panel_unit", g_hooks.units.back());
    j.endObject();
    writeCensusJson(j, "bodies", r.bodies);
    writeCensusJson(j, "parts", r.parts);
    j.beginObject("assemblies");
    const KIVOAssemblyCensus& a = road.assemblyCensus;
    j.value("roots", road.hasAssemblyCensus ? a.roots : 0);
    j.value("instances", road.hasAssemblyCensus ? a.partInstances : 0L);
    j.beginArray("definitions");
    if (road.hasAssemblyCensus)
        for (size_t i = 0; i < a.parts.size(); ++i) {
            j.beginObject();
            j.value("id", static_cast<long>(i));
            j.value("name", a.parts[i].name);
            j.value("kind", "part");
            j.endObject();
        }
    j.endArray();
    // The tree, nested: each instance holds its children.
    j.beginArray("tree");
    if (road.hasAssemblyCensus) {
        std::vector<long> open;  // indices of the instances whose children are being written
        for (size_t i = 0; i < a.tree.size(); ++i) {
            const KIVOAssemblyCensus::Instance& in = a.tree[i];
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
            if (in.part >= 0) j.value("definition", static_cast<long>(in.part)); else j.null("definition");
            j.beginArray("children");
            open.push_back(static_cast<long>(i));
        }
        while (!open.empty()) {
            j.endArray();
            j.endObject();
            open.pop_back();
        }
    }
    j.endArray();
    j.endObject();
    j.beginObject("annotations");
    for (const auto& an : g_hooks.annotations) j.value(std::to_string(an.first).c_str(), an.second);
    j.endObject();
    j.beginObject("events");
    for (const auto& e : r.events) j.value(e.first.c_str(), e.second);
    j.endObject();
    auto lines = [&](const char* key, const std::vector<std::string>& list) {
        j.beginArray(key);
        for (const std::string& l : list) j.value(nullptr, l);
        j.endArray();
    };
    lines("messages", r.messages);
    lines("errors", r.errors);
    j.beginArray("assertions");
    for (const std::string& at : r.asserts) {
        const size_t colon = at.find(':');
        j.beginObject();
        j.value("file", at.substr(0, colon));
        j.value("line", colon == std::string::npos ? 0L : std::atol(at.c_str() + colon + 1));
        j.endObject();
    }
    j.endArray();
    j.endObject();
}

// The exit code and the reason of a road that did not finish.
int exitOf(const KIVOReadRoad& road, std::string& why) {
    switch (road.outcome) {
        case KIVOReadRoad::Done: return 0;
        case KIVOReadRoad::NothingToTranslate: why = "nothing to translate"; return 5;
        case KIVOReadRoad::Interrupted: why = "interrupted"; return 130;
        case KIVOReadRoad::Refused: why = kNotAccepted; return 1;
        case KIVOReadRoad::Failed: break;
    }
    if (road.stepResult("DoLoad") == KIVR_CANNOT_OPEN) {
        why = "cannot open the file";
        return 3;
    }
    why = road.error.empty() ? "the translation failed" : road.error;
    return 1;
}

}  // namespace

void printInfoHelp(FILE* out) {
    std::fprintf(out,
                 "Usage: vandu-iges info FILE [-o [read:|write:]NAME=VALUE]... [--annotations]\n"
                 "                       [--json] [--progress|--quiet]\n"
                 "\n"
                 "Reads FILE through the translator's plug-in entry points, as a host does, and\n"
                 "prints the header, the unit, the load result, the preferred representations,\n"
                 "the counts of the bodies and of the distinct part bodies, the attributes, the\n"
                 "assembly tree, the messages, error reports and assertions.\n"
                 "\n"
                 "  -o NAME=VALUE   a user option, repeatable; it goes to every side that knows\n"
                 "                  the name, read:NAME or write:NAME to one side only. Values:\n"
                 "                  true/false/1/0/yes/no/on/off, whole numbers, numbers, texts\n"
                 "                  (quote texts with blanks: -o 'MaskEntitiesByID=T 3 5 7')\n"
                 "  --annotations   count the annotation records (212, 214, 216, ...) by kind\n"
                 "  --json          one JSON object on standard output, nothing else\n"
                 "  --progress      draw the progress line on standard error even when it is\n"
                 "                  not a terminal\n"
                 "  --quiet         no progress line and no warnings\n"
                 "\n"
                 "Defaults that surprise:\n"
                 "  solids are written as trimmed faces unless write:TranslateSolidBodies=true;\n"
                 "  attributes are not written unless TranslateAttributes=true;\n"
                 "  free points are neither read nor written unless TranslateFreePoints=true.\n"
                 "\n"
                 "Options: ");
    int column = 9;
    for (const OptionRow& row : kOptions) {
        const int width = static_cast<int>(std::strlen(row.name)) + 2;
        if (column + width > 79) {
            std::fprintf(out, "\n  ");
            column = 2;
        }
        std::fprintf(out, "%s%s", row.name, &row == &kOptions[sizeof kOptions / sizeof *kOptions - 1] ? "\n" : ", ");
        column += width;
    }
    std::fprintf(out,
                 "\n"
                 "Exit codes: 0 read; 1 the translation failed (also a file that is %s);\n"
                 "2 usage; 3 input not found or unreadable; 4 the plug-in cannot be loaded;\n"
                 "5 nothing to translate; 130 interrupted.\n",
                 kNotAccepted);
}

int infoCommand(int argc, char** argv) {
    InfoArguments args;
    if (int usage = parseArguments(argc, argv, args)) return usage;
    if (args.help) {
        printInfoHelp(stdout);
        return 0;
    }

    // An input that cannot be opened is said as such before any plug-in runs.
    if (FILE* input = std::fopen(args.file.c_str(), "rb")) {
        std::fclose(input);
    } else {
        std::fprintf(stderr, "vandu-iges: error: cannot open %s: %s\n", args.file.c_str(), std::strerror(errno));
        return 3;
    }

    // The plug-in is the library this program is linked to, so the hooks
    // set here are the ones the loaded plug-in reads.
    Dl_info self{};
    if (!dladdr(reinterpret_cast<const void*>(&KIVOIgesLoader), &self) || !self.dli_fname) {
        std::fprintf(stderr, "vandu-iges: error: cannot find the translator library\n");
        return 4;
    }
    KIVOProgressDisplay progress(stderr, args.progress ? KIVOProgressDisplay::Forced
                                         : args.quiet  ? KIVOProgressDisplay::Quiet
                                                       : KIVOProgressDisplay::Auto);
    KIVOHostDriver driver;
    if (!driver.start(self.dli_fname, "KIVOIges")) {
        std::fprintf(stderr, "vandu-iges: error: %s\n", driver.lastError().c_str());
        return 4;
    }
    // The hooks are reached through the linked library: its code must be the
    // plug-in's. A function is asked, not a hook's own address: the program
    // holds its own copy of a library variable it names (a copy relocation),
    // which the library then uses too.
    const bool hooks = driver.host().sameObject(reinterpret_cast<const void*>(&KIVOIGESFuncCallBacks::reset));
    if (!hooks) {
        std::fprintf(stderr, "vandu-iges: error: the plug-in is not the linked library; its hooks are not set\n");
        if (args.annotations) {
            driver.stop();
            return 2;
        }
    } else {
        setHooks(args.annotations);
    }
    iges_set_callback_function(onPoll);
    progress.attach();

    KIVOReadRequest request;
    request.path = args.file;
    request.options = args.options;
    request.brepCensus = true;
    request.assemblyCensus = true;
    KIVOReadRoad road = driver.read(request);
    progress.detach();
    progress.breakLine();
    if (hooks) KIVOIGESFuncCallBacks::reset();  // the reader is post-processed

    InfoReport report;
    report.file = args.file;
    report.road = &road;
    report.annotations = args.annotations;
    report.exit = exitOf(road, report.failure);
    if (road.hasBRepCensus) report.bodies = road.brepCensus;
    KIVOBRepCensus all = report.bodies;
    if (road.hasAssemblyCensus)
        for (const KIVOAssemblyCensus::Part& part : road.assemblyCensus.parts) addCensus(report.parts, part.census);
    addCensus(all, report.parts);
    report.shapes = shapeCountsOf(all, road);
    for (const KIVOHostLog::Line& line : driver.log().lines()) {
        if (line.kind == "message") report.messages.push_back(line.text);
        else if (line.kind == "error") report.errors.push_back(line.text);
        else if (line.kind == "assert") report.asserts.push_back(line.text);
    }
    for (const std::string& e : road.events) ++report.events[e];

    if (args.json)
        writeJson(report);
    else
        printText(report);
    if (report.exit != 0 && report.exit != 5)
        std::fprintf(stderr, "vandu-iges: error: %s: %s\n", args.file.c_str(), report.failure.c_str());
    else if (report.exit == 5 && !args.quiet)
        std::fprintf(stderr, "vandu-iges: warning: %s: nothing to translate\n", args.file.c_str());

    driver.release(road);
    clearHooks();  // before the plug-in is unloaded
    iges_set_callback_function(nullptr);
    driver.stop();
    return report.exit;
}
