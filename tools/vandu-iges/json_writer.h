// A small JSON writer for the command line's output: keys in the order
// written, texts escaped, numbers in full precision.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class JsonWriter {
public:
    explicit JsonWriter(FILE* out) : m_out(out) {}

    void beginObject(const char* key = nullptr) { open(key, '{'); }
    void endObject() { close('}'); }
    void beginArray(const char* key = nullptr) { open(key, '['); }
    void endArray() { close(']'); }

    void value(const char* key, const std::string& text);
    void value(const char* key, const char* text) { value(key, std::string(text ? text : "")); }
    void value(const char* key, long number);
    void value(const char* key, int number) { value(key, static_cast<long>(number)); }
    void value(const char* key, double number);
    void value(const char* key, bool on);
    void null(const char* key);

    // The text as a JSON string, quotes included.
    static std::string quoted(const std::string& text);

private:
    void open(const char* key, char bracket);
    void close(char bracket);
    void startItem(const char* key);

    FILE* m_out;
    std::vector<bool> m_first;  // per open container: nothing written in it yet
};
