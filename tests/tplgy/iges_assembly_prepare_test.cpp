// The reshaping of assembly trees: the root assemblies after a read (the
// promotion of a single root instance, the dissolving of part assemblies),
// the walks of a tree, the preparation for writing with its folding of parts
// used once, the unit change, and a written tree read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "kivo/base/kivo_box.h"
#include "support/iges_composer.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_associate_402.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_dat_ent/iges_xform_124.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

using vandu_test::hollerith;
using vandu_test::IgesComposer;
using vandu_test::pointerList;
using vandu_test::TempDir;

const char kDependent[] = "00010000";

// The world point of a leaf: a placed body's box corner moved by the
// placements and instances above it.
using Point = std::array<double, 3>;

Point pointOf(const KIVOPoint3D& p) { return {p[0], p[1], p[2]}; }

// The leaves below a node: each placed body's low box corner in the node's
// frame, moved by `above`; sorted, as a multiset.
void collectLeaves(const IGES_AssemblyTag& node, const KIVOMorph3D& above, std::vector<Point>& out) {
    for (const IGES_InstanceTagHandle& p : node.placements) {
        KIVOBox3D box;
        p->getBody()->GetBoundingBox(box);
        out.push_back(pointOf(above.multiply(p->getMorph()).Transform(box.low())));
    }
    for (const IGES_InstanceTagHandle& s : node.subReferences)
        collectLeaves(*s->getDefinition(), above.multiply(s->getMorph()), out);
}

std::vector<Point> leavesOf(const IGES_AssemblyTag& node, const KIVOMorph3D& above = KIVOMorph3D()) {
    std::vector<Point> out;
    collectLeaves(node, above, out);
    std::sort(out.begin(), out.end());
    return out;
}

void expectSamePoints(const std::vector<Point>& a, const std::vector<Point>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[i][k], b[i][k], 1e-9) << "leaf " << i << " axis " << k;
}

void expectTranslation(const KIVOMorph3D& m, double x, double y, double z) {
    EXPECT_DOUBLE_EQ(m.translation()[0], x);
    EXPECT_DOUBLE_EQ(m.translation()[1], y);
    EXPECT_DOUBLE_EQ(m.translation()[2], z);
}

int memberCount(const iges_subfigdef_308& d, const iges_entityHandle& e) {
    return static_cast<int>(std::count(d.members.begin(), d.members.end(), e));
}

// ---- Trees read from a composed file, as the document's load builds them ----

// One assembly file: a part PART (a line), SUB placing PART once at (0, y, 0),
// and ASM with a line of its own and SUB at (0, 0, 7); the test adds its root
// instances. The preprocessor text decides the sending system.
struct AssemblyFile {
    explicit AssemblyFile(double partY = 5) {
        partLine = c.add(110, "0.,0.,0.,1.,0.,0.", 0, kDependent);
        part = definition("PART", {partLine});
        partUse = instance(part, 0, partY, 0, kDependent);
        sub = definition("SUB", {partUse});
        asmLine = c.add(110, "0.,0.,0.,0.,2.,0.", 0, kDependent);
        subUse = instance(sub, 0, 0, 7, kDependent);
        assembly = definition("ASM", {asmLine, subUse});
    }
    ~AssemblyFile() {
        if (top) top->release();
        IGES_DocumentTag::cleanAssemblyMaps();
        for (const IGES_InstanceTagHandle& t : rootTags) t->unHook();
    }
    int definition(const std::string& name, const std::vector<int>& members) {
        return c.add(308, "0," + hollerith(name) + "," + pointerList(members), 0, kDependent);
    }
    int instance(int def, double x, double y, double z, const char* status = "00000000") {
        return c.add(408, std::to_string(def) + "," + std::to_string(x) + "," + std::to_string(y) + "," +
                              std::to_string(z) + ",1.",
                     0, status);
    }
    void preprocessor(const std::string& text) { c.setGlobalParam(6, hollerith(text)); }

