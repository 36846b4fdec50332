// A list of counted handles that never holds one object twice, in the order
// the handles were added, with an identity set beside the array so that
// adding and membership tests take constant time. The assembly nodes keep
// their sub-references and instances in it: the top assembly of a file gets
// one sub-reference per root instance, and a linear test per addition would
// make reading quadratic in the roots.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_hash.h"

template <class H>
class IGES_IdentityList {
public:
    using const_iterator = typename KIVODynamicArray<H>::const_iterator;

    IGES_IdentityList() : m_items(10) {}

    int Count() const noexcept { return m_items.Count(); }
    bool IsEmpty() const noexcept { return m_items.IsEmpty(); }
    const H& operator[](int i) const { return m_items[i]; }
    const_iterator begin() const noexcept { return m_items.begin(); }
    const_iterator end() const noexcept { return m_items.end(); }

    // Appends the handle unless it holds an object that is listed already;
    // answers whether it was appended.
    bool Add(const H& handle) {
        if (!m_index.Add(handle)) return false;
        m_items.Add(handle);
        return true;
    }
    bool Contains(const H& handle) const { return m_index.Contains(handle); }
    // Takes the handle out, the others keeping their order; answers whether
    // it was listed.
    bool Remove(const H& handle) {
        if (!m_index.Remove(handle)) return false;
        m_items.Remove(handle);
        return true;
    }
    void Clear() {
        m_items.Clear();
        m_index.Clear();
    }
    // A copy of the handles in order.
    KIVODynamicArray<H> ToArray() const { return m_items; }

private:
    KIVODynamicArray<H> m_items;
    KIVOHashList<H> m_index;
};
