// The annotation dispatch: which types are annotations, the entries it
// refuses, the cache, the kinds without a record (message 832), and the
// entities read for the host's hooks: each kind only for its own hook, its
// record handed over and released, the entity cached and never a root.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "annotation/annotation_hooks.h"
#include "annotation/record_text.h"

#include "support/iges_composer.h"
#include "support/mesg_recorder.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu/iges_host_hooks.h"
#include "vandu_annotation/iges_annotation_dispatch.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_entity_cache.h"
#include "vandu_dat_io/iges_readmain.h"
#include "vandu_geom/iges_geomutil.h"

using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

TEST(AnnotationDispatch, AnnotationTypes) {
    const std::set<int> annotations = {202, 204, 206, 210, 212, 214, 216, 218, 220, 222, 228, 230};
    for (int type = -5; type < 1000; ++type)
        EXPECT_EQ(IGES_GeomUtil::isADimension(type), annotations.count(type) == 1) << type;
}

// One entity of each annotation type (records of zeros), and a line.
IgesComposer everyAnnotation() {
    IgesComposer c;
    for (int type : {202, 204, 206, 210, 212, 214, 216, 218, 220, 222, 228, 230}) c.add(type, "0,0");
    c.add(110, "0.,0.,0.,1.,0.,0.");
    return c;
}

TEST(AnnotationDispatch, EntriesThatAreNoAnnotationGiveNothing) {
    vandu_test::recordMessages();
    ComposedFile f(everyAnnotation());
    vandu_test::clearMessages();
    for (int de : {0, -1, -3, 2, 6, 25, 27, 1001})  // 25 is the line; 2 and 6 second lines
        EXPECT_FALSE(get_new_iges_dimension(de, f.scan)) << de;
    EXPECT_EQ(vandu_test::recordedMessages().size(), 0u);
}

TEST(AnnotationDispatch, WithoutHooksNothingIsReadAndOnlyKindsWithoutRecordsReport) {
    vandu_test::recordMessages();
    ComposedFile f(everyAnnotation());
    f.scan.create_entity_cache();
    for (int de = 1; de <= 23; de += 2) EXPECT_FALSE(get_new_iges_dimension(de, f.scan)) << de;
    for (int de = 1; de <= 23; de += 2) {
        EXPECT_FALSE(is_already_read(f.scan, de)) << de;
        EXPECT_EQ(f.readFlag(de), 0) << de;
    }
    EXPECT_EQ(vandu_test::messageTexts(832),
              (std::vector<std::string>{"Entity #210 (DE: 7) is not supported. Ignored.",
                                        "Entity #228 (DE: 21) is not supported. Ignored.",
                                        "Entity #230 (DE: 23) is not supported. Ignored."}));
}

TEST(AnnotationDispatch, AnEntityInTheCacheIsHandedOutUnchanged) {
    vandu_test::recordMessages();
    ComposedFile f(everyAnnotation());
    for (int de : {5, 7}) {  // a diameter dimension, and a label that would report
        iges_entityHandle held(new iges_line_110(25, f.scan));
        store_in_cache(f.scan, de, held);
        EXPECT_EQ(get_new_iges_dimension(de, f.scan), held) << de;
    }
    EXPECT_EQ(vandu_test::messageCount(832), 0);
}

// ---- With the host's hooks ----

using Hooks = KIVOIGESFuncCallBacks;

// What the hooks received, in call order: the record's type and its whole
// contents, and the record's address.
std::vector<std::pair<int, std::string>> g_records;
std::vector<const void*> g_addresses;

template <class Record>
void capture(Record* record) {
    g_records.emplace_back(record->getEntityId(), record_text::of(record));
    g_addresses.push_back(record);
}

template <class Record>
struct Capture {
    static void take(Record* record) { capture(record); }
};

void setEveryHook() {
    g_records.clear();
    g_addresses.clear();
    setEveryAnnotationHook<Capture>();
}

std::vector<int> recordTypes() {
    std::vector<int> types;
    for (const auto& r : g_records) types.push_back(r.first);
    return types;
}

const char kNote[] = "1,1,1.,1.,1,0.,0.,0,0,0.,0.,0.,1HN";
const char kLeader[] = "1,2.,1.,0.5,1.,2.,5.,6.";