    // Reads the file and files every root instance under one top assembly,
    // its definition a key of aMap, as the document's load does.
    void load() {
        const std::string path = dir.file("assembly.igs");
        vandu_test::writeFile(path, c.build());
        int count = 0;
        roots = KIVODynamicArray<iges_entityHandle>();
        ASSERT_EQ(api_iges_read(path.c_str(), 0, count, roots), 1);
        for (const iges_entityHandle& root : roots) {
            if (root->entity_id() != 408) continue;
            const iges_subfiginst_408Handle entity = kivoHandleCast<iges_subfiginst_408>(root);
            IGES_InstanceTagHandle tag(new IGES_InstanceTag(entity, IGES_AssemblyTagHandle()));
            rootTags.push_back(tag);
            if (!tag->getDefinition()) continue;
            if (!top) top = new IGES_AssemblyTag;
            top->addSubReferences(tag);
            IGES_DocumentTag::aMap.Add(entity->definition, top);
        }
    }
    IGES_AssemblyTagHandle nodeOf(const IGES_InstanceTagHandle& use) { return use->getDefinition(); }

    IgesComposer c;
    TempDir dir;
    int partLine, part, partUse, sub, asmLine, subUse, assembly;
    KIVODynamicArray<iges_entityHandle> roots;
    std::vector<IGES_InstanceTagHandle> rootTags;
    IGES_AssemblyTagHandle top;
};

void setOption(bool on) { IGES_OptionDoc::setReadAssemblyOptimise(on); }

TEST(AssemblyRoots, NoRootInstanceGivesNoRoots) {
    AssemblyFile f;
    f.load();
    EXPECT_TRUE(IGES_AssemblyTag::prepareRootAssembliesAfterIgesRead().IsEmpty());
}

TEST(AssemblyRoots, TheSingleRootInstanceOfSendingSystems6And7IsPromoted) {
    struct Case {
        const char* preprocessor;
        int system;
        double x;  // 0: the root instance is the identity
    };
    for (const Case& k : {Case{"Mardel BELM/IGES 4.0", 6, 10}, Case{"Mardel PS/IGES 2.1", 7, 10},
                          Case{"Mardel GENERIC/IGES", 7, 0}, Case{"Mardel BELM/IGES", 6, 0}}) {
        SCOPED_TRACE(k.preprocessor);
        setOption(true);
        AssemblyFile f;
        f.preprocessor(k.preprocessor);
        f.instance(f.assembly, k.x, 0, 0);
        f.load();
        EXPECT_EQ(IGES_Def::sending_system_id, k.system);
        ASSERT_EQ(f.rootTags.size(), 1u);
        const IGES_InstanceTagHandle root = f.rootTags[0];
        const IGES_AssemblyTagHandle assembly = root->getDefinition();

        const KIVODynamicArray<IGES_AssemblyTagHandle> roots = IGES_AssemblyTag::prepareRootAssembliesAfterIgesRead();
        EXPECT_TRUE(IGES_AssemblyTag::bOptimizeRootInstanceForRead);
        ASSERT_EQ(roots.Count(), 1);
        EXPECT_EQ(roots[0], assembly);
        EXPECT_FALSE(root->getParent());
        EXPECT_TRUE(f.top->subReferences.IsEmpty());
        EXPECT_EQ(assembly->GetInstances()[0], root);
        // The definition's own placement and sub-reference carry the root's
        // motion; SUB is no part (it has a sub-reference), so it stays.
        ASSERT_EQ(assembly->placements.Count(), 1);
        ASSERT_EQ(assembly->subReferences.Count(), 1);
        expectTranslation(assembly->placements[0]->getMorph(), k.x, 0, 0);
        expectTranslation(assembly->subReferences[0]->getMorph(), k.x, 0, 7);
        // Below it nothing moved: PART was dissolved into SUB at its own use.
        const IGES_AssemblyTagHandle sub = assembly->subReferences[0]->getDefinition();
        ASSERT_EQ(sub->placements.Count(), 1);
        EXPECT_TRUE(sub->subReferences.IsEmpty());
        expectTranslation(sub->placements[0]->getMorph(), 0, 5, 0);
    }
}

TEST(AssemblyRoots, TheTopAssemblyForOtherSendingSystemsOrWithTheOptionOff) {
    struct Case {
        const char* preprocessor;
        bool option;
    };
    for (const Case& k : {Case{"Composer 1.0", true}, Case{"Mardel BELM/IGES", false}, Case{"Mardel PS/IGES", false}}) {
        SCOPED_TRACE(k.preprocessor);
        setOption(k.option);
        AssemblyFile f;
        f.preprocessor(k.preprocessor);
        f.instance(f.assembly, 10, 0, 0);
        f.load();
        const KIVODynamicArray<IGES_AssemblyTagHandle> roots = IGES_AssemblyTag::prepareRootAssembliesAfterIgesRead();
        EXPECT_FALSE(IGES_AssemblyTag::bOptimizeRootInstanceForRead);
        ASSERT_EQ(roots.Count(), 1);
        EXPECT_EQ(roots[0], f.top);
        ASSERT_EQ(f.top->subReferences.Count(), 1);
        EXPECT_EQ(f.top->subReferences[0], f.rootTags[0]);
        EXPECT_EQ(f.rootTags[0]->getParent(), f.top);
        // The definition's own components keep their motions.
        expectTranslation(f.rootTags[0]->getDefinition()->placements[0]->getMorph(), 0, 0, 0);
    }
    setOption(true);
}

