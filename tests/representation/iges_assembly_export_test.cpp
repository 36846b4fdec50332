// The two assembly export representations of the reading side over a tree
// of subfigure definitions and instances: the roots made once by the
// pre-processing, the tree and its transforms through both representations,
// definitions of parts and assemblies, user data, definition documents and
// the corpus files that hold subfigure instances.
//
// Most documents here are built as a read builds them (every root 408 an
// instance tag filed under one top assembly, which the document lists), so
// that the definitions keep the shapes a load reshapes: a load dissolves
// part assemblies into placements. The loaded file and the corpus files go
// through the document's own load.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kivo/assembly/kivo_assembly_walk.h"
#include "kivo/base/kivo_error.h"
#include "kivo/document/kivo_converter.h"
#include "kivo/document/kivo_document_factory.h"
#include "kivo/host/kivo_census.h"
#include "representation/read_tree.h"
#include "support/iges_composer.h"
#include "support/loaded_document.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu/iges_entry_points.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_representation/iges_assembly_export_rep.h"
#include "vandu_representation/iges_assembly_exporter.h"
#include "vandu_representation/iges_attribute_exporter.h"
#include "vandu_representation/iges_export_element.h"
#include "vandu_representation/iges_options_manager.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

using vandu_test::hollerith;
using vandu_test::pointerList;

constexpr const char* kInstance = KIVOAssemblyExporter::KIVOAssemblyInstanceType;
constexpr const char* kDefinition = KIVOAssemblyExporter::KIVOAssemblyDefinitionType;

using vandu_test::ReadTree;

// PART places a line; ASSY places a second line and an instance of PART
// turned by 90 degrees about Z through its own 124; the roots are ASSY at the
// origin and PART moved by (10, 0, 0).
struct Fixture {
    struct Entities {
        int line = 0, line2 = 0, part = 0, inner = 0, assy = 0, root1 = 0, root2 = 0;
    };
    static vandu_test::IgesComposer compose(Entities& e) {
        vandu_test::IgesComposer c;
        e.line = c.add(110, "0.,0.,0.,1.,0.,0.", 0, "00010000");
        e.line2 = c.add(110, "0.,0.,0.,0.,1.,0.", 0, "00010000");
        e.part = c.add(308, "0," + hollerith("PART") + "," + pointerList({e.line}), 0, "00010000");
        const int turn = c.add(124, "0.,-1.,0.,5.,1.,0.,0.,0.,0.,0.,1.,0.", 0, "00010000");
        vandu_test::ComposedEntity nested =
            vandu_test::composedEntity(408, std::to_string(e.part) + ",1.,2.,3.,1.", "00010000");
        nested.transform = turn;
        e.inner = c.addEntity(nested);
        e.assy = c.add(308, "0," + hollerith("ASSY") + "," + pointerList({e.line2, e.inner}), 0, "00010000");
        e.root1 = c.add(408, std::to_string(e.assy) + ",0.,0.,0.,1.");
        e.root2 = c.add(408, std::to_string(e.part) + ",10.,0.,0.,1.");
        return c;
    }

    Fixture() : tree(document) {
        composed = std::make_unique<vandu_test::ComposedFile>(compose(e));
        for (int de : {e.root1, e.root2})
            tree.file(iges_subfiginst_408Handle(new iges_subfiginst_408(de, composed->scan)));
        tree.list();
    }

    IGES_AssemblyTagHandle top() const { return tree.top; }
    IGES_InstanceTagHandle rootUse(int i) const { return tree.top->GetSubReferences()[i]; }
    IGES_AssemblyTagHandle assyNode() const { return rootUse(0)->getDefinition(); }
    IGES_AssemblyTagHandle partNode() const { return rootUse(1)->getDefinition(); }
    IGES_InstanceTagHandle turned() const { return assyNode()->GetSubReferences()[0]; }

    IGES_DocumentTag document{true, false};
    ReadTree tree;
    Entities e;
    std::unique_ptr<vandu_test::ComposedFile> composed;
};

KIVOIdentifier instanceId(const IGES_InstanceTagHandle& tag, KIVORepresentation* r) {
    return KIVOIdentifier(igesElementOf(tag), kInstance, r);
}

std::vector<double> valuesOf(const KIVOAssemblyComponentTransform& t) {
    std::vector<double> v(12);
    t.Get(v.data());
    return v;
}

void expectNear(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << "value " << i;
}

std::vector<double> morphValues(const KIVOMorph3D& m) {
    std::vector<double> v;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) v.push_back(m.affine().GetElement(r, c));
    for (int i = 0; i < 3; ++i) v.push_back(m.translation()[i]);
    v.push_back(m.scaleFactor());
    return v;
}

