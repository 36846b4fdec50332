/*
 * Gives the type names of the context's two documents, or an empty string for a document that is
 * null.
 */
#include "kivo/document/kivo_import_context.h"

#include "kivo/document/kivo_document.h"

const char* Gk_ImportContext::getFirstType() const { return m_first ? m_first->GetDocumentType() : ""; }

const char* Gk_ImportContext::getSecondType() const { return m_second ? m_second->GetDocumentType() : ""; }