// A note and a leader, then one entity of each kind with a record that
// points to them, and one whose Parameter Data cannot be read.
struct HookFile {
    IgesComposer c;
    int rose = 0, xform = 0, note = 0, leader = 0, line = 0, unreadable = 0;
    std::map<int, int> kinds;  // type -> DE
    HookFile() {
        rose = c.add(314, "10.,20.,30.,4HROSE");
        xform = c.add(124, "0.,-1.,0.,5.,1.,0.,0.,6.,0.,0.,1.,7.");
        note = c.add(212, kNote, 0, "00010100");
        leader = c.add(214, kLeader, 1, "00010100");
        line = c.add(110, "0.,0.,0.,1.,1.,0.");
        const std::string n = std::to_string(note), l = std::to_string(leader), g = std::to_string(line);
        kinds[202] = c.add(202, n + ",0,0,1.,2.,3.," + l + ",0");
        kinds[204] = c.add(204, n + "," + g + ",0,0,0,0,0");
        kinds[206] = c.add(206, n + "," + l + ",0,3.,4.");
        kinds[212] = c.add(212, kNote);
        kinds[214] = c.add(214, kLeader, 1);
        kinds[216] = c.add(216, n + "," + l + ",0,0,0");
        kinds[218] = c.add(218, n + "," + l);
        kinds[220] = c.add(220, n + "," + l + "," + g);
        vandu_test::ComposedEntity radius = vandu_test::composedEntity(222, n + "," + l + ",3.,4.");
        radius.color = -rose;
        radius.transform = xform;
        radius.label = "R1";
        radius.level = 12;
        kinds[222] = c.addEntity(radius);
        vandu_test::ComposedEntity bad;
        bad.type = 216;
        bad.rawRecord = true;
        bad.params = "216," + n + ",0,0,0,0";  // no record delimiter
        unreadable = c.addEntity(bad);
    }
};

TEST(AnnotationDispatch, WithItsHookEachKindIsReadCachedAndHandedOver) {
    HookFile h;
    ComposedFile f(h.c);
    f.scan.create_entity_cache();
    setEveryHook();
    for (const auto& kind : h.kinds) {
        g_records.clear();
        iges_entityHandle entity = get_new_iges_dimension(kind.second, f.scan);
        ASSERT_TRUE(entity) << kind.first;
        EXPECT_EQ(entity->entity_id(), kind.first);
        EXPECT_EQ(entity->DE_line(), kind.second);
        EXPECT_TRUE(entity->checkValidity()) << kind.first;
        EXPECT_EQ(is_already_read(f.scan, kind.second), entity) << kind.first;
        ASSERT_EQ(recordTypes(), std::vector<int>{kind.first});
        EXPECT_NE(g_records[0].second.find(" de=" + std::to_string(kind.second) + " "), std::string::npos)
            << g_records[0].second;
        // Asked again, the cached entity comes back and no hook is called.
        EXPECT_EQ(get_new_iges_dimension(kind.second, f.scan), entity);
        ASSERT_EQ(g_records.size(), 1u) << kind.first;
    }
    // An entity whose parameters cannot be read is cached all the same.
    g_records.clear();
    iges_entityHandle bad = get_new_iges_dimension(h.unreadable, f.scan);
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->checkValidity());
    EXPECT_EQ(is_already_read(f.scan, h.unreadable), bad);
    ASSERT_EQ(recordTypes(), std::vector<int>{216});
    EXPECT_NE(g_records[0].second.find("{linear type=216 form=0 de=" + std::to_string(h.unreadable) + " "),
              std::string::npos);
    Hooks::reset();
}

TEST(AnnotationDispatch, ACachedEntryCallsNoHook) {
    HookFile h;
    ComposedFile f(h.c);
    f.scan.create_entity_cache();
    setEveryHook();
    iges_entityHandle held(new iges_line_110(h.line, f.scan));
    store_in_cache(f.scan, h.kinds[214], held);
    EXPECT_EQ(get_new_iges_dimension(h.kinds[214], f.scan), held);
    EXPECT_TRUE(g_records.empty());
    EXPECT_EQ(f.readFlag(h.kinds[214]), 0);
    Hooks::reset();
}

