// Growable array of the base library and its free-function interface.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

// A growable array of values. Indices are 0-based ints, as every caller uses
// them; storage is one contiguous block.
template <class T>
class KIVODynamicArray {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    KIVODynamicArray() = default;
    explicit KIVODynamicArray(int capacity) { if (capacity > 0) m_items.reserve(static_cast<size_t>(capacity)); }
    KIVODynamicArray(std::initializer_list<T> items) : m_items(items) {}

    int Count() const noexcept { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const noexcept { return m_items.empty(); }
    T& operator[](int i) { return m_items[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return m_items[static_cast<size_t>(i)]; }

    void Add(const T& item) { m_items.push_back(item); }
    void Add(T&& item) { m_items.push_back(std::move(item)); }
    // Appends unless an equal element is already there; answers the index.
    int AddUnique(const T& item) {
        int found = Find(item);
        if (found >= 0) return found;
        m_items.push_back(item);
        return Count() - 1;
    }
    void InsertAt(int i, const T& item) { m_items.insert(m_items.begin() + i, item); }
    void RemoveAt(int i) { m_items.erase(m_items.begin() + i); }
    // Removes the first element equal to `item`; answers whether one was found.
    bool Remove(const T& item) {
        int found = Find(item);
        if (found < 0) return false;
        RemoveAt(found);
        return true;
    }
    // Index of the first element equal to `item`, or -1.
    int Find(const T& item) const {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i] == item) return static_cast<int>(i);
        return -1;
    }
    void Clear() noexcept { m_items.clear(); }
    void Reserve(int n) { if (n > 0) m_items.reserve(static_cast<size_t>(n)); }
    void SetCount(int n) { m_items.resize(n > 0 ? static_cast<size_t>(n) : 0); }
    void Reverse() { std::reverse(m_items.begin(), m_items.end()); }
    template <class Less>
    void Sort(Less less) { std::stable_sort(m_items.begin(), m_items.end(), less); }

    T* Data() noexcept { return m_items.data(); }
    const T* Data() const noexcept { return m_items.data(); }
    iterator begin() noexcept { return m_items.begin(); }
    iterator end() noexcept { return m_items.end(); }
    const_iterator begin() const noexcept { return m_items.begin(); }
    const_iterator end() const noexcept { return m_items.end(); }

    bool operator==(const KIVODynamicArray& other) const { return m_items == other.m_items; }
    bool operator!=(const KIVODynamicArray& other) const { return m_items != other.m_items; }

private:
    std::vector<T> m_items;
};

// The free-function interface of the array, as callers of the platform use it.
template <class T>
void kivoArrayAllocate(KIVODynamicArray<T>& a, int capacity = 0) { a.Clear(); a.Reserve(capacity); }
template <class T>
void kivoArrayFree(KIVODynamicArray<T>& a) { a = KIVODynamicArray<T>(); }
template <class T>
int kivoArrayCount(const KIVODynamicArray<T>& a) { return a.Count(); }
template <class T>
void kivoArrayAdd(KIVODynamicArray<T>& a, const T& item) { a.Add(item); }
template <class T>
int kivoArrayAddUnique(KIVODynamicArray<T>& a, const T& item) { return a.AddUnique(item); }
template <class T>
bool kivoArrayRemove(KIVODynamicArray<T>& a, const T& item) { return a.Remove(item); }
template <class T>
void kivoArrayRemoveAt(KIVODynamicArray<T>& a, int i) { a.RemoveAt(i); }
template <class T>
int kivoArrayFind(const KIVODynamicArray<T>& a, const T& item) { return a.Find(item); }
// Replaces `to` by a copy of `from`.
template <class T>
void kivoArrayCopy(KIVODynamicArray<T>& to, const KIVODynamicArray<T>& from) { to = from; }
template <class T, class Less>
void kivoArraySort(KIVODynamicArray<T>& a, Less less) { a.Sort(less); }