TEST(AssemblyRoots, TwoRootInstancesGiveTheTopAssembly) {
    for (bool shared : {true, false}) {
        SCOPED_TRACE(shared ? "one definition" : "two definitions");
        setOption(true);
        AssemblyFile f;
        f.preprocessor("Mardel BELM/IGES");
        f.instance(f.assembly, 10, 0, 0);
        f.instance(shared ? f.assembly : f.sub, 20, 0, 0);
        f.load();
        EXPECT_EQ(IGES_DocumentTag::aMap.Count(), shared ? 1 : 2);
        const KIVODynamicArray<IGES_AssemblyTagHandle> roots = IGES_AssemblyTag::prepareRootAssembliesAfterIgesRead();
        ASSERT_EQ(roots.Count(), 1);
        EXPECT_EQ(roots[0], f.top);
        EXPECT_EQ(f.top->subReferences.Count(), 2);
    }
}

// ---- Trees in memory ----

// Nodes of their own definitions, bodies of lines, placements and uses; every
// node is released at the end, so no cycle outlives a test.
class Trees {
public:
    ~Trees() {
        for (const IGES_AssemblyTagHandle& n : m_nodes) n->release();
        for (const IGES_InstanceTagHandle& i : m_loose) i->unHook();
        IGES_DocumentTag::cleanAssemblyMaps();
    }
    IGES_AssemblyTagHandle node(bool withDefinition = true) {
        m_nodes.emplace_back(new IGES_AssemblyTag);
        if (withDefinition) m_nodes.back()->definition = new iges_subfigdef_308();
        return m_nodes.back();
    }
    // A wire body of the line from (x, 0, 0) to (x + 1, 0, 0).
    IGES_BodyTagHandle body(double x = 0) {
        iges_entityHandle line(new iges_line_110(iges_genpoint3(x, 0, 0), iges_genpoint3(x + 1, 0, 0), nullptr));
        return IGES_BodyTagHandle(new IGES_BodyTag(line));
    }
    // Places the body in the node; the definition lists its entity.
    IGES_InstanceTagHandle place(const IGES_AssemblyTagHandle& parent, const IGES_BodyTagHandle& b,
                                 const KIVOMorph3D& m = KIVOMorph3D()) {
        IGES_InstanceTagHandle p(new IGES_InstanceTag(b, parent, m));
        parent->placements.Add(p);
        if (parent->definition)
            for (const iges_entityHandle& e : b->getEnt()) addMember(*parent->definition, e);
        return p;
    }
    // A 408 of the child's definition at (x, y, z) in the parent; the
    // parent's definition lists it. A null parent gives a root instance.
    IGES_InstanceTagHandle use(const IGES_AssemblyTagHandle& parent, const IGES_AssemblyTagHandle& child, double x = 0,
                               double y = 0, double z = 0) {
        iges_subfiginst_408Handle entity(new iges_subfiginst_408(child->definition, x, y, z, 1.0));
        IGES_InstanceTagHandle u(new IGES_InstanceTag(child, entity, IGES_AssemblyTagHandle()));
        if (parent) {
            parent->addSubReferences(u);
            if (parent->definition) addMember(*parent->definition, iges_entityHandle(entity.get()));
        } else {
            m_loose.push_back(u);
        }
        return u;
    }
    static void addMember(iges_subfigdef_308& d, const iges_entityHandle& e) {
        d.members.Add(e);
        ++d.N;
    }

private:
    std::vector<IGES_AssemblyTagHandle> m_nodes;
    std::vector<IGES_InstanceTagHandle> m_loose;
};

iges_entityHandle entityOf(const IGES_InstanceTagHandle& use) { return iges_entityHandle(use->getSubFigInst().get()); }

double lowX(const IGES_BodyTagHandle& b) {
    KIVOBox3D box;
    b->GetBoundingBox(box);
    return box.low()[0];
}