TEST(AnnotationDispatch, EachKindOnlyForItsOwnHook) {
    HookFile h;
    ComposedFile f(h.c);
    f.scan.create_entity_cache();
    // The note and leader hooks do not read a diameter dimension.
    g_records.clear();
    Hooks::igesGeneralNoteEnt = capture<KIVOIGES_GeneralNoteEnt>;
    Hooks::igesLeaderCallBack = capture<KIVOIGES_LeaderEnt>;
    EXPECT_FALSE(get_new_iges_dimension(h.kinds[206], f.scan));
    EXPECT_TRUE(g_records.empty());
    for (int de : {h.kinds[206], h.note, h.leader}) EXPECT_EQ(f.readFlag(de), 0) << de;
    EXPECT_FALSE(is_already_read(f.scan, h.kinds[206]));
    // Its own hook reads it, with its note and leader, and only it is called.
    Hooks::igesDiameterDimensionEnt = capture<KIVOIGES_DiameterDimensionEnt>;
    ASSERT_TRUE(get_new_iges_dimension(h.kinds[206], f.scan));
    EXPECT_EQ(recordTypes(), std::vector<int>{206});
    for (int de : {h.kinds[206], h.note, h.leader}) EXPECT_EQ(f.readFlag(de), 1) << de;
    Hooks::reset();
}

TEST(AnnotationDispatch, TheSecondLineOfAnEntryTakesNoSlot) {
    HookFile h;
    ComposedFile f(h.c);
    f.scan.create_entity_cache();
    setEveryHook();
    for (const auto& kind : h.kinds) {
        EXPECT_FALSE(get_new_iges_dimension(kind.second + 1, f.scan)) << kind.first;
        EXPECT_FALSE(is_already_read(f.scan, kind.second)) << kind.first;
    }
    EXPECT_TRUE(g_records.empty());
    Hooks::reset();
}

// ---- Through the root reader ----

struct ReadWithHooks {
    explicit ReadWithHooks(const IgesComposer& c) : file(c) { result = iges_read_main(file.scan, count, roots); }
    ComposedFile file;
    int result = -1;
    int count = -1;
    KIVODynamicArray<iges_entityHandle> roots;
};

std::vector<int> rootDEs(const KIVODynamicArray<iges_entityHandle>& roots) {
    std::vector<int> des;
    for (int i = 0; i < roots.Count(); ++i) des.push_back(roots[i]->DE_line());
    return des;
}

TEST(AnnotationDispatch, AReadHandsRecordsToTheHooksAndTakesNoAnnotationRoot) {
    HookFile h;
    setEveryHook();
    ReadWithHooks r(h.c);
    EXPECT_EQ(r.result, 1);
    // The note and the leader come before the dimensions: they reach their
    // own hooks; the line is the one root.
    EXPECT_EQ(recordTypes(), (std::vector<int>{212, 214, 202, 204, 206, 212, 214, 216, 218, 220, 222, 216}));
    EXPECT_EQ(rootDEs(r.roots), std::vector<int>{h.line});
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.file.scan.entity_cache(), nullptr);
    Hooks::reset();

    // Without hooks the same file reads the same roots and calls nothing.
    g_records.clear();
    ReadWithHooks plain(h.c);
    EXPECT_EQ(rootDEs(plain.roots), std::vector<int>{h.line});
    EXPECT_TRUE(g_records.empty());
}

TEST(AnnotationDispatch, ALeaderReadByItsDimensionFirstReachesNoHook) {
    IgesComposer c;
    const int before = c.add(214, kLeader, 1, "00010100");
    const int dimension = c.add(216, std::to_string(before) + "," + std::to_string(before + 4) + ",0,0,0");
    c.add(214, "1,3.,1.,0.,7.,8.,9.,9.", 2, "00010100");  // at before + 4
    (void)dimension;
    c.add(212, kNote);  // a note that belongs to nothing
    setEveryHook();
    ReadWithHooks r(c);
    // The first pointer names a leader, not a note: the record has none.
    EXPECT_EQ(recordTypes(), (std::vector<int>{214, 216, 212}));
    ASSERT_EQ(g_records.size(), 3u);
    EXPECT_NE(g_records[1].second.find("{leader type=214 form=2"), std::string::npos) << g_records[1].second;
    EXPECT_TRUE(r.roots.Count() == 0);
    Hooks::reset();

    // With the dimension's hook null, the later leader reaches its own.
    g_records.clear();
    setEveryHook();
    Hooks::igesLinearDimensionEnt = nullptr;
    ReadWithHooks unread(c);
    EXPECT_EQ(recordTypes(), (std::vector<int>{214, 214, 212}));
    Hooks::reset();
}