// One instance as a walk meets it: its element, the element it places,
// whether that is an assembly, its depth and its motion (twelve values and
// the scale).
struct Met {
    void* instance;
    void* definition;
    bool subAssembly;
    int depth;
    std::vector<double> motion;
};

std::vector<Met> walkNew(KIVOIgesAssemblyExportRepresentation& x) {
    struct Recorder : KIVOAssemblyWalk::Visitor {
        explicit Recorder(KIVOIgesAssemblyExportRepresentation& r) : x(r) {}
        bool visit(const KIVOAssemblyWalk::Node& n) override {
            KIVOAssemblyComponentTransform t;
            EXPECT_EQ(x.GetTransform(n.instance, t), KIVR_SUCCESS);
            std::vector<double> motion = valuesOf(t);
            motion.push_back(t.GetScale());
            met.push_back({n.instance.GetNativeObject(), n.definition.GetNativeObject(), n.subAssembly, n.depth, motion});
            return true;
        }
        KIVOIgesAssemblyExportRepresentation& x;
        std::vector<Met> met;
    } recorder(x);
    KIVOAssemblyWalk walk(x);
    EXPECT_EQ(walk.run(recorder), KIVR_SUCCESS);
    EXPECT_EQ(walk.cycles(), 0);
    return recorder.met;
}

// The old-style walk in the same order: from each assembly, its part
// instances, then its sub-assembly instances, each entered before the next.
void walkOldFrom(KIVOIgesAssemblyExporter& x, void* assembly, int depth, std::vector<Met>& met, int budget) {
    if (depth > budget) return;
    KIVODynamicArray<void*> parts, subs;
    EXPECT_EQ(x.GetPartInstances(assembly, parts), KIVR_SUCCESS);
    EXPECT_EQ(x.GetSubAssemblyInstances(assembly, subs), KIVR_SUCCESS);
    for (void* p : parts) {
        KIVODynamicArray<void*> bodies;
        EXPECT_EQ(x.GetPartDefinition(p, bodies), KIVR_SUCCESS);
        KIVOMorph3D m;
        EXPECT_EQ(x.GetPartInstanceTransformation(p, m), KIVR_SUCCESS);
        met.push_back({p, bodies.Count() == 1 ? bodies[0] : nullptr, false, depth, morphValues(m)});
    }
    for (void* s : subs) {
        void* definition = nullptr;
        EXPECT_EQ(x.GetAssemblyDefinitaion(s, definition), KIVR_SUCCESS);
        KIVOMorph3D m;
        EXPECT_EQ(x.GetAssemblyInstanceTransformation(s, m), KIVR_SUCCESS);
        met.push_back({s, definition, true, depth, morphValues(m)});
        walkOldFrom(x, definition, depth + 1, met, budget);
    }
}

const std::vector<double> kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};

TEST(AssemblyExport, TheDocumentMakesThemForEachAssemblyType) {
    IGES_DocumentTag document(true, false);
    for (const char* type : {"Assembly", "NewAssembly", "OldAssembly"}) {
        SCOPED_TRACE(type);
        KIVOExportRepresentation* made = nullptr;
        ASSERT_EQ(document.GetBrelvinExportRep(type, made), KIVR_SUCCESS);
        std::unique_ptr<KIVOExportRepresentation> owned(made);
        EXPECT_EQ(made->GetDocument(), &document);
        const bool old = std::string(type) == "OldAssembly";
        EXPECT_EQ(dynamic_cast<KIVOIgesAssemblyExporter*>(made) != nullptr, old);
        EXPECT_EQ(dynamic_cast<KIVOIgesAssemblyExportRepresentation*>(made) != nullptr, !old);
        EXPECT_STREQ(made->GetType().GetText(), old ? "OldAssembly" : "Assembly");
    }
}

