// What a reading road gave, gathered once, and its output as text and as
// the members of a JSON object; shared by info and convert (whose source is
// read the same way). Also the census output the target of a conversion
// reuses.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "json_writer.h"
#include "message_tally.h"
#include "plugin_session.h"
#include "kivo/host/kivo_census.h"
#include "kivo/host/kivo_host_log.h"
#include "kivo/host/kivo_read_road.h"

namespace vandu_cli {

extern const char* const kNotAccepted;
// What the census boxes are of: the bodies' geometry, the parts' geometry
// as the assembly places it, and a part's in its own coordinates.
extern const char* const kBoxOf;
extern const char* const kPlacedBoxOf;
extern const char* const kComposedBoxOf;
extern const char* const kPartBoxOf;

// The counts an outside script compares with another IGES reader's.
struct ShapeCounts {
    long solids = 0, sheets = 0, wires = 0, points = 0, shells = 0, faces = 0, edges = 0, vertices = 0;
    long roots = 0, instances = 0, definitions = 0;
};

struct ReadReport {
    std::string command;
    std::string file;
    std::string output;  // of a conversion; none for info
    int exit = 0;
    std::string failure;  // why the translation ended early
    const KIVOReadRoad* road = nullptr;
    const HookRecords* hooks = nullptr;
    KIVOBRepCensus bodies, parts;
    ShapeCounts shapes;
    std::vector<std::string> asserts;  // the records, as the log kept them
    const MessageTally* tally = nullptr;  // the log's lines by what they say
    std::map<std::string, long> events;
    bool annotations = false;
    bool verbose = false;  // the internal lines too: load results, hooks, codes
};

// The report of a road and the log's lines (messages, errors, assertions),
// also counted by the tally, which saw every line as it came. The road and
// the tally must outlive the report. A refused file's failure says the
// scanner's reasons.
ReadReport makeReadReport(const char* command, const std::string& file, const KIVOReadRoad& road,
                          const KIVOHostLog& log, const MessageTally& tally);
// The exit code of a reading road, and why when it did not finish: 0, 1
// (failed or refused), 3 (cannot open), 5 (nothing to translate), 130.
int exitOf(const KIVOReadRoad& road, std::string& why);

void printReadText(FILE* out, const ReadReport& report);
// The members of the report's object, from "command" to "assertions".
void writeReadJson(JsonWriter& j, const ReadReport& report);

// A result code in hex; in words unless `verbose` ("ok", "failed", ...).
std::string resultText(KIVRResult result, bool verbose = true);
std::string kindsText(const std::map<std::string, long>& kinds);
// The census; `boxOf` says what its box is of (the text form says it
// after the box when given).
void printCensusText(FILE* out, const char* label, const KIVOBRepCensus& census, const char* boxOf = nullptr);
void writeCensusJson(JsonWriter& j, const char* key, const KIVOBRepCensus& census, const char* boxOf = kBoxOf);

}  // namespace vandu_cli