// A hook that switches the leader hook off: the change counts from the next
// entity on.
void noteThatStopsLeaders(KIVOIGES_GeneralNoteEnt* record) {
    capture(record);
    Hooks::igesLeaderCallBack = nullptr;
}

TEST(AnnotationDispatch, HooksAreReadAnewForEveryEntity) {
    IgesComposer c;
    c.add(214, kLeader, 1);
    c.add(212, kNote);
    c.add(214, kLeader, 1);
    c.add(212, kNote);
    setEveryHook();
    Hooks::igesGeneralNoteEnt = noteThatStopsLeaders;
    ReadWithHooks r(c);
    EXPECT_EQ(recordTypes(), (std::vector<int>{214, 212, 212}));
    Hooks::reset();
}

TEST(AnnotationDispatch, TheRecordLivesForTheCallAndIsReleased) {
    HookFile h;
    setEveryHook();
    ReadWithHooks r(h.c);
    // Each record is the dispatch's own for one call: no two calls share
    // one object while it lives, and the sanitizer's leak check finds
    // nothing left of any (its sub-records, label, colour and transform).
    ASSERT_EQ(g_addresses.size(), g_records.size());
    for (const void* address : g_addresses) EXPECT_NE(address, nullptr);
    Hooks::reset();
}

TEST(AnnotationDispatch, CurvesADimensionMeasuresStayRootsWhateverTheHooks) {
    IgesComposer c;
    c.add(204, "0,3,5,0,0,0,0");
    c.add(110, "0.,0.,0.,1.,1.,0.");
    c.add(100, "0.,0.,0.,1.,0.,0.,1.");
    ReadWithHooks plain(c);
    setEveryHook();
    ReadWithHooks hooked(c);
    EXPECT_EQ(rootDEs(plain.roots), (std::vector<int>{3, 5}));
    EXPECT_EQ(rootDEs(hooked.roots), (std::vector<int>{3, 5}));
    ASSERT_EQ(recordTypes(), std::vector<int>{204});
    EXPECT_NE(g_records[0].second.find("\"110,0.,0.,0.,1.,1.,0.,\" \"100,0.,0.,0.,1.,0.,0.,1.,\""), std::string::npos)
        << g_records[0].second;
    Hooks::reset();
}

