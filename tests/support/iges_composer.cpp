/*
 * Lays out stored entities and global settings as the 80-column records of an IGES file. The
 * setters and add functions only store what they are given; lines() does the work, splitting text
 * into tokens, filling lines with them and building each entity's directory pair together with its
 * parameter lines, because the two refer to each other by number. The current delimiters drive
 * both the splitting and the closing of records, so parameter texts must be written with the same
 * ones.
 */
#include "support/iges_composer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace vandu_test {

namespace {

// The length of the count and H of a token that opens with a Hollerith
// string (blanks before the count allowed), 0 for any other token.
size_t hollerithPrefix(const std::string& text, size_t from = 0) {
    // The result is counted from `from` and includes leading blanks: " 5HHello" gives 3, which
    // places the string's first character. At least one digit is required, so a bare H is no
    // string.
    size_t j = from;
    while (j < text.size() && text[j] == ' ') ++j;
    size_t digits = j;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    return digits > j && digits < text.size() && text[digits] == 'H' ? digits + 1 - from : 0;
}

// Splits a record into tokens, each one parameter with the delimiter that
// ends it; a Hollerith string is one token whatever delimiters it holds.
std::vector<std::string> tokenize(const std::string& text, char pd, char rd) {
    // With the usual delimiters, "1H,,1H;,3.5;" splits into "1H,,", "1H;," and "3.5;": the counted
    // character is stepped over before a delimiter is looked for. Text after the last delimiter
    // becomes a token without one.
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        if (size_t prefix = hollerithPrefix(text, i)) {
            size_t j = i;
            while (text[j] == ' ') ++j;
            size_t count = std::stoul(text.substr(j, i + prefix - 1 - j));
            // A count larger than the remaining text is clamped, so the token then takes
            // everything left.
            i = std::min(text.size(), i + prefix + count);
        }
        while (i < text.size() && text[i] != pd && text[i] != rd) ++i;
        if (i < text.size()) ++i;  // the delimiter belongs to the token
        tokens.push_back(text.substr(start, i - start));
    }
    return tokens;
}

