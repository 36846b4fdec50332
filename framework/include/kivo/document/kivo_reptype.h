// Representation types ("BRep", "Assembly", ...) and lists of them, by which
// documents and converters agree on how a document's content is exchanged.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class KIVORepType {
public:
    KIVORepType() = default;
    KIVORepType(const char* text) : m_text(text ? text : "") {}
    KIVORepType(const std::string& text) : m_text(text) {}

    const char* GetText() const noexcept { return m_text.c_str(); }
    bool IsEmpty() const noexcept { return m_text.empty(); }
    bool operator==(const KIVORepType& other) const noexcept { return m_text == other.m_text; }
    bool operator!=(const KIVORepType& other) const noexcept { return m_text != other.m_text; }

private:
    std::string m_text;
};

// An ordered list of distinct types.
class KIVORepTypeList {
public:
    KIVORepTypeList() = default;
    KIVORepTypeList(std::initializer_list<KIVORepType> types) {
        for (const KIVORepType& t : types) Add(t);
    }

    bool Contains(const KIVORepType& type) const {
        for (const KIVORepType& t : m_types)
            if (t == type) return true;
        return false;
    }
    // Appends the type unless the list holds it already.
    void Add(const KIVORepType& type) {
        if (!Contains(type)) m_types.push_back(type);
    }
    // Makes the list hold exactly this one type.
    void SetTo(const KIVORepType& type) { m_types.assign(1, type); }
    int Count() const noexcept { return static_cast<int>(m_types.size()); }
    // Type i; an empty type outside the list.
    KIVORepType At(int i) const { return i >= 0 && i < Count() ? m_types[static_cast<size_t>(i)] : KIVORepType(); }
    void Clear() noexcept { m_types.clear(); }

private:
    std::vector<KIVORepType> m_types;
};
