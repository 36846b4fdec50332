// The curve and surface entities whose arrays a conversion read into kernel
// form, gathered while a document converts one root, so that the document
// can give the arrays up once the root's bodies stand.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_entity.h"

class IGES_ConvertedGeometry {
public:
    IGES_ConvertedGeometry() = delete;

    // While it lives, every entity noted is added to `into` (an entity may
    // be added more than once); the scope open before it is put back after.
    class scope {
    public:
        explicit scope(KIVODynamicArray<iges_entityHandle>& into);
        ~scope();
        scope(const scope&) = delete;
        scope& operator=(const scope&) = delete;

    private:
        KIVODynamicArray<iges_entityHandle>* m_previous;
    };

    // Adds the entity to the list of the open scope; nothing without one.
    static void note(const iges_entityHandle& entity);
    // Whether a scope is open.
    static bool gathering();
};
