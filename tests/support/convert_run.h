// Running the host's convert and info commands from the end-to-end tests,
// and reading what a conversion wrote: the census `scan` counts, the
// Parameter Data records, the boxes `info` reads.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/host_run.h"

namespace vandu_test {

// The write option that sends solids through the solid writer.
extern const char kSolids[];

// Whether a file or folder is at `path`.
bool exists(const std::string& path);

// `convert IN OUT --json --quiet` with each option given by -o.
JsonRun convertJson(const std::string& in, const std::string& out, const std::vector<std::string>& options = {});
// `info PATH --json --quiet` with each option given by -o.
JsonRun infoJson(const std::string& path, const std::vector<std::string>& options = {});

// The Directory Entry census of a written file, as `scan` counts it.
Census scanCensus(const std::string& path);
// The census's count of `type` (0 when absent).
int count(const Census& census, int type);

// The box of the bodies of an info run, or of its "parts".
std::vector<double> boxOf(const JsonRun& r, const char* where = "bodies");
// Checks the box of the bodies of an info run against `expected`.
void expectBox(const JsonRun& r, const std::vector<double>& expected, double tolerance = 1e-9);
// The count of bodies of `kind` among the document's bodies ("bodies") or
// the assemblies' parts ("parts"); -1 when the report has none.
double kindCount(const JsonRun& r, const char* where, const char* kind);

// The Parameter Data records of a written file (its delimiters "," and
// ";") by the Directory Entry number of their entity, each as its
// parameters, the type first.
std::map<int, std::vector<std::string>> recordsByEntry(const std::string& path);
// The records of one entity type, in file order.
std::vector<std::vector<std::string>> recordsOf(const std::string& path, int type);

// What a conversion wrote: the census of OUT's entities and what `info`
// reads of OUT.
struct ReadBack {
    Census census;
    JsonRun info;
};
// Converts IN to OUT with `options`, both runs clean, and reads OUT back.
ReadBack convertAndReadBack(const std::string& in, const std::string& out, const std::vector<std::string>& options);

}  // namespace vandu_test