TEST(PartRemoval, APartUsedThreeTimesUnderOneParent) {
    Trees t;
    IGES_AssemblyTagHandle parent = t.node(), part = t.node();
    const IGES_BodyTagHandle a = t.body(0), b = t.body(5);
    t.place(part, a);
    t.place(part, b);
    const IGES_InstanceTagHandle uses[3] = {t.use(parent, part, 1), t.use(parent, part, 2), t.use(parent, part, 3)};
    t.use(IGES_AssemblyTagHandle(), parent);  // the parent's root instance

    parent->removePartAssembliesForRead();
    ASSERT_EQ(parent->placements.Count(), 6);
    for (int use = 0; use < 3; ++use)
        for (int k = 0; k < 2; ++k) {
            const IGES_InstanceTagHandle& p = parent->placements[2 * use + k];
            EXPECT_EQ(p->getBody(), k == 0 ? a : b);
            EXPECT_EQ(p->getParent(), parent);
            expectTranslation(p->getMorph(), use + 1, 0, 0);
        }
    EXPECT_TRUE(parent->subReferences.IsEmpty());
    const iges_subfigdef_308& d = *parent->definition;
    for (const IGES_InstanceTagHandle& use : uses) EXPECT_EQ(memberCount(d, entityOf(use)), 0);
    EXPECT_EQ(memberCount(d, a->getEnt()[0]), 3);
    EXPECT_EQ(memberCount(d, b->getEnt()[0]), 3);
    EXPECT_EQ(d.N, d.members.Count());
    EXPECT_EQ(d.N, 6);
    // The part is released and its uses unhooked.
    EXPECT_FALSE(part->definition);
    EXPECT_FALSE(uses[0]->getParent());
}

TEST(PartRemoval, PartsUnderTwoParentsAndAssembliesThatOnlyReferToParts) {
    Trees t;
    IGES_AssemblyTagHandle root = t.node(), left = t.node(), right = t.node(), part = t.node();
    const IGES_BodyTagHandle body = t.body();
    t.place(part, body);
    t.use(root, left);
    t.use(root, right);
    t.use(left, part, 1);
    t.use(right, part, 2);

    root->removePartAssembliesForRead();
    // Both parents got the part's body, shared; neither is dissolved in the
    // same pass, though each now only places bodies.
    for (const IGES_AssemblyTagHandle& parent : {left, right}) {
        ASSERT_EQ(parent->placements.Count(), 1);
        EXPECT_EQ(parent->placements[0]->getBody(), body);
        EXPECT_TRUE(parent->subReferences.IsEmpty());
        EXPECT_TRUE(parent->definition);
    }
    expectTranslation(left->placements[0]->getMorph(), 1, 0, 0);
    expectTranslation(right->placements[0]->getMorph(), 2, 0, 0);
    EXPECT_EQ(root->subReferences.Count(), 2);
    EXPECT_FALSE(part->definition);
}

TEST(PartRemoval, APartUsedThroughAnAssociativityOfTheParentsDefinition) {
    Trees t;
    IGES_AssemblyTagHandle parent = t.node(), part = t.node();
    const IGES_BodyTagHandle body = t.body();
    t.place(part, body);
    const IGES_InstanceTagHandle use = t.use(parent, part, 4);
    // The 408 sits in a group that is the definition's member, not in the
    // definition's list itself.
    iges_subfigdef_308& d = *parent->definition;
    iges_associate_402Handle group(new iges_associate_402());
    group->members.Add(entityOf(use));
    group->N = 1;
    d.members.Clear();
    d.members.Add(iges_entityHandle(group.get()));
    d.N = 1;

    parent->removePartAssembliesForRead();
    ASSERT_EQ(parent->placements.Count(), 1);
    expectTranslation(parent->placements[0]->getMorph(), 4, 0, 0);
    EXPECT_EQ(d.N, 2);
    ASSERT_EQ(d.members.Count(), 2);
    EXPECT_EQ(d.members[0], iges_entityHandle(group.get()));
    EXPECT_EQ(d.members[1], body->getEnt()[0]);
}

TEST(PartRemoval, ARootThatIsAPartStays) {
    Trees t;
    IGES_AssemblyTagHandle part = t.node();
    const IGES_InstanceTagHandle placement = t.place(part, t.body());
    t.use(IGES_AssemblyTagHandle(), part);
    part->removePartAssembliesForRead();
    EXPECT_TRUE(part->definition);
    ASSERT_EQ(part->placements.Count(), 1);
    EXPECT_EQ(part->placements[0], placement);
    EXPECT_EQ(part->definition->N, 1);
}

