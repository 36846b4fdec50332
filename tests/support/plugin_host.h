// The translator started as a plug-in by a host driver, as a framework host
// runs it, for tests of the host's reading and conversion roads.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kivo/host/kivo_host_driver.h"
#include "support/plugin_library.h"

namespace vandu_test {

// Started on construction (see `started`), stopped at the end.
struct PluginHost {
    PluginHost() { started = driver.start(pluginLibraryPath().c_str(), "KIVOIges"); }
    ~PluginHost() {
        if (started) driver.stop();
    }
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // Reads `path` into its B-rep census, with the read options given.
    KIVOBRepCensus census(const std::string& path, const KIVOUserOptions& options = KIVOUserOptions()) {
        KIVOReadRequest request;
        request.path = path;
        request.brepCensus = true;
        request.options = options;
        KIVOReadRoad road = driver.read(request);
        EXPECT_EQ(road.outcome, KIVOReadRoad::Done) << road.error;
        const KIVOBRepCensus counted = road.brepCensus;
        driver.release(road);
        return counted;
    }

    KIVOHostDriver driver;
    bool started = false;
};

}  // namespace vandu_test
