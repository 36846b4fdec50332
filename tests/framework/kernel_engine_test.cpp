/*
 * Checks that Gk_Engine takes its names from the Gk_Marker given to its constructor, that its
 * default hooks change nothing, and that startEngine called through a base reference reaches the
 * override, which raises starts to 1.
 */
#include <gtest/gtest.h>

#include "kivo/kernel/gk_engine.h"

namespace {

class CountingEngine : public Gk_Engine {
public:
    CountingEngine() : Gk_Engine(Gk_Marker("Sample")) {}
    void startEngine() override { ++starts; }
    int starts = 0;
};

TEST(KernelEngine, TheMarkerNamesTheComponentAndTheBaseDoesNothing) {
    CountingEngine engine;
    Gk_Engine& base = engine;
    EXPECT_STREQ(base.componentName(), "Sample");
    EXPECT_STREQ(base.shortName(), "Sample");
    EXPECT_STREQ(base.exportExtn(), "");
    EXPECT_STREQ(base.fileSelector(), "");
    base.startEngine();
    base.stopEngine();
    base.setAmbient(true);
    EXPECT_EQ(engine.starts, 1);
    EXPECT_STREQ(Gk_Marker(nullptr).name(), "");
}

}  // namespace
