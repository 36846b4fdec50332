// The untyped elements the export representations hand the framework: the
// address of a tag of the tag tree, or of a body or assembly tag, always as
// its IGES_EntityTag base. Every tag class derives from IGES_EntityTag along
// one non-virtual line, so the exporters turn an element back into its tag
// by a static cast from that base.
//
// An element is taken from a counted handle that is released at once; the
// tag stays alive because its owner in the tree (or the document) still
// holds it.
#pragma once

#include "vandu_geom/iges_entitytag.h"

// The element of a tag; null for a null tag.
inline void* igesExportElement(IGES_EntityTag* tag) noexcept { return tag; }

// The tag behind an element; null for a null element.
inline IGES_EntityTag* igesElementTag(void* element) noexcept { return static_cast<IGES_EntityTag*>(element); }

// The element as a tag of the kind the framework's question names.
template <class Tag>
inline Tag* igesElementAs(void* element) noexcept {
    return static_cast<Tag*>(igesElementTag(element));
}

// The element of the tag a handle holds; null for an empty handle.
template <class Handle>
inline void* igesElementOf(const Handle& handle) noexcept {
    return igesExportElement(handle.get());
}

// What `ask` answers of the element's tag, or `none` for a null element.
template <class Tag, class R, class Ask>
inline R igesAnswer(void* element, R none, Ask ask) {
    Tag* tag = igesElementAs<Tag>(element);
    return tag ? ask(*tag) : none;
}