TEST(PartRemoval, AnInstanceWithoutParentGivesNoPlacementsAndThePartGoes) {
    Trees t;
    IGES_AssemblyTagHandle parent = t.node(), part = t.node();
    t.place(part, t.body());
    const IGES_InstanceTagHandle loose = t.use(IGES_AssemblyTagHandle(), part, 9);
    t.use(parent, part, 1);
    parent->removePartAssembliesForRead();
    ASSERT_EQ(parent->placements.Count(), 1);  // the use with a parent only
    expectTranslation(parent->placements[0]->getMorph(), 1, 0, 0);
    EXPECT_FALSE(part->definition);
    EXPECT_FALSE(loose->getDefinition());  // unhooked by the release
}

TEST(PartRemoval, APlacementsOwnMotionIsKeptBelowTheUse) {
    Trees t;
    IGES_AssemblyTagHandle parent = t.node(), part = t.node();
    t.place(part, t.body(), KIVOMorph3D(KIVOPoint3D(0, 3, 0)));
    t.use(parent, part, 1);
    parent->removePartAssembliesForRead();
    ASSERT_EQ(parent->placements.Count(), 1);
    expectTranslation(parent->placements[0]->getMorph(), 1, 3, 0);
}

TEST(AssemblyWalks, CollectingIntoAnArrayThatHoldsSomeAlready) {
    Trees t;
    IGES_AssemblyTagHandle root = t.node(), a = t.node(), b = t.node(), belowA = t.node(), belowB = t.node();
    t.use(root, a);
    t.use(root, b);
    t.use(a, belowA);
    t.use(b, belowB);
    t.use(b, a);  // reached again: not repeated

    KIVODynamicArray<IGES_AssemblyTagHandle> all;
    root->fetchReferredCmpnts(all);
    EXPECT_EQ(all, (KIVODynamicArray<IGES_AssemblyTagHandle>{a, belowA, b, belowB}));

    KIVODynamicArray<IGES_AssemblyTagHandle> some{a};
    root->fetchReferredCmpnts(some);  // a is neither repeated nor walked
    EXPECT_EQ(some, (KIVODynamicArray<IGES_AssemblyTagHandle>{a, b, belowB}));
}

TEST(AssemblyWalks, GetMorphIsTheDefinitionsOwnTransform) {
    Trees t;
    EXPECT_TRUE(t.node(false)->getMorph().isIdentity());
    IGES_AssemblyTagHandle plain = t.node();
    EXPECT_TRUE(plain->getMorph().isIdentity());
    IGES_AssemblyTagHandle moved = t.node();
    const double up[3][4] = {{0, -1, 0, 1}, {1, 0, 0, 2}, {0, 0, 1, 3}};
    moved->definition->setTransform(iges_xform_124Handle(new iges_xform_124(up)));
    const KIVOMorph3D m = moved->getMorph();
    expectTranslation(m, 1, 2, 3);
    const KIVOPoint3D p = m.Transform(KIVOPoint3D(1, 0, 0));
    EXPECT_NEAR(p[0], 1, 1e-12);
    EXPECT_NEAR(p[1], 3, 1e-12);
}

