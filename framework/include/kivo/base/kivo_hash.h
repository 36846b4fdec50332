// Hash set (KIVOHashList) and hash map (KIVOHashMap) of the base library.
//
// Open addressing: a key goes to slot hash % slot count (the hash taken as
// unsigned) or, when that slot holds another key, to the following slots in
// turn, wrapping to slot 0. Before an insertion that would bring the entry
// count above load factor x slot count, the slot count doubles and the
// entries are placed anew. The entries themselves are kept in insertion
// order, and that is the order of iteration, so a walk over a table does not
// depend on the addresses of the keys.
//
// Default keys: handles and pointers are keyed by the identity of the object
// they hold (the address, through kivoHashMix); C texts (const char*, char*)
// by their characters, the text not copied (it must outlive the entry);
// integers by value. Another key type provides `int kivoHashValue(const K&)`
// beside it (found by argument-dependent lookup) and operator==, or
// specialises KIVOHashList<K>::GetHashValue and HashEqualFunction.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_refcount.h"

// The 32-bit integer mix of identity hashing: shifts to the right copy the
// sign bit, sums wrap. 0 stays 0; 1 becomes 0x23744B91.
inline int kivoHashMix(uint32_t k) noexcept {
    auto sar = [](uint32_t x, int n) -> uint32_t {
        return (x >> n) | ((x & 0x80000000u) ? ~(0xFFFFFFFFu >> n) : 0u);
    };
    k += ~(k << 15);
    k ^= sar(k, 10);
    k += (k << 3);
    k ^= sar(k, 6);
    k += ~(k << 11);
    k ^= sar(k, 16);
    return k <= 0x7FFFFFFFu ? static_cast<int>(k) : -static_cast<int>(~k) - 1;
}

// Identity hash of an address: the mix of its low 32 bits.
inline int kivoHashAddress(const void* p) noexcept {
    return kivoHashMix(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)));
}

inline int kivoHashValue(const void* p) noexcept { return kivoHashAddress(p); }
inline int kivoHashValue(const KIVOReferenceHandle& h) noexcept { return kivoHashAddress(h.GetReferencePointer()); }
// Typed handles hash the typed pointer, the one their == compares.
template <class T>
int kivoHashValue(const KIVOHandle<T>& h) noexcept { return kivoHashAddress(h.get()); }
// Texts: FNV-1a over the characters; a null text hashes to 0.
inline int kivoHashValue(const char* text) noexcept {
    if (!text) return 0;
    uint32_t h = 2166136261u;
    for (const unsigned char* s = reinterpret_cast<const unsigned char*>(text); *s; ++s) h = (h ^ *s) * 16777619u;
    return kivoHashMix(h);
}
inline int kivoHashValue(char* text) noexcept { return kivoHashValue(static_cast<const char*>(text)); }
inline int kivoHashValue(int v) noexcept { return kivoHashMix(static_cast<uint32_t>(v)); }
inline int kivoHashValue(unsigned v) noexcept { return kivoHashMix(v); }
inline int kivoHashValue(long long v) noexcept {
    uint64_t u = static_cast<uint64_t>(v);
    return kivoHashMix(static_cast<uint32_t>(u ^ (u >> 32)));
}
inline int kivoHashValue(unsigned long long v) noexcept { return kivoHashValue(static_cast<long long>(v)); }
inline int kivoHashValue(long v) noexcept { return kivoHashValue(static_cast<long long>(v)); }
inline int kivoHashValue(unsigned long v) noexcept { return kivoHashValue(static_cast<long long>(v)); }

template <class K>
bool kivoHashEqual(const K& a, const K& b) { return a == b; }
inline bool kivoHashEqual(const char* const& a, const char* const& b) noexcept {
    return a == b || (a && b && std::strcmp(a, b) == 0);
}
inline bool kivoHashEqual(char* const& a, char* const& b) noexcept {
    return a == b || (a && b && std::strcmp(a, b) == 0);
}

namespace kivo_hash_detail {

// Slot index and insertion-ordered storage shared by the list and the map.
// `Entry` holds the key; `keyOf` reaches it.
template <class K, class Entry, const K& (*keyOf)(const Entry&)>
class Table {
public:
    using HashFunction = int (*)(const K&);
    using EqualFunction = bool (*)(const K&, const K&);

    static constexpr int kDefaultSlots = 17;
    static constexpr double kDefaultLoadFactor = 0.75;