TEST(AssemblyExport, OptionsAndAttributes) {
    IGES_DocumentTag document(true, false);
    KIVOIgesAssemblyExportRepresentation x(&document);
    EXPECT_EQ(x.ProcessUserOptions(), KIVR_SUCCESS);
    KIVOOptions options;
    EXPECT_EQ(x.GetRequiredOptions(options), KIVR_SUCCESS);
    KIVOOption* heal = options.GetOption("HealAssemBodiesAfterCompleteTranslation");
    ASSERT_NE(heal, nullptr);
    bool on = false;
    EXPECT_EQ(heal->GetValue(on), KIVR_SUCCESS);
    EXPECT_TRUE(on);
    KIVOAttributeExporter* attributes = nullptr;
    EXPECT_EQ(x.GetAttributeExporter(attributes), KIVR_SUCCESS);
    EXPECT_NE(dynamic_cast<KIVOIgesAttributeExporter*>(attributes), nullptr);
    EXPECT_EQ(x.FlattenAssembly(document), KIVR_UNSUPPORTED);

    // The old-style one maps the read options as the B-rep exporter does.
    KIVOIgesAssemblyExporter old(&document);
    EXPECT_EQ(old.ProcessUserOptions(), KIVR_SUCCESS);
    KIVOOptions mine, theirs;
    EXPECT_EQ(old.GetRequiredOptions(mine), KIVOIgesOptionsManager::HandleReadOptionsForTargetSystem(theirs));
    EXPECT_EQ(mine.Count(), theirs.Count());
}

TEST(AssemblyExport, RootsAreMadeOnceByThePreProcessing) {
    Fixture f;
    // A second assembly listed: two roots.
    f.document.appendAssembly(f.assyNode());
    KIVOIgesAssemblyExportRepresentation x(&f.document);
    int count = -7;
    EXPECT_EQ(x.GetComponentsCount(count), KIVR_UNSUPPORTED);
    EXPECT_EQ(count, -7);
    KIVOIdentifier root;
    EXPECT_EQ(x.GetRootInstance(root), KIVR_UNSUPPORTED);

    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(x.DoPreProcess(), KIVR_SUCCESS);
        ASSERT_EQ(x.GetComponentsCount(count), KIVR_SUCCESS);
        EXPECT_EQ(count, f.document.GetAssemblies().Count());
        EXPECT_EQ(count, 2);
    }
    ASSERT_EQ(x.GetRootInstance(root), KIVR_SUCCESS);
    EXPECT_STREQ(root.GetType(), kInstance);
    EXPECT_EQ(root.GetRepresentation(), &x);
    IGES_InstanceTag* first = igesElementAs<IGES_InstanceTag>(root.GetNativeObject());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getDefinition(), f.top());
    EXPECT_TRUE(first->getMorph().isIdentity());
    EXPECT_FALSE(first->getParent());

    KIVOIdentifier second(nullptr, "kept", nullptr);
    ASSERT_EQ(x.GetComponent(1, second), KIVR_SUCCESS);
    EXPECT_STREQ(second.GetType(), "kept");  // the type text is the caller's
    EXPECT_EQ(second.GetRepresentation(), &x);
    EXPECT_EQ(igesElementAs<IGES_InstanceTag>(second.GetNativeObject())->getDefinition(), f.assyNode());
    for (int outside : {2, -1}) {
        KIVOIdentifier untouched(nullptr, "kept", nullptr);
        EXPECT_EQ(x.GetComponent(outside, untouched), KIVR_UNSUPPORTED);
        EXPECT_EQ(untouched.GetRepresentation(), nullptr);
    }
}

TEST(AssemblyExport, ADocumentWithoutAssembliesHasNoRoots) {
    IGES_DocumentTag document(true, false);
    KIVOIgesAssemblyExportRepresentation x(&document);
    // The document was given no file: its load fails, and no root is made.
    EXPECT_EQ(x.DoPreProcess(), KIVR_FAILURE);
    int count = -7;
    EXPECT_EQ(x.GetComponentsCount(count), KIVR_UNSUPPORTED);
    EXPECT_EQ(count, -7);
    KIVOIgesAssemblyExportRepresentation none(nullptr);
    EXPECT_EQ(none.DoPreProcess(), KIVR_UNSUPPORTED);
}

TEST(AssemblyExport, AFailedPreProcessingIsReportedOnce) {
    IGES_DocumentTag document(true, false);  // given no file: its load fails
    KIVOError::Clear();
    KIVOIgesAssemblyExportRepresentation x(&document);
    EXPECT_EQ(x.DoPreProcess(), KIVR_FAILURE);
    EXPECT_EQ(KIVOError::LastLine(), "PreProcess failed.");
    const long lines = KIVOError::LineCount();
    EXPECT_EQ(x.DoPreProcess(), KIVR_FAILURE);  // the first answer again, nothing loaded or reported
    EXPECT_EQ(KIVOError::LineCount(), lines);
    int count = -7;
    EXPECT_EQ(x.GetComponentsCount(count), KIVR_UNSUPPORTED);
    KIVOIgesAssemblyExporter old(&document);
    EXPECT_EQ(old.DoPreProcess(), KIVR_FAILURE);
    EXPECT_EQ(KIVOIgesAssemblyExporter(nullptr).DoPreProcess(), KIVR_UNSUPPORTED);
}

