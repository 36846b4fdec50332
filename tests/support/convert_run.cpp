/*
 * Runs the host's commands and reduces their reports and the files they write to values a test can
 * compare. A conversion is checked by running scan and info on its output, while the record
 * readers parse the written file's fixed columns themselves. Failures are recorded as test
 * expectations in the calling test, and helpers that return a value go on after them.
 */
#include "support/convert_run.h"

#include <sys/stat.h>

#include <cstdlib>

#include "support/entity_records.h"
#include "support/test_env.h"

namespace vandu_test {

const char kSolids[] = "write:TranslateSolidBodies=true";

bool exists(const std::string& path) {
    struct stat info {};
    // A path that stat cannot reach, such as a dangling link, counts as absent.
    return stat(path.c_str(), &info) == 0;
}

JsonRun convertJson(const std::string& in, const std::string& out, const std::vector<std::string>& options) {
    std::vector<std::string> args = {"convert", in, out, "--json", "--quiet"};
    for (const std::string& o : options) {
        args.push_back("-o");
        args.push_back(o);
    }
    return runHostJson(args);
}

JsonRun infoJson(const std::string& path, const std::vector<std::string>& options) {
    std::vector<std::string> args = {"info", path, "--json", "--quiet"};
    for (const std::string& o : options) {
        args.push_back("-o");
        args.push_back(o);
    }
    return runHostJson(args);
}

Census scanCensus(const std::string& path) {
    const HostRun run = runHost({"scan", path});
    // A failed scan is recorded but does not stop here; the census is then taken from whatever was
    // printed.
    EXPECT_EQ(run.code, 0) << run.err;
    return vandu_test::summaryCounts(run.out);
}

int count(const Census& census, int type) {
    auto found = census.find(type);
    return found == census.end() ? 0 : found->second;
}

std::vector<double> boxOf(const JsonRun& r, const char* where) {
    // Without a "bbox" the result stays empty, which expectBox catches by its size check.
    std::vector<double> box;
    if (const JsonValue* b = r.at(where).find("bbox"))
        for (const JsonValue& v : b->items) box.push_back(v.number);
    return box;
}

std::map<int, std::vector<std::string>> recordsByEntry(const std::string& path) {
    const std::string bytes = vandu_test::readFile(path);
    std::map<int, std::string> texts;
    size_t line = 0;
    for (size_t at = 0; at < bytes.size(); at = line + 1) {
        line = bytes.find('\n', at);
        // The last line may lack a newline; it then ends with the file.
        if (line == std::string::npos) line = bytes.size();
        const std::string record = bytes.substr(at, line - at);
        // Column 73 holds the section letter, and columns 65 to 72 of a P line the DE number of
        // its entity. Lines are joined before splitting because a record may span several. Their
        // padding is kept, so a parameter can carry leading blanks.
        if (record.size() < 73 || record[72] != 'P') continue;
        texts[std::atoi(record.substr(64, 8).c_str())] += record.substr(0, 64);
    }
    std::map<int, std::vector<std::string>> records;
    for (const auto& text : texts) records[text.first] = vandu_test::splitRecord(text.second);
    return records;
}

std::vector<std::vector<std::string>> recordsOf(const std::string& path, int type) {
    std::vector<std::vector<std::string>> records;
    // The map is ordered by DE number, which gives the records their order.
    for (const auto& entry : recordsByEntry(path)) {
        const std::vector<std::string>& parameters = entry.second;
        if (!parameters.empty() && std::atoi(parameters[0].c_str()) == type) records.push_back(parameters);
    }
    return records;
}

void expectBox(const JsonRun& r, const std::vector<double>& expected, double tolerance) {
    const std::vector<double> box = boxOf(r);
    // The assertion leaves this function on a wrong size, before the loop can index past a short
    // box. `expected` must hold six values.
    ASSERT_EQ(box.size(), 6u) << r.run.out;
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(box[i], expected[i], tolerance) << i << "\n" << r.run.out;
}

ReadBack convertAndReadBack(const std::string& in, const std::string& out, const std::vector<std::string>& options) {
    // The conversion has to come first, since both readers open the file it writes.
    expectClean(convertJson(in, out, options).run, 0);
    ReadBack r{scanCensus(out), infoJson(out)};
    expectClean(r.info.run, 0);
    return r;
}

double kindCount(const JsonRun& r, const char* where, const char* kind) {
    const JsonValue* kinds = r.at(where).find("kinds");
    // No real count is -1, so a report without "kinds" cannot pass for one with zero bodies.
    return kinds ? kinds->numberAt(kind) : -1;
}

}  // namespace vandu_test
