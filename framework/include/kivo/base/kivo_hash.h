// Hash set (KIVOHashList) and hash map (KIVOHashMap) of the base library.
//
// Open addressing: a key goes to slot hash % slot count (the hash taken as
// unsigned) or, when that slot holds another key, to the following slots in
// turn, wrapping to slot 0. Before an insertion that would bring the entry
// count above load factor x slot count, the slot count doubles and the
// entries are placed anew. The entries themselves are kept in insertion
// order, and that is the order of iteration, so a walk over a table does not
// depend on the addresses of the keys. Removal takes expected constant time
// and keeps the order of the rest.
//
// Default keys: handles and pointers are keyed by the identity of the object
// they hold (the address, through kivoHashMix); C texts (const char*, char*)
// by their characters, the text not copied (it must outlive the entry);
// integers by value. Another key type provides `int kivoHashValue(const K&)`
// beside it (found by argument-dependent lookup) and operator==, or
// specialises KIVOHashList<K>::GetHashValue and HashEqualFunction.
#pragma once

#include <cstdint>
#include <cstddef>
#include <cstring>
#include <iterator>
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

// Forward iterator over the entries that are present, in insertion order;
// the places of removed entries are passed over.
template <class Entry>
class LiveIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = const Entry*;
    using reference = const Entry&;

    LiveIterator(const std::vector<Entry>* entries, const std::vector<unsigned char>* live, size_t at) noexcept
        : m_entries(entries), m_live(live), m_at(at) {
        skipRemoved();
    }
    reference operator*() const { return (*m_entries)[m_at]; }
    pointer operator->() const { return &(*m_entries)[m_at]; }
    LiveIterator& operator++() {
        ++m_at;
        skipRemoved();
        return *this;
    }
    LiveIterator operator++(int) {
        LiveIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const LiveIterator& o) const noexcept { return m_at == o.m_at; }
    bool operator!=(const LiveIterator& o) const noexcept { return m_at != o.m_at; }

private:
    void skipRemoved() noexcept {
        while (m_at < m_live->size() && !(*m_live)[m_at]) ++m_at;
    }
    const std::vector<Entry>* m_entries;
    const std::vector<unsigned char>* m_live;
    size_t m_at;
};

// Slot index and insertion-ordered storage shared by the list and the map.
// `Entry` holds the key; `keyOf` reaches it.
//
// Removal leaves a marker in the key's slot, so the probe runs of the other
// keys stay as they are, and a hole in the entry storage, so the others keep
// their order. Markers count towards the fill: when entries and markers
// together would pass the load factor, the slots are placed anew (doubled
// only when the entries alone would pass it), which drops the markers. The
// holes are closed when they outnumber the entries, or before an access by
// position, so a walk costs what the table holds.
template <class K, class Entry, const K& (*keyOf)(const Entry&)>
class Table {
public:
    using HashFunction = int (*)(const K&);
    using EqualFunction = bool (*)(const K&, const K&);
    using const_iterator = LiveIterator<Entry>;

    static constexpr int kDefaultSlots = 17;
    static constexpr double kDefaultLoadFactor = 0.75;

    Table(int slots, double loadFactor, HashFunction hash, EqualFunction equal)
        : m_hash(hash), m_equal(equal) {
        m_initialSlots = slots > 0 ? slots : 1;
        // A fill limit outside 0.05 .. 0.95 is brought to the nearer bound.
        m_loadFactor = loadFactor < 0.05 ? 0.05 : (loadFactor > 0.95 ? 0.95 : loadFactor);
        m_slots.assign(static_cast<size_t>(m_initialSlots), kFree);
    }

    int Count() const noexcept { return m_count; }
    bool IsEmpty() const noexcept { return m_count == 0; }
    int SlotCount() const noexcept { return static_cast<int>(m_slots.size()); }
    double LoadFactor() const noexcept { return m_loadFactor; }

    // Index into the storage of the entry with an equal key, or -1.
    int indexOf(const K& key) const {
        int slot = slotIndexOf(key);
        return slot < 0 ? -1 : m_slots[static_cast<size_t>(slot)];
    }

    // Appends an entry whose key is not present yet; answers its index.
    int append(Entry&& entry) {
        int hash = m_hash(keyOf(entry));
        const double limit = m_loadFactor * static_cast<double>(m_slots.size());
        if (static_cast<double>(m_count + 1) > limit)
            rebuild(m_slots.size() * 2);
        else if (static_cast<double>(m_count + m_removedSlots + 1) > limit)
            rebuild(m_slots.size());
        m_entries.push_back(std::move(entry));
        m_hashes.push_back(hash);
        m_live.push_back(1);
        ++m_count;
        place(static_cast<int>(m_entries.size()) - 1);
        return static_cast<int>(m_entries.size()) - 1;
    }

    // Removes the entry with an equal key; answers whether there was one.
    bool remove(const K& key) {
        int slot = slotIndexOf(key);
        if (slot < 0) return false;
        const size_t at = static_cast<size_t>(m_slots[static_cast<size_t>(slot)]);
        m_slots[static_cast<size_t>(slot)] = kRemoved;
        ++m_removedSlots;
        m_entries[at] = Entry();  // drops the references the entry held
        m_live[at] = 0;
        --m_count;
        // A hole at the end is no hole.
        while (!m_live.empty() && !m_live.back()) {
            m_entries.pop_back();
            m_hashes.pop_back();
            m_live.pop_back();
        }
        if (holes() > static_cast<size_t>(m_count)) rebuild(m_slots.size());
        return true;
    }