TEST(AssemblyExport, TheTreeThroughBothRepresentations) {
    Fixture f;
    KIVOIgesAssemblyExportRepresentation x(&f.document);
    ASSERT_EQ(x.DoPreProcess(), KIVR_SUCCESS);
    const std::vector<Met> met = walkNew(x);

    // Root over the top assembly; ASSY (its line, then the turned PART and
    // its line); PART moved (its line).
    ASSERT_EQ(met.size(), 7u);
    const int depths[] = {1, 2, 3, 3, 4, 2, 3};
    const bool subs[] = {true, true, false, true, false, true, false};
    for (size_t i = 0; i < met.size(); ++i) {
        EXPECT_EQ(met[i].depth, depths[i]) << i;
        EXPECT_EQ(met[i].subAssembly, subs[i]) << i;
    }
    EXPECT_EQ(met[0].definition, igesElementOf(f.top()));
    EXPECT_EQ(met[1].instance, igesElementOf(f.rootUse(0)));
    EXPECT_EQ(met[1].definition, igesElementOf(f.assyNode()));
    EXPECT_EQ(met[3].instance, igesElementOf(f.turned()));
    EXPECT_EQ(met[3].definition, igesElementOf(f.partNode()));
    EXPECT_EQ(met[5].definition, igesElementOf(f.partNode()));
    EXPECT_EQ(met[4].definition, met[6].definition);  // one body, placed along two paths
    EXPECT_EQ(met[2].definition, igesElementOf(f.assyNode()->GetPlacements()[0]->getBody()));

    expectNear(met[0].motion, kIdentity);
    expectNear(met[1].motion, kIdentity);
    // The nested instance: turned by its 124 about the definition's origin,
    // at its point (1, 2, 3) moved by the 124's translation (5, 0, 0).
    expectNear(met[3].motion, {0, 1, 0, -1, 0, 0, 0, 0, 1, 6, 2, 3, 1});
    expectNear(met[3].motion, morphValues(IGES_InstanceTag::placementMotion(f.turned()->getSubFigInst())));
    expectNear(met[5].motion, {1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 0, 0, 1});

    // The old-style representation gives the same instances, definitions
    // and motions, from the document's assembly down.
    KIVOIgesAssemblyExporter old(&f.document);
    KIVODynamicArray<void*> assemblies;
    ASSERT_EQ(old.GetAssemblies(assemblies), KIVR_SUCCESS);
    ASSERT_EQ(assemblies.Count(), 1);
    EXPECT_EQ(assemblies[0], igesElementOf(f.top()));
    std::vector<Met> oldMet;
    walkOldFrom(old, assemblies[0], 2, oldMet, 100);
    ASSERT_EQ(oldMet.size(), met.size() - 1);
    for (size_t i = 0; i < oldMet.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(oldMet[i].instance, met[i + 1].instance);
        EXPECT_EQ(oldMet[i].definition, met[i + 1].definition);
        EXPECT_EQ(oldMet[i].subAssembly, met[i + 1].subAssembly);
        EXPECT_EQ(oldMet[i].depth, met[i + 1].depth);
        expectNear(oldMet[i].motion, met[i + 1].motion);
    }

    // Part counts of the framework's defaults, over these answers.
    int unique = 0, placed = 0;
    EXPECT_EQ(x.GetUniquePartCount(unique), KIVR_SUCCESS);
    EXPECT_EQ(x.GetPartInstanceCount(placed), KIVR_SUCCESS);
    EXPECT_EQ(unique, 2);
    EXPECT_EQ(placed, 3);
}

