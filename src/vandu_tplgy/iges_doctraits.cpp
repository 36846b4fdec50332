#include "vandu_tplgy/iges_doctraits.h"

#include "vandu/iges_api.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_bodytag.h"

const char* IGES_DocTraits::componentName() { return IGES_System::Instance.componentName(); }

KIVODynamicArray<Gk_EnvelopeHandle> IGES_DocTraits::getEnvelope(const KIVODynamicArray<IGES_BodyTagHandle>& bodies) {
    KIVODynamicArray<Gk_EnvelopeHandle> envelopes;
    envelopes.Reserve(bodies.Count());
    for (const IGES_BodyTagHandle& body : bodies) envelopes.Add(body ? body->getEnvelope() : Gk_EnvelopeHandle());
    return envelopes;
}

// The body alone: empty entries ahead of it would only be skipped by every
// reader of the array.
KIVODynamicArray<IGES_BodyTagHandle> IGES_DocTraits::readBody(const char* path) {
    KIVODynamicArray<IGES_BodyTagHandle> bodies;
    KIVODynamicArray<iges_entityHandle> roots;
    int count = 0;
    api_iges_read(path, 1, count, roots);
    if (count <= 0 || roots.Count() == 0) return bodies;
    bodies.Add(IGES_BodyTagHandle(new IGES_BodyTag(roots)));
    return bodies;
}

// Nothing is opened until there is something to write: an empty list
// leaves a file of the name as it was. By name, the data layer writes the
// file whole or not at all (an older file of the name stays as it was when
// the write fails).
int IGES_DocTraits::writeBodies(FILE* stream, const char* name, const KIVODynamicArray<IGES_BodyTagHandle>& bodies) {
    KIVODynamicArray<iges_entityHandle> entities;
    for (const IGES_BodyTagHandle& body : bodies) {
        if (!body) continue;
        for (const iges_entityHandle& entity : body->getEnt()) entities.Add(entity);
    }
    if (entities.IsEmpty()) return 0;
    int written = 0;
    if (stream) return api_iges_write(stream, name, entities, written, 1);
    return api_iges_write(name, entities, written, 1);
}
