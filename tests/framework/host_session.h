// The host driver's tests over the test plug-in: a started driver with a
// scratch folder, source files whose first word is the plug-in's scenario,
// and what the plug-in and the log tell.
#pragma once

#include <dlfcn.h>

#include <string>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "kivo/host/kivo_host_driver.h"
#include "support/test_env.h"

namespace host_session {

inline const char* pluginPath() { return KIVO_TEST_PLUGIN_PATH; }

// How often a document of the plug-in was saved (-1 when it is not loaded).
inline int saveCount() {
    void* library = dlopen(pluginPath(), RTLD_NOW | RTLD_NOLOAD);
    if (!library) return -1;
    auto count = reinterpret_cast<int (*)()>(dlsym(library, "KIVOTestSaveCount"));
    int n = count ? count() : -1;
    dlclose(library);
    return n;
}

inline std::vector<std::string> stepNames(const KIVORoadSteps& road) {
    std::vector<std::string> names;
    for (const auto& s : road.steps) names.push_back(s.name);
    return names;
}

struct Session {
    vandu_test::TempDir dir;
    KIVOHostDriver driver;

    Session() {
        Gk_ErrMgr::clearAbort();
        EXPECT_TRUE(driver.start(pluginPath(), "KIVOTest")) << driver.lastError();
    }
    // A source file of the scenario.
    std::string source(const std::string& scenario) const {
        std::string path = dir.file(scenario + ".txt");
        vandu_test::writeFile(path, scenario + "\n");
        return path;
    }
    // The index of the first log line of that kind and text, or -1.
    long lineOf(const std::string& kind, const std::string& text) const {
        const auto& lines = driver.log().lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].kind == kind && lines[i].text == text) return static_cast<long>(i);
        return -1;
    }
};

}  // namespace host_session
