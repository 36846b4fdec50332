// The assembly census (kivo_census.h) over either kind of assembly exporter.
//
// A tree that shares its sub-assemblies stands for as many placements as it
// has paths, which grow as the product of the uses per level. So the census
// counts over the shared tree: each distinct definition is asked for its
// components once, and the placements follow from the uses of each
// definition, summed parents first. Only the first instances of the full
// tree are listed.
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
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

// The box of `box` moved by the motion: of its eight corners moved.
KIVOBox3D movedBox(const KIVOMorph3D& motion, const KIVOBox3D& box) {
    KIVOBox3D moved;
    if (box.isEmpty()) return moved;
    for (int corner = 0; corner < 8; ++corner)
        moved.ExtendTo(motion.Transform(KIVOPoint3D(corner & 1 ? box.high().x() : box.low().x(),
                                                    corner & 2 ? box.high().y() : box.low().y(),
                                                    corner & 4 ? box.high().z() : box.low().z())));
    return moved;
}

// Whether the motion's linear part takes each axis onto an axis (a signed
// permutation), so that a box moved by its corners is the box of what it
// held, moved.
bool keepsAxes(const KIVOMorph3D& motion) {
    const KIVOAffine3D& a = motion.affine();
    for (int col = 0; col < 3; ++col) {
        int units = 0;
        for (int row = 0; row < 3; ++row) {
            const double e = std::fabs(a.GetElement(row, col));
            if (std::fabs(e - 1.0) <= 1e-12) ++units;
            else if (e > 1e-12) return false;
        }
        if (units != 1) return false;
    }
    return true;
}

// A definition (or a part, as -1 - its index) under a motion, for telling
// distinct placements apart.
struct Placement {
    int what;
    double values[13];
    Placement(int w, const KIVOMorph3D& m) : what(w) {
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) values[3 * row + col] = m.affine().GetElement(row, col);
        for (int k = 0; k < 3; ++k) values[9 + k] = m.translation()[k];
        values[12] = m.scaleFactor();
    }
    bool operator==(const Placement& o) const {
        return what == o.what && std::memcmp(values, o.values, sizeof values) == 0;
    }
};
struct PlacementHash {
    size_t operator()(const Placement& p) const {
        size_t h = std::hash<int>()(p.what);
        for (double v : p.values) h = h * 1000003u ^ std::hash<double>()(v);
        return h;
    }
};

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
//   placement(item)            the motion that places the item in what holds it
//   partName(item)             the name of a part definition
//   partCensus(item, census, placements, box)
//                              the part's B-rep census, and its geometry under
//                              each placement boxed into `box`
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
        if (!partCensuses) return;
        c.boxOfPartBoxes = !distinctPlacements(treeLimit);
        for (size_t i = 0; i < c.parts.size(); ++i) {
            static const std::vector<KIVOMorph3D> none;
            c.parts[i].result = s.partCensus(m_partItems[i], c.parts[i].census,
                                             c.boxOfPartBoxes ? none : m_placements[i], c.box);
        }
        if (c.boxOfPartBoxes) boxOfPartBoxes();
    }

