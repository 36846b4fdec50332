// Whether a curve entity collapses to (almost) a point, each type by its own
// measure, so that readers can pass it over.
#include <cmath>

#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_geomutil.h"

namespace {

// Component by component, not the distance.
bool closeWithin(const iges_genpoint3& a, const iges_genpoint3& b, double tol) {
    return std::fabs(a.x() - b.x()) <= tol && std::fabs(a.y() - b.y()) <= tol && std::fabs(a.z() - b.z()) <= tol;
}

int compositeDegenerate(iges_compcur_102& composite) {
    // The members are measured with the file's tolerance, whatever the
    // caller's, and the degenerate ones stay removed.
    for (int i = 0; i < composite.getNumCurves();) {
        iges_curveHandle member = composite.getCurve(i);
        if (member && IGES_GeomUtil::isCurveDegenerate(member, IGES_Def::geomtolerance))
            composite.removeCurve(i);
        else
            ++i;
    }
    return composite.getNumCurves() == 0 ? 1 : 0;
}

}  // namespace

int IGES_GeomUtil::isCurveDegenerate(const iges_curveHandle& curve, double tol) {
    if (!curve) return 1;
    iges_curve* c = curve.get();
    switch (c->entity_id()) {
    case 110:
        return closeWithin(c->getStartPoint(), c->getEndPoint(), tol) ? 1 : 0;
    case 102:
        if (auto* composite = dynamic_cast<iges_compcur_102*>(c)) return compositeDegenerate(*composite);
        return 0;
    default:
        // Conic arcs, parametric splines and offset curves are never degenerate.
        return 0;
    }
}
