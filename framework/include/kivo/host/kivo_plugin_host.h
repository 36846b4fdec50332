// Loads a translator plug-in: a shared library with four entry points
// named by a prefix (<prefix>Loader, <prefix>Unloader,
// <prefix>CreateReaderDocument, <prefix>CreateWriterDocument).
#pragma once

#include <string>

#include "kivo/base/kivo_result.h"
#include "kivo/document/kivo_document_factory.h"

class KIVODocument;

class KIVOPluginHost {
public:
    using StartFunction = int (*)();
    using CreateFunction = KIVODocumentFactory::CreateFunction;

    KIVOPluginHost() = default;
    // Stops and closes what is still open.
    ~KIVOPluginHost();
    KIVOPluginHost(const KIVOPluginHost&) = delete;
    KIVOPluginHost& operator=(const KIVOPluginHost&) = delete;

    // Loads the library (RTLD_NOW | RTLD_LOCAL) and finds the four entry
    // points. False, with an error that names the file or the missing
    // entry point, when either fails; nothing stays loaded then.
    bool open(const char* path, const char* prefix);
    // Calls the loader; false when it fails or when it left the
    // architecture hook different from its backup.
    bool start();
    // A new reader or writer document from the plug-in: 0, or the entry
    // point's failure (KIVR_FAILURE when it made none).
    KIVRResult createDocument(KIVODocumentFactory::Mode mode, KIVODocument*& document);
    // Calls the unloader once after a start; its result (0 when not started).
    int stop();
    // Unloads the library (stopping it first when started).
    void close();

    // The address lies in the plug-in's library.
    bool sameObject(const void* address) const;
    bool isOpen() const noexcept { return m_library != nullptr; }
    bool isStarted() const noexcept { return m_started; }

    // The file format the plug-in registers: the prefix less "KIVO"
    // ("Iges" for "KIVOIges").
    const std::string& formatType() const noexcept { return m_format; }
    CreateFunction readerEntry() const noexcept { return m_reader; }
    CreateFunction writerEntry() const noexcept { return m_writer; }
    const std::string& lastError() const noexcept { return m_error; }

private:
    bool fail(const std::string& message);

    void* m_library = nullptr;
    const void* m_base = nullptr;  // the library's load address
    StartFunction m_loader = nullptr;
    StartFunction m_unloader = nullptr;
    CreateFunction m_reader = nullptr;
    CreateFunction m_writer = nullptr;
    bool m_started = false;
    std::string m_path, m_format, m_error;
};
