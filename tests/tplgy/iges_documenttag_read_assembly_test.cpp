// The assemblies and parts of a read: root subfigure instances under one
// top assembly, the members of root associativities as bodies and
// instances, and the corpus files with instances and groups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/host_fixtures.h"
#include "support/iges_composer.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "kivo/base/kivo_stream.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_associate_402.h"
#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

using vandu_test::ComposedFile;
using vandu_test::hollerith;
using vandu_test::IgesComposer;
using vandu_test::pointerList;

const char kDependent[] = "00010000";

// A bilinear B-spline plane over the unit square in z = 0.
const char kUnitPlane[] =
    "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,"
    "0.,0.,0.,1.,0.,0.,0.,1.,0.,1.,1.,0.,0.,1.,0.,1.";

// Two definitions of a line each, three free planes and a free line; the
// test adds its instances. The maps are emptied at the end (the document,
// destroyed first, releases the nodes it built).
struct Read {
    Read() {
        const int l1 = c.add(110, "0.,0.,0.,1.,0.,0.", 0, kDependent);
        first = c.add(308, "0," + hollerith("FIRST") + "," + pointerList({l1}), 0, kDependent);
        const int l2 = c.add(110, "0.,0.,0.,0.,1.,0.", 0, kDependent);
        second = c.add(308, "0," + hollerith("SECOND") + "," + pointerList({l2}), 0, kDependent);
        for (int& s : planes) s = c.add(128, kUnitPlane);
        line = c.add(110, "0.,0.,0.,0.,0.,1.");
    }
    ~Read() {
        doc.reset();
        IGES_DocumentTag::cleanAssemblyMaps();
        iges_options::set_ir_read_HiddenEnt(1);
    }
    int instance(int definition, double x = 0) {
        return c.add(408, std::to_string(definition) + "," + std::to_string(x) + ",0.,0.,1.");
    }
    void open() { file = std::make_unique<ComposedFile>(c); }
    iges_entityHandle entity(int de) { return get_new_iges_entity(de, file->scan); }
    iges_subfiginst_408Handle instanceAt(int de) {
        iges_subfiginst_408Handle i = kivoHandleCast<iges_subfiginst_408>(entity(de));
        EXPECT_TRUE(i) << de;
        return i;
    }
    IGES_AssemblyTagHandle top() const {
        return IGES_DocumentTag::aMap.IsEmpty() ? IGES_AssemblyTagHandle() : IGES_DocumentTag::aMap.ValueAt(0);
    }

    IgesComposer c;
    int first = 0, second = 0, planes[3] = {0, 0, 0}, line = 0;
    std::unique_ptr<ComposedFile> file;
    std::unique_ptr<IGES_DocumentTag> doc = std::make_unique<IGES_DocumentTag>(true, false);
};

iges_associate_402Handle groupOf(const std::vector<iges_entityHandle>& members) {
    iges_associate_402Handle g(new iges_associate_402());
    for (const iges_entityHandle& m : members) g->members.Add(m);
    g->N = g->members.Count();
    return g;
}

TEST(AssembliesFromInstances, RootInstancesJoinOneTopAssembly) {
    Read r;
    const int a = r.instance(r.first, 1), b = r.instance(r.first, 2), c = r.instance(r.second, 3);
    r.open();
    EXPECT_TRUE(r.doc->PopulateAssemblyInfoFromSubfigInst(r.instanceAt(a)));
    const IGES_AssemblyTagHandle top = r.top();
    ASSERT_TRUE(top);
    EXPECT_FALSE(top->definition);
    ASSERT_EQ(top->subReferences.Count(), 1);

    EXPECT_TRUE(r.doc->PopulateAssemblyInfoFromSubfigInst(r.instanceAt(b)));
    EXPECT_EQ(r.top(), top);
    EXPECT_EQ(IGES_DocumentTag::aMap.Count(), 1);  // one shared definition
    ASSERT_EQ(top->subReferences.Count(), 2);
    ASSERT_GE(top->subReferences.Count(), 1);
    const IGES_AssemblyTagHandle node = top->subReferences[0]->getDefinition();
    EXPECT_EQ(top->subReferences[1]->getDefinition(), node);
    EXPECT_EQ(node->instances.Count(), 2);
    EXPECT_EQ(top->subReferences[1]->getParent(), top);

    EXPECT_TRUE(r.doc->PopulateAssemblyInfoFromSubfigInst(r.instanceAt(c)));
    EXPECT_EQ(IGES_DocumentTag::aMap.Count(), 2);
    EXPECT_EQ(top->subReferences.Count(), 3);
    IGES_AssemblyTagHandle value;
    ASSERT_TRUE(IGES_DocumentTag::aMap.Find(r.instanceAt(c)->definition, value));
    EXPECT_EQ(value, top);
}

