// The read option "ReleaseGeometryAfterRead": the export representations
// hand it to their reader document, which holds the request for its own
// read; an option set without it withdraws the request.
#include <gtest/gtest.h>

#include "kivo/base/kivo_options.h"
#include "vandu_engine/iges_system.h"
#include "vandu_representation/iges_assembly_exporter.h"
#include "vandu_representation/iges_brep_exporter.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

KIVOOptions releaseOption(bool on) {
    KIVOOptions options;
    options.AddOption("ReleaseGeometryAfterRead", on);
    return options;
}

template <class Exporter>
void checkRequest() {
    IGES_System::Instance.startEngine();
    {
        IGES_DocumentTag doc(true, false);
        EXPECT_FALSE(doc.geometryReleaseAsked());
        Exporter exporter(&doc);
        exporter.SetUserOptions(releaseOption(true));
        exporter.ProcessUserOptions();
        EXPECT_TRUE(doc.geometryReleaseAsked());
        exporter.SetUserOptions(releaseOption(false));
        exporter.ProcessUserOptions();
        EXPECT_FALSE(doc.geometryReleaseAsked());
        exporter.SetUserOptions(releaseOption(true));
        exporter.ProcessUserOptions();
        exporter.SetUserOptions(KIVOOptions());
        exporter.ProcessUserOptions();
        EXPECT_FALSE(doc.geometryReleaseAsked());
        // A second reader is not asked by the first one's options.
        IGES_DocumentTag other(true, false);
        EXPECT_FALSE(other.geometryReleaseAsked());
    }
    IGES_System::Instance.stopEngine();
}

TEST(ReleaseOption, TheBRepExporterHandsItToItsDocument) { checkRequest<KIVOIgesBRepExporter>(); }

TEST(ReleaseOption, TheAssemblyExporterHandsItToItsDocument) { checkRequest<KIVOIgesAssemblyExporter>(); }

}  // namespace