TEST(AnnotationDispatch, EveryKindThroughTheReadGivesTheRecordsOfItsFile) {
    HookFile h;
    setEveryHook();
    ComposedFile f(h.c);
    int count = -1;
    KIVODynamicArray<iges_entityHandle> roots;
    ASSERT_EQ(api_iges_read(f.path().c_str(), 0, count, roots), 1);
    Hooks::reset();
    EXPECT_EQ(rootDEs(roots), std::vector<int>{h.line});

    const auto de = [](int v) { return " de=" + std::to_string(v) + " "; };
    const std::string plain = " level=0 blank=0 sub=0 use=0 label=- colour=0 font=0 weight=0 rgb=- xform=-";
    const std::string dependent = " level=0 blank=0 sub=1 use=1 label=- colour=0 font=0 weight=0 rgb=- xform=-";
    const std::string noteText = " ns=1 size=1 (1 1 1 1 0 0 0 0 0,0,0 \"N\")}";
    const std::string leaderValues = " n=1 ah=2 aw=1 zt=0.5 head=1,2 size=2 [5,6]}";
    const std::string note = "{note type=212 form=0" + de(h.note).substr(0, de(h.note).size() - 1) + dependent + noteText;
    const std::string leader =
        "{leader type=214 form=1" + de(h.leader).substr(0, de(h.leader).size() - 1) + dependent + leaderValues;
    const std::string lineText = "\"110,0.,0.,0.,1.,1.,0.,\"";
    const auto head = [&](const char* kind, int type, int form, int at) {
        return std::string("{") + kind + " type=" + std::to_string(type) + " form=" + std::to_string(form) +
               de(at).substr(0, de(at).size() - 1);
    };
    const std::vector<std::pair<int, std::string>> expected = {
        {212, note},
        {214, leader},
        {202, head("angular", 202, 0, h.kinds[202]) + plain + " vertex=1,2 radius=3 " + note + " - - " + leader + " -}"},
        {204, head("curve", 204, 0, h.kinds[204]) + plain + " " + lineText + " - " + note + " - - - -}"},
        {206, head("arc", 206, 0, h.kinds[206]) + plain + " centre=3,4 " + note + " " + leader + " -}"},
        {212, head("note", 212, 0, h.kinds[212]) + plain + noteText},
        {214, head("leader", 214, 1, h.kinds[214]) + plain + leaderValues},
        {216, head("linear", 216, 0, h.kinds[216]) + plain + " " + note + " " + leader + " - - -}"},
        {218, head("ordinate", 218, 0, h.kinds[218]) + plain + " " + note + " " + leader + " -}"},
        {220, head("point", 220, 0, h.kinds[220]) + plain + " " + note + " " + leader + " " + lineText + "}"},
        {222, head("arc", 222, 0, h.kinds[222]) +
                  " level=12 blank=0 sub=0 use=0 label=\"      R1\" colour=0 font=0 weight=0 rgb=10,20,30 "
                  "name=\"ROSE\" xform=0 [0,-1,0,5,1,0,0,6,0,0,1,7,0,0,0,1] centre=3,4 " +
                  note + " " + leader + " -}"},
        {216, head("linear", 216, 0, h.unreadable) + plain + " - - - - -}"},
    };
    ASSERT_EQ(g_records.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(g_records[i].first, expected[i].first) << i;
        EXPECT_EQ(g_records[i].second, expected[i].second) << i;
    }
}

// Damaged annotation entities with every hook set: each reaches its hook
// with what its class could read, none makes a root, nothing crashes.
TEST(AnnotationDispatch, DamagedEntitiesTakeTheInvalidRoad) {
    IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,1.,1.,0.");
    vandu_test::ComposedEntity longLine = vandu_test::composedEntity(110, "0.,0.,0.,2.,2.,0.");
    longLine.lineCountOverride = 99999;  // more lines than the section holds
    const int badCount = c.addEntity(longLine);
    c.add(214, "2000000000,1.,1.,0.,0.,0.,1.,1.", 1);
    c.add(214, "-5", 1);
    c.add(212, "2000000000,1,1.,1.,1,0.,0.,0,0,0.,0.,0.,99999HAB");
    c.add(212, "3,1,1.,1.,1,0.,0.,0,0,0.,0.,0.,2Hab,");
    const int self = c.add(216, "13,13,13,13,13");  // every pointer names itself
    EXPECT_EQ(self, 13);
    c.add(204, "-1,2000000001," + std::to_string(badCount) + ",0,0,0," + std::to_string(line));
    c.add(220, "0,0," + std::to_string(badCount));
    c.add(218, "0,-" + std::to_string(line));
    c.add(206, "1.E999,2,4,nan,x");
    c.add(222, "", 1);
    c.add(202, "0,0,0,1.,2.,3.,0,0," + std::string(200, '9'));
    vandu_test::ComposedEntity loop = vandu_test::composedEntity(216, "0,0,0,0,0");
    loop.transform = 29;  // the matrix below, which names itself
    c.addEntity(loop);
    vandu_test::ComposedEntity matrix = vandu_test::composedEntity(124, "1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.");
    matrix.transform = 29;
    EXPECT_EQ(c.addEntity(matrix), 29);
    setEveryHook();
    ReadWithHooks r(c);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(recordTypes(), (std::vector<int>{214, 214, 212, 212, 216, 204, 220, 218, 206, 222, 202, 216}));
    for (int i = 0; i < r.roots.Count(); ++i) EXPECT_EQ(r.roots[i]->entity_id(), 110);
    Hooks::reset();
}

}  // namespace
