// What the framework's generic code asks of the IGES component without a
// document: its name, the envelopes of bodies, and bodies read from and
// written to a file straight through the data layer (no header record,
// units, post-processing or assemblies).
#pragma once

#include <cstdio>

#include "kivo/base/kivo_array.h"
#include "kivo/kernel/gk_region.h"
#include "vandu_tplgy/iges_body_handles.h"

class IGES_DocTraits {
public:
    IGES_DocTraits() = delete;

    // "Vandu", the name the engine was made with; the same pointer on every
    // call.
    static const char* componentName();
    // One envelope per body, in the bodies' order (an empty handle gives an
    // empty one).
    static KIVODynamicArray<Gk_EnvelopeHandle> getEnvelope(const KIVODynamicArray<IGES_BodyTagHandle>& bodies);
    // One body of every root of the file, in their order; an empty array when
    // the file yields no root (missing, not IGES, or empty).
    static KIVODynamicArray<IGES_BodyTagHandle> readBody(const char* path);
    // The entities of every body (empty handles skipped), with the root flags
    // they carry, written to `stream`, left open, or when it is null to the
    // file `name` made (or truncated) and closed here. The writer's result:
    // 0 on failure, nothing written for an empty list.
    static int writeBodies(FILE* stream, const char* name, const KIVODynamicArray<IGES_BodyTagHandle>& bodies);
};