    Table(int slots, double loadFactor, HashFunction hash, EqualFunction equal)
        : m_hash(hash), m_equal(equal) {
        m_initialSlots = slots > 0 ? slots : 1;
        // A fill limit outside 0.05 .. 0.95 is brought to the nearer bound.
        m_loadFactor = loadFactor < 0.05 ? 0.05 : (loadFactor > 0.95 ? 0.95 : loadFactor);
        m_slots.assign(static_cast<size_t>(m_initialSlots), -1);
    }

    int Count() const noexcept { return static_cast<int>(entries.size()); }
    bool IsEmpty() const noexcept { return entries.empty(); }
    int SlotCount() const noexcept { return static_cast<int>(m_slots.size()); }
    double LoadFactor() const noexcept { return m_loadFactor; }

    // Index of the entry with an equal key, or -1.
    int indexOf(const K& key) const {
        const size_t n = m_slots.size();
        size_t slot = startSlot(m_hash(key));
        for (size_t probes = 0; probes < n; ++probes) {
            int at = m_slots[slot];
            if (at < 0) return -1;
            if (m_equal(keyOf(entries[static_cast<size_t>(at)]), key)) return at;
            if (++slot == n) slot = 0;
        }
        return -1;
    }

    // Appends an entry whose key is not present yet; answers its index.
    int append(Entry&& entry) {
        int hash = m_hash(keyOf(entry));
        if (static_cast<double>(entries.size() + 1) > m_loadFactor * static_cast<double>(m_slots.size()))
            grow();
        entries.push_back(std::move(entry));
        m_hashes.push_back(hash);
        place(static_cast<int>(entries.size()) - 1);
        return static_cast<int>(entries.size()) - 1;
    }

    void clear() {
        entries.clear();
        m_hashes.clear();
        m_slots.assign(static_cast<size_t>(m_initialSlots), -1);
    }

    int slotOf(const K& key) const {
        int at = indexOf(key);
        if (at < 0) return -1;
        for (size_t s = 0; s < m_slots.size(); ++s)
            if (m_slots[s] == at) return static_cast<int>(s);
        return -1;
    }

    std::vector<Entry> entries;  // insertion order

private:
    size_t startSlot(int hash) const noexcept {
        return static_cast<size_t>(static_cast<unsigned>(hash) % static_cast<unsigned>(m_slots.size()));
    }
    void place(int index) {
        const size_t n = m_slots.size();
        size_t slot = startSlot(m_hashes[static_cast<size_t>(index)]);
        while (m_slots[slot] >= 0)
            if (++slot == n) slot = 0;
        m_slots[slot] = index;
    }
    void grow() {
        m_slots.assign(m_slots.size() * 2, -1);
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) place(i);
    }

    HashFunction m_hash;
    EqualFunction m_equal;
    int m_initialSlots;
    double m_loadFactor;
    std::vector<int> m_slots;  // -1: free; else an index into entries
    std::vector<int> m_hashes;
};

template <class K>
const K& keyItself(const K& key) { return key; }

// The sizes and lookups that the list and the map share.
template <class K, class TableType>
class Owner {
public:
    int Count() const noexcept { return m_table.Count(); }
    bool IsEmpty() const noexcept { return m_table.IsEmpty(); }
    int SlotCount() const noexcept { return m_table.SlotCount(); }
    double LoadFactor() const noexcept { return m_table.LoadFactor(); }
    bool Contains(const K& key) const { return m_table.indexOf(key) >= 0; }
    // Back to the slot count it was made with, no entries (the references
    // the entries held are dropped).
    void Clear() { m_table.clear(); }
    // The slot a key sits in, or -1 (for tests of the probing).
    int SlotOf(const K& key) const { return m_table.slotOf(key); }

protected:
    Owner(int slots, double loadFactor, typename TableType::HashFunction hash,
          typename TableType::EqualFunction equal)
        : m_table(slots, loadFactor, hash, equal) {}
    TableType m_table;
};

}  // namespace kivo_hash_detail

// Slots reserved for an expected number of entries: 1.4 per entry,
// truncated, at least 1.
inline int kivoHashSlotsFor(int expectedCount) noexcept {
    int slots = expectedCount > 0 ? static_cast<int>(expectedCount * 1.4) : 0;
    return slots > 0 ? slots : 1;
}