TEST(AssemblyExport, DefinitionsOfPartsAndAssemblies) {
    Fixture f;
    KIVOIgesAssemblyExportRepresentation x(&f.document);
    ASSERT_EQ(x.DoPreProcess(), KIVR_SUCCESS);
    const IGES_InstanceTagHandle placement = f.partNode()->GetPlacements()[0];
    const IGES_BodyTagHandle body = placement->getBody();

    KIVOIdentifier part;
    ASSERT_EQ(x.GetDefinition(instanceId(placement, &x), part), KIVR_SUCCESS);
    EXPECT_EQ(part.GetNativeObject(), igesElementOf(body));
    EXPECT_STREQ(part.GetType(), kDefinition);
    EXPECT_EQ(part.GetRepresentation(), &x);
    bool sub = true;
    EXPECT_EQ(x.IsSubAssembly(part, sub), KIVR_SUCCESS);
    EXPECT_FALSE(sub);
    KIVOString name;
    EXPECT_EQ(x.GetDefinitionName(part, name), KIVR_SUCCESS);
    EXPECT_EQ(name, KIVOString("PART"));

    // A body has no components: it is never read as an assembly.
    int count = -7;
    EXPECT_EQ(x.GetComponentsCount(part, count), KIVR_UNSUPPORTED);
    EXPECT_EQ(count, -7);
    KIVOIdentifier untouched(nullptr, "kept", nullptr);
    EXPECT_EQ(x.GetComponent(part, 0, untouched), KIVR_UNSUPPORTED);
    EXPECT_EQ(untouched.GetRepresentation(), nullptr);

    KIVOIdentifier assy;
    ASSERT_EQ(x.GetDefinition(instanceId(f.rootUse(0), &x), assy), KIVR_SUCCESS);
    EXPECT_EQ(assy.GetNativeObject(), igesElementOf(f.assyNode()));
    EXPECT_EQ(x.IsSubAssembly(assy, sub), KIVR_SUCCESS);
    EXPECT_TRUE(sub);
    EXPECT_EQ(x.GetDefinitionName(assy, name), KIVR_SUCCESS);
    EXPECT_EQ(name, KIVOString("ASSY"));
    ASSERT_EQ(x.GetComponentsCount(assy, count), KIVR_SUCCESS);
    EXPECT_EQ(count, 2);
    KIVOIdentifier component;
    ASSERT_EQ(x.GetComponent(assy, 1, component), KIVR_SUCCESS);
    EXPECT_EQ(component.GetNativeObject(), igesElementOf(f.turned()));
    // Past the end: a null element, as the node gives it.
    EXPECT_EQ(x.GetComponent(assy, 2, component), KIVR_SUCCESS);
    EXPECT_EQ(component.GetNativeObject(), nullptr);

    // An instance has no label of its own; the name is left as it was.
    KIVOString label("kept");
    EXPECT_EQ(x.GetInstanceName(instanceId(f.turned(), &x), label), KIVR_SUCCESS);
    EXPECT_EQ(label, KIVOString("kept"));
    EXPECT_EQ(x.GetInstanceId(instanceId(f.turned(), &x), label), KIVR_UNSUPPORTED);

    // The old-style representation: one null body for a sub-assembly
    // instance, a null instance leaves the array, a body is no assembly.
    KIVOIgesAssemblyExporter old(&f.document);
    KIVODynamicArray<void*> bodies;
    bodies.Add(&f);
    bodies.Add(&f);
    EXPECT_EQ(old.GetPartDefinition(igesElementOf(f.turned()), bodies), KIVR_SUCCESS);
    ASSERT_EQ(bodies.Count(), 1);
    EXPECT_EQ(bodies[0], nullptr);
    EXPECT_EQ(old.GetPartDefinition(nullptr, bodies), KIVR_SUCCESS);
    ASSERT_EQ(bodies.Count(), 1);
    EXPECT_EQ(old.GetPartDefinition(igesElementOf(placement), bodies), KIVR_SUCCESS);
    EXPECT_EQ(bodies[0], igesElementOf(body));
    void* definition = &f;
    EXPECT_EQ(old.GetAssemblyDefinitaion(igesElementOf(placement), definition), KIVR_SUCCESS);
    EXPECT_EQ(definition, nullptr);
    KIVODynamicArray<void*> instances;
    EXPECT_EQ(old.GetPartInstances(igesElementOf(body), instances), KIVR_SUCCESS);
    EXPECT_EQ(old.GetSubAssemblyInstances(igesElementOf(body), instances), KIVR_SUCCESS);
    EXPECT_TRUE(instances.IsEmpty());
}

