// The translation context: the documents a translation reads from and
// writes into, the factory that makes further documents, the options the
// library hands to the other side, and the user's options of each side.
#pragma once

#include "kivo/base/kivo_options.h"
#include "kivo/document/kivo_document.h"

class KIVODocumentFactory;

class KIVOConverter {
public:
    // Over the process-wide document factory unless another is given.
    explicit KIVOConverter(KIVODocumentFactory* factory = nullptr);
    // Documents that still name this converter as their context forget it.
    virtual ~KIVOConverter();
    KIVOConverter(const KIVOConverter&) = delete;
    KIVOConverter& operator=(const KIVOConverter&) = delete;

    // The documents are counted; setting one makes this converter its
    // translation context.
    void SetInputDocument(KIVODocument* document);
    void SetOutputDocument(KIVODocument* document);
    KIVODocument* GetInputDocument() const noexcept;
    KIVODocument* GetOutputDocument() const noexcept { return m_output.get(); }

    KIVODocumentFactory* GetDocumentFactory() const noexcept { return m_factory; }
    void SetDocumentFactory(KIVODocumentFactory* factory) noexcept;

    // Options a library hands to the translation (for the other side).
    void AddOption(const char* name, const KIVOValue& value) { m_options.AddOption(name, value); }
    // The option of that name, or null.
    KIVOOption* GetOption(const char* name) const { return m_options.GetOption(name); }
    const KIVOOptions& GetOptions() const noexcept { return m_options; }

    // The user's options of the reading and of the writing side.
    KIVOOptions& ReadUserOptions() noexcept { return m_readUserOptions; }
    KIVOOptions& WriteUserOptions() noexcept { return m_writeUserOptions; }

    // Drops the documents (they forget this converter), the options and
    // the user options.
    void Clear();

private:
    friend class KIVODocument;
    // The default context of a document: the document is its input but is
    // not counted, since the document owns this converter.
    void setOwnerDocument(KIVODocument* document) noexcept { m_owner = document; }
    void release(KIVODocumentRef& slot);

    KIVODocumentFactory* m_factory;
    KIVODocumentRef m_input;
    KIVODocumentRef m_output;
    KIVODocument* m_owner = nullptr;
    KIVOOptions m_options;
    KIVOOptions m_readUserOptions;
    KIVOOptions m_writeUserOptions;
};
