// A list of counted handles that never holds one object twice, in the order
// the handles were added. It is the base library's hash set, whose entries
// keep their insertion order, so adding, finding and removing take constant
// time, and a removal keeps the order of the rest. The assembly nodes keep
// their sub-references and instances in it: the top assembly of a file gets
// one sub-reference per root instance, and dissolving part assemblies takes
// instances out of wide parents, so a linear step per item would make both
// quadratic.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_hash.h"

template <class H>
class IGES_IdentityList {
public:
    using const_iterator = typename KIVOHashList<H>::const_iterator;

    int Count() const noexcept { return m_items.Count(); }
    bool IsEmpty() const noexcept { return m_items.IsEmpty(); }
    // Positional access after removals first closes the gaps they left
    // (once); walk with begin/end where the list changes in between.
    const H& operator[](int i) const { return m_items[i]; }
    const_iterator begin() const noexcept { return m_items.begin(); }
    const_iterator end() const noexcept { return m_items.end(); }

    // Appends the handle unless it holds an object that is listed already;
    // answers whether it was appended.
    bool Add(const H& handle) { return m_items.Add(handle); }
    bool Contains(const H& handle) const { return m_items.Contains(handle); }
    // Takes the handle out, the others keeping their order; answers whether
    // it was listed.
    bool Remove(const H& handle) { return m_items.Remove(handle); }
    void Clear() { m_items.Clear(); }
    // A copy of the handles in order.
    KIVODynamicArray<H> ToArray() const { return m_items.ToArray(); }

private:
    KIVOHashList<H> m_items;
};