// A set of distinct keys.
template <class K>
class KIVOHashList
    : public kivo_hash_detail::Owner<K, kivo_hash_detail::Table<K, K, &kivo_hash_detail::keyItself<K>>> {
    using Table = kivo_hash_detail::Table<K, K, &kivo_hash_detail::keyItself<K>>;
    using Base = kivo_hash_detail::Owner<K, Table>;
    using Base::m_table;

public:
    using HashFunction = typename Table::HashFunction;
    using EqualFunction = typename Table::EqualFunction;
    using const_iterator = typename std::vector<K>::const_iterator;

    // The hashing and comparison the list uses unless it is given others.
    static int GetHashValue(const K& key) { return kivoHashValue(key); }
    static bool HashEqualFunction(const K& a, const K& b) { return kivoHashEqual(a, b); }

    explicit KIVOHashList(int slots = Table::kDefaultSlots, double loadFactor = Table::kDefaultLoadFactor,
                          HashFunction hash = &KIVOHashList::GetHashValue,
                          EqualFunction equal = &KIVOHashList::HashEqualFunction)
        : Base(slots, loadFactor, hash ? hash : &KIVOHashList::GetHashValue,
               equal ? equal : &KIVOHashList::HashEqualFunction) {}

    // Adds the key unless an equal one is there; answers whether it was added.
    bool Add(const K& key) {
        if (m_table.indexOf(key) >= 0) return false;
        K copy(key);
        m_table.append(std::move(copy));
        return true;
    }
    // The stored key equal to `key`, or null.
    const K* Find(const K& key) const {
        int at = m_table.indexOf(key);
        return at < 0 ? nullptr : &m_table.entries[static_cast<size_t>(at)];
    }

    // Keys in insertion order.
    const K& operator[](int i) const { return m_table.entries[static_cast<size_t>(i)]; }
    const_iterator begin() const noexcept { return m_table.entries.begin(); }
    const_iterator end() const noexcept { return m_table.entries.end(); }
    KIVODynamicArray<K> ToArray() const {
        KIVODynamicArray<K> out(this->Count());
        for (const K& key : m_table.entries) out.Add(key);
        return out;
    }
};

template <class K, class V>
struct KIVOHashMapEntry {
    K key;
    V value;
};

namespace kivo_hash_detail {
template <class K, class V>
const K& keyOfEntry(const KIVOHashMapEntry<K, V>& e) { return e.key; }
template <class K, class V>
using MapTable = Table<K, KIVOHashMapEntry<K, V>, &keyOfEntry<K, V>>;
}  // namespace kivo_hash_detail

// A map from distinct keys to values. Keys hash and compare as in
// KIVOHashList<K> unless the map is given its own functions.
template <class K, class V>
class KIVOHashMap : public kivo_hash_detail::Owner<K, kivo_hash_detail::MapTable<K, V>> {
    using Entry = KIVOHashMapEntry<K, V>;
    using Table = kivo_hash_detail::MapTable<K, V>;
    using Base = kivo_hash_detail::Owner<K, Table>;
    using Base::m_table;

public:
    using HashFunction = typename Table::HashFunction;
    using EqualFunction = typename Table::EqualFunction;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    explicit KIVOHashMap(int slots = Table::kDefaultSlots, double loadFactor = Table::kDefaultLoadFactor,
                         HashFunction hash = &KIVOHashList<K>::GetHashValue,
                         EqualFunction equal = &KIVOHashList<K>::HashEqualFunction)
        : Base(slots, loadFactor, hash ? hash : &KIVOHashList<K>::GetHashValue,
               equal ? equal : &KIVOHashList<K>::HashEqualFunction) {}

    // Enters the pair; a key already present gets the new value. Answers
    // whether the key was new.
    bool Add(const K& key, const V& value) {
        int at = m_table.indexOf(key);
        if (at >= 0) {
            m_table.entries[static_cast<size_t>(at)].value = value;
            return false;
        }
        m_table.append(Entry{key, value});
        return true;
    }
    // Copies the value of `key` into `value`; answers whether it was found.
    bool Find(const K& key, V& value) const {
        const V* found = Get(key);
        if (!found) return false;
        value = *found;
        return true;
    }
    // The value of `key`, or null. The pointer is valid until the next Add or Clear.
    V* Get(const K& key) {
        int at = m_table.indexOf(key);
        return at < 0 ? nullptr : &m_table.entries[static_cast<size_t>(at)].value;
    }
    const V* Get(const K& key) const { return const_cast<KIVOHashMap*>(this)->Get(key); }

    // Entries in insertion order.
    const K& KeyAt(int i) const { return m_table.entries[static_cast<size_t>(i)].key; }
    V& ValueAt(int i) { return m_table.entries[static_cast<size_t>(i)].value; }
    const V& ValueAt(int i) const { return m_table.entries[static_cast<size_t>(i)].value; }
    const_iterator begin() const noexcept { return m_table.entries.begin(); }
    const_iterator end() const noexcept { return m_table.entries.end(); }
};
