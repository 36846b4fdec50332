// What the host's reading road did with one file: the outcome, the result
// of each step, and what it read back (document, representations,
// preferred types, header, unit, the read-unit hook's values, the events,
// and the censuses when asked for).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kivo/base/gk_unit.h"
#include "kivo/base/kivo_file_header.h"
#include "kivo/base/kivo_options.h"
#include "kivo/document/kivo_document.h"
#include "kivo/document/kivo_representation.h"
#include "kivo/host/kivo_census.h"
#include "kivo/host/kivo_user_options.h"

struct KIVOReadRequest {
    std::string path;
    // The assembly representation made when the document prefers
    // "Assembly": "Assembly" for reading back, "OldAssembly" for a
    // conversion.
    std::string assemblyType = "Assembly";
    KIVOUserOptions options;
    bool brepCensus = false;
    bool assemblyCensus = false;
    bool partCensuses = true;  // with the assembly census
};

// The steps a road ran, each with its result.
struct KIVORoadSteps {
    struct Step {
        std::string name;
        KIVRResult result;
    };
    std::vector<Step> steps;

    // The result of the step of that name, or KIVR_MISSING when it did not run.
    KIVRResult stepResult(const std::string& name) const;
    // Whether a step of the first name ran before one of the second (false
    // when either did not run).
    bool ranBefore(const std::string& first, const std::string& second) const;
};

struct KIVOReadRoad : KIVORoadSteps {
    enum Outcome { Done, NothingToTranslate, Interrupted, Failed, Refused };
    static const char* outcomeName(Outcome outcome);

    Outcome outcome = Failed;
    std::string error;  // why the road ended early

    // Held until the driver releases the road (at once when it ends early).
    // The document is declared first so the representations go before it.
    KIVODocumentRef document;
    std::unique_ptr<KIVOExportRepresentation> brep;
    std::unique_ptr<KIVOExportRepresentation> assembly;
    bool released = false;

    KIVOOptions requiredOptions;          // of the B-rep representation, for the writing road
    KIVOOptions assemblyRequiredOptions;  // of the assembly representation
    KIVORepTypeList preferredTypes; // asked after pre-processing
    KIVOFileHeader header;
    Gk_Unit unit;
    bool hasUnit = false;
    std::vector<int> unitHookValues;  // the read-unit hook's calls
    std::vector<std::string> events;  // kind names, in order

    bool hasBRepCensus = false;
    KIVOBRepCensus brepCensus;
    bool hasAssemblyCensus = false;
    KIVOAssemblyCensus assemblyCensus;
};
