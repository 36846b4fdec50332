// The assembly census (kivo_census.h) over either kind of assembly exporter.
//
// A tree that shares its sub-assemblies stands for as many placements as it
// has paths, which grow as the product of the uses per level. So the census
// counts over the shared tree: each distinct definition is asked for its
// components once, and the placements follow from the uses of each
// definition, summed parents first. Only the first instances of the full
// tree are listed.
#include <climits>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kivo/assembly/kivo_assembly_exporter.h"
#include "kivo/assembly/kivo_assembly_transform.h"
#include "kivo/assembly/kivo_assembly_walk.h"
#include "kivo/assembly/kivo_old_assembly_exporter.h"
#include "kivo/document/kivo_brep_exporter.h"
#include "kivo/document/kivo_brep_views.h"
#include "kivo/document/kivo_document.h"
#include "kivo/host/kivo_census.h"

namespace {

// a + b, held at LONG_MAX (noting it) instead of wrapping.
long cappedSum(long a, long b, bool& capped) {
    if (b > 0 && a > LONG_MAX - b) {
        capped = true;
        return LONG_MAX;
    }
    return a + b;
}

// The census over a source of the tree. A source answers:
//   Item                       an instance, with what it places
//   roots(items)               the root instances; the root question's answer
//   components(item, items)    the instances of a sub-assembly's definition; false when not asked
//   key(item)                  the native object of the definition placed (null: none)
//   subAssembly(item)          whether that definition is a sub-assembly
//   describe(item, entry)      names and placement into a listed entry
//   partName(item)             the name of a part definition
//   partCensus(item, census)   the part's B-rep census
template <class Source>
class TreeCensus {
    using Item = typename Source::Item;

public:
    TreeCensus(Source& source, KIVOAssemblyCensus& census) : s(source), c(census) {}

    void run(bool partCensuses, long treeLimit) {
        std::vector<Item> roots;
        c.result = s.roots(roots);
        if (c.result != KIVR_SUCCESS) return;
        c.roots = static_cast<int>(roots.size() > static_cast<size_t>(INT_MAX) ? INT_MAX : roots.size());
        count(std::move(roots));
        list(treeLimit);
        if (partCensuses)
            for (size_t i = 0; i < c.parts.size(); ++i) c.parts[i].result = s.partCensus(m_partItems[i], c.parts[i].census);
    }

private:
    // A component of a definition in the shared tree: the definition or the
    // part it places.
    struct Edge {
        int to;
        bool subAssembly;
    };
    struct Frame {
        int definition;
        std::vector<Item> items;
        size_t next = 0;
    };

    int partOf(const Item& item, const void* key) {
        auto found = m_partIndex.find(key);
        if (found != m_partIndex.end()) return found->second;
        const int at = static_cast<int>(c.parts.size());
        KIVOAssemblyCensus::Part part;
        part.definition = key;
        part.name = s.partName(item);
        c.parts.push_back(part);
        m_partItems.push_back(item);
        m_partIndex.emplace(key, at);
        return at;
    }

