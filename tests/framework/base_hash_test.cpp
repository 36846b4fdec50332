/*
 * Checks a hash table that iterates in insertion order, as a set of keys (KIVOHashList) and as a
 * map (KIVOHashMap). Collisions go to the following slots, and the tests look at slot numbers as
 * well as results, so they fix the probing order, the growth rule and the reuse of removed slots.
 * A hash can come from a kivoHashValue overload, a function passed to the constructor or a
 * specialised GetHashValue, and each way is used here. The last test compares long random work
 * with a plain vector.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "kivo/base/kivo_hash.h"

namespace {

struct Node : KIVOReferenceCount {
    int id = 0;
};
KIVO_DECLARE_HANDLE(Node);

}  // namespace

// A key type of a user of the table: hashed from its index alone.
struct EdgeKey {
    NodeHandle list;
    int index = -1;
    // Equality reads both members while the hash reads the index alone. That is allowed: equal
    // keys must have equal hashes, but unequal keys may share one and are then told apart here.
    bool operator==(const EdgeKey& o) const { return list == o.list && index == o.index; }
};
// The EdgeKey map below is given no hash function and gets its hash from this overload.
int kivoHashValue(const EdgeKey& k) { return k.index; }

// A table user that chooses its own hash for a handle type.
struct Special : KIVOReferenceCount {};
KIVO_DECLARE_HANDLE(Special);
int g_specialHashCalls = 0;
// The language requires this specialisation to be declared before anything makes the compiler
// instantiate the general version, so it must stay above the first use of a table with
// SpecialHandle keys.
template <>
int KIVOHashList<SpecialHandle>::GetHashValue(const SpecialHandle& h) {
    ++g_specialHashCalls;
    return kivoHashAddress(h.get());
}

namespace {

// Sends every key to the same home slot, which makes the probe order predictable: 5 % 7 is slot 5
// in a 7-slot table.
int constantHash(const int&) { return 5; }
bool sameInt(const int& a, const int& b) { return a == b; }

TEST(Hash, MixOfKnownValues) {
    // Zero mixes to zero, which is also why a null handle hashes to 0.
    EXPECT_EQ(kivoHashMix(0), 0);
    EXPECT_EQ(kivoHashMix(1), 0x23744B91);
    EXPECT_EQ(kivoHashValue(NodeHandle()), 0);
    EXPECT_EQ(kivoHashAddress(reinterpret_cast<const void*>(uintptr_t{1})), 0x23744B91);
    // Only the low 32 bits of an address count.
    EXPECT_EQ(kivoHashAddress(reinterpret_cast<const void*>(uintptr_t{1} | (uintptr_t{1} << 40))),
              sizeof(void*) > 4 ? 0x23744B91 : kivoHashMix(1));
}

TEST(Hash, HandleKeysByIdentityAndInsertionOrder) {
    std::vector<NodeHandle> nodes;
    for (int i = 0; i < 40; ++i) {
        nodes.emplace_back(new Node);
        nodes.back()->id = i;
    }
    KIVOHashList<NodeHandle> set;
    // The first round adds 39 down to 0 and returns true each time. The second finds every key
    // present, returns false and must not change the order.
    for (int round = 0; round < 2; ++round)
        for (int i = 39; i >= 0; --i) EXPECT_EQ(set.Add(nodes[static_cast<size_t>(i)]), round == 0);
    ASSERT_EQ(set.Count(), 40);
    int expected = 39;
    for (const NodeHandle& h : set) EXPECT_EQ(h->id, expected--);
    EXPECT_TRUE(set.Contains(nodes[7]));
    // The new node has id 0 like nodes[0], yet is not found: handles compare by object, not by
    // content.
    EXPECT_FALSE(set.Contains(NodeHandle(new Node)));
    EXPECT_EQ(set.Find(nodes[3])->get(), nodes[3].get());
    KIVODynamicArray<NodeHandle> array = set.ToArray();
    ASSERT_EQ(array.Count(), 40);
    EXPECT_EQ(array[0]->id, 39);
    // The set (and the array) each hold a counted reference to each key.
    EXPECT_EQ(nodes[0]->GetReferenceCount(), 3);
    set.Clear();
    EXPECT_EQ(nodes[0]->GetReferenceCount(), 2);
}

TEST(Hash, GrowsBeforePassingTheLoadFactor) {
    KIVOHashMap<int, int> map;  // 17 slots, 0.75: room for 12
    EXPECT_EQ(map.SlotCount(), 17);
    EXPECT_DOUBLE_EQ(map.LoadFactor(), 0.75);
    // 17 * 0.75 is 12.75, so 12 entries fit and a thirteenth would pass the limit.
    for (int i = 0; i < 12; ++i) map.Add(i, i * i);
    EXPECT_EQ(map.SlotCount(), 17);
    // The value is still replaced, as the lookup of 5 below shows.
    map.Add(5, -1);  // a present key grows nothing
    EXPECT_EQ(map.SlotCount(), 17);
    // The thirteenth entry doubles the table before it goes in.
    map.Add(12, 144);
    EXPECT_EQ(map.SlotCount(), 34);
    for (int i = 13; i < 1000; ++i) map.Add(i, i * i);
    EXPECT_EQ(map.Count(), 1000);
    EXPECT_LE(map.Count(), 0.75 * map.SlotCount());
    int v = 0;
    ASSERT_TRUE(map.Find(5, v));
    EXPECT_EQ(v, -1);
    ASSERT_TRUE(map.Find(999, v));
    EXPECT_EQ(v, 999 * 999);
    EXPECT_FALSE(map.Find(1000, v));
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    // A thousand entries at 0.75 needed at least 1334 slots; Clear goes back to the starting size.
    EXPECT_EQ(map.SlotCount(), 17);
    EXPECT_FALSE(map.Contains(5));
}

TEST(Hash, CollisionsProbeFollowingSlotsWithWrap) {
    // 7 * 0.95 is 6.65, so the four keys fit without growth, which would move them to other slots.
    KIVOHashList<int> set(7, 0.95, &constantHash, &sameInt);
    for (int k : {10, 20, 30, 40}) set.Add(k);
    EXPECT_EQ(set.SlotOf(10), 5);
    EXPECT_EQ(set.SlotOf(20), 6);
    EXPECT_EQ(set.SlotOf(30), 0);  // wrapped
    EXPECT_EQ(set.SlotOf(40), 1);
    // An absent key has no slot and reports -1.
    EXPECT_EQ(set.SlotOf(50), -1);
    EXPECT_TRUE(set.Contains(40));
    EXPECT_FALSE(set.Contains(50));
}

TEST(Hash, NegativeHashTakenAsUnsigned) {
    // As unsigned, -1 is 4294967295, a multiple of 17, so the key lands in slot 0. A signed
    // remainder would give -1, which is no slot at all.
    KIVOHashList<int> set(17, 0.75, [](const int&) { return -1; }, &sameInt);
    set.Add(1);
    EXPECT_EQ(set.SlotOf(1), static_cast<int>(0xFFFFFFFFu % 17u));
}

TEST(Hash, LoadFactorAndSlotsAreBounded) {
    struct Case { int slots; double load; int wantSlots; double wantLoad; };
    // Slots are raised to at least 1 and the load is held between 0.05 and 0.95. With 1 slot at
    // 0.05 not even one entry fits, so the first Add already has to grow the table.
    const Case cases[] = {{17, 0.75, 17, 0.75}, {0, 0.01, 1, 0.05}, {-3, 2.0, 1, 0.95}, {4, 0.5, 4, 0.5}};
    for (const Case& c : cases) {
        KIVOHashMap<int, int> map(c.slots, c.load);
        EXPECT_EQ(map.SlotCount(), c.wantSlots);
        EXPECT_DOUBLE_EQ(map.LoadFactor(), c.wantLoad);
        for (int i = 0; i < 50; ++i) map.Add(i, i);  // even a 1-slot table grows
        EXPECT_EQ(map.Count(), 50);
        EXPECT_TRUE(map.Contains(49));
    }
    // The smallest slot count that holds the entries at load 0.75: 10 / 0.75 is 13.3, rounded up
    // to 14, while 3 / 0.75 is exactly 4. No entries still give one slot.
    EXPECT_EQ(kivoHashSlotsFor(10), 14);
    EXPECT_EQ(kivoHashSlotsFor(3), 4);
    EXPECT_EQ(kivoHashSlotsFor(0), 1);
}

TEST(Hash, TextKeysCompareByCharacters) {
    KIVOHashMap<const char*, int> colours;
    std::string red1 = "RED", red2 = "RED";
    EXPECT_TRUE(colours.Add(red1.c_str(), 2));
    // False means that no key was added, but the value does change from 2 to 3.
    EXPECT_FALSE(colours.Add(red2.c_str(), 3));  // same text, other pointer
    EXPECT_EQ(colours.Count(), 1);
    int v = 0;
    EXPECT_TRUE(colours.Find("RED", v));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(colours.Find("GREEN", v));
    EXPECT_TRUE(colours.Add(nullptr, 9));  // a null text is a key of its own
    EXPECT_TRUE(colours.Find(nullptr, v));
    EXPECT_EQ(v, 9);
    EXPECT_EQ(kivoHashValue(static_cast<const char*>(nullptr)), 0);
}

TEST(Hash, PointerKeysByIdentity) {
    int a = 0, b = 0;
    KIVOHashMap<void*, int> map;
    map.Add(&a, 1);
    map.Add(&b, 2);
    EXPECT_EQ(*map.Get(&a), 1);
    EXPECT_EQ(*map.Get(&b), 2);
    // Get returns the address of the stored value, or null for an absent key, so only a key known
    // to be present may be dereferenced directly.
    EXPECT_EQ(map.Get(nullptr), nullptr);
    *map.Get(&a) = 5;
    // The 5 written through Get is in the table itself, and the sum below is therefore 5 + 2.
    EXPECT_EQ(map.ValueAt(0), 5);
    EXPECT_EQ(map.KeyAt(1), &b);
    int sum = 0;
    for (const auto& entry : map) sum += entry.value;
    EXPECT_EQ(sum, 7);
}

TEST(Hash, UserKeyAndSpecialisedHash) {
    NodeHandle list(new Node);
    KIVOHashMap<EdgeKey, int> edges;
    edges.Add(EdgeKey{list, 1}, 10);
    edges.Add(EdgeKey{list, 2}, 20);
    // Shares hash 1 with the first key and has to be kept as a separate entry.
    edges.Add(EdgeKey{NodeHandle(new Node), 1}, 30);  // same index, other list
    EXPECT_EQ(edges.Count(), 3);
    EXPECT_EQ(*edges.Get(EdgeKey{list, 2}), 20);
    EXPECT_EQ(edges.SlotOf(EdgeKey{list, 1}), 1);

    KIVOHashMap<SpecialHandle, int> special;
    SpecialHandle s(new Special);
    special.Add(s, 1);
    EXPECT_TRUE(special.Contains(s));
    // At least one call for Add and one for Contains. The counter is global and never reset, so an
    // exact count would be brittle.
    EXPECT_GE(g_specialHashCalls, 2);
}

TEST(HashRemove, MiddleOfAProbeRunKeepsTheRestFindable) {
    KIVOHashList<int> set(7, 0.95, &constantHash, &sameInt);
    for (int k : {10, 20, 30, 40}) set.Add(k);  // one run: slots 5, 6, 0, 1
    // This frees slot 6 in the middle of the run. A lookup of 30 starts at slot 5 and must go on
    // past 6 to reach slot 0, so a removed slot cannot be treated like one that was never used.
    EXPECT_TRUE(set.Remove(20));
    EXPECT_FALSE(set.Remove(20));
    EXPECT_FALSE(set.Remove(50));
    EXPECT_EQ(set.Count(), 3);
    EXPECT_FALSE(set.Contains(20));
    for (int k : {10, 30, 40}) {
        EXPECT_TRUE(set.Contains(k)) << k;
    }
    // The others keep their slots.
    EXPECT_EQ(set.SlotOf(10), 5);
    EXPECT_EQ(set.SlotOf(30), 0);
    EXPECT_EQ(set.SlotOf(40), 1);
    // A new key takes the freed slot of its run and goes last in order.
    EXPECT_TRUE(set.Add(50));
    // 50 starts at slot 5, finds it taken and gets the freed slot 6. Slot order and iteration
    // order are independent: it still comes last.
    EXPECT_EQ(set.SlotOf(50), 6);
    std::vector<int> order(set.begin(), set.end());
    EXPECT_EQ(order, (std::vector<int>{10, 30, 40, 50}));
}

TEST(HashRemove, OrderOfTheRestIsKept) {
    KIVOHashMap<int, int> map;
    for (int i = 0; i < 100; ++i) map.Add(i, i * 10);
    for (int i = 0; i < 100; i += 2) EXPECT_TRUE(map.Remove(i));
    ASSERT_EQ(map.Count(), 50);
    int expected = 1;
    for (const auto& entry : map) {
        EXPECT_EQ(entry.key, expected);
        EXPECT_EQ(entry.value, expected * 10);
        expected += 2;
    }
    // Fifty steps of 2 from 1 end at 101, which proves that the loop met each remaining key once.
    EXPECT_EQ(expected, 101);
    // Positions count the present entries only.
    EXPECT_EQ(map.KeyAt(0), 1);
    EXPECT_EQ(map.KeyAt(49), 99);
    // Position 10 holds key 1 + 2 * 10 = 21, hence the value 210.
    EXPECT_EQ(map.ValueAt(10), 210);
    int v = 0;
    EXPECT_FALSE(map.Find(4, v));
    ASSERT_TRUE(map.Find(5, v));
    EXPECT_EQ(v, 50);
    KIVOHashList<int> set;
    for (int k : {7, 3, 9, 1}) set.Add(k);
    set.Remove(3);
    ASSERT_EQ(set.Count(), 3);
    EXPECT_EQ(set[1], 9);
    KIVODynamicArray<int> array = set.ToArray();
    ASSERT_EQ(array.Count(), 3);
    EXPECT_EQ(array[0], 7);
    EXPECT_EQ(array[2], 1);
}

TEST(HashRemove, DropsTheReferencesOfTheEntry) {
    NodeHandle key(new Node), value(new Node);
    KIVOHashMap<NodeHandle, NodeHandle> map;
    map.Add(key, value);
    map.Add(NodeHandle(new Node), value);
    // The key is held by the local and one entry, the value by the local and two entries. Removing
    // an entry must release both of its handles at once.
    EXPECT_EQ(key->GetReferenceCount(), 2);
    EXPECT_EQ(value->GetReferenceCount(), 3);
    EXPECT_TRUE(map.Remove(key));
    EXPECT_EQ(key->GetReferenceCount(), 1);
    EXPECT_EQ(value->GetReferenceCount(), 2);
}

TEST(HashRemove, MarkersDoNotGrowTheTable) {
    KIVOHashList<int> set;  // 17 slots
    for (int i = 0; i < 100000; ++i) {
        set.Add(i);
        // At most five keys are present at a time, far below the 12 that fit. If removed entries
        // counted towards the load for good, the table would keep growing over the 100000 rounds.
        if (i >= 4) {
            EXPECT_TRUE(set.Remove(i - 4));
        }
    }
    EXPECT_EQ(set.Count(), 4);
    EXPECT_EQ(set.SlotCount(), 17);
    std::vector<int> order(set.begin(), set.end());
    EXPECT_EQ(order, (std::vector<int>{99996, 99997, 99998, 99999}));
}

TEST(HashRemove, RandomWorkAgreesWithAReferenceSet) {
    // The fixed seed repeats the same run with a given standard library, so a failure can be
    // reproduced.
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> keyOf(0, 399);
    // 3 slots at load 0.5 hold a single entry, so growth starts with the second key.
    KIVOHashMap<int, int> map(3, 0.5);
    std::vector<int> reference;  // keys in insertion order
    for (int step = 0; step < 20000; ++step) {
        const int key = keyOf(random);
        auto at = std::find(reference.begin(), reference.end(), key);
        // About one step in three removes, so the table fills while removals keep running into
        // present and absent keys.
        if (random() % 3 == 0) {
            EXPECT_EQ(map.Remove(key), at != reference.end());
            if (at != reference.end()) reference.erase(at);
        } else {
            EXPECT_EQ(map.Add(key, key + step), at == reference.end());
            // Adding a present key changes its value but not its place, so the reference is left
            // alone in that case.
            if (at == reference.end()) reference.push_back(key);
        }
        ASSERT_EQ(map.Count(), static_cast<int>(reference.size()));
        // The full comparison of membership and order is costly and runs on 40 of the 20000 steps;
        // the count is checked on every step.
        if (step % 500 == 0) {
            std::unordered_set<int> present(reference.begin(), reference.end());
            for (int k = 0; k < 400; ++k) {
                ASSERT_EQ(map.Contains(k), present.count(k) == 1) << k;
            }
            std::vector<int> order;
            for (const auto& entry : map) order.push_back(entry.key);
            ASSERT_EQ(order, reference);
            EXPECT_LE(map.Count(), 0.5 * map.SlotCount());
        }
    }
}

}  // namespace
