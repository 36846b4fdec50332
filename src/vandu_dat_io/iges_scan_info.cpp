/*
 * Builds, releases and prints the linked summary of entity types. Each element looks up its name
 * and supported flag in a fixed table when it is constructed, and owns its successor through a
 * counted handle. Lists are therefore taken apart iteratively, both in the destructor and in
 * free_scan_list(). The two print functions walk the list from the head and also add to the shared
 * count of unsupported entities in iges_options, so printing has a side effect.
 */
#include "vandu_dat_io/iges_scan_info.h"

#include <cstring>

#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/pelvar_mesg.h"

namespace {

struct TypeName {
    int type;
    const char* name;
    bool supported;
};

// Searched from the top by number, so the order does not matter. An entry marked false, such as
// 404, has a name but is reported as not supported. Names over 30 characters would push the
// printed columns apart.
const TypeName kTypeNames[] = {
    {100, "Circular Arc", true},
    {102, "Composite Curve", true},
    {104, "Conic Arc", true},
    {106, "Copious Data", true},
    {108, "Plane", true},
    {110, "Line", true},
    {112, "Parametric Spline Curve", true},
    {114, "Parametric Spline Surface", true},
    {116, "Point", true},
    {118, "Ruled Surface", true},
    {120, "Surface Of Revolution", true},
    {122, "Tabulated Cylinder", true},
    {123, "Direction", true},
    {124, "Transformation Matrix", true},
    {126, "Rational B-Spline Curve", true},
    {128, "Rational B-Spline Surface", true},
    {130, "Offset Curve", true},
    {140, "Offset Surface", true},
    {141, "Boundary", true},
    {142, "Curve On Parametric Surface", true},
    {143, "Bounded Surface", true},
    {144, "Trimmed Surface", true},
    {186, "Manifold Solid B-Rep Object", true},
    {190, "Plane Surface", true},
    {192, "Right Circular Cylinder", true},
    {194, "Right Circular Cone", true},
    {196, "Sphere", true},
    {198, "Torus", true},
    {202, "Angular Dimension", true},
    {204, "Curve Dimension", true},
    {206, "Diameter Dimension", true},
    {212, "General Note", true},
    {214, "Leader (Arrow) Entity", true},
    {216, "Linear Dimension", true},
    {218, "Ordinate Dimension", true},
    {220, "Point  Dimension", true},
    {222, "Radius Dimension", true},
    {228, "General Symbol", false},
    {308, "Subfigure Definition", true},
    {314, "Color Definition", true},
    {402, "Associativity Instance", true},
    {404, "Drawing Entity", false},
    {406, "Property Entity", false},
    {408, "Singular Subfigure Instance", true},
    {410, "View Entity", false},
    {412, "Rectangular Subfigure Instance", true},
    {414, "Rectangular Subfigure Instance", true},
    {502, "Vertex List", true},
    {504, "Edge List", true},
    {508, "Loop", true},
    {510, "Face", true},
    {514, "Shell", true},
};

// Both texts are 13 characters long, which keeps the columns after them aligned.
const char* supportText(int supported) { return supported ? "    Supported" : "Not Supported"; }

}  // namespace

// `supported` may be null and is otherwise set on each path, to 0 for an unknown type. The name is
// a string literal, so callers need not copy or free it.
const char* iges_entity_type_name(int type, int* supported) {
    for (const TypeName& t : kTypeNames) {
        if (t.type != type) continue;
        if (supported) *supported = t.supported ? 1 : 0;
        return t.name;
    }
    if (supported) *supported = 0;
    return "Unknown IGES Entity";
}

iges_scan_info::iges_scan_info() : type(-1), supported(0), name{}, count(-1), hidden(-1), roots(-1), masked(-1) {}

iges_scan_info::iges_scan_info(int type_, int count_, int hidden_, int roots_, int masked_)
    : iges_scan_info(type_, count_, hidden_, roots_, masked_, iges_scan_infoHandle()) {}

iges_scan_info::iges_scan_info(int type_, int count_, int hidden_, int roots_, int masked_,
                               const iges_scan_infoHandle& next)
    : type(type_), supported(0), name{}, count(count_), hidden(hidden_), roots(roots_), masked(masked_), m_next(next) {
    const char* text = iges_entity_type_name(type_, &supported);
    // The array starts zeroed and at most 63 characters are copied, so the last byte stays 0 and
    // the name is terminated.
    std::strncpy(name, text, NameLength - 1);
}

iges_scan_info::~iges_scan_info() {
    // Unlink the rest of the list one element at a time, so that releasing a
    // long list never recurses once per element.
    iges_scan_infoHandle next = m_next;
    // Drops this element's own link first, so that a count of 1 below means the local handle is
    // the only owner.
    m_next = iges_scan_infoHandle();
    // Stops at the first element that someone else also holds; the rest of the list lives on with
    // that holder.
    while (next && next->GetReferenceCount() == 1) {
        iges_scan_infoHandle after = next->m_next;
        // For B followed by C, `after` keeps C alive while B's link is cleared. B is then released
        // with no successor, and its destructor has nothing to walk.
        next->m_next = iges_scan_infoHandle();
        next = after;
    }
}

// A line is 76 characters wide while each value fits its column; longer text is cut to `size`.
void format_scan_info_line(const iges_scan_info& e, char* line, size_t size) {
    std::snprintf(line, size, "%-5d%-30s%-5d%-s%5d%10d%8d", e.type, e.name, e.count, supportText(e.supported), e.roots,
                  e.hidden, e.masked);
}

// The new head is held before the old one is released, so the old element's destructor finds its
// successor shared and stops at once.
void free_scan_list(iges_scan_infoHandle& head) {
    while (head) head = head->next_info();
}

void print_scan_info(iges_scan_infoHandle head) {
    if (!head) return;
    pelvar_MesgMgr::PrintMesg(921);
    char line[1024];
    const char* four = "    ";
    std::snprintf(line, sizeof line, "\nEntity No.%sEntity Type%s%sCount%sSupport%sRoots%sHidden%s%s\n", four, four,
                  four, four, four, four, four, iges_options::ir_mask_inclusive ? "Mask-In" : "Mask-Ex");
    pelvar_MesgMgr::PrintMesg(895, line);
    for (iges_scan_infoHandle e = head; e; e = e->next_info()) {
        format_scan_info_line(*e, line, sizeof line);
        pelvar_MesgMgr::PrintMesg(895, line);
        // Adds 1 per unsupported type, not per entity, and printing the same list again adds
        // again.
        if (!e->supported) ++iges_options::ir_unsupported_entcount;
    }
}

// Leaves out roots, hidden and masked. It raises the unsupported count just as the message version
// does, but not when the file is null.
void print_scan_info(iges_scan_infoHandle head, FILE* file) {
    if (!file || !head) return;
    std::fprintf(file, "Entity No.%sEntity Type%s%sCount%sSupport\n\n", "            ", "          ", "          ",
                 "      ");
    for (iges_scan_infoHandle e = head; e; e = e->next_info()) {
        std::fprintf(file, "    %d%s%-30s%11d%s%s\n", e->type, "          ", e->name, e->count, "      ",
                     supportText(e->supported));
        if (!e->supported) ++iges_options::ir_unsupported_entcount;
    }
}
