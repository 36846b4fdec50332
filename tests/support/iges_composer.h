// Test-only builder of IGES files in the fixed 80-column form.
//
// It knows the file layout and nothing of the translator: it never calls the
// translator's writer, so a fault in the writer cannot hide a fault in the
// reader. Files are built from entities given as (type, form, status,
// pointers, parameter text); lines() gives the 80-column records so that a
// test can damage them (letters, sequence numbers, lengths) before join().
#pragma once

#include <string>
#include <vector>

namespace vandu_test {

// One entity: the Directory Entry fields and the parameter text after the
// type number (without the closing record delimiter), for example "0.,0.,0.,1.,2.,3."
// for a line 110. Parameters are separated by the file's parameter delimiter.
struct ComposedEntity {
    int type = 0;
    int form = 0;
    std::string status = "00000000";  // 8 characters: blank, subordinate, use, hierarchy
    std::string params;
    int structure = 0;
    int lineFont = 0;
    int level = 0;
    int view = 0;
    int transform = 0;
    int labelDisplay = 0;
    int lineWeight = 0;
    int color = 0;
    std::string label;
    int subscript = 0;
    // When >= 0, written as the Parameter Data line count in place of the true one.
    int lineCountOverride = -1;
    // When true, `params` is the whole record (type, delimiters and record
    // delimiter included) and is written as it is.
    bool rawRecord = false;
};

// An entity of `type` with the parameter text, status and form given and
// every other field at its default, for callers that set a few more.
ComposedEntity composedEntity(int type, const std::string& params, const std::string& status = "00000000",
                              int form = 0);

// A Hollerith string: "5HHello".
std::string hollerith(const std::string& text);

// The parameters of a list of pointers: the count, then each DE number
// ("2,1,3").
std::string pointerList(const std::vector<int>& des);

// The 25 Global parameters of a plain file in millimetres, as written texts
// (Hollerith strings already formatted): index 0 is parameter 1.
std::vector<std::string> defaultGlobalParams();

class IgesComposer {
public:
    IgesComposer();

    // Free Start text, cut into 72-column lines. An empty text gives no Start line.
    IgesComposer& setStart(const std::string& text);
    // The Global parameters, joined with the delimiters and closed by the
    // record delimiter. Parameters 1 and 2 give the delimiters the composer
    // uses for the Global and Parameter Data sections ("" means `,` and `;`).
    IgesComposer& setGlobalParams(const std::vector<std::string>& params);
    // Sets Global parameter n (1-based) of the current list, growing it.
    IgesComposer& setGlobalParam(int n, const std::string& text);
    // A Global text written as it is (cut into 72-column lines); the
    // delimiters for the Parameter Data are then `pd` and `rd`.
    IgesComposer& setGlobalText(const std::string& text, char pd = ',', char rd = ';');

    // Appends an entity; answers its DE number (1, 3, 5, ...).
    int addEntity(const ComposedEntity& entity);
    // Shorthand for an entity given by type, parameters, form and status.
    int add(int type, const std::string& params, int form = 0, const std::string& status = "00000000");

    // When set, the Terminate line carries these counts instead of the true ones.
    IgesComposer& setTerminateCounts(int s, int g, int d, int p);

    // The records of the file, 80 columns each, in section order (S, G, D, P, T).
    std::vector<std::string> lines() const;
    // The file with `eol` after every line (also after the last).
    std::string build(const std::string& eol = "\n") const;

    // Raw mode: one exact 80-column record of 72 data columns (padded or cut),
    // the section letter and the right-justified sequence number.
    static std::string record(const std::string& data, char letter, int sequence);
    // A Terminate record for the given counts.
    static std::string terminateRecord(int s, int g, int d, int p);
    // Joins records with `eol` after each; `eolAfterLast` false leaves the last bare.
    static std::string join(const std::vector<std::string>& records, const std::string& eol = "\n",
                            bool eolAfterLast = true);

    char paramDelimiter() const { return m_pd; }
    char recordDelimiter() const { return m_rd; }

private:
    std::vector<std::string> globalLines() const;

    std::string m_start;
    std::vector<std::string> m_globalParams;
    std::string m_globalText;  // used when not empty, in place of m_globalParams
    char m_pd = ',';
    char m_rd = ';';
    std::vector<ComposedEntity> m_entities;
    bool m_overrideCounts = false;
    int m_tCounts[4] = {0, 0, 0, 0};
};

}  // namespace vandu_test
