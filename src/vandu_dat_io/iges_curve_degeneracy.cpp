// Whether a curve entity collapses to (almost) a point, each type by its own
// measure, so that readers can pass it over.
#include <cmath>
#include <optional>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_func.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_copsdata_106.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_entity_util.h"

namespace {

// Component by component, not the distance.
bool closeWithin(const iges_genpoint3& a, const iges_genpoint3& b, double tol) {
    return std::fabs(a.x() - b.x()) <= tol && std::fabs(a.y() - b.y()) <= tol && std::fabs(a.z() - b.z()) <= tol;
}

bool closeInPlane(double ax, double ay, double bx, double by, double tol) {
    return std::fabs(ax - bx) <= tol && std::fabs(ay - by) <= tol;
}

// Two differences within the tolerance and the third within ten times it.
bool nearPoles(const iges_genpoint3& a, const iges_genpoint3& b, double tol) {
    const double dx = std::fabs(a.x() - b.x()), dy = std::fabs(a.y() - b.y()), dz = std::fabs(a.z() - b.z());
    const double wide = 10.0 * tol;
    return (dx <= tol && dy <= tol && dz <= wide) || (dx <= wide && dy <= tol && dz <= tol) ||
           (dx <= tol && dy <= wide && dz <= tol);
}

int splineDegenerate(const iges_bsplinecrv_126& spline, double tol) {
    const int count = spline.getNoCtrlPts();
    if (count < 2) return 1;
    for (int i = 0; i + 1 < count; ++i) {
        const std::optional<iges_genpoint3> a = spline.GetControlPointAt(i), b = spline.GetControlPointAt(i + 1);
        if (!a || !b || !nearPoles(*a, *b, tol)) return 0;
    }
    return 1;
}

int arcDegenerate(const iges_arc_100& arc, double tol) {
    const iges_genpoint2& c = arc.centre();
    if (closeInPlane(arc.start().x(), arc.start().y(), c.x(), c.y(), tol) ||
        closeInPlane(arc.end().x(), arc.end().y(), c.x(), c.y(), tol))
        return 1;
    const double r = std::hypot(arc.start().x() - c.x(), arc.start().y() - c.y());
    const double sweep = std::fabs(arc.getEndParam() - arc.getStartParam());
    // The length is measured against the kernel's point tolerance, not `tol`.
    return Gk_Func::lesseq(r * sweep, 0.0, 0.1 * Gk_Def::FuzzPos) ? 1 : 0;
}

int copiousDegenerate(const iges_curve& copious, double tol) {
    const short form = static_cast<short>(copious.form());
    if (isCentreLineOrSectionCopious(form)) return 0;
    switch (form) {
    case 1:
    case 11:
    case 63: {
        // Each point against the one before it: a chain of small steps is
        // degenerate however far its ends lie apart.
        auto* flat = dynamic_cast<const iges_copsdata_106_planar*>(&copious);
        if (!flat) return 1;
        int k = 0;
        iges_genpoint2Handle previous;
        for (int i = 0; i < flat->N; ++i) {
            iges_genpoint2Handle p = flat->getPoint(i);
            if (!p) break;
            ++k;
            if (previous && closeInPlane(p->x(), p->y(), previous->x(), previous->y(), tol)) --k;
            previous = p;
        }
        return k < 2 ? 1 : 0;
    }
    case 2:
    case 12:
    case 13: {
        // Every point against the first.
        auto* spatial = dynamic_cast<const iges_copsdata_106_form12*>(&copious);
        if (!spatial) return 1;
        iges_genpoint3Handle first = spatial->getPoint(0);
        int k = 0;
        for (int i = 0; i < spatial->N; ++i) {
            iges_genpoint3Handle p = spatial->getPoint(i);
            if (!p) break;
            ++k;
            if (i > 0 && closeWithin(*p, *first, tol)) --k;
        }
        return k < 2 ? 1 : 0;
    }
    default:
        return 1;
    }
}

int compositeDegenerate(iges_compcur_102& composite) {
    // The members are measured with the file's curve tolerance, whatever
    // the caller's, and the degenerate ones stay removed.
    if (composite.getNumCurves() > 0)
        composite.removeCurvesIf([](const iges_curveHandle& member) {
            return member && IGES_EntityUtil::isCurveDegenerate(member, IGES_Def::curvetolerance);
        });
    return composite.getNumCurves() == 0 ? 1 : 0;
}

}  // namespace

int IGES_EntityUtil::isCurveDegenerate(const iges_curveHandle& curve, double tol) {
    if (!curve) return 1;
    iges_curve* c = curve.get();
    switch (c->entity_id()) {
    case 110:
        return closeWithin(c->getStartPoint(), c->getEndPoint(), tol) ? 1 : 0;
    case 100:
        if (auto* arc = dynamic_cast<iges_arc_100*>(c)) return arcDegenerate(*arc, tol);
        return 0;
    case 106:
        return copiousDegenerate(*c, tol);
    case 126:
        if (auto* spline = dynamic_cast<iges_bsplinecrv_126*>(c)) return splineDegenerate(*spline, tol);
        return 0;
    case 102:
        if (auto* composite = dynamic_cast<iges_compcur_102*>(c)) return compositeDegenerate(*composite);
        return 0;
    default:
        // Conic arcs, parametric splines and offset curves are never degenerate.
        return 0;
    }
}