    // The shared tree, depth first over the distinct definitions (definition
    // 0 holds the roots), then the uses of each definition parents first.
    void count(std::vector<Item> roots) {
        std::vector<std::vector<Edge>> edges(1);
        std::vector<int> finished;  // definitions in the order their walk ended
        std::unordered_map<const void*, int> definitionIndex;
        std::unordered_set<int> open;
        std::vector<Frame> stack;
        stack.push_back(Frame{0, std::move(roots)});
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next >= top.items.size()) {
                finished.push_back(top.definition);
                open.erase(top.definition);
                stack.pop_back();
                continue;
            }
            const Item item = top.items[top.next++];
            const int from = top.definition;
            const void* key = s.key(item);
            if (!key) continue;
            if (!s.subAssembly(item)) {
                edges[static_cast<size_t>(from)].push_back(Edge{partOf(item, key), false});
                continue;
            }
            auto known = definitionIndex.find(key);
            if (known != definitionIndex.end()) {
                if (open.count(known->second)) ++c.cycles;  // back into a definition open above
                else edges[static_cast<size_t>(from)].push_back(Edge{known->second, true});
                continue;
            }
            const int at = static_cast<int>(edges.size());
            edges.emplace_back();
            definitionIndex.emplace(key, at);
            edges[static_cast<size_t>(from)].push_back(Edge{at, true});
            Frame child{at, {}};
            if (!s.components(item, child.items)) child.items.clear();
            open.insert(at);
            stack.push_back(std::move(child));  // `top` is not used past this point
        }
        // Reversed, the order of the ends is parents first (the cut branches
        // left no edge, so the rest has no cycle).
        std::vector<long> uses(edges.size(), 0);
        uses[0] = 1;
        for (auto it = finished.rbegin(); it != finished.rend(); ++it) {
            const long u = uses[static_cast<size_t>(*it)];
            if (u == 0) continue;
            for (const Edge& e : edges[static_cast<size_t>(*it)]) {
                if (e.subAssembly) {
                    uses[static_cast<size_t>(e.to)] = cappedSum(uses[static_cast<size_t>(e.to)], u, c.countsCapped);
                    c.subAssemblyInstances = cappedSum(c.subAssemblyInstances, u, c.countsCapped);
                } else {
                    long& placements = c.parts[static_cast<size_t>(e.to)].placements;
                    placements = cappedSum(placements, u, c.countsCapped);
                    c.partInstances = cappedSum(c.partInstances, u, c.countsCapped);
                }
            }
        }
    }

    // The first `limit` instances of the full tree, depth first; a
    // sub-assembly open on the path is not entered again.
    void list(long limit) {
        struct ListFrame {
            const void* definition;
            long node;
            int depth;
            std::vector<Item> items;
            size_t next = 0;
        };
        std::vector<Item> roots;
        if (s.roots(roots) != KIVR_SUCCESS) return;
        std::vector<ListFrame> stack;
        stack.push_back(ListFrame{nullptr, -1, 0, std::move(roots)});
        std::unordered_set<const void*> path;
        while (!stack.empty()) {
            ListFrame& top = stack.back();
            if (top.next >= top.items.size()) {
                if (top.definition) path.erase(top.definition);
                stack.pop_back();
                continue;
            }
            const Item item = top.items[top.next++];
            const void* key = s.key(item);
            const bool sub = key && s.subAssembly(item);
            if (sub && path.count(key)) continue;
            if (static_cast<long>(c.tree.size()) >= limit) {
                c.truncated = true;
                return;
            }
            KIVOAssemblyCensus::Instance entry;
            s.describe(item, entry);
            entry.subAssembly = sub;
            entry.depth = top.depth + 1;
            entry.parent = top.node;
            if (key && !sub) {
                auto part = m_partIndex.find(key);
                if (part != m_partIndex.end()) entry.part = part->second;
            }
            const long index = static_cast<long>(c.tree.size());
            const int depth = entry.depth;
            c.tree.push_back(std::move(entry));
            if (!sub) continue;
            ListFrame child{key, index, depth, {}};
            if (!s.components(item, child.items)) continue;
            path.insert(key);
            stack.push_back(std::move(child));  // `top` is not used past this point
        }
    }

    Source& s;
    KIVOAssemblyCensus& c;
    std::unordered_map<const void*, int> m_partIndex;
    std::vector<Item> m_partItems;
};

// ---- The identifier exporter

class IdentifierSource {
public:
    using Item = KIVOAssemblyWalk::Node;

    IdentifierSource(KIVOAssemblyExporter& exporter, KIVOConverter& converter) : x(exporter), m_converter(converter) {}

    KIVRResult roots(std::vector<Item>& items) { return itemsOf(nullptr, items); }
    bool components(const Item& item, std::vector<Item>& items) {
        return itemsOf(&item.definition, items) == KIVR_SUCCESS;
    }
    const void* key(const Item& item) const { return item.definition.GetNativeObject(); }
    bool subAssembly(const Item& item) const { return item.subAssembly; }

    void describe(const Item& item, KIVOAssemblyCensus::Instance& entry) {
        KIVOString name;
        x.GetInstanceName(item.instance, name);
        entry.name = name.toUtf8();
        KIVOAssemblyComponentTransform transform;
        entry.transformResult = x.GetTransform(item.instance, transform);
        transform.Get(entry.transform);
        entry.scale = transform.GetScale();
        entry.definitionName = definitionName(item);
    }

    std::string partName(const Item& item) { return definitionName(item); }

    KIVRResult partCensus(const Item& item, KIVOBRepCensus& census) {
        KIVODocument* document = nullptr;
        KIVRResult result = x.GetDefinitionDocument(item.definition, m_converter, document);
        if (result != KIVR_SUCCESS || !document) return result != KIVR_SUCCESS ? result : KIVRResult(KIVR_MISSING);
        KIVOExportRepresentation* representation = nullptr;
        result = document->GetBrelvinExportRep("BRep", representation);
        {
            std::unique_ptr<KIVOExportRepresentation> owned(representation);
            KIVOBRepExporter* brep = dynamic_cast<KIVOBRepExporter*>(representation);
            if (result == KIVR_SUCCESS && !brep) result = KIVR_UNSUPPORTED_REPRESENTATION;
            if (result == KIVR_SUCCESS) result = brep->DoPreProcess();
            if (KIVRResult::IsSuccess(result)) census = kivoTakeBRepCensus(*brep);
        }
        x.ReleaseDefinitionDocument(document);
        return result;
    }

private:
    KIVRResult itemsOf(const KIVOIdentifier* definition, std::vector<Item>& items) {
        items.clear();
        KIVODynamicArray<KIVOIdentifier> instances;
        const KIVRResult result = KIVOAssemblyWalk::components(x, definition, instances);
        if (result != KIVR_SUCCESS) return result;
        items.reserve(static_cast<size_t>(instances.Count()));
        for (int i = 0; i < instances.Count(); ++i) {
            Item item;
            item.instance = instances[i];
            KIVOAssemblyWalk::describe(x, item);
            items.push_back(std::move(item));
        }
        return KIVR_SUCCESS;
    }

