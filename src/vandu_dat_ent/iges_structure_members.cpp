/*
 * Gives entities that read other entities a way to bound counts taken from the file, to notice
 * circular references and to filter members by the read options.
 */
#include "vandu_dat_ent/iges_structure_members.h"

#include <algorithm>

#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_entity_util.h"

namespace iges_structure {

int pointers_present(const iges_parbuf& parameters, int first, int declared) {
    if (declared <= 0 || first < 1) return 0;
    // With 6 parameters and `first` 3, four remain: a declared 10 gives 4, a declared 2 gives 2. A
    // `first` past the end gives 0.
    const int present = parameters.GetParameterCount() - first + 1;
    return std::max(0, std::min(declared, present));
}

reading_scope::reading_scope(int DE, iges_scan& scan) {
    // An entity that is already open gets no second scope, and entered() then reports true.
    if (!is_being_read(DE, scan)) m_scope.emplace(&scan, DE);
}

bool is_being_read(int DE, iges_scan& scan) { return iges_read_guard::is_open(&scan, DE); }

bool passes_geometry_filters(const iges_entityHandle& member, int readWires, int readPoints) {
    const int type = member->entity_id();
    const bool curve = IGES_EntityUtil::isACurve(type) != 0;
    if (curve || type == 142) {
        if (readWires == 0) return false;
        // A curve on a surface is never degenerate.
        if (curve && IGES_EntityUtil::isCurveDegenerate(kivoHandleCast<iges_curve>(member), IGES_Def::curvetolerance))
            return false;
    }
    if (type == 116 && readPoints == 0) return false;
    return true;
}

}  // namespace iges_structure
