/*
 * Holds the input and output documents of a translation together with its factory and options. A
 * document put in a slot gets this converter as its translation context, and release takes that
 * back before the slot lets go.
 */
#include "kivo/document/kivo_converter.h"

#include "kivo/document/kivo_document_factory.h"

KIVOConverter::KIVOConverter(KIVODocumentFactory* factory)
    : m_factory(factory ? factory : &KIVODocumentFactory::Global()) {}

KIVOConverter::~KIVOConverter() {
    release(m_input);
    release(m_output);
}

void KIVOConverter::release(KIVODocumentRef& slot) {
    KIVODocument* document = slot.get();
    // Only a context that still points here is cleared, so a document since given to another
    // converter keeps that one. This comes before the slot is emptied, which may destroy the
    // document.
    if (document && document->GetTranslationContext() == this) document->SetTranslationContext(nullptr);
    slot = nullptr;
}

void KIVOConverter::SetInputDocument(KIVODocument* document) {
    if (document == m_input.get()) return;
    KIVODocumentRef keep(document);  // the old input may be the last holder of the new one
    release(m_input);
    m_input = document;
    if (document) document->SetTranslationContext(this);
}

void KIVOConverter::SetOutputDocument(KIVODocument* document) {
    if (document == m_output.get()) return;
    KIVODocumentRef keep(document);
    release(m_output);
    m_output = document;
    if (document) document->SetTranslationContext(this);
}

// The converter a document makes for itself has no input set, and answers with the document that
// owns it.
KIVODocument* KIVOConverter::GetInputDocument() const noexcept { return m_input ? m_input.get() : m_owner; }

void KIVOConverter::SetDocumentFactory(KIVODocumentFactory* factory) noexcept {
    m_factory = factory ? factory : &KIVODocumentFactory::Global();
}

void KIVOConverter::Clear() {
    release(m_input);
    release(m_output);
    m_options.Clear();
    m_readUserOptions.Clear();
    m_writeUserOptions.Clear();
}