TEST(AssemblyExport, NullAndMismatchedIdentifiersChangeNothing) {
    Fixture f;
    KIVOIgesAssemblyExportRepresentation x(&f.document);
    ASSERT_EQ(x.DoPreProcess(), KIVR_SUCCESS);
    const KIVOIdentifier null(nullptr, kInstance, &x);
    const KIVOIdentifier instance = instanceId(f.rootUse(0), &x);
    const KIVOIdentifier definition(igesElementOf(f.assyNode()), kDefinition, &x);

    // Questions about definitions asked of a null element or an instance.
    for (const KIVOIdentifier* id : {&null, &instance}) {
        int count = -7, word = -7;
        void* pointer = &count;
        bool sub = true;
        KIVOString name("kept");
        KIVOIdentifier out(nullptr, "kept", nullptr);
        KIVODocument* document = reinterpret_cast<KIVODocument*>(&count);
        KIVOConverter converter;
        EXPECT_EQ(x.GetComponentsCount(*id, count), KIVR_UNSUPPORTED);
        EXPECT_EQ(x.GetComponent(*id, 0, out), KIVR_UNSUPPORTED);
        EXPECT_EQ(x.GetDefinitionName(*id, name), KIVR_UNSUPPORTED);
        EXPECT_EQ(x.IsSubAssembly(*id, sub), KIVR_UNSUPPORTED);
        EXPECT_EQ(x.SetUserData(*id, 5), KIVR_UNSUPPORTED);
        EXPECT_EQ(x.SetUserData(*id, static_cast<void*>(&word)), KIVR_UNSUPPORTED);
        EXPECT_EQ(x.GetUserData(*id, word), KIVR_UNSUPPORTED);
        EXPECT_EQ(x.GetUserData(*id, pointer), KIVR_UNSUPPORTED);
        EXPECT_EQ(x.GetDefinitionDocument(*id, converter, document), KIVR_UNSUPPORTED);
        EXPECT_EQ(count, -7);
        EXPECT_EQ(word, -7);
        EXPECT_EQ(pointer, &count);
        EXPECT_TRUE(sub);
        EXPECT_EQ(name, KIVOString("kept"));
        EXPECT_EQ(out.GetRepresentation(), nullptr);
        EXPECT_EQ(document, reinterpret_cast<KIVODocument*>(&count));
    }
    // Questions about instances asked of a null element or a definition.
    for (const KIVOIdentifier* id : {&null, &definition}) {
        KIVOAssemblyComponentTransform transform;
        const double moved[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 4, 5, 6};
        transform.Set(moved);
        KIVOString name("kept");
        KIVOIdentifier out(nullptr, "kept", nullptr);
        EXPECT_EQ(x.GetTransform(*id, transform), KIVR_UNSUPPORTED);
        EXPECT_EQ(x.GetDefinition(*id, out), KIVR_UNSUPPORTED);
        EXPECT_EQ(x.GetInstanceName(*id, name), KIVR_UNSUPPORTED);
        expectNear(valuesOf(transform), {1, 0, 0, 0, 1, 0, 0, 0, 1, 4, 5, 6});
        EXPECT_EQ(name, KIVOString("kept"));
        EXPECT_STREQ(out.GetType(), "kept");
    }

    // The old-style one: null elements, and no document.
    KIVOIgesAssemblyExporter old(nullptr);
    KIVODynamicArray<void*> listed;
    EXPECT_EQ(old.GetAssemblies(listed), KIVR_SUCCESS);
    EXPECT_EQ(old.GetSubAssemblyInstances(nullptr, listed), KIVR_SUCCESS);
    EXPECT_EQ(old.GetPartInstances(nullptr, listed), KIVR_SUCCESS);
    EXPECT_TRUE(listed.IsEmpty());
    void* assembly = &listed;
    EXPECT_EQ(old.GetAssemblyDefinitaion(nullptr, assembly), KIVR_SUCCESS);
    EXPECT_EQ(assembly, nullptr);
    KIVOMorph3D motion(KIVOPoint3D(1, 2, 3));
    EXPECT_EQ(old.GetAssemblyInstanceTransformation(nullptr, motion), KIVR_SUCCESS);
    EXPECT_TRUE(motion.isIdentity());
    motion = KIVOMorph3D(KIVOPoint3D(1, 2, 3));
    EXPECT_EQ(old.GetPartInstanceTransformation(nullptr, motion), KIVR_SUCCESS);
    EXPECT_TRUE(motion.isIdentity());
}

TEST(AssemblyExport, UserDataReachesTheCaller) {
    Fixture f;
    const KIVOIdentifier definition(igesElementOf(f.assyNode()), kDefinition, nullptr);
    {
        KIVOIgesAssemblyExportRepresentation x(&f.document);
        EXPECT_EQ(x.SetUserData(definition, 5), KIVR_SUCCESS);
        int word = 0;
        EXPECT_EQ(x.GetUserData(definition, word), KIVR_SUCCESS);
        EXPECT_EQ(word, 5);
    }
    // The word belongs to the definition and outlives the representation.
    KIVOIgesAssemblyExportRepresentation y(&f.document);
    int word = 0;
    EXPECT_EQ(y.GetUserData(definition, word), KIVR_SUCCESS);
    EXPECT_EQ(word, 5);
    void* pointer = nullptr;
    EXPECT_EQ(y.SetUserData(definition, static_cast<void*>(&f)), KIVR_SUCCESS);
    EXPECT_EQ(y.GetUserData(definition, pointer), KIVR_SUCCESS);
    EXPECT_EQ(pointer, &f);
}

