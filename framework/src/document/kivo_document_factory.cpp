/*
 * Keeps a table from document type names to the functions that make a reader or a writer, and
 * creates documents through it. A name has at most one entry, which Register replaces and
 * Unregister removes. Global is the instance that KIVOConverter uses when it is given none.
 */
#include "kivo/document/kivo_document_factory.h"

#include <cstring>

#include "kivo/document/kivo_document.h"

KIVODocumentFactory& KIVODocumentFactory::Global() {
    static KIVODocumentFactory factory;
    return factory;
}

const KIVODocumentFactory::Entry* KIVODocumentFactory::find(const char* type) const {
    if (!type) return nullptr;
    for (const Entry& entry : m_entries)
        if (entry.type == type) return &entry;
    return nullptr;
}

void KIVODocumentFactory::Register(const char* type, CreateFunction reader, CreateFunction writer) {
    if (!type || !*type) return;
    for (Entry& entry : m_entries)
        if (entry.type == type) {
            // Both functions are replaced, so registering a type again with a null writer takes
            // away the writer it had.
            entry.reader = reader;
            entry.writer = writer;
            return;
        }
    m_entries.push_back({type, reader, writer});
}

void KIVODocumentFactory::Unregister(const char* type) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (type && it->type == type) {
            // Erasing invalidates the iterator, so the loop must end here; names are unique, so
            // there is no second match to look for.
            m_entries.erase(it);
            return;
        }
}

KIVRResult KIVODocumentFactory::CreateDocument(const char* type, Mode mode, KIVODocument*& document) const {
    document = nullptr;
    const Entry* entry = find(type);
    // A type registered without a function for this mode is answered like an unknown type.
    // KIVR_FAILURE is kept for a function that ran and made no document.
    CreateFunction create = entry ? (mode == Reader ? entry->reader : entry->writer) : nullptr;
    if (!create) return KIVR_UNSUPPORTED_REPRESENTATION;
    KIVODocument* made = nullptr;
    int result = create(&made);
    if (result != KIVR_SUCCESS || !made) {
        delete made;  // a function that failed keeps nothing it made
        return KIVR_FAILURE;
    }
    made->SetFactoryType(entry->type.c_str());
    document = made;
    return KIVR_SUCCESS;
}

std::vector<std::string> KIVODocumentFactory::Types() const {
    std::vector<std::string> types;
    for (const Entry& entry : m_entries) types.push_back(entry.type);
    return types;
}
