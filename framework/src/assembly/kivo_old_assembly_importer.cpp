#include "kivo/assembly/kivo_old_assembly_importer.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "kivo/base/kivo_error.h"
#include "kivo/document/kivo_brep_views.h"
#include "kivo/document/kivo_document.h"

#include "document/detail/import_mode.h"

KIVODefaultOldAssemblyImporter::KIVODefaultOldAssemblyImporter(KIVODocument* document)
    : KIVOImportRepresentation(document, "OldAssembly") {}

KIVODefaultOldAssemblyImporter::~KIVODefaultOldAssemblyImporter() = default;

bool KIVODefaultOldAssemblyImporter::modeFlag(const char* leaf, bool missing) const {
    return kivo_detail::importModeFlag(GetDocument(), leaf, missing);
}

bool KIVODefaultOldAssemblyImporter::GetFlagToFlattenAssembly() const { return modeFlag("Assem.true/Flatten", false); }

void* KIVODefaultOldAssemblyImporter::GetAssemblyAt(int index) const {
    return index >= 0 && index < m_assemblies.Count() ? m_assemblies[index] : nullptr;
}
int KIVODefaultOldAssemblyImporter::GetNumberOfAssemblies() const { return m_assemblies.Count(); }
void* KIVODefaultOldAssemblyImporter::GetPartAt(int index) const {
    return index >= 0 && index < m_parts.Count() ? m_parts[index] : nullptr;
}
int KIVODefaultOldAssemblyImporter::GetNumberOfParts() const { return m_parts.Count(); }

KIVRResult KIVODefaultOldAssemblyImporter::ImportSelection(KIVOBRepExporter*, Gk_ImportContext*,
                                                           KIVODynamicArray<void*>&) {
    return KIVR_UNSUPPORTED;
}
KIVRResult KIVODefaultOldAssemblyImporter::Cleanup(KIVODynamicArray<void*>&) { return KIVR_SUCCESS; }
void* KIVODefaultOldAssemblyImporter::CreateAssembly(KIVODynamicArray<KIVOMorph3D>,
                                                     KIVODynamicArray<KIVODynamicArray<void*>>,
                                                     KIVODynamicArray<KIVOMorph3D>, KIVODynamicArray<void*>) {
    return nullptr;
}
KIVRResult KIVODefaultOldAssemblyImporter::AddAssembly(void*) { return KIVR_UNSUPPORTED; }

namespace {

struct SubReference {
    void* assembly;
    KIVOMorph3D motion;
    bool cut = false;  // would close a cycle
};

// One source assembly as the walk found it.
struct AssemblyNode {
    void* source = nullptr;
    KIVODynamicArray<KIVOMorph3D> partMotions;
    std::vector<KIVODynamicArray<void*>> partBodies;  // source bodies per placement
    std::vector<SubReference> subs;
    void* target = nullptr;
};

class SourceWalk {
public:
    explicit SourceWalk(KIVOOldAssemblyExporter& exporter) : m_exporter(exporter) {}

    std::vector<AssemblyNode> nodes;          // in first-seen order
    std::vector<size_t> postOrder;            // children before parents
    std::vector<void*> bodies;                // distinct source bodies, first seen first
    std::unordered_map<const void*, size_t> index;  // source assembly -> node
    std::vector<void*> cycles;                // assemblies that would have been entered again

    void run(const KIVODynamicArray<void*>& roots) {
        for (void* root : roots)
            if (root && !index.count(root)) walkFrom(root);
    }

private:
    struct Frame {
        size_t node;
        size_t next;
    };

    size_t expand(void* assembly) {
        size_t at = nodes.size();
        index[assembly] = at;
        nodes.emplace_back();
        AssemblyNode& node = nodes.back();
        node.source = assembly;

        KIVODynamicArray<void*> instances;
        m_exporter.GetPartInstances(assembly, instances);
        for (void* instance : instances) {
            KIVODynamicArray<void*> placed;
            m_exporter.GetPartDefinition(instance, placed);
            KIVODynamicArray<void*> kept;
            for (void* body : placed) {
                if (!body) continue;
                kept.Add(body);
                if (m_seenBodies.insert(body).second) bodies.push_back(body);
            }
            KIVOMorph3D motion;
            m_exporter.GetPartInstanceTransformation(instance, motion);
            node.partMotions.Add(motion);
            node.partBodies.push_back(kept);
        }

        KIVODynamicArray<void*> subInstances;
        m_exporter.GetSubAssemblyInstances(assembly, subInstances);
        for (void* instance : subInstances) {
            void* sub = nullptr;
            m_exporter.GetAssemblyDefinitaion(instance, sub);
            if (!sub) continue;
            KIVOMorph3D motion;
            m_exporter.GetAssemblyInstanceTransformation(instance, motion);
            node.subs.push_back(SubReference{sub, motion});
        }
        return at;
    }