TEST(AssembliesFromInstances, DefinitionsThatGiveNoNodeFileNothing) {
    Read r;
    r.open();
    iges_subfigdef_308Handle empty(new iges_subfigdef_308());
    // A definition whose only member, an empty group, gives its node nothing.
    iges_subfigdef_308Handle hollow(new iges_subfigdef_308());
    hollow->members.Add(iges_entityHandle(groupOf({}).get()));
    hollow->N = 1;
    for (const iges_subfigdef_308Handle& d : {empty, hollow}) {
        iges_subfiginst_408Handle instance(new iges_subfiginst_408(d, 0, 0, 0, 1));
        EXPECT_FALSE(r.doc->PopulateAssemblyInfoFromSubfigInst(instance));
    }
    EXPECT_FALSE(r.doc->PopulateAssemblyInfoFromSubfigInst(iges_subfiginst_408Handle()));
    EXPECT_TRUE(IGES_DocumentTag::aMap.IsEmpty());
    EXPECT_TRUE(IGES_DocumentTag::assemMap.IsEmpty());
}

TEST(AssembliesFromInstances, AfterTheMapsAreEmptiedANewTopAndNewNodes) {
    Read r;
    const int a = r.instance(r.first);
    r.open();
    const iges_subfiginst_408Handle instance = r.instanceAt(a);
    ASSERT_TRUE(r.doc->PopulateAssemblyInfoFromSubfigInst(instance));
    const IGES_AssemblyTagHandle top = r.top();
    ASSERT_GE(top->subReferences.Count(), 1);
    const IGES_AssemblyTagHandle node = top->subReferences[0]->getDefinition();
    IGES_DocumentTag::cleanAssemblyMaps();
    ASSERT_TRUE(r.doc->PopulateAssemblyInfoFromSubfigInst(instance));
    ASSERT_TRUE(r.top());
    EXPECT_NE(r.top(), top);
    ASSERT_GE(r.top()->subReferences.Count(), 1);
    ASSERT_GE(r.top()->subReferences.Count(), 1);
    EXPECT_NE(r.top()->subReferences[0]->getDefinition(), node);
    top->release();
}

TEST(AssembliesFromInstances, AnInstanceThatIsARootAndAGroupMemberIsFiledOnce) {
    for (bool rootFirst : {true, false}) {
        SCOPED_TRACE(rootFirst);
        Read r;
        const int a = r.instance(r.first);
        r.open();
        const iges_subfiginst_408Handle instance = r.instanceAt(a);
        const iges_associate_402Handle group = groupOf({iges_entityHandle(instance.get())});
        if (rootFirst) {
            EXPECT_TRUE(r.doc->PopulateAssemblyInfoFromSubfigInst(instance));
        }
        EXPECT_TRUE(r.doc->CreatePartsFromAssociativity(group));
        EXPECT_TRUE(r.doc->PopulateAssemblyInfoFromSubfigInst(instance));  // filed already: true, nothing added
        ASSERT_TRUE(r.top());
        ASSERT_EQ(r.top()->subReferences.Count(), 1);
        EXPECT_EQ(r.top()->subReferences[0]->getDefinition()->instances.Count(), 1);
    }
}

