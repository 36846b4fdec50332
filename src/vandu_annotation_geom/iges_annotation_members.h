// What the converters of annotations share: the annotation taken as its own
// class only when it is one, the members a count promises bounded by those
// held, and the joining of lists.
#pragma once

#include <algorithm>

#include "vandu_annotation_geom/iges_curve_list.h"
#include "vandu_dat_ent/iges_annotation_ent.h"

namespace iges_annotation_geom {

// The entity as a T when it is of IGES type `type` and of that class; null
// otherwise, so a converter handed another entity draws nothing.
template <class T>
KIVOHandle<T> held_as(const iges_entityHandle& entity, int type) {
    if (!entity || entity->entity_id() != type) return KIVOHandle<T>();
    return kivoHandleCast<T>(entity);
}

// How many of the `count` members the file promises are held: no more than
// the list holds, so a count past the record draws no empty places.
template <class List>
int members_held(int count, const List& held) {
    return std::max(0, std::min(count, held.Count()));
}

// Appends the curves of `from` in order: the same objects.
inline void append_all(curve_list& to, const curve_list& from) {
    for (const iges_entityHandle& curve : from) to.Add(curve);
}

// Appends the curves of a note's text; nothing for an empty handle.
void append_note(curve_list& to, const iges_generalnote_212Handle& note);

}  // namespace iges_annotation_geom