    void walkFrom(void* root) {
        std::vector<Frame> stack(1, Frame{expand(root), 0});
        std::unordered_set<const void*> path{root};
        while (!stack.empty()) {
            Frame& top = stack.back();
            AssemblyNode& node = nodes[top.node];  // `nodes` grows only in expand, below
            if (top.next >= node.subs.size()) {
                path.erase(node.source);
                postOrder.push_back(top.node);
                stack.pop_back();
                continue;
            }
            SubReference& sub = node.subs[top.next++];
            if (path.count(sub.assembly)) {
                sub.cut = true;
                cycles.push_back(sub.assembly);
                continue;
            }
            if (index.count(sub.assembly)) continue;  // made once, shared
            void* entered = sub.assembly;
            size_t child = expand(entered);  // may move `nodes`: no reference is used past here
            path.insert(entered);
            stack.push_back(Frame{child, 0});
        }
    }

    KIVOOldAssemblyExporter& m_exporter;
    std::unordered_set<const void*> m_seenBodies;
};

}  // namespace

KIVRResult KIVODefaultOldAssemblyImporter::Import(KIVOExportRepresentation* source, Gk_ImportContext* context) {
    m_trace.clear();
    m_parts.Clear();
    m_assemblies.Clear();
    if (!source) return KIVR_MISSING;
    KIVOOldAssemblyExporter* exporter = dynamic_cast<KIVOOldAssemblyExporter*>(source);
    if (!exporter) return KIVR_UNSUPPORTED_REPRESENTATION;
    if (!modeFlag("Assem", true)) return KIVR_SUCCESS;
    if (GetFlagToFlattenAssembly()) {
        KIVOError::Printf("Flattening of assemblies is not supported; the assemblies were not imported.");
        return KIVR_UNSUPPORTED;
    }

    Gk_ImportContext own(GetDocument(), exporter->GetDocument(), KIVOMorph3D());
    if (!context) context = &own;
    KIVRResult result = KIVR_SUCCESS;
    auto keep = [&result](KIVRResult r) {
        if (result == KIVR_SUCCESS && r != KIVR_SUCCESS) result = r;
    };

    // 1. The walk.
    KIVODynamicArray<void*> roots;
    keep(exporter->GetAssemblies(roots));
    SourceWalk walk(*exporter);
    walk.run(roots);
    for (void* again : walk.cycles) {
        KIVOError::Printf("An assembly contains itself; the sub-assembly instance that closes the cycle is skipped.");
        m_trace.push_back({CycleSkipped, again, KIVR_SUCCESS});
    }

    // 2. Every distinct part body, once.
    std::unordered_map<const void*, KIVODynamicArray<void*>> targets;
    if (!walk.bodies.empty()) {
        KIVOExportRepresentation* representation = nullptr;
        KIVODocument* sourceDocument = exporter->GetDocument();
        KIVRResult made = sourceDocument ? sourceDocument->GetBrelvinExportRep("BRep", representation)
                                         : KIVRResult(KIVR_MISSING);
        std::unique_ptr<KIVOExportRepresentation> owned(representation);
        KIVOBRepExporter* parts = dynamic_cast<KIVOBRepExporter*>(representation);
        if (made != KIVR_SUCCESS || !parts) {
            KIVOError::Printf("The source offers no B-rep representation; the parts were not imported.");
            keep(made != KIVR_SUCCESS ? made : KIVRResult(KIVR_UNSUPPORTED_REPRESENTATION));
        } else {
            for (void* body : walk.bodies) {
                KIVODynamicArray<void*> selected{body};
                KIVOBodySelection selection(parts, selected);
                KIVODynamicArray<void*> made;
                KIVRResult r = ImportSelection(&selection, context, made);
                m_trace.push_back({ImportSelectionCall, body, r});
                keep(r);
                for (void* target : made) m_parts.Add(target);
                targets[body] = std::move(made);
            }
        }
    }

    // 3. Assemblies bottom up, each once.
    for (size_t at : walk.postOrder) {
        AssemblyNode& node = walk.nodes[at];
        KIVODynamicArray<KIVODynamicArray<void*>> partBodies;
        for (const KIVODynamicArray<void*>& placed : node.partBodies) {
            KIVODynamicArray<void*> bodies;
            for (void* body : placed) {
                auto found = targets.find(body);
                if (found != targets.end())
                    for (void* target : found->second) bodies.Add(target);
            }
            partBodies.Add(bodies);
        }
        KIVODynamicArray<KIVOMorph3D> subMotions;
        KIVODynamicArray<void*> subAssemblies;
        for (const SubReference& sub : node.subs) {
            if (sub.cut) continue;
            void* made = walk.nodes[walk.index.at(sub.assembly)].target;
            if (!made) continue;  // its CreateAssembly failed, and was reported
            subMotions.Add(sub.motion);
            subAssemblies.Add(made);
        }
        node.target = CreateAssembly(node.partMotions, partBodies, subMotions, subAssemblies);
        KIVRResult r = node.target ? KIVRResult(KIVR_SUCCESS) : KIVRResult(KIVR_FAILURE);
        m_trace.push_back({CreateAssemblyCall, node.source, r});
        keep(r);
        if (node.target) m_assemblies.Add(node.target);
    }

    // 4. The roots, then one cleanup.
    for (void* root : roots) {
        if (!root) continue;
        void* made = walk.nodes[walk.index.at(root)].target;
        if (!made) continue;
        KIVRResult r = AddAssembly(made);
        m_trace.push_back({AddAssemblyCall, made, r});
        keep(r);
    }
    KIVRResult r = Cleanup(m_parts);
    m_trace.push_back({CleanupCall, nullptr, r});
    keep(r);
    return result;
}