TEST(PartsFromAssociativities, MembersInOrderAndTheMemberTest) {
    struct Case {
        const char* name;
        int status;   // subordinate switch of the second plane
        int blank;    // its blank status
        int hiddenRead;
        int bodies;   // bodies the group of three planes gives
    };
    // A dependent member is used: the group kept it since nothing else
    // points to it (the group's own read leaves out those another entry
    // points to), so no other pass reads it.
    for (const Case& k : {Case{"independent", 0, 0, 1, 3}, Case{"logically dependent", 2, 0, 1, 3},
                          Case{"physically dependent", 1, 0, 1, 3}, Case{"both", 3, 0, 1, 3},
                          Case{"hidden, read", 0, 1, 1, 3}, Case{"hidden, not read", 0, 1, 0, 2}}) {
        SCOPED_TRACE(k.name);
        Read r;
        r.open();
        std::vector<iges_entityHandle> planes;
        for (int de : r.planes) planes.push_back(r.entity(de));
        ASSERT_GE(planes.size(), 2u);
        ASSERT_GE(planes.size(), 2u);
        planes[1]->set_iges_status(k.status);
        planes[1]->set_blank_status(k.blank);
        iges_options::set_ir_read_HiddenEnt(k.hiddenRead);
        EXPECT_TRUE(r.doc->CreatePartsFromAssociativity(groupOf(planes)));
        ASSERT_EQ(r.doc->GetNumberOfSolids(), k.bodies);
        // One body per member, in member order.
        int at = 0;
        for (int i = 0; i < 3; ++i) {
            if (k.bodies == 2 && i == 1) continue;
            EXPECT_EQ(r.doc->GetSolidAt(at)->getEnt()[0], planes[static_cast<size_t>(i)]) << i;
            EXPECT_TRUE(r.doc->GetSolidAt(at)->IsSheetBody());
            ++at;
        }
        EXPECT_TRUE(IGES_DocumentTag::aMap.IsEmpty());
    }
}

TEST(PartsFromAssociativities, MembersThatAddNothingAndInstancesThatJoinTheTop) {
    Read r;
    const int a = r.instance(r.first), b = r.instance(r.second);
    r.open();
    EXPECT_TRUE(r.doc->CreatePartsFromAssociativity(groupOf({})));
    EXPECT_TRUE(r.doc->CreatePartsFromAssociativity(iges_associate_402Handle()));
    // A nested group and a member of no body kind (a definition).
    const iges_associate_402Handle nested = groupOf({r.entity(r.line)});
    EXPECT_TRUE(r.doc->CreatePartsFromAssociativity(
        groupOf({iges_entityHandle(nested.get()), iges_entityHandle(new iges_subfigdef_308())})));
    EXPECT_EQ(r.doc->GetNumberOfSolids(), 0);
    EXPECT_TRUE(IGES_DocumentTag::aMap.IsEmpty());

    // An instance in a group joins the top assembly of the root instances.
    ASSERT_TRUE(r.doc->PopulateAssemblyInfoFromSubfigInst(r.instanceAt(a)));
    const IGES_AssemblyTagHandle top = r.top();
    EXPECT_TRUE(r.doc->CreatePartsFromAssociativity(groupOf({iges_entityHandle(r.instanceAt(b).get()), r.entity(r.line)})));
    EXPECT_EQ(r.top(), top);
    EXPECT_EQ(top->subReferences.Count(), 2);
    ASSERT_EQ(r.doc->GetNumberOfSolids(), 1);
    EXPECT_TRUE(r.doc->GetSolidAt(0)->IsWireBody());
}

