/*
 * Reads a solid made of an outer shell and void shells, passes its colour to the faces, and moves
 * and writes the whole. A move gathers the outer shell's edges, takes the vertices from those
 * edges, and runs under a single pass so that geometry shared by faces, loops or shells moves
 * once. The gathered sets stay in members, and later calls only add to them. Writing puts the
 * shells out before the solid's record, which holds their Directory Entry numbers.
 */
#include "vandu_dat_ent/iges_msbo_186.h"

#include <algorithm>
#include <climits>

#include "kivo/base/kivo_options.h"
#include "vandu_dat_ent/iges_apply_pass.h"
#include "vandu_dat_ent/iges_brep_members.h"
#include "vandu_dat_ent/iges_structure_members.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_engine/iges_option_doc.h"

namespace {

// Off when there is no such option object.
bool overrideFaceColours() {
    bool on = false;
    if (KIVOOption* option = IGES_OptionDoc::OverrideFaceColorWithBodyColor) option->GetValue(on);
    return on;
}

// Calls `visit` for every edge list named by the loops of `shell`'s faces.
template <class Visit>
void forEachEdgeList(const iges_shell_514* shell, Visit&& visit) {
    // Missing links at any level are skipped. The visitor is called per loop entry, not per list,
    // so a list named by twelve entries is visited twelve times and the callers filter the
    // repeats.
    if (!shell) return;
    for (const iges_514_dataHandle& record : shell->faces) {
        if (!record || !record->face) continue;
        for (const iges_loop_508Handle& loop : record->face->loops) {
            if (!loop) continue;
            for (const iges_508_dataHandle& entry : loop->entries())
                if (entry && entry->edge_list) visit(entry->edge_list.get());
        }
    }
}

// The vertex `index` of `list` when it holds one.
iges_genpoint3Handle vertexAt(const iges_vertlist_502Handle& list, int index) {
    // Indices count from 1: a list of 8 vertices accepts 1 to 8, and 0 or 9 gives a null handle.
    if (!list || index < 1 || index > list->count()) return iges_genpoint3Handle();
    return list->get_vertex(index);
}

}  // namespace

iges_186_void::~iges_186_void() = default;

void iges_186_void::write_void_shells(FILE* de, FILE* pd) {
    if (shell) shell->write_to_iges_file(de, pd);
}

void iges_186_void::write_to_iges_file(char*& cursor) const {
    KIVDynamicSprintf(cursor, ",%d,%d", in_file_DE(shell.get()), vof);
}

void iges_186_void::write_to_iges_file(FILE* file) const { std::fprintf(file, ",%d,%d", in_file_DE(shell.get()), vof); }

iges_msbo_186::iges_msbo_186()
    : sof(0), n_voids(0), n_unique_edges(0), n_unique_vertices(0), m_edgesWithVertices(0) {}

// Shares the shells and the void objects, so moving the copy's geometry moves the original's too;
// only the transform is duplicated. The edge and vertex sets are not taken over and are gathered
// again when first needed.
iges_msbo_186::iges_msbo_186(iges_msbo_186& other) : iges_msbo_186() {
    shell = other.shell;
    sof = other.sof;
    n_voids = other.n_voids;
    mirrored = other.mirrored;  // the shells are shared, as moved
    for (const iges_186_voidHandle& v : other.voids) voids.Add(v);
    if (iges_xform_124Handle xform = other.get_xform()) setTransform(iges_xform_124Handle(new iges_xform_124(*xform)));
}


iges_msbo_186::iges_msbo_186(int DE, iges_scan& scan)
    : iges_entity(DE, scan),
      sof(0),
      n_voids(0),
      n_unique_edges(0),
      n_unique_vertices(0),
      m_edgesWithVertices(0) {
    if (!DE_read() || get_PD_line_count() == 0) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    int shellDE = parameters.get_int(1);
    // A solid that names itself as its shell is taken to mean the entity just before it. A
    // Directory Entry spans two lines, so 15 becomes 13. The type test below still has to find a
    // shell there.
    if (shellDE == DE) shellDE = DE - 2;
    if (!names_entity_of_type(shellDE, 514, scan)) return;
    shell = new iges_shell_514(shellDE, scan);
    if (!shell->checkValidity()) return;
    sof = parameters.get_int(2);
    n_voids = parameters.get_int(3);
    if (n_voids > 0) {
        // The pairs start at parameter 4. Adding one rounds up, so a last pair without its flag
        // still counts: 5 parameters give 3 pairs. The long long sum cannot overflow.
        const long long pairs = (iges_structure::pointers_present(parameters, 4, INT_MAX) + 1LL) / 2;
        const int n = static_cast<int>(std::min<long long>(n_voids, pairs));
        for (int i = 1; i <= n; ++i) {
            // Void i has its shell pointer at 4 + 2 * (i - 1) and its flag right after: void 2
            // uses parameters 6 and 7.
            const int voidDE = parameters.get_int(4 + 2 * (i - 1));
            if (!names_entity_of_type(voidDE, 514, scan)) continue;
            iges_186_voidHandle v(new iges_186_void());
            v->shell = new iges_shell_514(voidDE, scan);
            v->vof = parameters.get_int(5 + 2 * (i - 1));
            voids.Add(v);
        }
        // From here the count is that of the voids held: if the file says 3 and one pointer names
        // another kind of entity, it becomes 2.
        n_voids = voids.Count();
    }
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
    // Runs last because it needs the shell with its faces and the solid's own colour in place.
    propogateColor();
}

iges_msbo_186::~iges_msbo_186() = default;

