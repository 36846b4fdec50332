/*
 * Turns a recorded assertion into a sentence for the user by walking a fixed table from the top.
 * The record is cut at its first colon into a file part and a line number, and the first entry
 * that fits both gives the answer. A record that fits no entry gets a general sentence, so the
 * caller always has text to show. Nothing is kept between calls.
 */
#include "assertion_meaning.h"

#include <cstdlib>
#include <cstring>

namespace vandu_cli {

namespace {

struct Meaning {
    const char* source;  // the end of the record's file name
    int line;            // 0: any line of that file
    const char* sentence;
};

// By the source the translator names in its record.
const Meaning kMeanings[] = {
    {"iges_readmain", 365,
     "a dependent entity also carries the root flag; it is read as a model of its own as well as by what uses it"},
    {"iges_arc_100", 0, "an arc's end point was asked to move; the arc keeps its own ends"},
    {"iges_bsplinecrv_126", 0, "a B-spline curve's end point was asked to move; the curve keeps its own ends"},
    {"iges_bsplinesurf_128", 0, "a B-spline surface has a parameter range that runs backwards; it is read as given"},
    {"iges_vertlist_502", 0, "an edge or loop names a vertex its vertex list does not hold; that edge is not read"},
    {"iges_scan", 0, "the file could not be handed to the scanner; nothing of it is read"},
    {"iges_miscwrite", 0, "a number that is not finite was about to be written; it is written as 0"},
    {"iges_options", 0, "the file's unit number is unknown; its lengths are taken as millimetres"},
    {"iges_bodytag", 0, "a body lists an empty edge; the body is read without it"},
    {"iges_facetag", 0,
     "a face's boundary could not be read whole (a coedge without an edge, or boundary curves that do not pair up); "
     "the face may be open there"},
    {"iges_looptag", 0, "a trimming loop has a piece that could not be read, or none at all; the face may lose that boundary"},
    {"iges_repairce", 0, "a closed composite curve was to be joined again; it is kept as it was"},
    {"iges_matchedgecoedge", 0, "an empty edge or coedge was met while pairing edges; it is passed over"},
    {"iges_trimsurfacexltr", 0, "a surface of revolution has a degenerate cone angle or torus radius; the face may be wrong"},
    {"iges_splineutil", 0, "a spline was cut outside its own range; the piece kept may be shorter"},
    {"iges_curvetag", 0, "a curve of a kind not read was evaluated; that curve is left out"},
    {"iges_surfacetag", 0, "a surface was taken for a kind it is not; its face may be left out"},
    {"KIVOIgesSheetCreator", 0, "a sheet without a body was to be made; it is left out"},
    {"KIVOIgesWireCreator", 0, "a wire without a body was to be made; it is left out"},
    {"KIVOIgesBRepCreator", 0, "a solid's shell was not consistent (a missing body or two faces using an edge the same way)"},
};

// The length test comes first because the sizes are unsigned: with a text shorter than the ending,
// the subtraction would wrap round to a huge position and compare would throw.
bool endsWith(const std::string& text, const char* end) {
    const size_t n = std::strlen(end);
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

}  // namespace

// For "iges_readmain.cpp:365 text" the file part is "iges_readmain.cpp" and atoi stops at the
// blank, giving 365, so the first entry fits. With any other line number that entry is passed over
// and the general sentence is returned.
std::string assertionMeaning(const std::string& record) {
    const size_t colon = record.find(':');
    const std::string file = record.substr(0, colon);
    // Without a colon the whole record is taken as the file part and the line is 0, so only
    // entries that accept any line can fit.
    const int line = colon == std::string::npos ? 0 : std::atoi(record.c_str() + colon + 1);
    for (const Meaning& m : kMeanings)
        if ((m.line == 0 || m.line == line) && (endsWith(file, m.source) || file.find(m.source) != std::string::npos))
            return m.sentence;
    return "an internal check of the translator failed; the entity it was reading may be incomplete";
}

}  // namespace vandu_cli
