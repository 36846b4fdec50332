// The host driver: loads a plug-in, registers its documents with a factory
// of its own, makes the converter, keeps the log, and runs the roads
// through the framework's interfaces only.
//
// Reading road: create a reader document, load the file by path, take the
// "BRep" representation, hand it the read options, pre-process, keep the
// required options, ask the preferred types (after pre-processing) and
// make the assembly representation when "Assembly" is preferred, then
// post-process the reader (so nothing on a later writing road touches the
// source tree) and take the censuses asked for. After every step an abort
// request ends the road as interrupted; an abort exception that escapes
// does the same after the release. A reader document is never saved.
//
// Writing road, over a finished reading road: create the writer document
// and make it the converter's output; per road ("BRep" when the source's
// B-rep exporter has bodies, "OldAssembly" when the source prefers
// "Assembly" and the target's import mode "Assem" is on) ask the target
// which import type it takes (a road it refuses is skipped with a
// warning), take its import representation, give it the write options,
// ProcessUserOptions, the source's required options and the exporter
// options, then GetDefaultUnit and SetUnit (only now: processing the
// options may change the default unit), and DoImport; post-process the
// writer; save only when something was added, and remove a file that the
// host created and a failed save left behind.
#pragma once

#include <memory>
#include <string>

#include "kivo/document/kivo_converter.h"
#include "kivo/document/kivo_document_factory.h"
#include "kivo/host/kivo_host_log.h"
#include "kivo/host/kivo_plugin_host.h"
#include "kivo/host/kivo_read_road.h"
#include "kivo/host/kivo_write_road.h"

class KIVOHostDriver {
public:
    KIVOHostDriver();
    // Stops what is still running.
    ~KIVOHostDriver();
    KIVOHostDriver(const KIVOHostDriver&) = delete;
    KIVOHostDriver& operator=(const KIVOHostDriver&) = delete;

    // Opens and starts the plug-in, registers its format, makes the
    // converter and attaches the log. False with lastError() on failure.
    bool start(const char* pluginPath, const char* prefix);
    // Runs the reading road. A road that ends early is released already;
    // a finished one holds its document and representations until
    // release() or its destruction, which must come before stop(): their
    // code lives in the plug-in.
    KIVOReadRoad read(const KIVOReadRequest& request);
    // Runs the writing road over a finished reading road. Both roads are
    // released together by release(read, write), which must come before
    // stop().
    KIVOWriteRoad write(KIVOReadRoad& source, const KIVOWriteRequest& request);
    // Deletes the representations, clears the converter and drops the
    // document (the target's first, then the source's).
    void release(KIVOReadRoad& road);
    // The same for a conversion: the importers first (they keep their
    // bodies alive), then the source's representations, the converter, the
    // target and then the source.
    void release(KIVOReadRoad& read, KIVOWriteRoad& write);
    // Releases the converter, unregisters the format, stops and unloads.
    void stop();

    // SIGINT, SIGTERM and SIGHUP request an abort (async-signal-safe), so a
    // run ends as for Ctrl-C, removing what it was writing; restored by the
    // destructor or restoreInterruptHandler.
    static void installInterruptHandler();
    static void restoreInterruptHandler();
    // The last of those signals that came (0 when none).
    static int interruptSignal();

    KIVOPluginHost& host() noexcept { return m_host; }
    KIVOHostLog& log() noexcept { return m_log; }
    const KIVOHostLog& log() const noexcept { return m_log; }
    KIVODocumentFactory& factory() noexcept { return m_factory; }
    KIVOConverter* converter() const noexcept { return m_converter.get(); }
    const std::string& lastError() const noexcept { return m_error; }

private:
    void runRoad(const KIVOReadRequest& request, KIVOReadRoad& road);
    void runWriteRoad(KIVOReadRoad& source, const KIVOWriteRequest& request, KIVOWriteRoad& road);
    void runImportRoad(KIVOExportRepresentation* from, const KIVOOptions& required, const char* type,
                       KIVOWriteRoad& road);
    void save(const KIVOWriteRequest& request, KIVOWriteRoad& road);

    KIVOPluginHost m_host;
    KIVODocumentFactory m_factory;
    std::unique_ptr<KIVOConverter> m_converter;
    KIVOHostLog m_log;
    std::string m_error;
};
