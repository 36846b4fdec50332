// A depth-first walk of an assembly exporter's tree from its root
// instances. Sub-assemblies are entered only when IsSubAssembly says so.
// A sub-assembly whose definition is already open on the path from the
// root would lead back into itself: it is reported as a cycle and its
// branch skipped, so every walk ends. The walk keeps its own stack, so a
// deep tree cannot exhaust the call stack.
#pragma once

#include "kivo/assembly/kivo_assembly_exporter.h"

class KIVOAssemblyWalk {
public:
    // One instance as the walk meets it.
    struct Node {
        KIVOIdentifier instance;
        KIVOIdentifier definition;  // null object when GetDefinition failed
        KIVRResult definitionResult = KIVR_SUCCESS;
        bool subAssembly = false;
        int depth = 1;    // root instances are at depth 1
        long index = -1;  // in visit order (pre-order)
        long parent = -1; // index of the instance whose definition holds it; -1 for a root
    };

    class Visitor {
    public:
        virtual ~Visitor();
        // Every instance, parents before children; answer false to leave a
        // sub-assembly's components unvisited.
        virtual bool visit(const Node& node);
        // An instance whose sub-assembly is open on the path: not visited.
        virtual void cycle(const Node& node);
    };

    // Walks no more than `limit` instances: a small tree that shares its
    // sub-assemblies many times over can stand for an exponential number
    // of paths.
    static constexpr long kDefaultLimit = 10000000;

    explicit KIVOAssemblyWalk(KIVOAssemblyExporter& exporter, long limit = kDefaultLimit)
        : m_exporter(exporter), m_limit(limit) {}

    // The result of asking for the roots (KIVR_UNSUPPORTED, for instance,
    // before the representation was pre-processed), else 0.
    KIVRResult run(Visitor& visitor);

    long visited() const noexcept { return m_visited; }
    long cycles() const noexcept { return m_cycles; }
    // The limit stopped the walk.
    bool truncated() const noexcept { return m_truncated; }

    // The instances of a definition (null: the roots), each with the
    // instance type text, in index order.
    static KIVRResult components(KIVOAssemblyExporter& exporter, const KIVOIdentifier* definition,
                                 KIVODynamicArray<KIVOIdentifier>& instances);
    // The definition an instance places and whether it is a sub-assembly.
    static void describe(KIVOAssemblyExporter& exporter, Node& node);

    struct PartCounts {
        int uniqueParts = 0;    // distinct part definitions, by native object
        int partInstances = 0;  // part placements along every path (saturates at INT_MAX)
        long cycles = 0;
    };
    // Counts without expanding shared sub-assemblies again: each distinct
    // definition is asked for its components once.
    static KIVRResult countParts(KIVOAssemblyExporter& exporter, PartCounts& counts);

private:
    KIVOAssemblyExporter& m_exporter;
    long m_limit;
    long m_visited = 0;
    long m_cycles = 0;
    bool m_truncated = false;
};