TEST(PartsFromAssociativities, ALoadedGroupOfDependentMembersGivesTheirBodies) {
    // A root group of two dependent planes, a dependent composite and the
    // dependent line of that composite: the line belongs to the composite,
    // so the group gives three bodies, two sheets and one wire.
    IgesComposer c;
    const int a = c.add(128, kUnitPlane, 0, kDependent);
    const int b = c.add(128, kUnitPlane, 0, kDependent);
    const int line = c.add(110, "0.,0.,0.,1.,0.,0.", 0, kDependent);
    const int composite = c.add(102, pointerList({line}), 0, kDependent);
    c.add(402, pointerList({a, b, composite, line}), 1);
    vandu_test::TempDir dir;
    const std::string path = dir.file("group.igs");
    ASSERT_TRUE(vandu_test::writeFile(path, c.build()));
    {
        IGES_DocumentTag doc(true, false);
        EXPECT_EQ(doc.DoLoad(KIVOFileHandle(path.c_str()), KIVODocument::FT_Foreign), 0);
        EXPECT_EQ(doc.preProcess(), 0);
        ASSERT_EQ(doc.GetNumberOfSolids(), 3);
        EXPECT_TRUE(doc.GetSolidAt(0)->IsSheetBody());
        EXPECT_TRUE(doc.GetSolidAt(1)->IsSheetBody());
        EXPECT_TRUE(doc.GetSolidAt(2)->IsWireBody());
        EXPECT_EQ(doc.GetSolidAt(2)->getEnt()[0]->DE_line(), composite);
        for (const IGES_BodyTagHandle& body : doc.getSolids()) body->release();
    }
    IGES_DocumentTag::cleanAssemblyMaps();
}

// The group of a solid, a closed shell, an open shell and a face: one body
// per member in member order, each read as a root of its type is (the
// closed shell a solid, the open one a sheet of its five faces); read as an
// assembly, the same bodies are the parts of one definition.
TEST(PartsFromAssociativities, AGroupOfShellsASolidAndAFaceGivesABodyOfEach) {
    const vandu_test::ShellGroup group = vandu_test::shellGroupIges();
    vandu_test::TempDir dir;
    const std::string path = dir.file("group.igs");
    ASSERT_TRUE(vandu_test::writeFile(path, group.iges));
    struct Expected {
        bool solid;
        int faces;
        int entity;  // DE of the body's first entity
    };
    const Expected expected[4] = {
        {true, 6, group.solid}, {true, 6, group.closedShell}, {false, 5, 0}, {false, 1, group.face}};
    // The read option goes back to what it was and the maps are emptied,
    // however the test ends.
    struct GroupsAsAssemblies {
        const int was = iges_options::get_ir_treat_GroupEntAsSubfig();
        ~GroupsAsAssemblies() {
            iges_options::set_ir_treat_GroupEntAsSubfig(was);
            IGES_DocumentTag::cleanAssemblyMaps();
        }
    } restore;
    for (int asAssembly : {0, 1}) {
        SCOPED_TRACE(asAssembly);
        iges_options::set_ir_treat_GroupEntAsSubfig(asAssembly);
        {
            IGES_DocumentTag doc(true, false);
            EXPECT_EQ(doc.DoLoad(KIVOFileHandle(path.c_str()), KIVODocument::FT_Foreign), 0);
            EXPECT_EQ(doc.preProcess(), 0);
            KIVODynamicArray<IGES_BodyTagHandle> bodies = doc.getSolids();
            if (asAssembly) {
                EXPECT_EQ(bodies.Count(), 0);
                ASSERT_EQ(doc.GetAssemblies().Count(), 1);
                doc.GetAssemblies()[0]->fetchReferredBodies(bodies);
            }
            ASSERT_EQ(bodies.Count(), 4);
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(i);
                const IGES_BodyTag& body = *bodies[i];
                EXPECT_EQ(body.IsTopologyBody(), expected[i].solid);
                EXPECT_EQ(body.IsSheetBody(), !expected[i].solid);
                EXPECT_EQ(expected[i].solid ? body.getFaces().Count() : body.getNumberOfTrimFaces(), expected[i].faces);
                if (expected[i].entity) {
                    EXPECT_EQ(body.getIGESEntity()->DE_line(), expected[i].entity);
                }
            }
        }
        IGES_DocumentTag::cleanAssemblyMaps();
    }
}

