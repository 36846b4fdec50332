/*
 * Turns a lump's tag tree into indented text: one walk goes from each shell down to its coedges,
 * then lists the shell's edges and the vertices they reach. Names come from a single Names object,
 * so the order of the walk fixes the numbers. Ordinals stand in for addresses, which lets dumps of
 * separately built trees compare equal.
 */
#include "support/tag_tree_dump.h"

#include <map>
#include <sstream>
#include <vector>

namespace vandu_test {

namespace {

// Names by first appearance, one series per prefix.
class Names {
public:
    // A null tag gives "-" and uses up no number. Otherwise a new tag gets the series' size plus
    // one: after F1 and F2 comes F3.
    std::string operator()(char prefix, const void* tag) {
        if (!tag) return "-";
        auto& series = m_names[prefix];
        auto it = series.find(tag);
        if (it == series.end()) it = series.emplace(tag, static_cast<int>(series.size()) + 1).first;
        return prefix + std::to_string(it->second);
    }

private:
    std::map<char, std::map<const void*, int>> m_names;
};

}  // namespace

std::string dumpTagTree(const IGES_LumpTagHandle& lump) {
    std::ostringstream out;
    if (!lump) return "no lump\n";
    Names name;
    out << "lump shells=" << lump->getNumberOfShells() << "\n";
    for (const IGES_ShellTagHandle& shell : lump->getShells()) {
        out << " shell faces=" << shell->getNumberOfFaces() << "\n";
        for (const IGES_FaceTagHandle& face : shell->getFaces()) {
            out << "  face " << name('F', face.get()) << " sense=" << face->isForward()
                << " edges=" << face->getNumberOfEdges() << "\n";
            for (const IGES_LoopTagHandle& loop : face->getLoops()) {
                out << "   loop " << name('L', loop.get()) << " outer=" << loop->isOuterLoop()
                    << " ring=" << loop->isRingBuilt() << " pref=" << loop->getTrimCrvPref() << "\n";
                // Names are given left to right, so an unseen partner is numbered here, ahead of
                // its own line: C1 may print partner=C2.
                for (const IGES_CoedgeTagHandle& c : loop->getCoedges())
                    out << "    coedge " << name('C', c.get()) << " sense=" << c->isForward()
                        << " partner=" << name('C', c->getPartner().get()) << " edge=" << name('E', c->getEdge().get())
                        << " pcurve=" << (c->getPCurve() ? 1 : 0) << "\n";
            }
        }
        out << "  edges\n";
        std::vector<IGES_VertexTagHandle> vertices;
        for (const IGES_EdgeTagHandle& e : shell->getEdges()) {
            out << "   " << name('E', e.get()) << " " << name('V', e->getStartVertex().get()) << " -> "
                << name('V', e->getEndVertex().get()) << " coedges=" << e->getNumberOfCoedges() << "\n";
            for (const IGES_VertexTagHandle& v : {e->getStartVertex(), e->getEndVertex()})
                if (v) vertices.push_back(v);
        }
        out << "  vertices\n";
        // Edges share vertices, so the list holds repeats. This map is new for each shell, while
        // names run through the whole lump.
        std::map<const void*, bool> listed;
        for (const IGES_VertexTagHandle& v : vertices) {
            if (listed[v.get()]) continue;
            listed[v.get()] = true;
            const KIVOPoint3D p = v->getPoint();
            out << "   " << name('V', v.get()) << " (" << p[0] << "," << p[1] << "," << p[2]
                << ") edges=" << v->getNumberOfEdges() << "\n";
        }
    }
    return out.str();
}

}  // namespace vandu_test
