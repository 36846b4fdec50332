// Documents by file format. A plug-in registers the functions that make its
// reader and writer documents under its format ("Iges" for the entry points
// KIVOIgesCreateReaderDocument and KIVOIgesCreateWriterDocument: the prefix
// less "KIVO"); the framework and the representations ask for new documents
// of a format.
#pragma once

#include <string>
#include <vector>

#include "kivo/base/kivo_result.h"

class KIVODocument;

class KIVODocumentFactory {
public:
    // Makes a new document and stores its address (null when none): 0 on success.
    using CreateFunction = int (*)(KIVODocument** document);
    enum Mode { Reader, Writer };

    // The factory the framework's converters use by default.
    static KIVODocumentFactory& Global();

    // Registers (or replaces) the functions of a format.
    void Register(const char* type, CreateFunction reader, CreateFunction writer);
    void Unregister(const char* type);
    // A new document of the format, owned by the caller, its factory type
    // recorded: 0; KIVR_UNSUPPORTED_REPRESENTATION for a format nobody
    // registered (or no function for the mode); KIVR_FAILURE when the
    // function made no document. `document` is null unless 0 is answered.
    KIVRResult CreateDocument(const char* type, Mode mode, KIVODocument*& document) const;
    // The registered formats, in the order they were first registered.
    std::vector<std::string> Types() const;

private:
    struct Entry {
        std::string type;
        CreateFunction reader;
        CreateFunction writer;
    };
    const Entry* find(const char* type) const;
    std::vector<Entry> m_entries;
};