// A factory of the library's own create functions under "Iges", and a
// converter over it that the source document takes as its context.
struct IgesFactory {
    IgesFactory() : converter(&factory) {
        factory.Register("Iges", KIVOIgesCreateReaderDocument, KIVOIgesCreateWriterDocument);
    }
    KIVODocumentFactory factory;
    KIVOConverter converter;
};

TEST(AssemblyExport, DefinitionDocumentsLeaveTheSourceTreeWhole) {
    Fixture f;
    IgesFactory iges;
    f.document.SetTranslationContext(&iges.converter);
    f.document.SetUnit(Gk_Unit("INCH", 25.4));
    KIVOIgesAssemblyExportRepresentation x(&f.document);
    ASSERT_EQ(x.DoPreProcess(), KIVR_SUCCESS);
    const std::vector<Met> before = walkNew(x);
    const IGES_BodyTagHandle body = f.partNode()->GetPlacements()[0]->getBody();

    KIVODocument* made = nullptr;
    const KIVOIdentifier part(igesElementOf(body), kDefinition, &x);
    ASSERT_EQ(x.GetDefinitionDocument(part, iges.converter, made), KIVR_SUCCESS);
    IGES_DocumentTag* document = dynamic_cast<IGES_DocumentTag*>(made);
    ASSERT_NE(document, nullptr);
    EXPECT_STREQ(document->GetFactoryType(), "Iges");
    Gk_Unit unit;
    ASSERT_EQ(document->GetUnit(unit), KIVR_SUCCESS);
    EXPECT_EQ(unit.name(), Gk_String("INCH"));
    EXPECT_EQ(unit.scale(), 25.4);
    ASSERT_EQ(document->GetNumberOfSolids(), 1);
    EXPECT_EQ(document->GetSolidAt(0), body.get());
    KIVOString type;
    EXPECT_EQ(x.GetDefinitionDocumentType(part, type), KIVR_UNSUPPORTED);  // the source was made by hand
    EXPECT_EQ(x.ReleaseDefinitionDocument(made), KIVR_SUCCESS);
    EXPECT_EQ(made, nullptr);

    // An assembly definition: listed by its document, never released by it.
    const KIVOIdentifier assy(igesElementOf(f.assyNode()), kDefinition, &x);
    ASSERT_EQ(x.GetDefinitionDocument(assy, iges.converter, made), KIVR_SUCCESS);
    document = dynamic_cast<IGES_DocumentTag*>(made);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->GetAssemblies().Count(), 1);
    EXPECT_EQ(document->GetAssemblies()[0], f.assyNode());
    EXPECT_EQ(x.ReleaseDefinitionDocument(made), KIVR_SUCCESS);

    // The source tree is as it was.
    const std::vector<Met> after = walkNew(x);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].instance, before[i].instance) << i;
        EXPECT_EQ(after[i].definition, before[i].definition) << i;
    }
    EXPECT_EQ(body->getNumberOfWireEdges(), 1);
    EXPECT_EQ(f.turned()->getParent(), f.assyNode());

    // The framework's census reads each part through its definition
    // document and that document's B-rep representation.
    const KIVOAssemblyCensus census = kivoTakeAssemblyCensus(x, iges.converter);
    EXPECT_EQ(census.result, KIVR_SUCCESS);
    EXPECT_EQ(census.partInstances, 3);
    ASSERT_EQ(census.parts.size(), 2u);
    for (const KIVOAssemblyCensus::Part& p : census.parts) {
        EXPECT_EQ(p.result, KIVR_SUCCESS);
        EXPECT_EQ(p.census.bodies, 1);
        EXPECT_EQ(p.census.wireEdges, 1);
    }
    f.document.SetTranslationContext(nullptr);
}

TEST(AssemblyExport, NoDefinitionDocumentWithoutAnIgesFactory) {
    Fixture f;
    KIVODocumentFactory empty;
    KIVOConverter converter(&empty);
    f.document.SetTranslationContext(&converter);
    KIVOIgesAssemblyExportRepresentation x(&f.document);
    const KIVOIdentifier part(igesElementOf(f.partNode()->GetPlacements()[0]->getBody()), kDefinition, &x);
    KIVODocument* made = reinterpret_cast<KIVODocument*>(&f);
    EXPECT_EQ(x.GetDefinitionDocument(part, converter, made), KIVR_UNSUPPORTED_REPRESENTATION);
    EXPECT_EQ(made, nullptr);
    f.document.SetTranslationContext(nullptr);
}