void iges_msbo_186::propogateColor() {
    if (color() == iges_entity_attribs::IGES_NO_COLOR || !shell) return;
    const bool override = overrideFaceColours();
    iges_color_314Handle link = get_colorEnt();
    // The smaller of the stated and the held count keeps the index inside the array.
    const int n = std::min(shell->n_faces, shell->faces.Count());
    for (int i = 0; i < n; ++i) {
        const iges_514_dataHandle& record = shell->faces[i];
        iges_face_510* face = record ? record->face.get() : nullptr;
        if (!face) continue;
        // A colour entity goes only to faces that have neither a colour number nor a colour
        // entity, unless the option forces it. Without an entity the number is passed on, and then
        // only the face's own number is tested.
        if (link) {
            if (override || (face->color() == iges_entity_attribs::IGES_NO_COLOR && !face->get_colorEnt()))
                face->setColorEnt(link);
        } else if (override || face->color() == iges_entity_attribs::IGES_NO_COLOR) {
            face->set_color(color());
        }
    }
}

// m_walkedLists outlives the call, so a repeated call skips the lists already taken and adds only
// the edges of new ones. Voids are not covered here.
void iges_msbo_186::getUniqueEdges() {
    forEachEdgeList(shell.get(), [this](const iges_edgelist_504* list) {
        if (!m_walkedLists.Add(list)) return;
        for (const iges_504_edgeHandle& edge : list->edges())
            if (edge) unique_edges.Add(edge);
    });
    n_unique_edges = unique_edges.Count();
}

void iges_msbo_186::getUniqueVertices() {
    // m_edgesWithVertices remembers how far earlier calls got: with 12 edges done and 4 added
    // since, only edges 12 to 15 are looked at. This relies on new edges going to the end of
    // unique_edges and on getUniqueEdges having run first. Null edges never enter the set, so edge
    // is used without a test.
    for (; m_edgesWithVertices < unique_edges.Count(); ++m_edgesWithVertices) {
        const iges_504_edgeHandle& edge = unique_edges[m_edgesWithVertices];
        if (iges_genpoint3Handle p = vertexAt(edge->start_list, edge->start_index)) unique_vertices.Add(p);
        if (iges_genpoint3Handle p = vertexAt(edge->end_list, edge->end_index)) unique_vertices.Add(p);
    }
    n_unique_vertices = unique_vertices.Count();
}

void iges_msbo_186::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    if (!pass.enter(this)) return;
    // Every shell: the outer one through the solid's caches, the voids
    // directly; the pass moves what they share once.
    KIVODynamicArray<const iges_shell_514*> shells(1 + voids.Count());
    // Added even when null, so that the outer shell is always at index 0 and the walk over the
    // voids can start at 1.
    shells.Add(shell.get());
    for (const iges_186_voidHandle& v : voids)
        if (v) shells.Add(v->shell.get());
    for (const iges_shell_514* s : shells) {
        if (!s) continue;
        for (const iges_514_dataHandle& record : s->faces)
            if (record && record->face) pass.move(record->face->surface.get());
    }
    // Edges first, since the vertices are found through them.
    getUniqueEdges();
    getUniqueVertices();
    for (const iges_504_edgeHandle& edge : unique_edges) pass.move(edge->curve.get());
    for (const iges_genpoint3Handle& p : unique_vertices) pass.move(p.get());
    // Void lists are remembered only for this call and kept out of the member sets, so the unique
    // counts stay those of the outer shell.
    KIVOHashList<const iges_edgelist_504*> voidLists;
    for (int i = 1; i < shells.Count(); ++i)
        forEachEdgeList(shells[i], [&](const iges_edgelist_504* list) {
            // Lists of the outer shell were dealt with above, and a void list named by many
            // entries is walked once.
            if (m_walkedLists.Contains(list) || !voidLists.Add(list)) return;
            for (const iges_504_edgeHandle& edge : list->edges()) {
                if (!edge) continue;
                pass.move(edge->curve.get());
                pass.move(vertexAt(edge->start_list, edge->start_index).get());
                pass.move(vertexAt(edge->end_list, edge->end_index).get());
            }
        });
    // Toggled rather than set, because a second mirroring undoes the first.
    if (xform.reversesOrientation()) mirrored = !mirrored;
    if (iges_xform_124Handle own = get_xform()) own->scaleTrans(xform.getScale());
}

void iges_msbo_186::apply() { bake_own_transform(*this); }

iges_entityHandle iges_msbo_186::copy() { return iges_entityHandle(new iges_msbo_186(*this)); }

int iges_msbo_186::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity() || !shell) return 0;
    if (isWritten()) return 1;
    if (!igesWriteBuffer) return 0;
    if (iges_status() != 0) set_iges_status(1);
    write_links(de, pd);
    // Without its outer shell the solid is not written. A void that fails does not stop the write;
    // it is left out of the count and the pairs below.
    if (shell->write_to_iges_file(de, pd) != 1) return 0;
    for (const iges_186_voidHandle& v : voids)
        if (v) v->write_void_shells(de, pd);
    char* cursor = nullptr;
    if (!begin_record(cursor, 186)) return 0;
    int n = 0;
    for (const iges_186_voidHandle& v : voids) n += (v && in_file_DE(v->shell.get())) ? 1 : 0;
    // The shell's Directory Entry number is read only here, after its write succeeded. n uses the
    // same test as the loop that follows: two voids with one absent from the file give a count of
    // 1 and one pair.
    KIVDynamicSprintf(cursor, ",%d,%d,%d", shell->DE_line(), sof, n);
    for (const iges_186_voidHandle& v : voids)
        if (v && in_file_DE(v->shell.get())) v->write_to_iges_file(cursor);
    return end_record(cursor, de, pd, 186);
}
