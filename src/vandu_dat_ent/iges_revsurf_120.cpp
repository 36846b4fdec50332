/*
 * Reads, moves, bounds and writes a surface made by turning one curve about another. Reading
 * resolves the axis, then the generatrix, then the angles, and accepts the surface only after the
 * area test in isDegenerate(). Both curves are held through shared handles, so copies refer to the
 * same curve objects. Moving the surface moves those curves and leaves the angles alone, while
 * writing sends both curves ahead of the record that points to them.
 */
#include "vandu_dat_ent/iges_revsurf_120.h"

#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_func.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/pelvar_mesg.h"

namespace {

const int kLine = 110;
const int kComposite = 102;

double dot(const iges_genpoint3& a, const iges_genpoint3& b) { return a.x() * b.x() + a.y() * b.y() + a.z() * b.z(); }

}  // namespace

iges_revsurf_120::iges_revsurf_120(int DE, iges_scan& scan) : iges_surface(DE, scan) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    axis = get_new_iges_curve(parameters.get_int(1), scan);
    // The axis must also be valid, while the generatrix below is only checked for being there and
    // for its type.
    if (!axis || !axis->checkValidity()) return;
    generatrix = get_new_iges_curve(parameters.get_int(2), scan);
    if (!generatrix) {
        pelvar_MesgMgr::PrintMesg(830, 120, DE);
        return;
    }
    if (generatrix->entity_id() == kComposite) {
        pelvar_MesgMgr::PrintMesg(838, 120);
        return;
    }
    startAngle = parameters.get_double(3);
    terminateAngle = parameters.get_double(4);
    // Needs both angles set: while they are 0 the area is 0, and lines that share an end would be
    // refused.
    if (isDegenerate()) return;
    accept(scan);
}

iges_revsurf_120::iges_revsurf_120(const iges_curveHandle& axisCurve, const iges_curveHandle& generatrixCurve,
                                   const iges_xform_124Handle& xform)
    : axis(axisCurve), generatrix(generatrixCurve) {
    setTransform(xform);
    // Only the presence of the curves counts here, since the angles are not yet known for an area
    // test.
    setValidity(axis && generatrix);
}

iges_revsurf_120::~iges_revsurf_120() = default;

// Uses the area of a cone swept by a line, slant length times radius times half the angle. Axis
// (0,0,0) to (0,0,2), generatrix (0,0,0) to (3,0,0) and angles 0 to 2 give r = 3, s = 3 and area 3
// * (3 * 1) = 9, so not degenerate.
bool iges_revsurf_120::isDegenerate() const {
    if (!axis || !generatrix || axis->entity_id() != kLine || generatrix->entity_id() != kLine) return false;
    const iges_genpoint3 a0 = axis->getStartPoint(), a1 = axis->getEndPoint();
    const iges_genpoint3 g0 = generatrix->getStartPoint(), g1 = generatrix->getEndPoint();
    iges_genpoint3 free;
    if (a0 == g0) {
        // With both ends shared the generatrix lies on the axis and sweeps nothing, whatever the
        // angles.
        if (a1 == g1) return true;
        free = g1;
    } else if (a0 == g1) {
        if (a1 == g0) return true;
        free = g0;
    } else if (a1 == g0) {
        free = g1;
    } else if (a1 == g1) {
        free = g0;
    } else {
        return false;
    }
    // The distance of the free end from the axis line.
    const iges_genpoint3 along = a1 - a0;
    const double axisLength2 = dot(along, along);
    // An axis of no length gives t = 0, which avoids the division and measures the distance from
    // a0.
    const double t = axisLength2 > 0.0 ? dot(free - a0, along) / axisLength2 : 0.0;
    iges_genpoint3 foot = along;
    foot.scale(t);
    foot = a0 + foot;
    const double r = (free - foot).length();
    const double s = (g0 - g1).length();
    const double area = s * (r * ((terminateAngle - startAngle) * 0.5));
    return Gk_Func::lesseq(area, 0.0, Gk_Def::FuzzReal);
}

void iges_revsurf_120::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    if (!pass.enter(this)) return;
    noteFrameTurn(xform);
    pass.move(axis.get());
    pass.move(generatrix.get());
    scale_own_translation(xform);
}

iges_entityHandle iges_revsurf_120::copy() {
    iges_revsurf_120Handle copied(new iges_revsurf_120());
    copied->copy_entity_from(*this);
    copied->copyFrameTurn(*this);
    copied->axis = axis;
    copied->generatrix = generatrix;
    copied->startAngle = startAngle;
    copied->terminateAngle = terminateAngle;
    return iges_entityHandle(copied.get());
}

void iges_revsurf_120::getBounds(double* u0, double* u1, double* v0, double* v1) const {
    if (generatrix && generatrix->entity_id() != kLine) {
        *u0 = generatrix->getStartParam();
        *u1 = generatrix->getEndParam();
    } else {
        *u0 = 0.0;
        *u1 = 1.0;
    }
    *v0 = startAngle;
    *v1 = std::fabs(terminateAngle + (-2.0) * Gk_Def::KIVOPI) < 0.01 ? Gk_Def::KIVOPI + Gk_Def::KIVOPI : terminateAngle;
}

int iges_revsurf_120::write_to_iges_file(FILE* de, FILE* pd) {
    return write_record(de, pd, 120, {axis.get(), generatrix.get()}, {startAngle, terminateAngle}, {});
}