// Forty levels, two nodes each; both nodes of a level use both of the next.
// Walked path by path there would be 2^40 paths to the bottom.
TEST(AssemblyWalks, ADiamondFortyLevelsDeepIsWalkedOnce) {
    Trees t;
    const int levels = 40;
    std::vector<std::array<IGES_AssemblyTagHandle, 2>> nodes(levels);
    std::vector<IGES_BodyTagHandle> bodies;
    IGES_AssemblyTagHandle root = t.node();
    for (auto& level : nodes)
        for (IGES_AssemblyTagHandle& n : level) {
            n = t.node();
            bodies.push_back(t.body());
            t.place(n, bodies.back());
        }
    for (const IGES_AssemblyTagHandle& n : nodes[0]) t.use(root, n);
    for (int i = 0; i + 1 < levels; ++i)
        for (const IGES_AssemblyTagHandle& n : nodes[i])
            for (const IGES_AssemblyTagHandle& next : nodes[i + 1]) t.use(n, next);

    KIVODynamicArray<IGES_AssemblyTagHandle> definitions;
    root->fetchReferredCmpnts(definitions);
    ASSERT_EQ(definitions.Count(), 2 * levels);
    // Pre-order: the first node of each level, down to the bottom, then the
    // second nodes from the bottom up as the walk returns.
    for (int i = 0; i < levels; ++i) EXPECT_EQ(definitions[i], nodes[i][0]);
    for (int i = 0; i < levels; ++i) EXPECT_EQ(definitions[levels + i], nodes[levels - 1 - i][1]);

    KIVODynamicArray<IGES_BodyTagHandle> found;
    root->fetchReferredBodies(found);
    ASSERT_EQ(found.Count(), 2 * levels);
    for (int i = 0; i < 2 * levels; ++i) EXPECT_EQ(found[i], definitions[i]->placements[0]->getBody());

    root->applyUnit(KIVOMorph3D(2.0), true);
    for (const IGES_BodyTagHandle& b : bodies) EXPECT_DOUBLE_EQ(lowX(b), 0.0);  // scaled about the origin
    for (const IGES_AssemblyTagHandle& n : nodes[0]) EXPECT_EQ(n->GetInstances().Count(), 1);
}

TEST(AssemblyWalks, ACycleBuiltByHandEnds) {
    Trees t;
    IGES_AssemblyTagHandle a = t.node(), b = t.node();
    const IGES_BodyTagHandle inA = t.body(), inB = t.body();
    t.place(a, inA);
    t.place(b, inB);
    const IGES_InstanceTagHandle ab = t.use(a, b, 1), ba = t.use(b, a, 1);

    KIVODynamicArray<IGES_BodyTagHandle> bodies;
    a->fetchReferredBodies(bodies);
    EXPECT_EQ(bodies, (KIVODynamicArray<IGES_BodyTagHandle>{inA, inB}));
    KIVODynamicArray<IGES_AssemblyTagHandle> definitions;
    a->fetchReferredCmpnts(definitions);
    EXPECT_EQ(definitions, (KIVODynamicArray<IGES_AssemblyTagHandle>{b, a}));
    // Each instance of the cycle is rescaled once, the node the walk came
    // back to included.
    a->applyUnit(KIVOMorph3D(10.0), true);
    expectTranslation(ab->getMorph(), 10, 0, 0);
    expectTranslation(ba->getMorph(), 10, 0, 0);
    // The two definitions list each other's 408s: cut that cycle too.
    a->definition->members.Clear();
    b->definition->members.Clear();
}

// ---- Writing ----

TEST(WritePreparation, ARootWithoutInstancesGetsOneAtTheOrigin) {
    Trees t;
    IGES_AssemblyTagHandle root = t.node();
    t.place(root, t.body());
    const KIVODynamicArray<IGES_AssemblyTagHandle> roots{root};
    IGES_AssemblyTag::prepareRootAssembliesForIgesWrite(roots);
    ASSERT_EQ(root->instances.Count(), 1);
    const IGES_InstanceTagHandle made = root->instances[0];
    const iges_subfiginst_408Handle entity = made->getSubFigInst();
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->definition, root->definition);
    EXPECT_EQ(entity->X, 0.0);
    EXPECT_EQ(entity->Y, 0.0);
    EXPECT_EQ(entity->Z, 0.0);
    EXPECT_EQ(entity->S, 1.0);
    EXPECT_FALSE(made->getParent());
    IGES_AssemblyTag::prepareRootAssembliesForIgesWrite(roots);
    EXPECT_EQ(root->instances.Count(), 1);
    EXPECT_EQ(root->getEnt(), (KIVODynamicArray<iges_entityHandle>{iges_entityHandle(entity.get())}));
    IGES_AssemblyTag::prepareRootAssembliesForIgesWrite(KIVODynamicArray<IGES_AssemblyTagHandle>());
}

TEST(WritePreparation, AnInstancedAssemblyGetsNoExtraInstance) {
    Trees t;
    IGES_AssemblyTagHandle outer = t.node(), inner = t.node();
    const IGES_InstanceTagHandle use = t.use(outer, inner, 1);
    IGES_AssemblyTag::prepareRootAssembliesForIgesWrite({outer, inner});
    EXPECT_EQ(inner->instances.Count(), 1);
    EXPECT_EQ(inner->getEnt(), (KIVODynamicArray<iges_entityHandle>{entityOf(use)}));
    EXPECT_EQ(outer->instances.Count(), 1);
}