    std::string definitionName(const Item& item) {
        KIVOString name;
        if (item.definition.GetNativeObject()) x.GetDefinitionName(item.definition, name);
        return name.toUtf8();
    }

    KIVOAssemblyExporter& x;
    KIVOConverter& m_converter;
};

// ---- The old-style exporter

class OldStyleSource {
public:
    struct Item {
        void* instance = nullptr;
        void* assembly = nullptr;      // a root's, or the one a sub-assembly instance places
        KIVODynamicArray<void*> bodies;  // what a part instance places
        bool root = false, subAssembly = false;
    };

    OldStyleSource(KIVOOldAssemblyExporter& exporter, KIVOBRepExporter* brep) : x(exporter), m_brep(brep) {}

    KIVRResult roots(std::vector<Item>& items) {
        items.clear();
        KIVODynamicArray<void*> assemblies;
        const KIVRResult result = x.GetAssemblies(assemblies);
        if (result != KIVR_SUCCESS) return result;
        for (int i = 0; i < assemblies.Count(); ++i) {
            Item item;
            item.assembly = assemblies[i];
            item.root = item.subAssembly = true;
            items.push_back(std::move(item));
        }
        return KIVR_SUCCESS;
    }

    bool components(const Item& item, std::vector<Item>& items) {
        items.clear();
        if (!item.assembly) return false;
        KIVODynamicArray<void*> subs, parts;
        if (x.GetSubAssemblyInstances(item.assembly, subs) != KIVR_SUCCESS) subs.Clear();
        if (x.GetPartInstances(item.assembly, parts) != KIVR_SUCCESS) parts.Clear();
        for (int i = 0; i < subs.Count(); ++i) {
            Item sub;
            sub.instance = subs[i];
            sub.subAssembly = true;
            if (x.GetAssemblyDefinitaion(sub.instance, sub.assembly) != KIVR_SUCCESS) sub.assembly = nullptr;
            items.push_back(std::move(sub));
        }
        for (int i = 0; i < parts.Count(); ++i) {
            Item part;
            part.instance = parts[i];
            if (x.GetPartDefinition(part.instance, part.bodies) != KIVR_SUCCESS) part.bodies.Clear();
            items.push_back(std::move(part));
        }
        return true;
    }

    const void* key(const Item& item) const {
        if (item.subAssembly) return item.assembly;
        return item.bodies.Count() > 0 ? item.bodies[0] : nullptr;
    }
    bool subAssembly(const Item& item) const { return item.subAssembly; }

    void describe(const Item& item, KIVOAssemblyCensus::Instance& entry) {
        if (item.root) return;  // placed at the identity
        KIVOMorph3D motion;
        entry.transformResult = item.subAssembly ? x.GetAssemblyInstanceTransformation(item.instance, motion)
                                                 : x.GetPartInstanceTransformation(item.instance, motion);
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) entry.transform[3 * col + row] = motion.affine().GetElement(row, col);
        for (int k = 0; k < 3; ++k) entry.transform[9 + k] = motion.translation()[k];
        entry.scale = motion.scaleFactor();
    }

    std::string partName(const Item&) { return ""; }

    KIVRResult partCensus(const Item& item, KIVOBRepCensus& census) {
        if (!m_brep) return KIVR_UNSUPPORTED_REPRESENTATION;
        KIVOBodySelection selection(m_brep, item.bodies);
        census = kivoTakeBRepCensus(selection);
        return KIVR_SUCCESS;
    }

private:
    KIVOOldAssemblyExporter& x;
    KIVOBRepExporter* m_brep;
};

}  // namespace

KIVOAssemblyCensus kivoTakeAssemblyCensus(KIVOAssemblyExporter& exporter, KIVOConverter& converter, bool partCensuses,
                                          long treeLimit) {
    KIVOAssemblyCensus census;
    IdentifierSource source(exporter, converter);
    TreeCensus<IdentifierSource>(source, census).run(partCensuses, treeLimit);
    return census;
}

KIVOAssemblyCensus kivoTakeOldAssemblyCensus(KIVOOldAssemblyExporter& exporter, KIVOBRepExporter* brep,
                                             bool partCensuses, long treeLimit) {
    KIVOAssemblyCensus census;
    OldStyleSource source(exporter, brep);
    TreeCensus<OldStyleSource>(source, census).run(partCensuses, treeLimit);
    return census;
}
