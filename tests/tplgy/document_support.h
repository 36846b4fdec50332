// What the document tests share: bodies of the closed cube, read from a
// composed file, and assembly nodes over 308s made in memory.
#pragma once

#include <memory>
#include <string>

#include "support/brep_cube.h"
#include "support/scanned_file.h"
#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_body_handles.h"
#include "vandu_tplgy/iges_shelltag.h"

namespace document_test {

// The closed cube and a second solid over the same shell: two bodies. The
// shell's lookups are emptied at the end.
struct Cubes {
    Cubes() : cube(closed()) {
        second = cube.c.add(186, std::to_string(cube.shell) + ",1,0");
        file = std::make_unique<vandu_test::ComposedFile>(cube.c);
    }
    ~Cubes() { IGES_ShellTag::emptyLookups(); }
    Cubes(const Cubes&) = delete;
    Cubes& operator=(const Cubes&) = delete;

    static vandu_test::CubeFile::Options closed() {
        vandu_test::CubeFile::Options o;
        o.closed = true;
        return o;
    }
    iges_entityHandle entity(int de) { return get_new_iges_entity(de, file->scan); }
    IGES_BodyTagHandle body(int de) { return IGES_BodyTagHandle(new IGES_BodyTag(entity(de))); }

    vandu_test::CubeFile cube;
    int second = 0;
    std::unique_ptr<vandu_test::ComposedFile> file;
};

// A definition node over a new, empty 308.
inline IGES_AssemblyTagHandle definitionNode() {
    IGES_AssemblyTagHandle node(new IGES_AssemblyTag);
    node->definition = new iges_subfigdef_308();
    return node;
}

// An instance of `definition` at the origin made a sub-reference of `parent`.
inline IGES_InstanceTagHandle placeIn(const IGES_AssemblyTagHandle& parent, const IGES_AssemblyTagHandle& definition) {
    iges_subfiginst_408Handle entity(new iges_subfiginst_408(definition->definition, 0.0, 0.0, 0.0, 1.0));
    IGES_InstanceTagHandle instance(new IGES_InstanceTag(definition, entity, IGES_AssemblyTagHandle()));
    parent->addSubReferences(instance);
    return instance;
}

}  // namespace document_test