TEST(WritePreparation, GetEntInInstanceOrderWithoutUnhookedInstances) {
    Trees t;
    IGES_AssemblyTagHandle part = t.node();
    const IGES_InstanceTagHandle first = t.use(IGES_AssemblyTagHandle(), part, 1),
                                 second = t.use(IGES_AssemblyTagHandle(), part, 2);
    EXPECT_EQ(part->getEnt(), (KIVODynamicArray<iges_entityHandle>{entityOf(first), entityOf(second)}));
    const iges_entityHandle kept = entityOf(second);
    first->unHook();
    EXPECT_EQ(part->getEnt(), (KIVODynamicArray<iges_entityHandle>{kept}));
    EXPECT_TRUE(t.node()->getEnt().IsEmpty());
}

TEST(WritePreparation, FoldingPartsUsedOnce) {
    Trees t;
    IGES_AssemblyTagHandle root = t.node(), twice = t.node(), once = t.node(), loose = t.node();
    t.place(twice, t.body());
    const IGES_BodyTagHandle a = t.body(0), b = t.body(10);
    const IGES_InstanceTagHandle pa = t.place(once, a), pb = t.place(once, b);
    t.place(loose, t.body());
    t.use(root, twice, 1);
    t.use(root, twice, 2);
    const IGES_InstanceTagHandle onceUse = t.use(root, once, 100);

    root->removePartAssembliesForIgesWrite();
    // `twice` stays with its two uses; `once` moved its placements, in order,
    // with its bodies moved by the use.
    EXPECT_TRUE(twice->definition);
    ASSERT_EQ(root->subReferences.Count(), 2);
    EXPECT_FALSE(root->subReferences.Contains(onceUse));
    ASSERT_EQ(root->placements.Count(), 2);
    EXPECT_EQ(root->placements[0], pa);
    EXPECT_EQ(root->placements[1], pb);
    EXPECT_EQ(pa->getParent(), root);
    EXPECT_TRUE(pa->getMorph().isIdentity());
    EXPECT_DOUBLE_EQ(lowX(a), 100.0);
    EXPECT_DOUBLE_EQ(lowX(b), 110.0);
    EXPECT_FALSE(once->definition);
    const iges_subfigdef_308& d = *root->definition;
    EXPECT_EQ(memberCount(d, entityOf(root->subReferences[0])), 1);
    ASSERT_EQ(d.members.Count(), 4);  // two 408s of `twice`, then the bodies' lines
    EXPECT_EQ(d.members[2], a->getEnt()[0]);
    EXPECT_EQ(d.members[3], b->getEnt()[0]);
    EXPECT_EQ(d.N, 4);

}

TEST(WritePreparation, APartWhoseOnlyInstanceHasNoParentIsKept) {
    Trees t;
    IGES_AssemblyTagHandle top = t.node(), loose = t.node();
    t.place(loose, t.body());
    t.use(IGES_AssemblyTagHandle(), loose);
    // The walk reaches the part through a use that the part no longer
    // lists, so the parentless instance is its only one.
    const IGES_InstanceTagHandle link = t.use(top, loose);
    loose->instances.Remove(link);
    top->removePartAssembliesForIgesWrite();
    EXPECT_TRUE(loose->definition);
    EXPECT_EQ(loose->placements.Count(), 1);
    EXPECT_TRUE(top->placements.IsEmpty());
    link->unHook();
}

TEST(WritePreparation, AFoldedBodyPlacedTwiceMovesOnce) {
    Trees t;
    IGES_AssemblyTagHandle root = t.node(), once = t.node();
    const IGES_BodyTagHandle body = t.body(0);
    t.place(once, body);
    t.place(once, body, KIVOMorph3D(KIVOPoint3D(0, 1, 0)));
    t.use(root, once, 5);
    root->removePartAssembliesForIgesWrite();
    EXPECT_EQ(root->placements.Count(), 2);
    EXPECT_DOUBLE_EQ(lowX(body), 5.0);
}

// ---- Unit change ----

TEST(UnitChange, TheIdentityAndAnEmptyAssemblyChangeNothing) {
    Trees t;
    IGES_AssemblyTagHandle root = t.node(), part = t.node();
    const IGES_BodyTagHandle body = t.body(3);
    t.place(part, body);
    const IGES_InstanceTagHandle use = t.use(root, part, 4);
    root->applyUnit(KIVOMorph3D(), true);
    EXPECT_DOUBLE_EQ(lowX(body), 3.0);
    expectTranslation(use->getMorph(), 4, 0, 0);
    IGES_AssemblyTagHandle empty = t.node();
    empty->applyUnit(KIVOMorph3D(25.4), true);
    EXPECT_EQ(empty->GetNumberOfComponents(), 0);
    EXPECT_DOUBLE_EQ(lowX(body), 3.0);
}