private:
    // A component of a definition in the shared tree: the definition or the
    // part it places.
    struct Edge {
        int to;
        bool subAssembly;
        KIVOMorph3D placement;  // of the component in the definition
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
        std::vector<std::vector<Edge>>& edges = m_edges;
        edges.assign(1, {});
        std::vector<int>& finished = m_finished;
        finished.clear();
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
                edges[static_cast<size_t>(from)].push_back(Edge{partOf(item, key), false, s.placement(item)});
                continue;
            }
            auto known = definitionIndex.find(key);
            if (known != definitionIndex.end()) {
                if (open.count(known->second)) ++c.cycles;  // back into a definition open above
                else edges[static_cast<size_t>(from)].push_back(Edge{known->second, true, s.placement(item)});
                continue;
            }
            const int at = static_cast<int>(edges.size());
            edges.emplace_back();
            definitionIndex.emplace(key, at);
            edges[static_cast<size_t>(from)].push_back(Edge{at, true, s.placement(item)});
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

    // Each part's distinct placements (the motions along a path composed),
    // each definition entered once per distinct motion that places it;
    // false when there are more than `limit` distinct placements.
    bool distinctPlacements(long limit) {
        m_placements.assign(c.parts.size(), {});
        struct Open {
            int definition;
            KIVOMorph3D motion;
        };
        std::vector<Open> open{{0, KIVOMorph3D()}};
        std::unordered_set<Placement, PlacementHash> seen;
        while (!open.empty()) {
            const Open at = open.back();
            open.pop_back();
            for (const Edge& e : m_edges[static_cast<size_t>(at.definition)]) {
                const KIVOMorph3D motion = at.motion * e.placement;
                if (!seen.insert(Placement(e.subAssembly ? e.to : -1 - e.to, motion)).second) continue;
                if (static_cast<long>(seen.size()) > limit) return false;
                if (e.subAssembly) open.push_back({e.to, motion});
                else m_placements[static_cast<size_t>(e.to)].push_back(motion);
            }
        }
        for (const std::vector<KIVOMorph3D>& p : m_placements) c.boxedPlacements += static_cast<long>(p.size());
        return true;
    }

    // The box of the tree by its definitions, children first: each the box
    // of its components' boxes moved by their placements.
    void boxOfPartBoxes() {
        std::vector<KIVOBox3D> boxes(m_edges.size());
        for (int d : m_finished)
            for (const Edge& e : m_edges[static_cast<size_t>(d)])
                boxes[static_cast<size_t>(d)].ExtendTo(
                    movedBox(e.placement, e.subAssembly ? boxes[static_cast<size_t>(e.to)]
                                                        : c.parts[static_cast<size_t>(e.to)].census.box));
        c.box = boxes[0];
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
    std::vector<std::vector<Edge>> m_edges;  // the shared tree: each definition's components
    std::vector<int> m_finished;             // definitions, children before their parents
    std::vector<std::vector<KIVOMorph3D>> m_placements;  // of each part, distinct
};

// A part's own census and its geometry's box under each placement: moved
// by the corners of its own box where a placement keeps the axes, boxed
// anew with the geometry placed where it turns them.
template <class Box>
void placedBoxes(const KIVOBRepCensus& census, const std::vector<KIVOMorph3D>& placements, Box boxPlaced,
                 KIVOBox3D& box) {
    for (const KIVOMorph3D& m : placements) box.ExtendTo(keepsAxes(m) ? movedBox(m, census.box) : boxPlaced(m));
}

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

    KIVOMorph3D placement(const Item& item) {
        KIVOAssemblyComponentTransform transform;
        if (x.GetTransform(item.instance, transform) != KIVR_SUCCESS) return KIVOMorph3D();
        return transform.ToMorph();
    }

    std::string partName(const Item& item) { return definitionName(item); }

    KIVRResult partCensus(const Item& item, KIVOBRepCensus& census, const std::vector<KIVOMorph3D>& placements,
                          KIVOBox3D& box) {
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
            if (KIVRResult::IsSuccess(result)) {
                census = kivoTakeBRepCensus(*brep);
                placedBoxes(census, placements, [&](const KIVOMorph3D& m) { return kivoTakeBRepBox(*brep, m); }, box);
            }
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

    KIVOMorph3D placement(const Item& item) {
        KIVOMorph3D motion;
        if (item.root) return motion;
        const KIVRResult result = item.subAssembly ? x.GetAssemblyInstanceTransformation(item.instance, motion)
                                                   : x.GetPartInstanceTransformation(item.instance, motion);
        return result == KIVR_SUCCESS ? motion : KIVOMorph3D();
    }

    std::string partName(const Item&) { return ""; }

    KIVRResult partCensus(const Item& item, KIVOBRepCensus& census, const std::vector<KIVOMorph3D>& placements,
                          KIVOBox3D& box) {
        if (!m_brep) return KIVR_UNSUPPORTED_REPRESENTATION;
        KIVOBodySelection selection(m_brep, item.bodies);
        census = kivoTakeBRepCensus(selection);
        placedBoxes(census, placements, [&](const KIVOMorph3D& m) { return kivoTakeBRepBox(selection, m); }, box);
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
