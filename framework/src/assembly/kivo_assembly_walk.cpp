/*
 * Walks the structure an exporter describes, depth first, with an explicit stack instead of
 * recursion. Both walks list children through components, classify each one through describe, and
 * keep the set of definitions open on the current path so that a definition containing itself is
 * not entered again. run reports each occurrence to a visitor up to a limit, while countParts
 * enters a definition at most once and reuses its total. Failure to list the roots fails the walk;
 * failure to list a sub-assembly only leaves its contents out.
 */
#include "kivo/assembly/kivo_assembly_walk.h"

#include <climits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

KIVOAssemblyWalk::Visitor::~Visitor() = default;
bool KIVOAssemblyWalk::Visitor::visit(const Node&) { return true; }
void KIVOAssemblyWalk::Visitor::cycle(const Node&) {}

// A null definition asks for the roots. Components that fail or have no native object are dropped,
// so positions may shift: if component 2 of 5 fails, the list has 4 entries and component 3 sits
// at position 2.
KIVRResult KIVOAssemblyWalk::components(KIVOAssemblyExporter& exporter, const KIVOIdentifier* definition,
                                        KIVODynamicArray<KIVOIdentifier>& instances) {
    instances.Clear();
    int count = 0;
    KIVRResult result = definition ? exporter.GetComponentsCount(*definition, count) : exporter.GetComponentsCount(count);
    if (result != KIVR_SUCCESS) return result;
    for (int k = 0; k < count; ++k) {
        // GetComponent writes only the address and the representation.
        KIVOIdentifier instance(nullptr, KIVOAssemblyExporter::KIVOAssemblyInstanceType, &exporter);
        KIVRResult r = definition ? exporter.GetComponent(*definition, k, instance) : exporter.GetComponent(k, instance);
        if (r == KIVR_SUCCESS && instance.GetNativeObject()) instances.Add(instance);
    }
    return KIVR_SUCCESS;
}

// node.instance must be set beforehand; the definition, its result code and the sub-assembly flag
// are filled in here.
void KIVOAssemblyWalk::describe(KIVOAssemblyExporter& exporter, Node& node) {
    node.definition = KIVOIdentifier(nullptr, KIVOAssemblyExporter::KIVOAssemblyDefinitionType, &exporter);
    node.definitionResult = exporter.GetDefinition(node.instance, node.definition);
    node.subAssembly = false;
    if (node.definitionResult != KIVR_SUCCESS) {
        // The address is cleared in case the failed call wrote one, so callers can test the native
        // object alone.
        node.definition.SetNativeObject(nullptr);
        return;
    }
    // If IsSubAssembly fails, the flag stays false and the node is treated as a part.
    bool sub = false;
    if (node.definition.GetNativeObject() && exporter.IsSubAssembly(node.definition, sub) == KIVR_SUCCESS)
        node.subAssembly = sub;
}

namespace {

struct Frame {
    const void* definition;  // open on the path; null for the roots
    long node;
    int depth;
    KIVODynamicArray<KIVOIdentifier> children;
    int next = 0;
};

}  // namespace

KIVRResult KIVOAssemblyWalk::run(Visitor& visitor) {
    m_visited = m_cycles = 0;
    m_truncated = false;

    // The bottom frame stands for the document itself: index −1 and depth 0 give the root
    // instances parent −1 and depth 1.
    std::vector<Frame> stack(1, Frame{nullptr, -1, 0, {}});
    KIVRResult result = components(m_exporter, nullptr, stack.back().children);
    if (result != KIVR_SUCCESS) return result;

    std::unordered_set<const void*> path;
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.children.Count()) {
            // Leaving a definition takes it off the path, so a later sibling using the same
            // definition is walked again and not taken for a cycle.
            if (top.definition) path.erase(top.definition);
            stack.pop_back();
            continue;
        }
        Node node;
        node.instance = top.children[top.next++];
        node.depth = top.depth + 1;
        node.parent = top.node;
        describe(m_exporter, node);

        const void* definition = node.definition.GetNativeObject();
        // Only an open ancestor makes a cycle. If A holds B twice, both are visited; if B holds A,
        // that inner A goes to cycle() and gets no index.
        if (node.subAssembly && path.count(definition)) {
            ++m_cycles;
            visitor.cycle(node);
            continue;
        }
        // Tested before the visit, so with a limit of 3 and exactly 3 nodes the walk is not marked
        // truncated; a fourth node marks it. The result is still KIVR_SUCCESS.
        if (m_visited >= m_limit) {
            m_truncated = true;
            break;
        }
        node.index = m_visited++;
        // A false answer from the visitor skips what lies below this node; its siblings are still
        // visited.
        if (!visitor.visit(node) || !node.subAssembly) continue;

        Frame child{definition, node.index, node.depth, {}};
        if (components(m_exporter, &node.definition, child.children) != KIVR_SUCCESS) continue;
        // Inserted only once the children are listed, so that each path entry has a frame that
        // will erase it.
        path.insert(definition);
        stack.push_back(std::move(child));  // `top` is not used past this point
    }
    return KIVR_SUCCESS;
}

namespace {

struct CountFrame {
    KIVOIdentifier definition;
    KIVODynamicArray<KIVOIdentifier> children;
    int next = 0;
    long long partInstances = 0;
};

// Both arguments are at most INT_MAX, so the long long sum cannot overflow, and the cap lets the
// final total fit an int.
long long saturated(long long a, long long b) { return a + b > INT_MAX ? INT_MAX : a + b; }

}  // namespace

KIVRResult KIVOAssemblyWalk::countParts(KIVOAssemblyExporter& exporter, PartCounts& counts) {
    counts = PartCounts();
    std::vector<CountFrame> stack(1);
    KIVRResult result = components(exporter, nullptr, stack.back().children);
    if (result != KIVR_SUCCESS) return result;

    // A sub-assembly with 3 parts used 10 times is walked once: the first use adds 3 when its
    // frame closes, and the other nine add 3 each from this map, 30 in all.
    std::unordered_map<const void*, long long> below;  // part instances under a finished definition
    std::unordered_set<const void*> path, parts;
    while (true) {
        CountFrame& top = stack.back();
        if (top.next >= top.children.Count()) {
            // The root frame is never popped, because its partInstances is the final answer read
            // after the loop.
            if (stack.size() == 1) break;
            // Both values are copied out first, since `top` dangles after pop_back.
            const void* done = top.definition.GetNativeObject();
            long long sum = top.partInstances;
            below[done] = sum;
            path.erase(done);
            stack.pop_back();
            stack.back().partInstances = saturated(stack.back().partInstances, sum);
            continue;
        }
        Node node;
        node.instance = top.children[top.next++];
        describe(exporter, node);
        const void* definition = node.definition.GetNativeObject();
        // An instance without a definition counts as nothing here, though run does visit it.
        if (!definition) continue;
        if (!node.subAssembly) {
            parts.insert(definition);
            top.partInstances = saturated(top.partInstances, 1);
            continue;
        }
        auto known = below.find(definition);
        if (known != below.end()) {
            top.partInstances = saturated(top.partInstances, known->second);
            continue;
        }
        // A cycle is counted but adds no part instances.
        if (path.count(definition)) {
            ++counts.cycles;
            continue;
        }
        CountFrame child;
        child.definition = node.definition;
        if (components(exporter, &node.definition, child.children) != KIVR_SUCCESS) continue;
        path.insert(definition);
        stack.push_back(std::move(child));
    }
    counts.uniqueParts = parts.size() > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(parts.size());
    counts.partInstances = static_cast<int>(stack.back().partInstances);
    return KIVR_SUCCESS;
}