TEST(UnitChange, EachBodyOnceAndTheInstancesOnlyWhenAsked) {
    for (bool withInstances : {false, true}) {
        SCOPED_TRACE(withInstances);
        Trees t;
        IGES_AssemblyTagHandle root = t.node(), left = t.node(), right = t.node();
        const IGES_BodyTagHandle shared = t.body(1);
        const IGES_InstanceTagHandle own = t.place(root, shared, KIVOMorph3D(KIVOPoint3D(0, 2, 0)));
        t.place(root, shared);
        t.place(left, shared);
        t.place(right, shared);
        const IGES_InstanceTagHandle l = t.use(root, left, 1), r = t.use(root, right, 0, 1);
        const IGES_InstanceTagHandle rootUse = t.use(IGES_AssemblyTagHandle(), root, 7);

        root->applyUnit(KIVOMorph3D(2.0), withInstances);
        EXPECT_DOUBLE_EQ(lowX(shared), 2.0);  // once, not four times
        const double s = withInstances ? 2.0 : 1.0;
        expectTranslation(own->getMorph(), 0, 2 * s, 0);
        expectTranslation(l->getMorph(), s, 0, 0);
        expectTranslation(r->getMorph(), 0, s, 0);
        EXPECT_DOUBLE_EQ(l->getSubFigInst()->X, s);
        EXPECT_EQ(l->getMorph().scaleFactor(), 1.0);
        // The instances that place the root itself are not the tree's.
        expectTranslation(rootUse->getMorph(), 7, 0, 0);
    }
}

// ---- Round trip ----

TEST(AssemblyRoundTrip, APreparedTreeWrittenAndReadBackKeepsItsLeaves) {
    setOption(false);
    // The part's use at the origin: a dissolved part leaves its bodies'
    // entities in the parent's definition without the use's motion.
    AssemblyFile f(0);
    f.instance(f.assembly, 10, 0, 0);
    f.load();
    const KIVODynamicArray<IGES_AssemblyTagHandle> readRoots = IGES_AssemblyTag::prepareRootAssembliesAfterIgesRead();
    ASSERT_EQ(readRoots.Count(), 1);
    // The definition of the root instance, taken as an assembly to write: its
    // root instance is cut, so the preparation gives it one of its own.
    const IGES_InstanceTagHandle rootUse = f.rootTags[0];
    const IGES_AssemblyTagHandle assembly = rootUse->getDefinition();
    f.top->subReferences.Remove(rootUse);
    assembly->instances.Remove(rootUse);
    rootUse->unHook();
    const std::vector<Point> before = leavesOf(*assembly);
    ASSERT_EQ(before.size(), 2u);

    IGES_AssemblyTag::prepareRootAssembliesForIgesWrite({assembly});
    const KIVODynamicArray<iges_entityHandle> written = assembly->getEnt();
    ASSERT_EQ(written.Count(), 1);
    // Marked as the document's save marks its roots.
    written[0]->set_root(1);
    written[0]->set_iges_status(0);
    const std::string path = f.dir.file("written.igs");
    int count = 0;
    ASSERT_EQ(api_iges_write(path.c_str(), written, count, 0), 1);
    if (f.top) f.top->release();
    f.top = IGES_AssemblyTagHandle();
    IGES_DocumentTag::cleanAssemblyMaps();
    assembly->release();

    KIVODynamicArray<iges_entityHandle> back;
    ASSERT_EQ(api_iges_read(path.c_str(), 0, count, back), 1);
    ASSERT_EQ(back.Count(), 1);  // the added 408 is the file's only root
    ASSERT_EQ(back[0]->entity_id(), 408);
    IGES_InstanceTagHandle again(new IGES_InstanceTag(kivoHandleCast<iges_subfiginst_408>(back[0]), IGES_AssemblyTagHandle()));
    f.rootTags.push_back(again);
    ASSERT_TRUE(again->getDefinition());
    expectSamePoints(leavesOf(*again->getDefinition(), again->getMorph()), before);
    setOption(true);
}

}  // namespace
