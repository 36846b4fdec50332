/*
 * Loads a plug-in library, resolves its four entry points by prefix and runs its life cycle. The
 * order is open, start, createDocument, then stop or close; createDocument refuses until the
 * loader has succeeded. Closing, also done by the destructor and before another open, runs the
 * unloader if needed and then unmaps the library. Failures of open and start leave their reason in
 * m_error.
 */
#include "kivo/host/kivo_plugin_host.h"

#include <dlfcn.h>

#include <cstring>

#include "kivo/document/kivo_architecture.h"
#include "kivo/document/kivo_document.h"

namespace {

const void* libraryBase(const void* address) {
    Dl_info info;
    if (!address || !dladdr(address, &info)) return nullptr;
    return info.dli_fbase;
}

}  // namespace

KIVOPluginHost::~KIVOPluginHost() { close(); }

bool KIVOPluginHost::fail(const std::string& message) {
    m_error = message;
    return false;
}

bool KIVOPluginHost::open(const char* path, const char* prefix) {
    close();
    m_error.clear();
    if (!path || !*path) return fail("no plug-in path given");
    if (!prefix || !*prefix) return fail("no entry point prefix given");
    m_path = path;
    // RTLD_NOW makes unresolved functions fail here rather than at a later call; RTLD_LOCAL keeps
    // the plug-in's symbols from resolving those of libraries loaded afterwards.
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        return fail(std::string("cannot load plug-in ") + path + (why ? std::string(": ") + why : ""));
    }

    const std::string p(prefix);
    void* entries[4] = {};
    const std::string names[4] = {p + "Loader", p + "Unloader", p + "CreateReaderDocument", p + "CreateWriterDocument"};
    for (int i = 0; i < 4; ++i) {
        dlerror();
        entries[i] = dlsym(library, names[i].c_str());
        if (!entries[i]) {
            // m_library is not set yet, so close() would not release this handle.
            dlclose(library);
            return fail("plug-in " + m_path + " has no entry point " + names[i]);
        }
    }
    m_library = library;
    // Data pointers from dlsym are function addresses on every platform
    // that has dlsym.
    m_loader = reinterpret_cast<StartFunction>(entries[0]);
    m_unloader = reinterpret_cast<StartFunction>(entries[1]);
    m_reader = reinterpret_cast<CreateFunction>(entries[2]);
    m_writer = reinterpret_cast<CreateFunction>(entries[3]);
    m_base = libraryBase(entries[0]);
    // A prefix "KIVOAbc" gives the format "Abc"; a prefix that does not begin with "KIVO" is the
    // format as it stands.
    m_format = p.compare(0, 4, "KIVO") == 0 ? p.substr(4) : p;
    return true;
}

bool KIVOPluginHost::start() {
    if (!m_library) return fail("no plug-in is open");
    if (m_started) return true;
    int result = m_loader();
    if (result != KIVR_SUCCESS)  // a loader answers 0; anything else refuses the start
        return fail("plug-in " + m_path + ": the loader failed with code " + std::to_string(result));
    // Set before the hook is checked: the loader has run, so stop() must call the unloader even if
    // the check fails.
    m_started = true;
    if (KIVOArchitecture_fct != KIVOArchitecture_fctBackup)
        return fail("plug-in " + m_path + ": the loader did not set the architecture hook");
    return true;
}

KIVRResult KIVOPluginHost::createDocument(KIVODocumentFactory::Mode mode, KIVODocument*& document) {
    document = nullptr;
    if (!m_started) return KIVR_UNSUPPORTED;
    CreateFunction create = mode == KIVODocumentFactory::Reader ? m_reader : m_writer;
    int result = create(&document);
    // A document that comes with a failure code is deleted here, so the caller gets one only on
    // success.
    if (result != KIVR_SUCCESS && document) {
        delete document;
        document = nullptr;
    }
    if (result == KIVR_SUCCESS && !document) return KIVR_FAILURE;
    return result;
}

int KIVOPluginHost::stop() {
    if (!m_started) return KIVR_SUCCESS;
    // Cleared before the call, so a stop() followed by close() runs the unloader once.
    m_started = false;
    return m_unloader();
}

void KIVOPluginHost::close() {
    if (!m_library) return;
    // The unloader's code lives in the library, so it must run before dlclose.
    stop();
    dlclose(m_library);
    m_library = nullptr;
    m_base = nullptr;
    m_loader = m_unloader = nullptr;
    m_reader = m_writer = nullptr;
}

bool KIVOPluginHost::sameObject(const void* address) const {
    return m_base && libraryBase(address) == m_base;
}
