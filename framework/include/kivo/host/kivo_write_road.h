// What the host's writing road did with a finished reading road: per road
// (the bodies, "BRep", and the old-style assembly, "OldAssembly") the type
// the target answered, the import and its report, then the target's unit,
// post-processing, conversion summary, import links and census, and the
// save.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kivo/base/gk_unit.h"
#include "kivo/base/kivo_events.h"
#include "kivo/document/kivo_brep_importer.h"
#include "kivo/document/kivo_document.h"
#include "kivo/document/kivo_representation.h"
#include "kivo/host/kivo_census.h"
#include "kivo/host/kivo_read_road.h"

struct KIVOWriteRequest {
    // The file written, or "-" for the standard stream below.
    std::string path;
    FILE* standardOutput = stdout;
    // Takes the census of the target's bodies through its "BRep" export
    // representation, after post-processing and before the save.
    bool targetCensus = false;
    // Lets the source's B-rep exporter free each body once the B-rep import
    // took it (KIVOBRepExporter::ReleaseImportedBody), when the source prefers
    // no assemblies (whose import names the bodies): the reader's and the
    // writer's bodies are then not alive whole together. The read road can
    // be written no more; its census and what it read back stay.
    bool releaseSourceBodies = false;
};

struct KIVOWriteRoad : KIVORoadSteps {
    enum Outcome { Done, NothingAdded, ImportFailed, SaveFailed, Interrupted, Failed };
    static const char* outcomeName(Outcome outcome);

    // One import road into the target.
    struct Road {
        std::string type;     // "BRep" or "OldAssembly"
        bool skipped = false;
        std::string why;      // of a skip
        KIVRResult importResult = KIVR_MISSING;
        // Whether the importer is one of the framework's defaults, whose
        // report says what was added.
        bool reported = false;
        KIVODefaultBRepImporter::Report brepReport;  // of the B-rep road
        int addedBodies = 0;
        // Of the assembly road: the assemblies added, not counted when every
        // part import failed (they would hold no geometry).
        int addedAssemblies = 0;
        // Of the assembly road: the part imports (ImportSelection) that
        // succeeded and that failed.
        int partsImported = 0;
        int partsFailed = 0;
        bool importFailed = false;  // the import, or a form or part of it, failed
    };

    Outcome outcome = Failed;
    std::string error;                  // why the road ended without a save
    std::vector<std::string> warnings;  // roads skipped and the like
    std::vector<Road> roads;

    // Held until the driver releases the conversion. The document is
    // declared first so the importers go before it.
    KIVODocumentRef document;
    std::vector<std::unique_ptr<KIVOImportRepresentation>> importers;
    bool released = false;

    Gk_Unit unit;  // the target's unit, as set before the last import
    bool hasUnit = false;
    int addedBodies = 0;
    int addedAssemblies = 0;
    KIVOConvertedEntitiesInfo summary;   // the target's, after post-processing
    std::map<std::string, size_t> links;  // import-machine links by entity kind
    bool hasTargetCensus = false;
    KIVOBRepCensus targetCensus;

    KIVRResult saveResult = KIVR_MISSING;  // KIVR_MISSING when no save ran
    bool saved = false;
    bool removedLeftover = false;  // a file the failed save left was removed
    std::vector<std::string> events;  // kind names, in order
};
