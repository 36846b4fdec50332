// The read of a file's root entities that the document's load makes: the
// procedural read by stream, and what the read found beside the roots.
#pragma once

#include <cstdio>

#include "kivo/base/kivo_array.h"
#include "vandu/iges_file_info.h"
#include "vandu_dat_ent/iges_entity.h"

struct iges_read_outcome {
    // Whether two roots (or a root and a later pass of the read) took one
    // entity: each then reads its curves and surfaces again. True for a read
    // that failed.
    bool rootsShareEntities = true;
};

// api_iges_read by stream, the outcome besides.
int iges_read_roots(FILE* file, const char* path, IGES_FILE_INFO* info, int& count,
                    KIVODynamicArray<iges_entityHandle>& roots, iges_read_outcome& outcome);
