/*
 * Keeps one file-wide pointer to the list being filled; scopes nest by saving and restoring it, so
 * they must close in reverse order.
 */
#include "vandu_geom/iges_converted_geometry.h"

namespace {

KIVODynamicArray<iges_entityHandle>* g_list = nullptr;

}  // namespace

IGES_ConvertedGeometry::scope::scope(KIVODynamicArray<iges_entityHandle>& into) : m_previous(g_list) {
    g_list = &into;
}

IGES_ConvertedGeometry::scope::~scope() { g_list = m_previous; }

void IGES_ConvertedGeometry::note(const iges_entityHandle& entity) {
    if (g_list && entity) g_list->Add(entity);
}

bool IGES_ConvertedGeometry::gathering() { return g_list != nullptr; }
