// A document built as a read builds it, for the tests of the assembly
// representations until the document loads files itself: every root 408
// becomes an instance tag filed under one top assembly, which the document
// lists.
#pragma once

#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace vandu_test {

// Files the root 408s of a read under one top assembly, which the document
// lists. As a load does, the document is handed the top assembly and every
// definition node to release when it goes: the definition documents empty
// the process-wide maps, so the maps cannot be relied on to release them.
struct ReadTree {
    explicit ReadTree(IGES_DocumentTag& d) : document(d), top(new IGES_AssemblyTag) {}
    ~ReadTree() {
        top->release();
        IGES_DocumentTag::cleanAssemblyMaps();
    }
    void file(const iges_subfiginst_408Handle& entity) {
        IGES_InstanceTagHandle instance(new IGES_InstanceTag(entity, IGES_AssemblyTagHandle()));
        if (instance->getDefinition()) top->addSubReferences(instance);
    }
    void list() {
        if (top->GetNumberOfComponents() > 0) document.appendAssembly(top);
        document.ownAssembly(top);
        for (const auto& entry : IGES_DocumentTag::assemMap) document.ownAssembly(entry.value);
    }
    IGES_DocumentTag& document;
    IGES_AssemblyTagHandle top;
};

}  // namespace vandu_test
