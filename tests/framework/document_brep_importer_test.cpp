/*
 * Follows bodies from an exporter into a target document. Import looks at the kinds a body
 * reports, picks the forms to run from the options, passes them a context and hands the bodies
 * made to AddBody, keeping a report on the way. A recording importer replaces the forms, so the
 * choice can be checked without real geometry. Options and source links live in global stores that
 * are reached by document type names, which is why the fake documents carry fixed names.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "support/brep_fakes.h"
#include "kivo/base/kivo_options.h"
#include "kivo/base/kivo_progress.h"
#include "kivo/document/kivo_brep_importer.h"
#include "kivo/document/kivo_brep_views.h"
#include "kivo/document/kivo_document.h"

namespace {

using namespace brep_fakes;
using Importer = KIVODefaultBRepImporter;

// Records each form it is called with, makes one body per call, links the
// source body to it and hands its bodies to the document.
class RecordingImporter : public KIVODefaultBRepImporter {
public:
    using KIVODefaultBRepImporter::KIVODefaultBRepImporter;

    struct Call {
        std::string form;
        std::string view;  // the exporter's class: "fake", "trim", "wire"
        void* body;
        // Held by value, so it can still be read after Import has returned.
        Gk_ImportContext context;
    };
    std::vector<Call> calls;
    std::vector<void*> added;
    // Returned by every form, which lets a test make them all fail at once.
    KIVRResult answer = KIVR_SUCCESS;

    KIVRResult ImportTopology(KIVOBRepExporter* e, void* b, Gk_ImportContext* c) override {
        return made("topology", e, b, c);
    }
    KIVRResult ImportTrim(KIVOBRepExporter* e, void* b, Gk_ImportContext* c, bool) override {
        return made("trim", e, b, c);
    }
    KIVRResult ImportWire(KIVOBRepExporter* e, void* b, Gk_ImportContext* c) override {
        return made("wire", e, b, c);
    }
    bool AddBody(void* body) override {
        added.push_back(body);
        return true;
    }
    // A body counts from the moment a form makes it; AddBody only records the pointer and does not
    // change this number.
    int GetNumberOfBodies() const override { return static_cast<int>(m_made.size()); }
    void* GetBodyAt(int i) const override {
        // The elements are const inside this method while the signature asks for a plain void
        // pointer, hence the cast.
        return i >= 0 && i < GetNumberOfBodies() ? const_cast<int*>(&m_made[static_cast<size_t>(i)]) : nullptr;
    }

private:
    KIVRResult made(const char* form, KIVOBRepExporter* e, void* b, Gk_ImportContext* c) {
        // The class of the exporter received shows whether Import wrapped it in a view. Whatever
        // is neither view is reported as "fake".
        const char* view = dynamic_cast<KIVOTopologyAsTrim*>(e)   ? "trim"
                           : dynamic_cast<KIVOTopologyAsWire*>(e) ? "wire"
                                                                  : "fake";
        calls.push_back({form, view, b, *c});
        // The address of the new element serves as the body; its value is only a running index.
        m_made.push_back(static_cast<int>(m_made.size()));
        // The callback is chosen by form and by both document types. The link is made before the
        // answer is returned, so a form that reports failure has still made and linked a body.
        Gk_ImportMachine::fetchCallbackForEntity(form, c->getFirstType(), c->getSecondType(), false)
            .setEntityCallback(b, &m_made.back());
        return answer;
    }
    // A deque keeps its elements in place when it grows at the end. The addresses serve as bodies
    // and as link targets, and a vector would invalidate them on reallocation.
    std::deque<int> m_made;
};

void setMode(const char* leaf, bool value) {
    // The path begins with the type name of the target document. The leaf "Trim", for example,
    // gives "/Target/Import/Mode/Solid/Trim".
    Gk_OptionDoc::addOption((std::string("/Target/Import/Mode/Solid/") + leaf).c_str(), value);
}

struct Fixture {
    Model model;
    KIVODocumentRef target{new TypedDocument("Target")};
    KIVODocumentRef source{new TypedDocument("Source")};
};

TEST(BRepImporter, ChooserTableRowByRow) {
    struct Row {
        const char* name;
        int body;  // 0 cube, 1 sheet, 2 wire, 3 points, 4 empty
        std::vector<std::pair<const char*, bool>> options;
        const char* form;  // "" for none
        const char* view;
        const char* note;
    };
    // For a topology body a missing Tplgy counts as true. When it is false, Tplgy.false/Trim is
    // considered and then Tplgy.false/Wire, and the chosen form gets the matching view. Sheets and
    // wires have one switch of their own, while a vertex body takes the wire form even with Wire
    // set to false.
    const Row rows[] = {
        {"topology, Tplgy true", 0, {{"Tplgy", true}}, "topology", "fake", ""},
        {"topology, options missing", 0, {}, "topology", "fake", ""},
        {"topology as trim", 0, {{"Tplgy", false}, {"Tplgy.false/Trim", true}}, "trim", "trim", ""},
        {"topology as wire",
         0,
         {{"Tplgy", false}, {"Tplgy.false/Trim", false}, {"Tplgy.false/Wire", true}},
         "wire",
         "wire",
         ""},
        {"solid output off",
         0,
         {{"Tplgy", false}, {"Tplgy.false/Trim", false}, {"Tplgy.false/Wire", false}},
         "",
         "",
         "solid output off"},
        {"sheet, Trim true", 1, {{"Trim", true}}, "trim", "fake", ""},
        {"sheet, Trim false", 1, {{"Trim", false}}, "", "", "sheet output off"},
        {"wire, Wire true", 2, {{"Wire", true}}, "wire", "fake", ""},
        {"wire, Wire false", 2, {{"Wire", false}}, "", "", "wire output off"},
        {"vertex, Wire false", 3, {{"Wire", false}}, "wire", "fake", ""},
        {"no kind", 4, {}, "", "", "empty body"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The option store is global, so a row must not see the options of the row before. The
        // last row sets none, so the table leaves nothing behind for later tests.
        Gk_OptionDoc::clear();
        Fixture f;
        Body* bodies[] = {f.model.cube(), f.model.sheet(), f.model.wire(), f.model.points(), f.model.body()};
        Exporter exporter({bodies[row.body]}, f.source);
        for (const auto& option : row.options) setMode(option.first, option.second);
        RecordingImporter importer(f.target);
        // A body that is empty or switched off is not an error: Import succeeds and the report
        // carries a note.
        EXPECT_EQ(importer.Import(&exporter), KIVR_SUCCESS);
        const Importer::Report& report = importer.GetImportReport();
        ASSERT_EQ(report.bodies.size(), 1u);
        EXPECT_EQ(report.bodies[0].note, row.note);
        if (*row.form) {
            ASSERT_EQ(importer.calls.size(), 1u);
            EXPECT_EQ(importer.calls[0].form, row.form);
            EXPECT_EQ(importer.calls[0].view, row.view);
            // The form receives the original body even when the exporter is wrapped in a view.
            EXPECT_EQ(importer.calls[0].body, bodies[row.body]);
            ASSERT_EQ(report.bodies[0].forms.size(), 1u);
            EXPECT_EQ(report.bodies[0].forms[0].result, KIVR_SUCCESS);
            EXPECT_EQ(report.added, 1);
        } else {
            EXPECT_TRUE(importer.calls.empty());
            EXPECT_TRUE(report.bodies[0].forms.empty());
            EXPECT_EQ(report.added, 0);
            EXPECT_TRUE(importer.added.empty());
        }
    }
}

TEST(BRepImporter, MixedBodyRunsThreeFormsInOrderAndEachMadeBodyIsAdded) {
    Fixture f;
    Body* mixed = f.model.mixed();
    Body* empty = f.model.body();
    Body* wire = f.model.wire();
    Exporter exporter({mixed, empty, wire}, f.source);
    RecordingImporter importer(f.target);
    EXPECT_EQ(importer.Import(&exporter), KIVR_SUCCESS);
    // The mixed body takes three forms, the empty one none and the wire one, which makes 3 + 0 + 1
    // = 4.
    ASSERT_EQ(importer.calls.size(), 4u);
    EXPECT_EQ(importer.calls[0].form, "topology");
    EXPECT_EQ(importer.calls[1].form, "trim");
    EXPECT_EQ(importer.calls[2].form, "wire");
    EXPECT_EQ(importer.calls[3].body, wire);
    const Importer::Report& report = importer.GetImportReport();
    // A body that ran no form still has its entry, so report indexes match the exporter's body
    // indexes.
    ASSERT_EQ(report.bodies.size(), 3u);
    EXPECT_TRUE(report.bodies[0].topology && report.bodies[0].sheet && report.bodies[0].wire);
    EXPECT_FALSE(report.bodies[0].vertex);
    EXPECT_EQ(report.bodies[0].forms.size(), 3u);
    EXPECT_EQ(report.bodies[1].note, "empty body");
    // AddBody once per made body, the empty body not among them.
    ASSERT_EQ(importer.added.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(importer.added[static_cast<size_t>(i)], importer.GetBodyAt(i));
    EXPECT_EQ(report.listed, 4);
    EXPECT_EQ(report.added, 4);
}

TEST(BRepImporter, FirstFailureIsAnsweredAndTheRestIsImported) {
    Fixture f;
    Exporter exporter({f.model.cube(), f.model.wire()}, f.source);
    RecordingImporter importer(f.target);
    importer.answer = KIVR_FAILURE;
    EXPECT_EQ(importer.Import(&exporter), KIVR_FAILURE);
    // The cube has failed by then, yet the wire body is still tried.
    EXPECT_EQ(importer.calls.size(), 2u);
    EXPECT_EQ(importer.GetImportReport().bodies[1].forms[0].result, KIVR_FAILURE);

    // No exporter and an exporter of the wrong kind give different codes, so a caller can tell
    // them apart.
    EXPECT_EQ(importer.Import(nullptr), KIVR_MISSING);
    KIVOExportRepresentation notBRep(f.source);
    EXPECT_EQ(importer.Import(&notBRep), KIVR_UNSUPPORTED_REPRESENTATION);

    // The forms of the base are not done.
    Importer plain(f.target);
    EXPECT_EQ(plain.Import(&exporter), KIVR_UNSUPPORTED);
    EXPECT_EQ(plain.ImportSolid(&exporter, nullptr, nullptr), KIVR_UNSUPPORTED);
    EXPECT_EQ(plain.GetImportReport().added, 0);
}

TEST(BRepImporter, ContextIsTargetSourceAndIdentity) {
    Fixture f;
    Exporter exporter({f.model.cube()}, f.source);
    RecordingImporter importer(f.target);
    importer.Import(&exporter);
    ASSERT_EQ(importer.calls.size(), 1u);
    const Gk_ImportContext& context = importer.calls[0].context;
    // The target comes first and the source second, the same order in which the forms pass the
    // types on to find a callback.
    EXPECT_EQ(context.getFirst(), f.target.get());
    EXPECT_EQ(context.getSecond(), f.source.get());
    EXPECT_TRUE(context.getMotion().isIdentity());
    EXPECT_STREQ(context.getFirstType(), "Target");
    EXPECT_STREQ(context.getSecondType(), "Source");

    // A context given is used as it is.
    Gk_ImportContext given(f.source, f.target, KIVOMorph3D(2.0));
    // The given context has the two documents swapped and a motion that is not the identity, so an
    // importer that built its own would be noticed.
    importer.Import(&exporter, &given);
    EXPECT_EQ(importer.calls.back().context.getFirst(), f.source.get());
    EXPECT_FALSE(importer.calls.back().context.getMotion().isIdentity());
}

TEST(BRepImporter, LinksAreFoundAgainBySource) {
    Fixture f;
    Body* cube = f.model.cube();
    Body* wire = f.model.wire();
    Exporter exporter({cube, wire}, f.source);
    RecordingImporter importer(f.target);
    importer.Import(&exporter);

    KIVODynamicArray<void*> created;
    ASSERT_EQ(importer.GetEntitiesCreatedFrom(cube, created), KIVR_SUCCESS);
    ASSERT_EQ(created.Count(), 1);
    EXPECT_EQ(created[0], importer.GetBodyAt(0));
    KIVODynamicArray<void*> none;
    // The address of this local was never linked, so the lookup fails and leaves the array empty.
    int other = 0;
    EXPECT_EQ(importer.GetEntitiesCreatedFrom(&other, none), KIVR_UNSUPPORTED);
    EXPECT_EQ(none.Count(), 0);

    // The host walks the callbacks to count links.
    int callbacks = 0;
    size_t sources = 0;
    Gk_ImportMachine::forEachCallback([&](const char* kind, const char* from, const char* to,
                                          const Gk_Observable& callback) {
        ++callbacks;
        EXPECT_STREQ(from, "Target");
        EXPECT_STREQ(to, "Source");
        EXPECT_TRUE(std::string(kind) == "topology" || std::string(kind) == "wire");
        sources += callback.linkedSourceCount();
    });
    // The cube went through the topology form and the wire body through the wire form. Each form
    // has its own callback with one linked source, which gives two callbacks and two sources.
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(sources, 2u);
}

TEST(BRepImporter, LinksPastTheStepRecordAreExact) {
    KIVODocumentRef target(new TypedDocument("Target"));
    KIVODefaultBRepImporter importer(target);
    Gk_ObsWraper callback = Gk_ImportMachine::fetchCallbackForEntity("Edge", "Target", "Source", false);
    // Ten more links than the step record holds, so a lookup that relied on the record alone would
    // miss some of them.
    const size_t n = Gk_Observable::kMaxKeptSteps + 10;
    // Both vectors get their full size here, because the links keep element addresses and later
    // growth could move the elements.
    std::vector<int> sources(n), targets(n);
    for (size_t i = 0; i < n; ++i) callback.setEntityCallback(&sources[i], &targets[i]);
    callback.setEntityCallback(&sources[n - 1], &targets[0]);  // a second link of one source
    // The record stays at its limit although n + 1 links were made.
    EXPECT_EQ(callback.observable()->steps().size(), Gk_Observable::kMaxKeptSteps);

    KIVODynamicArray<void*> created;
    ASSERT_EQ(importer.GetEntitiesCreatedFrom(&sources[n - 5], created), KIVR_SUCCESS);
    ASSERT_EQ(created.Count(), 1);
    EXPECT_EQ(created[0], &targets[n - 5]);
    KIVODynamicArray<void*> two;
    importer.GetEntitiesCreatedFrom(&sources[n - 1], two);
    ASSERT_EQ(two.Count(), 2);
    // Both links of the source come back in the order they were made, whereas targetOf below gives
    // only the latest.
    EXPECT_EQ(two[0], &targets[n - 1]);
    EXPECT_EQ(two[1], &targets[0]);
    EXPECT_EQ(callback.observable()->targetOf(&sources[n - 1]), &targets[0]);

    // Links made for another target document are not this importer's.
    Gk_ImportMachine::fetchCallbackForEntity("Edge", "Other", "Source", false).setEntityCallback(&sources[0], &n);
    // The first source now has links under two target types, and only the one made for "Target"
    // may be returned.
    KIVODynamicArray<void*> first;
    importer.GetEntitiesCreatedFrom(&sources[0], first);
    EXPECT_EQ(first.Count(), 1);
}

}  // namespace