    void clear() {
        m_entries.clear();
        m_hashes.clear();
        m_live.clear();
        m_count = 0;
        m_removedSlots = 0;
        m_slots.assign(static_cast<size_t>(m_initialSlots), kFree);
    }

    int slotOf(const K& key) const { return slotIndexOf(key); }

    // The entry at a position among those present, in insertion order.
    const Entry& at(int i) const {
        if (holes()) const_cast<Table*>(this)->rebuild(m_slots.size());
        return m_entries[static_cast<size_t>(i)];
    }
    Entry& at(int i) { return const_cast<Entry&>(static_cast<const Table*>(this)->at(i)); }
    Entry& entryAt(int index) { return m_entries[static_cast<size_t>(index)]; }
    const Entry& entryAt(int index) const { return m_entries[static_cast<size_t>(index)]; }

    const_iterator begin() const noexcept { return const_iterator(&m_entries, &m_live, 0); }
    const_iterator end() const noexcept { return const_iterator(&m_entries, &m_live, m_entries.size()); }

private:
    static constexpr int kFree = -1;
    static constexpr int kRemoved = -2;

    size_t holes() const noexcept { return m_entries.size() - static_cast<size_t>(m_count); }
    size_t startSlot(int hash) const noexcept {
        return static_cast<size_t>(static_cast<unsigned>(hash) % static_cast<unsigned>(m_slots.size()));
    }
    // The slot that holds an equal key, or -1. Removal markers are passed
    // over; a free slot ends the run.
    int slotIndexOf(const K& key) const {
        const size_t n = m_slots.size();
        size_t slot = startSlot(m_hash(key));
        for (size_t probes = 0; probes < n; ++probes) {
            int at = m_slots[slot];
            if (at == kFree) return -1;
            if (at >= 0 && m_equal(keyOf(m_entries[static_cast<size_t>(at)]), key)) return static_cast<int>(slot);
            if (++slot == n) slot = 0;
        }
        return -1;
    }
    // The first free or removed slot of the entry's run takes it.
    void place(int index) {
        const size_t n = m_slots.size();
        size_t slot = startSlot(m_hashes[static_cast<size_t>(index)]);
        while (m_slots[slot] >= 0)
            if (++slot == n) slot = 0;
        if (m_slots[slot] == kRemoved) --m_removedSlots;
        m_slots[slot] = index;
    }
    // Closes the holes of the storage and places every entry anew in
    // `slotCount` slots, in insertion order.
    void rebuild(size_t slotCount) {
        if (holes()) {
            size_t kept = 0;
            for (size_t i = 0; i < m_entries.size(); ++i) {
                if (!m_live[i]) continue;
                if (kept != i) {
                    m_entries[kept] = std::move(m_entries[i]);
                    m_hashes[kept] = m_hashes[i];
                }
                ++kept;
            }
            m_entries.resize(kept);
            m_hashes.resize(kept);
            m_live.assign(kept, 1);
        }
        m_slots.assign(slotCount, kFree);
        m_removedSlots = 0;
        for (int i = 0; i < static_cast<int>(m_entries.size()); ++i) place(i);
    }

    HashFunction m_hash;
    EqualFunction m_equal;
    int m_initialSlots;
    double m_loadFactor;
    int m_count = 0;         // m_entries present
    int m_removedSlots = 0;  // slots that hold a removal marker
    std::vector<int> m_slots;  // kFree, kRemoved, or an index into m_entries
    std::vector<Entry> m_entries;  // insertion order, with holes where m_entries were removed
    std::vector<int> m_hashes;
    std::vector<unsigned char> m_live;  // 0 at a hole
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
    // Removes the key (and its value); answers whether it was there. The
    // other entries keep their order, and their slots until the table is
    // placed anew.
    bool Remove(const K& key) { return m_table.remove(key); }
    // Back to the slot count it was made with, no entries (the references
    // the entries held are dropped).
    void Clear() { m_table.clear(); }
    // The slot a key sits in, or -1 (for tests of the probing).
    int SlotOf(const K& key) const { return m_table.slotOf(key); }

protected:
    Owner(int slots, double loadFactor, typename TableType::HashFunction hash,
          typename TableType::EqualFunction equal)
        : m_table(slots, loadFactor, hash, equal) {}
    // Mutable: an access by position closes the holes of removed entries
    // first, which changes no visible state.
    mutable TableType m_table;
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
    using const_iterator = typename Table::const_iterator;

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
        return at < 0 ? nullptr : &m_table.entryAt(at);
    }

    // Keys in insertion order.
    const K& operator[](int i) const { return m_table.at(i); }
    const_iterator begin() const noexcept { return m_table.begin(); }
    const_iterator end() const noexcept { return m_table.end(); }
    KIVODynamicArray<K> ToArray() const {
        KIVODynamicArray<K> out(this->Count());
        for (const K& key : *this) out.Add(key);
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
    using const_iterator = typename Table::const_iterator;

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
            m_table.entryAt(at).value = value;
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
    // The value of `key`, or null. The pointer is valid until the next Add,
    // Remove, Clear or access by position.
    V* Get(const K& key) {
        int at = m_table.indexOf(key);
        return at < 0 ? nullptr : &m_table.entryAt(at).value;
    }
    const V* Get(const K& key) const { return const_cast<KIVOHashMap*>(this)->Get(key); }

    // Entries in insertion order.
    const K& KeyAt(int i) const { return m_table.at(i).key; }
    V& ValueAt(int i) { return m_table.at(i).value; }
    const V& ValueAt(int i) const { return m_table.at(i).value; }
    const_iterator begin() const noexcept { return m_table.begin(); }
    const_iterator end() const noexcept { return m_table.end(); }
};
