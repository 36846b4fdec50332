/*
 * Exercises the process-wide IGES engine through its load and unload entry points, its message
 * sink and the documents it creates. Loads and unloads move one start count: the first load
 * registers the phases, each load registers the options, and the unload that brings the count back
 * to zero deletes an adopted output stream. The sink, the option and observable tables and the
 * host hooks are shared state that outlives a test body. Some tests end with loads outstanding
 * while others expect a count of zero on entry, so each depends on beginning with fresh engine
 * state.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <memory>
#include <string>

#include "kivo/base/kivo_options.h"
#include "kivo/base/kivo_progress.h"
#include "kivo/document/kivo_architecture.h"
#include "support/plugin_library.h"
#include "vandu/iges_entry_points.h"
#include "vandu/iges_host_hooks.h"
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_observer_util.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

IGES_System& engine() { return IGES_System::Instance; }

// A stream that tells when it is deleted.
class TrackedStream : public KIVOStringOutputStream {
public:
    // Keeps a reference, so the flag must outlive the stream; the tests declare the bool before
    // they hand the stream to the engine.
    explicit TrackedStream(bool& deleted) : m_deleted(deleted) {}
    ~TrackedStream() override { m_deleted = true; }

private:
    bool& m_deleted;
};

// Replaces the global start text with a heap copy, freeing the former one first so that repeated
// calls do not leak. The extra byte holds the terminator. The option then owns the copy, and an
// unload frees it and sets the pointer to null.
void keepStartText(const char* text) {
    iges_options::free_ir_start_section_str();
    iges_options::ir_start_section_str = new char[std::strlen(text) + 1];
    std::strcpy(iges_options::ir_start_section_str, text);
}

// One phase looked up by name stands for the whole set, since a lookup of an unregistered name
// gives an empty wrapper.
bool phasesRegistered() { return !Gk_ObservableDoc::fetchObservable(KIVOOptionName::Vandu_ReadPh).isEmpty(); }
bool optionsRegistered() { return Gk_OptionDoc::fetchOption(KIVOOptionName::Vandu_LoopCorrection) != nullptr; }

TEST(IgesSystem, SinkKeepsLinesAndWritesToTheInstalledStream) {
    KIVOStreamFormatter& sink = engine().getSink();
    EXPECT_EQ(&sink, &engine().getSink());
    // The end marker completes the line; the kept text has the number formatted in and no newline.
    sink << "Entity rejected, DE " << 17 << KIVOStreamFormatter::endl;
    EXPECT_EQ(sink.lastLine(), "Entity rejected, DE 17");

    KIVOStringOutputStream out;
    sink.installOutputStream(&out);
    sink << "second" << KIVOStreamFormatter::endl;
    // Detached before the local stream goes out of scope, because the sink lives on and would
    // otherwise hold a dangling pointer.
    sink.installOutputStream(nullptr);
    EXPECT_EQ(out.text(), "second\n");
    // Both lines count, although only the second reached a stream: keeping lines does not depend
    // on one being installed.
    EXPECT_EQ(sink.lineCount(), 2);
}

TEST(IgesSystem, TheEngineOfTheVanduComponent) {
    const Gk_Engine& base = engine();
    EXPECT_STREQ(base.componentName(), "Vandu");
    EXPECT_STREQ(base.marker().name(), "Vandu");
    EXPECT_STREQ(base.shortName(), "Vandu");
    EXPECT_STREQ(base.exportExtn(), "");
    EXPECT_STREQ(base.fileSelector(), "");
    // Holds only while no load is outstanding in the process.
    EXPECT_EQ(engine().startCount(), 0);
    EXPECT_FALSE(engine().isAmbient());
    EXPECT_EQ(engine().ownedOutputStream(), nullptr);
    engine().setAmbient(true);
    EXPECT_TRUE(engine().isAmbient());
}

// Follows the count through 1, 2, 1, 0. Clearing the tables between the two loads is what shows
// which registrations the second load repeats.
TEST(IgesSystem, TwoLoadsOneUnloadRegisterPhasesOnceOptionsTwiceAndFreeTheStartTextOnce) {
    bool deleted = false;
    auto* owned = new TrackedStream(deleted);
    engine().adoptOutputStream(owned);
    EXPECT_EQ(engine().getSink().outputStream(), owned);

    EXPECT_EQ(KIVOIgesLoader(), 0);
    EXPECT_TRUE(phasesRegistered());
    EXPECT_TRUE(optionsRegistered());
    // Forget what the first start registered: the second registers the
    // options again but not the phases.
    Gk_ObservableDoc::clear();
    // With both tables empty, whatever is found after the next load was put there by that load
    // alone.
    Gk_OptionDoc::clear();
    keepStartText("S1");
    EXPECT_EQ(KIVOIgesLoader(), 0);
    EXPECT_FALSE(phasesRegistered());
    EXPECT_TRUE(optionsRegistered());
    EXPECT_NE(iges_options::ir_start_section_str, nullptr);  // a start keeps it
    EXPECT_EQ(engine().startCount(), 2);

    EXPECT_EQ(KIVOIgesUnloader(), 0);
    // Every unload frees the start text, even this one, which leaves a start outstanding; the
    // owned stream has to wait for the count to reach zero.
    EXPECT_EQ(iges_options::ir_start_section_str, nullptr);
    EXPECT_EQ(engine().startCount(), 1);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(engine().ownedOutputStream(), owned);
    EXPECT_EQ(engine().getSink().outputStream(), owned);

    // The last unload releases the owned stream and leaves the sink without one.
    keepStartText("S2");
    EXPECT_EQ(KIVOIgesUnloader(), 0);
    EXPECT_EQ(iges_options::ir_start_section_str, nullptr);
    // The flag is a local of the test, so it can still be read after the stream is gone.
    EXPECT_TRUE(deleted);
    EXPECT_EQ(engine().ownedOutputStream(), nullptr);
    EXPECT_EQ(engine().getSink().outputStream(), nullptr);
    EXPECT_EQ(engine().startCount(), 0);
}

// A stream that was installed but not adopted belongs to the host, so the last unload must neither
// delete it nor detach it.
TEST(IgesSystem, LastUnloadWithoutAnOwnedStreamInstallsNothing) {
    KIVOStringOutputStream hosts;
    engine().getSink().installOutputStream(&hosts);
    KIVOIgesLoader();
    KIVOIgesUnloader();
    EXPECT_EQ(engine().getSink().outputStream(), &hosts);
    engine().getSink().installOutputStream(nullptr);
}

// The count stops at zero instead of going to -1. A negative count would make the next load look
// like something other than the first start, and the phases would stay unregistered.
TEST(IgesSystem, UnloadWithoutLoadKeepsTheCountSoTheNextLoadRegistersThePhases) {
    keepStartText("S");
    EXPECT_EQ(KIVOIgesUnloader(), 0);
    EXPECT_EQ(iges_options::ir_start_section_str, nullptr);
    EXPECT_EQ(engine().startCount(), 0);
    EXPECT_FALSE(phasesRegistered());

    KIVOIgesLoader();
    EXPECT_EQ(engine().startCount(), 1);
    EXPECT_TRUE(phasesRegistered());
}

TEST(IgesSystem, AdoptingAStreamReplacesTheOneOwnedBefore) {
    bool firstDeleted = false, secondDeleted = false;
    auto* first = new TrackedStream(firstDeleted);
    auto* second = new TrackedStream(secondDeleted);
    engine().adoptOutputStream(first);
    // Adopting the stream already owned must not delete it first, or the sink would be left
    // writing to freed memory.
    engine().adoptOutputStream(first);  // the same stream again: kept
    EXPECT_FALSE(firstDeleted);
    engine().adoptOutputStream(second);
    EXPECT_TRUE(firstDeleted);
    engine().getSink() << "to the owned stream" << KIVOStreamFormatter::endl;
    EXPECT_EQ(second->text(), "to the owned stream\n");
    // Adopting null deletes the owned stream and also takes it out of the sink.
    engine().adoptOutputStream(nullptr);
    EXPECT_TRUE(secondDeleted);
    EXPECT_EQ(engine().getSink().outputStream(), nullptr);
}

// The hooks do nothing because only their addresses are compared.
void unitHook(double) {}
void leaderHook(KIVOIGES_LeaderEnt*) {}

TEST(IgesSystem, StartsAndStopsLeaveTheHostsHooksAsTheyAre) {
    KIVOIGESFuncCallBacks::unitCallBack = unitHook;
    KIVOIGESFuncCallBacks::igesLeaderCallBack = leaderHook;
    KIVOIgesLoader();
    KIVOIgesLoader();
    EXPECT_EQ(KIVOIGESFuncCallBacks::unitCallBack, unitHook);
    EXPECT_EQ(KIVOIGESFuncCallBacks::igesLeaderCallBack, leaderHook);
    // A hook the host never set stays null too, so a start installs no default of its own.
    EXPECT_EQ(KIVOIGESFuncCallBacks::igesGeneralNoteEnt, nullptr);
    KIVOIgesUnloader();
    KIVOIgesUnloader();
    EXPECT_EQ(KIVOIGESFuncCallBacks::unitCallBack, unitHook);
    EXPECT_EQ(KIVOIGESFuncCallBacks::igesLeaderCallBack, leaderHook);
    // The hooks are static, so they are cleared here rather than left pointing at this test's
    // functions.
    KIVOIGESFuncCallBacks::reset();
}

TEST(IgesSystem, TheLoaderMakesTheArchitectureHookActive) {
    // Cleared first, so that the equality below can only come from the load.
    KIVOArchitecture_fct = nullptr;
    KIVOIgesLoader();
    // Must stop the test on null: two null pointers would compare equal and the call after that
    // would crash.
    ASSERT_NE(KIVOArchitecture_fctBackup, nullptr);
    EXPECT_EQ(KIVOArchitecture_fct, KIVOArchitecture_fctBackup);
    // The hook answers the pointer width in bits, for example 8 bytes * 8 = 64.
    EXPECT_EQ(KIVOArchitecture_fct(), static_cast<int>(sizeof(void*) * 8));
}

TEST(IgesSystem, AHostFindsTheEntryPointsByTheirPlainNames) {
    // RTLD_NOW makes an unresolved symbol fail here rather than at a later call, and RTLD_LOCAL
    // keeps the library's symbols out of the global scope, so they have to be found through the
    // handle.
    void* library = dlopen(vandu_test::pluginLibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using EntryPoint = int (*)();
    // The lookup uses the exact string, so the entry points need C linkage; a mangled C++ name
    // would give null.
    auto loader = reinterpret_cast<EntryPoint>(dlsym(library, "KIVOIgesLoader"));
    auto unloader = reinterpret_cast<EntryPoint>(dlsym(library, "KIVOIgesUnloader"));
    using CreateDocument = int (*)(KIVODocument**);
    auto reader = reinterpret_cast<CreateDocument>(dlsym(library, "KIVOIgesCreateReaderDocument"));
    auto writer = reinterpret_cast<CreateDocument>(dlsym(library, "KIVOIgesCreateWriterDocument"));
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(unloader, nullptr);
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(writer, nullptr);

    KIVOArchitecture_fct = nullptr;
    EXPECT_EQ(loader(), 0);
    // The count is read through the test's own reference, which shows that the library and the
    // test work on the same engine instance.
    EXPECT_EQ(engine().startCount(), 1);
    EXPECT_EQ(KIVOArchitecture_fct, KIVOArchitecture_fctBackup);
    KIVODocument* made = nullptr;
    EXPECT_EQ(reader(&made), 0);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetDocumentType(), "Vandu");
    EXPECT_TRUE(made->IsReader());
    // The caller owns the document. It is deleted before the library is closed, so that its
    // destructor runs while the library is still held open.
    delete made;
    EXPECT_EQ(unloader(), 0);
    EXPECT_EQ(engine().startCount(), 0);
    dlclose(library);
}

TEST(IgesSystem, WriterDocumentsAreIndependentAndInWriterMode) {
    KIVODocument* first = nullptr;
    KIVODocument* second = nullptr;
    ASSERT_EQ(KIVOIgesCreateWriterDocument(&first), 0);
    ASSERT_EQ(KIVOIgesCreateWriterDocument(&second), 0);
    // Ownership is taken before the remaining checks, so a failed assertion still frees both
    // documents.
    std::unique_ptr<KIVODocument> a(first), b(second);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    for (KIVODocument* d : {first, second}) {
        EXPECT_TRUE(d->IsWriter());
        EXPECT_FALSE(d->IsReader());
    }
    auto* doc = dynamic_cast<IGES_DocumentTag*>(first);
    ASSERT_NE(doc, nullptr);
    doc->appendAssembly(IGES_AssemblyTagHandle(new IGES_AssemblyTag));
    EXPECT_EQ(doc->GetAssemblies().Count(), 1);
    // The assembly appended to the first document must not show up in the second, which would
    // happen if they shared their list.
    EXPECT_EQ(dynamic_cast<IGES_DocumentTag*>(second)->GetAssemblies().Count(), 0);
}

TEST(IgesSystem, CreatingADocumentWithoutAnAddressFails) {
    // A null address is answered with an error code instead of being written through.
    EXPECT_EQ(KIVOIgesCreateReaderDocument(nullptr), 0x1000002);
    EXPECT_EQ(KIVOIgesCreateWriterDocument(nullptr), 0x1000002);
}

TEST(IgesSystem, TheSevenPhasesUnderTheirNamesOnceOverTwoStarts) {
    struct Phase {
        // A reference, not a copy: the table is built while the wrappers are empty and has to see
        // them filled by the load.
        const Gk_ObsWraper& wrapper;
        const char* name;
    };
    const Phase phases[] = {
        {IGES_ObserverUtil::IgesReadPhase, "/Vandu/ReadPh"},
        {IGES_ObserverUtil::IgesFacesTranslationPhase, "/Vandu/FacesTranslationPh"},
        {IGES_ObserverUtil::IgesEdgesTranslationPhase, "/Vandu/EdgesTranslationPh"},
        {IGES_ObserverUtil::IgesVerticesTranslationPhase, "/Vandu/VerticesTranslationPh"},
        {IGES_ObserverUtil::IgesFaceEdgeVerticesTranslationPhase, "/Vandu/FaceEdgeVerticesTranslationPh"},
        {IGES_ObserverUtil::IgesEdgeVerticesTranslationPhase, "/Vandu/EdgeVerticesTranslationPh"},
        {IGES_ObserverUtil::IgesWritePhase, "/Vandu/WritePh"},
    };
    for (const Phase& phase : phases) EXPECT_TRUE(phase.wrapper.isEmpty()) << phase.name;

    KIVOIgesLoader();
    const int registered = Gk_ObservableDoc::observableCount();
    KIVOIgesLoader();
    // Compares totals, so a second start that registered a phase again under any name would show.
    EXPECT_EQ(Gk_ObservableDoc::observableCount(), registered);
    for (const Phase& phase : phases) {
        // Stops on an empty wrapper, since the next checks go through its observable.
        ASSERT_FALSE(phase.wrapper.isEmpty()) << phase.name;
        EXPECT_STREQ(phase.wrapper.name(), phase.name);
        EXPECT_EQ(phase.wrapper.observable()->type(), 3) << phase.name;
        EXPECT_EQ(Gk_ObservableDoc::fetchObservable(phase.name).observable(), phase.wrapper.observable()) << phase.name;
    }
    // The work reaches the registered observable.
    IGES_ObserverUtil::IgesWritePhase.setMax(-1);
    IGES_ObserverUtil::IgesWritePhase.setOver();
    // Fetched by name, to prove that calls on the static wrapper arrive at the object in the
    // table; the maximum of -1 comes through unchanged.
    Gk_Observable* write = Gk_ObservableDoc::fetchObservable("/Vandu/WritePh").observable();
    EXPECT_EQ(write->max(), -1);
    EXPECT_TRUE(write->isOver());
}

}  // namespace