// ---- Documents loaded from their files

using vandu_test::LoadedDocument;

// The fixture's file loaded: the load files both root 408s under its top
// assembly and dissolves the part assembly PART into placements of its
// parents, each with the use's motion after the placement's own.
TEST(AssemblyExport, ALoadedFileThroughBothRepresentations) {
    vandu_test::TempDir dir;
    const std::string path = dir.file("tree.igs");
    Fixture::Entities entities;
    ASSERT_TRUE(vandu_test::writeFile(path, Fixture::compose(entities).build()));
    {
        LoadedDocument loaded(path);
        KIVOIgesAssemblyExportRepresentation x(&loaded.doc);
        ASSERT_EQ(x.DoPreProcess(), KIVR_SUCCESS);
        int count = 0;
        ASSERT_EQ(x.GetComponentsCount(count), KIVR_SUCCESS);
        EXPECT_EQ(count, loaded.doc.GetAssemblies().Count());
        const std::vector<Met> met = walkNew(x);
        std::vector<std::vector<double>> parts;
        for (const Met& m : met)
            if (!m.subAssembly) parts.push_back(m.motion);
        ASSERT_EQ(parts.size(), 3u);
        auto placed = [&parts](const std::vector<double>& motion) {
            for (const std::vector<double>& p : parts) {
                bool same = true;
                for (size_t i = 0; i < p.size(); ++i) same = same && std::fabs(p[i] - motion[i]) < 1e-9;
                if (same) return true;
            }
            return false;
        };
        EXPECT_TRUE(placed(kIdentity));
        EXPECT_TRUE(placed({1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 0, 0, 1}));
        EXPECT_TRUE(placed({0, 1, 0, -1, 0, 0, 0, 0, 1, 6, 2, 3, 1}));

        KIVOIgesAssemblyExporter old(&loaded.doc);
        EXPECT_EQ(old.DoPreProcess(), KIVR_SUCCESS);  // loaded already: nothing again
        KIVODynamicArray<void*> assemblies;
        ASSERT_EQ(old.GetAssemblies(assemblies), KIVR_SUCCESS);
        ASSERT_EQ(assemblies.Count(), count);
        std::vector<Met> oldMet;
        for (void* assembly : assemblies) walkOldFrom(old, assembly, 2, oldMet, 100);
        ASSERT_EQ(oldMet.size() + static_cast<size_t>(count), met.size());
    }
}

// The corpus files with subfigure instances: every root 408 filed as a read
// files it, the tree walked through both representations and every part
// read through its definition document.
TEST(AssemblyExportCorpus, SubfigureTreesThroughBothRepresentations) {
    for (const char* name : {"bench__408-000.igs", "bench__f408x.igs", "fa93__dam_part.iges"}) {
        SCOPED_TRACE(name);
        const std::string path = vandu_test::corpusDir() + "/files/" + name;
        LoadedDocument loaded(path);
        IGES_DocumentTag& document = loaded.doc;
        IgesFactory iges;
        document.SetTranslationContext(&iges.converter);
        KIVOIgesAssemblyExportRepresentation x(&document);
        ASSERT_EQ(x.DoPreProcess(), KIVR_SUCCESS);
        ASSERT_GE(document.GetAssemblies().Count(), 1);
        const std::vector<Met> met = walkNew(x);
        KIVOIgesAssemblyExporter old(&document);
        KIVODynamicArray<void*> assemblies;
        old.GetAssemblies(assemblies);
        std::vector<Met> oldMet;
        for (void* assembly : assemblies) walkOldFrom(old, assembly, 2, oldMet, 100);
        // The same walk less the roots, which only the newer representation has.
        std::vector<Met> below;
        for (const Met& m : met)
            if (m.depth > 1) below.push_back(m);
        ASSERT_EQ(oldMet.size(), below.size());
        for (size_t i = 0; i < oldMet.size(); ++i) {
            EXPECT_EQ(oldMet[i].instance, below[i].instance);
            EXPECT_EQ(oldMet[i].definition, below[i].definition);
            expectNear(oldMet[i].motion, below[i].motion);
        }
        const KIVOAssemblyCensus census = kivoTakeAssemblyCensus(x, iges.converter);
        EXPECT_EQ(census.result, KIVR_SUCCESS);
        EXPECT_GT(census.partInstances, 0);
        for (const KIVOAssemblyCensus::Part& p : census.parts) EXPECT_EQ(p.result, KIVR_SUCCESS);
        document.SetTranslationContext(nullptr);
    }
}

}  // namespace