TEST(PartsFromAssociativities, AMemberThatGivesNoBodyIsReported) {
    Read r;
    // A member of no body kind: a direction.
    const int direction = r.c.add(123, "0.,0.,1.", 0, kDependent);
    r.open();
    ASSERT_TRUE(r.entity(direction));
    const iges_associate_402Handle group = groupOf({r.entity(direction), r.entity(r.planes[0])});
    group->set_DE(41);
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    const long before = sink.lineCount();
    EXPECT_TRUE(r.doc->CreatePartsFromAssociativity(group));
    EXPECT_EQ(r.doc->GetNumberOfSolids(), 1);
    ASSERT_EQ(sink.lineCount(), before + 1);
    EXPECT_EQ(sink.lastLine(), "Entity failed to get converted as member of DE 41. DE: " + std::to_string(direction));
}

// ---- Corpus ----

struct CorpusRead {
    int instances = 0;    // sub-references of the top assembly
    int definitions = 0;  // aMap entries
    int bodies = 0;       // bodies of the document (from groups)
    int placed = 0;       // bodies below the top assembly
    int roots408 = 0;     // root 408s that are not physically dependent
};

// Reads the file and files its roots as the document's loader does: each
// 408 that is not physically dependent and each 402, after its apply.
CorpusRead readCorpus(const char* name, IGES_DocumentTag& doc) {
    CorpusRead out;
    const std::string path = vandu_test::corpusDir() + "/files/" + name;
    int count = 0;
    KIVODynamicArray<iges_entityHandle> roots;
    EXPECT_EQ(api_iges_read(path.c_str(), 0, count, roots), 1) << name;
    for (const iges_entityHandle& root : roots) {
        if (root->entity_id() == 408 && !root->physically_dependent()) {
            ++out.roots408;
            root->apply();
            doc.PopulateAssemblyInfoFromSubfigInst(kivoHandleCast<iges_subfiginst_408>(root));
        } else if (root->entity_id() == 402) {
            root->apply();
            doc.CreatePartsFromAssociativity(kivoHandleCast<iges_associate_402>(root));
        }
    }
    out.definitions = IGES_DocumentTag::aMap.Count();
    out.bodies = doc.GetNumberOfSolids();
    if (!IGES_DocumentTag::aMap.IsEmpty()) {
        const IGES_AssemblyTagHandle top = IGES_DocumentTag::aMap.ValueAt(0);
        out.instances = top->subReferences.Count();
        KIVODynamicArray<IGES_BodyTagHandle> bodies;
        top->fetchReferredBodies(bodies);
        out.placed = bodies.Count();
    }
    return out;
}

TEST(AssembliesFromInstances, CorpusFiles) {
    struct Case {
        const char* name;
        int instances;    // the arrays' positions: 2 x 2 for the 412, 3 for the 414
        int definitions;
        int groupBodies;
    };
    for (const Case& k : {Case{"bench__408-000.igs", 1, 1, 0}, Case{"bench__412-000.igs", 4, 1, 0},
                          Case{"bench__414-000.igs", 3, 1, 0}, Case{"bench__f408x.igs", 4, 1, 0},
                          Case{"fa93__dam_part.iges", 5, 2, 0}, Case{"bench__lbrackt.igs", 1, 1, 12}}) {
        SCOPED_TRACE(k.name);
        {
            IGES_DocumentTag doc(true, false);
            const CorpusRead got = readCorpus(k.name, doc);
            EXPECT_EQ(got.roots408, k.instances);
            EXPECT_EQ(got.instances, k.instances);
            EXPECT_EQ(got.definitions, k.definitions);
            EXPECT_EQ(got.bodies, k.groupBodies);
            EXPECT_GT(got.placed, 0);  // every tree reaches its bodies
            if (k.definitions == 1) {
                // Every instance of one definition shares its node.
                const IGES_AssemblyTagHandle top = IGES_DocumentTag::aMap.ValueAt(0);
                EXPECT_EQ(top->subReferences[0]->getDefinition()->instances.Count(), k.instances);
            }
        }
        // The document's destruction released every node it built and
        // emptied the maps: nothing leaks.
        EXPECT_TRUE(IGES_DocumentTag::assemMap.IsEmpty());
        EXPECT_TRUE(IGES_DocumentTag::filedInstances.IsEmpty());
    }
}

}  // namespace
