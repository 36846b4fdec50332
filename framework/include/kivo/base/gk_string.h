// Strings of the base library: Gk_String holds 8-bit text, KIVOString holds
// wide text and converts to and from UTF-8 (paths, names, header values).
#pragma once

#include <cstddef>
#include <string>

class Gk_String {
public:
    Gk_String() = default;
    Gk_String(const char* text) : m_text(text ? text : "") {}
    Gk_String(const char* text, size_t length) : m_text(text ? std::string(text, length) : std::string()) {}
    Gk_String(const std::string& text) : m_text(text) {}

    // The NUL-terminated text; never null.
    const char* c_str() const noexcept { return m_text.c_str(); }
    operator const char*() const noexcept { return m_text.c_str(); }
    int length() const noexcept { return static_cast<int>(m_text.size()); }
    bool isEmpty() const noexcept { return m_text.empty(); }
    const std::string& str() const noexcept { return m_text; }

    Gk_String& operator+=(const Gk_String& other) { m_text += other.m_text; return *this; }
    Gk_String& operator+=(const char* text) { if (text) m_text += text; return *this; }
    Gk_String& operator+=(char c) { m_text += c; return *this; }
    friend Gk_String operator+(Gk_String a, const Gk_String& b) { a += b; return a; }

    bool operator==(const Gk_String& other) const noexcept { return m_text == other.m_text; }
    bool operator!=(const Gk_String& other) const noexcept { return m_text != other.m_text; }
    bool operator==(const char* other) const noexcept { return other && m_text == other; }
    bool operator<(const Gk_String& other) const noexcept { return m_text < other.m_text; }

private:
    std::string m_text;
};

// Read-only text handed to registries as a name; keeps its own copy.
class Gk_ROString {
public:
    Gk_ROString(const char* text = nullptr) : m_text(text ? text : "") {}
    Gk_ROString(const std::string& text) : m_text(text) {}
    Gk_ROString(const Gk_String& text) : m_text(text.str()) {}

    const char* c_str() const noexcept { return m_text.c_str(); }
    operator const char*() const noexcept { return m_text.c_str(); }
    int length() const noexcept { return static_cast<int>(m_text.size()); }
    bool isEmpty() const noexcept { return m_text.empty(); }
    const std::string& str() const noexcept { return m_text; }

private:
    std::string m_text;
};

class KIVOString {
public:
    KIVOString() = default;
    // Built from 8-bit text: taken as UTF-8, with bytes that are not valid
    // UTF-8 kept one character each (so Latin-1 names survive).
    KIVOString(const char* text);
    KIVOString(const std::string& text) : KIVOString(text.c_str()) {}
    KIVOString(const wchar_t* text) : m_text(text ? text : L"") {}
    KIVOString(const std::wstring& text) : m_text(text) {}

    int length() const noexcept { return static_cast<int>(m_text.size()); }
    bool isEmpty() const noexcept { return m_text.empty(); }
    // Character i, or 0 outside the string.
    wchar_t charAt(int i) const noexcept {
        return (i >= 0 && i < length()) ? m_text[static_cast<size_t>(i)] : L'\0';
    }
    const wchar_t* wc_str() const noexcept { return m_text.c_str(); }
    const std::wstring& wstr() const noexcept { return m_text; }
    // The text as narrow UTF-8 (a path for fopen, a header value).
    std::string toUtf8() const;

    KIVOString& operator+=(const KIVOString& other) { m_text += other.m_text; return *this; }
    bool operator==(const KIVOString& other) const noexcept { return m_text == other.m_text; }
    bool operator!=(const KIVOString& other) const noexcept { return m_text != other.m_text; }
    bool operator<(const KIVOString& other) const noexcept { return m_text < other.m_text; }

private:
    std::wstring m_text;
};
