// The manifold solid B-rep object entity 186: an outer shell and any number
// of void shells, each with an orientation flag.
//
// The solid reads its own shells. It hands its colour down to the faces of
// its outer shell, collects the distinct edges and vertices of the outer
// shell in first-occurrence order (hash sets; each edge list is walked once),
// and moves its geometry by a transform so that every distinct surface,
// curve and vertex point, of the voids as well, moves once per apply.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_hash.h"
#include "vandu_dat_ent/iges_shell_514.h"

KIVO_DECLARE_HANDLE(iges_186_void);
KIVO_DECLARE_HANDLE(iges_msbo_186);

// One void of a solid.
class iges_186_void : public KIVOReferenceCount {
public:
    iges_186_void() = default;
    ~iges_186_void() override;

    void write_void_shells(FILE* de, FILE* pd);
    // ",shell,flag" (0 for a shell not in the file).
    void write_to_iges_file(char*& cursor) const;
    void write_to_iges_file(FILE* file) const;

    iges_shell_514Handle shell;
    int vof = 0;
};

class iges_msbo_186 : public iges_entity {
public:
    // An empty solid for writing: no shell, no voids, not valid.
    iges_msbo_186();
    // Shares the other's outer shell and void records, duplicates its own
    // transform; the Directory Entry fields are the defaults (not valid), the
    // colour link and the caches empty.
    iges_msbo_186(iges_msbo_186& other);
    // Reads the solid: invalid when the record has no line, when the shell
    // pointer (its own number meaning the entry before it) names no shell of
    // the file, or that shell is invalid. The voids the count names and the
    // record holds; a pointer that names no shell gives no void.
    iges_msbo_186(int DE, iges_scan& scan);
    ~iges_msbo_186() override;

    int entity_id() const override { return 186; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // 0 unless the outer shell goes into the file; voids whose shell does not
    // are left out.
    int write_to_iges_file(FILE* de, FILE* pd) override;
    // Bakes the own transform into the geometry and drops it.
    void apply() override;
    // Moves the surfaces, edge curves and vertex points of every shell, each
    // distinct object once; scales the own transform's translation; turns
    // `mirrored` when the transform mirrors.
    void apply(const iges_xform_124& xform) override;
    iges_entityHandle copy() override;

    // The solid's colour handed down to the faces of the outer shell (by
    // the option OverrideFaceColorWithBodyColor, to every face or to those
    // without a colour of their own).
    void propogateColor();
    // Adds the edges of the outer shell's edge lists not collected yet.
    void getUniqueEdges();
    // Adds the end points of the collected edges not collected yet.
    void getUniqueVertices();

    iges_shell_514Handle shell;
    int sof;
    int n_voids;
    KIVODynamicArray<iges_186_voidHandle> voids;
    int n_unique_edges;
    int n_unique_vertices;
    // Insertion-ordered: the first occurrence decides the place.
    KIVOHashList<iges_504_edgeHandle> unique_edges;
    KIVOHashList<iges_genpoint3Handle> unique_vertices;
    // Turned by every apply of a transform that mirrors: the shells then
    // hold the mirror image of the solid the file describes, its faces with
    // the senses and loops given for the original, which the topology
    // builder turns round.
    bool mirrored = false;

private:
    // The edge lists walked so far, and the collected edges whose end
    // points were taken.
    KIVOHashList<const iges_edgelist_504*> m_walkedLists;
    int m_edgesWithVertices;
};
