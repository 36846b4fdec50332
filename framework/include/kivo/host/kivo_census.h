// Censuses: what a host reads back through a document's export
// representations, as plain counts, kinds, histograms, a bounding box and
// a tree. They walk only by per-parent at-index questions and keep edges
// and vertices in identity sets, so they are linear in the elements.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_result.h"

class KIVOAssemblyExporter;
class KIVOBRepExporter;
class KIVOConverter;
class KIVOOldAssemblyExporter;

struct KIVOBRepCensus {
    int bodies = 0;
    // Each kind tested on its own, so a mixed body counts for every kind
    // it has; "empty" counts bodies of no kind.
    int topologyBodies = 0, sheetBodies = 0, wireBodies = 0, vertexBodies = 0, emptyBodies = 0;

    long lumps = 0, shells = 0, faces = 0, loops = 0, outerLoops = 0;
    long coedges = 0, unpartneredCoedges = 0;  // a partner that is null or the coedge itself
    long edges = 0, vertices = 0;              // distinct, by identity
    long facesWithSameSense = 0;               // HasSurfaceSameSense true
    long trimFaces = 0, trimLoops = 0;
    long wireEdges = 0, wireVertices = 0, freeVertices = 0;

    // The body-level counts, asked once per body, beside the walk's counts.
    long bodyFaces = 0, bodyEdges = 0, bodyVertices = 0;

    // Kinds: "plane", "cone", "ellipsoid", "torus", "spun", "swept",
    // "offset", "bspline", "blend" for surfaces; "line", "ellipse",
    // "bspline" for curves; "other" when a traversal names no kind, "none"
    // for a missing geometry.
    std::map<std::string, long> surfaceKinds, edgeCurveKinds, wireCurveKinds;

    // The box of the geometry: every vertex point (B-rep, wire and free
    // vertices), the edge and wire curves and the faces over their regions.
    KIVOBox3D box;

    // Attributes of every body, face, trimmed face, edge, wire edge and free
    // vertex that answers: colours as "r g b" rounded to 1e-3, levels,
    // labels and hidden elements counted.
    std::map<std::string, long> colours;
    std::map<int, long> levels;
    long labels = 0, hidden = 0;
    bool attributeExporter = false;
};

// The census of every body of the exporter.
KIVOBRepCensus kivoTakeBRepCensus(KIVOBRepExporter& exporter);

// The box of the census (KIVOBRepCensus::box) of every body of the
// exporter with its geometry placed by the motion.
KIVOBox3D kivoTakeBRepBox(KIVOBRepExporter& exporter, const KIVOMorph3D& placement);

struct KIVOAssemblyCensus {
    struct Instance {
        std::string name;
        std::string definitionName;
        double transform[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        double scale = 1.0;
        KIVRResult transformResult = KIVR_SUCCESS;
        bool subAssembly = false;
        int depth = 1;
        long parent = -1;  // index in `tree`; -1 for a root
        int part = -1;     // index in `parts` for a part instance
    };
    struct Part {
        const void* definition = nullptr;
        std::string name;
        long placements = 0;
        KIVRResult result = KIVR_SUCCESS;  // of the definition document and its B-rep representation
        KIVOBRepCensus census;
    };

    // The instances listed in `tree` by default: a small tree that shares
    // its sub-assemblies many times over stands for an exponential number
    // of placements, which are counted, not listed.
    static constexpr long kDefaultTreeLimit = 10000;

    KIVRResult result = KIVR_SUCCESS;  // of the root question
    int roots = 0;
    std::vector<Instance> tree;        // depth-first, parents first, the first `treeLimit` instances
    // Placements along every path from the roots, counted over the shared
    // tree (each definition's components asked once, a part's placements
    // its uses times the uses of what holds it); a branch back into a
    // definition open above it is cut, once per such component.
    long partInstances = 0, subAssemblyInstances = 0, cycles = 0;
    bool truncated = false;            // `tree` stopped at the limit; the counts are whole
    bool countsCapped = false;         // a count reached LONG_MAX and stayed there
    std::vector<Part> parts;           // distinct part definitions, first seen first

    // With the part censuses, the box of the model as the tree places it:
    // each part's geometry under each distinct placement the tree gives it
    // (the motions along its path composed), boxed once per distinct
    // placement. A tree of more distinct placements than the tree limit
    // the census is taken with is boxed by its definitions instead
    // (`boxOfPartBoxes`): each definition's box is the box of its
    // components' boxes moved corner by corner, which holds the model but
    // may reach beyond it where a placement turns a part.
    KIVOBox3D box;
    long boxedPlacements = 0;          // the distinct placements boxed
    bool boxOfPartBoxes = false;
};

// The tree of an identifier exporter (KIVOAssemblyWalk's questions). With
// `partCensuses`, each distinct part definition is read once through its
// definition document's "BRep" representation (pre-processed, counted,
// deleted, the document released). Definition documents are asked for
// part definitions only. Memory is bounded by the shared tree's size and
// `treeLimit`, not by the number of placements.
KIVOAssemblyCensus kivoTakeAssemblyCensus(KIVOAssemblyExporter& exporter, KIVOConverter& converter,
                                          bool partCensuses = true,
                                          long treeLimit = KIVOAssemblyCensus::kDefaultTreeLimit);

// The same census of an old-style exporter: a root per root assembly (at
// the identity), its sub-assembly instances, then its part instances; a
// part is the list of bodies an instance places, told apart by its first
// body, and is counted (with `partCensuses`) through `brep`, the B-rep
// exporter of the same document, restricted to those bodies. Null `brep`:
// no part censuses.
KIVOAssemblyCensus kivoTakeOldAssemblyCensus(KIVOOldAssemblyExporter& exporter, KIVOBRepExporter* brep,
                                             bool partCensuses = true,
                                             long treeLimit = KIVOAssemblyCensus::kDefaultTreeLimit);
