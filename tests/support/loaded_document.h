// A reader document loaded from a file by the reader's own road, with the
// translator started as a host's start of the plug-in starts it: DoLoad
// here, the load itself at the first pre-processing. Its bodies are
// released at the end, as every loaded tree is.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/engine_started.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace vandu_test {

struct LoadedDocument {
    explicit LoadedDocument(const std::string& path) {
        EXPECT_EQ(doc.DoLoad(KIVOFileHandle(path.c_str()), KIVODocument::FT_Foreign), KIVR_SUCCESS);
    }
    ~LoadedDocument() {
        for (const IGES_BodyTagHandle& body : doc.getSolids()) body->release();
        for (const IGES_BodyTagHandle& body : doc.getTopolBadSolids()) body->release();
    }
    LoadedDocument(const LoadedDocument&) = delete;
    LoadedDocument& operator=(const LoadedDocument&) = delete;

    // Started before the document is made, stopped after it went.
    EngineStarted engine;
    IGES_DocumentTag doc{true, false};
};

}  // namespace vandu_test