// Fills lines of `width` columns with whole tokens where they fit; a token
// longer than what is left of an empty line is cut. With `keepTrailing`
// false (Parameter Data, whose readers drop the blanks after the data) a cut
// piece never ends in a blank when that can be avoided, except in a string,
// which fills its lines to the last column as the format wants (the blanks
// there are characters of the string).
std::vector<std::string> fillLines(const std::vector<std::string>& tokens, size_t width, bool keepTrailing) {
    std::vector<std::string> lines;
    std::string line;
    for (std::string token : tokens) {
        // Decided before any cutting, since the rest of a cut string no longer opens with its
        // count and H.
        const bool string = hollerithPrefix(token) != 0;
        while (!token.empty()) {
            size_t room = width - line.size();
            if (token.size() <= room) {
                line += token;
                token.clear();
                break;
            }
            // A token that fits a whole line moves to a new one; a longer one starts in the room
            // left. At width 64 with 60 columns used, a token of 10 moves down, while one of 100
            // is cut into 4, 64 and 32.
            if (!line.empty() && token.size() <= width) {
                lines.push_back(line);
                line.clear();
                continue;
            }
            size_t take = room;
            // Blanks left out here open the next line instead, so none are lost. At least one
            // character is taken from a line with room, which keeps the loop advancing.
            if (!keepTrailing && !string)
                while (take > 1 && token[take - 1] == ' ') --take;
            line += token.substr(0, take);
            token.erase(0, take);
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The width is a minimum: a value with more digits is written in full and pushes the later columns
// to the right.
std::string field(int value, int width = 8) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*d", width, value);
    return buffer;
}

std::string textField(const std::string& text, int width = 8) {
    std::string s = text.substr(0, static_cast<size_t>(width));
    return std::string(static_cast<size_t>(width) - s.size(), ' ') + s;
}

// Accepts exactly the three characters 1Hx; any other form, such as one with a leading blank,
// gives the fallback.
char delimiterOf(const std::string& param, char fallback) {
    if (param.size() == 3 && param[0] == '1' && param[1] == 'H') return param[2];
    return fallback;
}

}  // namespace

std::string pointerList(const std::vector<int>& des) {
    std::string text = std::to_string(des.size());
    for (int de : des) text += "," + std::to_string(de);
    return text;
}

ComposedEntity composedEntity(int type, const std::string& params, const std::string& status, int form) {
    ComposedEntity e;
    e.type = type;
    e.params = params;
    e.status = status;
    e.form = form;
    return e;
}

std::string hollerith(const std::string& text) { return std::to_string(text.size()) + "H" + text; }

// The unit flag and unit name are parameters 14 and 15 (here 2 and MM), so a test that changes the
// unit has to set both.
std::vector<std::string> defaultGlobalParams() {
    return {
        "1H,", "1H;", hollerith("VANDU TEST"), hollerith("composed.igs"), hollerith("Composer native"),
        hollerith("Composer 1.0"), "32", "38", "6", "308", "15", hollerith("VANDU TEST"), "1.0", "2",
        hollerith("MM"), "1", "0.1", hollerith("20240101.120000"), "0.0001", "1000.0", hollerith("Author"),
        hollerith("Organisation"), "11", "0", hollerith("20240101.120000"),
    };
}

IgesComposer::IgesComposer() : m_start("Composed for the tests of the IGES translator."), m_globalParams(defaultGlobalParams()) {}

IgesComposer& IgesComposer::setStart(const std::string& text) {
    m_start = text;
    return *this;
}

// Clearing the raw text makes this list take effect again after setGlobalText.
IgesComposer& IgesComposer::setGlobalParams(const std::vector<std::string>& params) {
    m_globalParams = params;
    m_globalText.clear();
    m_pd = delimiterOf(params.size() > 0 ? params[0] : "", ',');
    m_rd = delimiterOf(params.size() > 1 ? params[1] : "", ';');
    return *this;
}

// Goes through setGlobalParams so that a change of parameter 1 or 2 also updates the delimiters.
// Growing leaves the parameters between empty: setting 27 in a list of 25 adds an empty 26. An n
// below 1 changes nothing.
IgesComposer& IgesComposer::setGlobalParam(int n, const std::string& text) {
    std::vector<std::string> params = m_globalParams;
    if (n < 1) return *this;
    if (params.size() < static_cast<size_t>(n)) params.resize(static_cast<size_t>(n));
    params[static_cast<size_t>(n - 1)] = text;
    return setGlobalParams(params);
}

// The delimiters are not read from the text, so the caller must pass the ones it uses. An empty
// text falls back to the parameter list, written with these delimiters.
IgesComposer& IgesComposer::setGlobalText(const std::string& text, char pd, char rd) {
    m_globalText = text;
    m_pd = pd;
    m_rd = rd;
    return *this;
}

// Each entity takes two directory lines, so the third one gets 5. lines() derives the same number
// from the position in the list, which is why the order must stay as added.
int IgesComposer::addEntity(const ComposedEntity& entity) {
    m_entities.push_back(entity);
    return static_cast<int>(m_entities.size()) * 2 - 1;
}

int IgesComposer::add(int type, const std::string& params, int form, const std::string& status) {
    ComposedEntity e;
    e.type = type;
    e.params = params;
    e.form = form;
    e.status = status;
    return addEntity(e);
}

IgesComposer& IgesComposer::setTerminateCounts(int s, int g, int d, int p) {
    m_overrideCounts = true;
    m_tCounts[0] = s;
    m_tCounts[1] = g;
    m_tCounts[2] = d;
    m_tCounts[3] = p;
    return *this;
}

std::vector<std::string> IgesComposer::globalLines() const {
    std::vector<std::string> tokens;
    if (!m_globalText.empty()) {
        tokens = tokenize(m_globalText, m_pd, m_rd);
    } else {
        for (size_t i = 0; i < m_globalParams.size(); ++i)
            tokens.push_back(m_globalParams[i] + (i + 1 == m_globalParams.size() ? m_rd : m_pd));
    }
    return fillLines(tokens, 72, true);
}

// The data is cut or padded to 72 columns so that the letter lands in column 73 and the number in
// 74 to 80.
std::string IgesComposer::record(const std::string& data, char letter, int sequence) {
    std::string line = data.substr(0, 72);
    line.resize(72, ' ');
    line += letter;
    line += field(sequence, 7);
    return line;
}

std::string IgesComposer::terminateRecord(int s, int g, int d, int p) {
    return record("S" + field(s, 7) + "G" + field(g, 7) + "D" + field(d, 7) + "P" + field(p, 7), 'T', 1);
}

std::vector<std::string> IgesComposer::lines() const {
    std::vector<std::string> out;
    std::vector<std::string> start;
    for (size_t i = 0; i < m_start.size(); i += 72) start.push_back(m_start.substr(i, 72));
    for (size_t i = 0; i < start.size(); ++i) out.push_back(record(start[i], 'S', static_cast<int>(i + 1)));

    std::vector<std::string> global = globalLines();
    for (size_t i = 0; i < global.size(); ++i) out.push_back(record(global[i], 'G', static_cast<int>(i + 1)));

    std::vector<std::string> directory;
    std::vector<std::string> data;
    for (size_t k = 0; k < m_entities.size(); ++k) {
        const ComposedEntity& e = m_entities[k];
        int de = static_cast<int>(k) * 2 + 1;
        // Without parameters the text is just the type and record delimiter, such as "124;".
        std::string text = e.rawRecord ? e.params
                                       : std::to_string(e.type) + (e.params.empty() ? "" : std::string(1, m_pd) + e.params) + m_rd;
        // Only 64 columns hold parameters: column 65 stays blank and 66 to 72 carry the entity's
        // DE number.
        std::vector<std::string> pieces = fillLines(tokenize(text, m_pd, m_rd), 64, false);
        // Taken before the entity's lines are appended, so it names the first of them: after an
        // entity of two lines the next one starts at 3.
        int pdPointer = static_cast<int>(data.size()) + 1;
        for (const std::string& piece : pieces) {
            std::string body = piece;
            body.resize(64, ' ');
            body += ' ';
            body += field(de, 7);
            data.push_back(record(body, 'P', static_cast<int>(data.size()) + 1));
        }
        int lineCount = e.lineCountOverride >= 0 ? e.lineCountOverride : static_cast<int>(pieces.size());
        std::string status = e.status;
        // Keeps the status at eight columns, the last of nine fields filling the 72: "0001"
        // becomes "00010000", and a longer text is cut.
        status.resize(8, '0');
        std::string first = field(e.type) + field(pdPointer) + field(e.structure) + field(e.lineFont) + field(e.level) +
                            field(e.view) + field(e.transform) + field(e.labelDisplay) + status;
        std::string second = field(e.type) + field(e.lineWeight) + field(e.color) + field(lineCount) + field(e.form) +
                             std::string(16, ' ') + textField(e.label) + field(e.subscript);
        directory.push_back(record(first, 'D', de));
        directory.push_back(record(second, 'D', de + 1));
    }
    // The directory comes before the parameter data in the file, though both grow in the same
    // loop, hence the two separate lists.
    out.insert(out.end(), directory.begin(), directory.end());
    out.insert(out.end(), data.begin(), data.end());

    int s = static_cast<int>(start.size()), g = static_cast<int>(global.size());
    int d = static_cast<int>(directory.size()), p = static_cast<int>(data.size());
    // The replacement counts change the closing record alone; the lines above keep their true
    // numbers.
    if (m_overrideCounts) {
        s = m_tCounts[0];
        g = m_tCounts[1];
        d = m_tCounts[2];
        p = m_tCounts[3];
    }
    out.push_back(terminateRecord(s, g, d, p));
    return out;
}

std::string IgesComposer::join(const std::vector<std::string>& records, const std::string& eol, bool eolAfterLast) {
    std::string out;
    for (size_t i = 0; i < records.size(); ++i) {
        out += records[i];
        if (eolAfterLast || i + 1 < records.size()) out += eol;
    }
    return out;
}

std::string IgesComposer::build(const std::string& eol) const { return join(lines(), eol); }

}  // namespace vandu_test
