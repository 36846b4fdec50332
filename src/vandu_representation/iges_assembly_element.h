// The elements the two assembly export representations hand out and take
// back: instance tags, and the definitions they place (assembly nodes and
// body tags), each as its IGES_EntityTag base (iges_export_element.h).
//
// Both kinds travel through the same identifiers and untyped pointers, and
// a caller can hand one where the other is asked for, so an element is
// turned back by a checked cast: one of the other kind reads as null and
// gets the null answer instead of being taken for what it is not.
#pragma once

#include "vandu_representation/iges_export_element.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_assemblycomponent.h"

// The instance tag behind an element, or null.
inline IGES_InstanceTag* igesInstanceOf(void* element) noexcept {
    return dynamic_cast<IGES_InstanceTag*>(igesElementTag(element));
}

// The definition (an assembly node or a body tag) behind an element, or null.
inline KIVOIgesAssemblyComponentDefinition* igesDefinitionOf(void* element) noexcept {
    return dynamic_cast<KIVOIgesAssemblyComponentDefinition*>(igesElementTag(element));
}

// The assembly node behind an element; null for a body or anything else, so
// a body is never read as a node with components.
inline IGES_AssemblyTag* igesAssemblyOf(void* element) noexcept {
    return dynamic_cast<IGES_AssemblyTag*>(igesElementTag(element));
}

// The definition an instance places: its body for the placement of a body,
// else its assembly node; null for a null instance or an unhooked one.
inline void* igesPlacedDefinition(const IGES_InstanceTag& instance) {
    return instance.isPlacement() ? igesElementOf(instance.getBody()) : igesElementOf(instance.getDefinition());
}
