#include "phase_names.h"

namespace vandu_cli {

std::string phaseName(const std::string& label) {
    static const std::pair<const char*, const char*> names[] = {
        {"ReadPh", "reading the file"},
        {"ReadPhase", "reading the entries"},
        {"Import", "importing"},
        {"Import/Surface", "importing surfaces"},
        {"Import/Curve", "importing curves"},
        {"Import/PCurve", "importing parameter curves"},
        {"FacesTranslationPh", "translating faces"},
        {"EdgesTranslationPh", "translating edges"},
        {"VerticesTranslationPh", "translating vertices"},
        {"FaceEdgeVerticesTranslationPh", "translating the vertices of face edges"},
        {"EdgeVerticesTranslationPh", "translating the vertices of edges"},
        {"WritePh", "writing the file"},
        {"WritePhase", "writing the roots"},
    };
    for (const auto& n : names)
        if (label == n.first) return n.second;
    return "";
}

}  // namespace vandu_cli
