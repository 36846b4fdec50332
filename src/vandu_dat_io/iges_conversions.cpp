/*
 * Turns curve entities into composites of straight pieces, copies curves by type and carries
 * attributes from one entity to another. Copious data takes one path for both kinds of piece: its
 * points are collected in space, segments shorter than the point tolerance are dropped, and a
 * callable builds a line or a spline for each one left. Parametric splines are replaced by the
 * chords of their segments. The composite takes the source's attributes and transform, and its
 * pieces go without a transform so that it is not applied twice. A conversion that yields no piece
 * returns null.
 */
#include "vandu_dat_io/iges_conversions.h"

#include <cmath>

#include "kivo/base/gk_def.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_conicarc_104.h"
#include "vandu_dat_ent/iges_copsdata_106.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_offsetcrv_130.h"
#include "vandu_dat_ent/iges_parsplcrv_112.h"
#include "vandu_dat_io/iges_entity_util.h"

// The target takes over the source's DE number, validity, root flag and transform as well as its
// display attributes, so a replacement stands for the same entry in the same place. With either
// handle null nothing changes.
void IGES_EntityUtil::transferEntityInfo(const iges_entityHandle& from, const iges_entityHandle& to) {
    if (!from || !to) return;
    to->set_iges_status(from->iges_status());
    to->set_DE(from->DE_line());
    to->set_level(from->level());
    to->set_line_font(from->line_font());
    to->set_line_weight(from->line_weight());
    to->set_blank_status(from->hidden());
    to->set_entity_use(from->entity_use());
    to->setValidity(from->checkValidity());
    to->set_label(from->name());
    to->set_root(from->isa_root());
    to->setTransform(from->get_xform());
    // A colour entity goes before the colour number, and just one of the two is passed on.
    if (from->get_colorEnt())
        to->setColorEnt(from->get_colorEnt());
    else
        to->set_color(from->color());
}

// The entity number picks the class to try and the cast confirms it, so the copy constructor runs
// on the class named in that case.
iges_curveHandle copy_curve(const iges_curveHandle& curve) {
    if (!curve) return iges_curveHandle();
    iges_curve* c = curve.get();
    switch (c->entity_id()) {
    case 100:
        if (auto* arc = dynamic_cast<iges_arc_100*>(c)) return iges_curveHandle(new iges_arc_100(*arc));
        break;
    case 102:
        if (auto* composite = dynamic_cast<iges_compcur_102*>(c)) return iges_curveHandle(new iges_compcur_102(*composite));
        break;
    case 104:
        if (auto* conic = dynamic_cast<iges_conicarc_104*>(c)) return iges_curveHandle(new iges_conicarc_104(*conic));
        break;
    case 106:
        // Points in space (form 13 too) become a list of points in space;
        // the planar forms keep their class.
        if (auto* spatial = dynamic_cast<iges_copsdata_106_form12*>(c))
            return iges_curveHandle(new iges_copsdata_106_form12(*spatial));
        if (auto* planar = dynamic_cast<iges_copsdata_106_form11_63*>(c))
            return iges_curveHandle(new iges_copsdata_106_form11_63(*planar));
        // Copious data of any other class copies itself, where the other types give null when the
        // cast fails.
        return c->make_copy();
    case 110:
        if (auto* line = dynamic_cast<iges_line_110*>(c)) return iges_curveHandle(new iges_line_110(*line));
        break;
    case 112:
        if (auto* spline = dynamic_cast<iges_parsplcrv_112*>(c)) return iges_curveHandle(new iges_parsplcrv_112(*spline));
        break;
    case 126:
        if (auto* spline = dynamic_cast<iges_bsplinecrv_126*>(c)) return iges_curveHandle(new iges_bsplinecrv_126(*spline));
        break;
    case 130:
        if (auto* offset = dynamic_cast<iges_offsetcrv_130*>(c)) return iges_curveHandle(new iges_offsetcrv_130(*offset));
        break;
    default:
        break;
    }
    // Reached by a number without a case and by an entity whose class does not match its number.
    return iges_curveHandle();
}

namespace {

// The points of copious data of the point-list forms, each as a point in
// space (the planar ones at ZT). False for any other form or class.
bool copiousPoints(const iges_curve* copious, KIVODynamicArray<iges_genpoint3>& points, bool& planar) {
    // Points are appended to what the array already holds, so callers pass an empty one.
    if (!copious || copious->entity_id() != 106) return false;
    switch (copious->form()) {
    case 1:
    case 11:
    case 63: {
        auto* flat = dynamic_cast<const iges_copsdata_106_planar*>(copious);
        if (!flat) return false;
        planar = true;
        for (int i = 0; i < flat->N; ++i) {
            iges_genpoint2Handle p = flat->getPoint(i);
            // The first missing point ends the list but is no failure: the points before it are
            // kept and the result is still true. Callers therefore have to check the count
            // themselves.
            if (!p) break;
            points.Add(iges_genpoint3(p->x(), p->y(), flat->ZT));
        }
        return true;
    }
    case 2:
    case 12:
    case 13: {
        auto* spatial = dynamic_cast<const iges_copsdata_106_form12*>(copious);
        if (!spatial) return false;
        planar = false;
        for (int i = 0; i < spatial->N; ++i) {
            iges_genpoint3Handle p = spatial->getPoint(i);
            if (!p) break;
            points.Add(*p);
        }
        return true;
    }
    default:
        return false;
    }
}

// The distance that tells a segment from a repeated point: in the plane for
// the planar forms.
double segmentLength(const iges_genpoint3& a, const iges_genpoint3& b, bool planar) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y(), dz = planar ? 0.0 : b.z() - a.z();
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A piece belongs to its composite: physically dependent, so that a copy
// does not read it back as a root of its own, and without a transform, which
// the composite carries for all of them.
void addPiece(iges_compcur_102& composite, const iges_curveHandle& piece) {
    piece->set_iges_status(1);
    piece->set_root(0);
    piece->setTransform(iges_xform_124Handle());
    composite.addCurve(piece);
}

// One composite of the pieces `make` builds for each segment of the copious
// data, with the copious entity's attributes on every piece.
template <class Make>
iges_curveHandle compositeOfSegments(const iges_curveHandle& copious, Make make) {
    KIVODynamicArray<iges_genpoint3> points;
    bool planar = false;
    // A single point has no segment, so at least two are needed before a composite is made.
    if (!copiousPoints(copious.get(), points, planar) || points.Count() < 2) return iges_curveHandle();
    iges_compcur_102Handle composite(new iges_compcur_102());
    IGES_EntityUtil::transferEntityInfo(copious, composite);
    for (int i = 0; i + 1 < points.Count(); ++i) {
        // Each point is measured against its direct neighbour, and the next segment starts from
        // the later of the two. Points A, A, B thus give one piece, from A to B.
        if (segmentLength(points[i], points[i + 1], planar) < Gk_Def::FuzzPos) continue;
        iges_curveHandle piece = make(points[i], points[i + 1]);
        // This has to come before addPiece: it copies the source's status, root flag and transform
        // onto the piece, and addPiece then overwrites those three.
        IGES_EntityUtil::transferEntityInfo(copious, piece);
        addPiece(*composite, piece);
    }
    return composite->getNumCurves() > 0 ? iges_curveHandle(composite.get()) : iges_curveHandle();
}

}  // namespace

// Points (0,0), (1,0), (1,0), (1,2) give two lines, since the repeated point makes no piece.
iges_curveHandle IGES_EntityUtil::make_composite_lines_from_copious(const iges_curveHandle& copious) {
    return compositeOfSegments(copious, [](const iges_genpoint3& a, const iges_genpoint3& b) {
        return iges_curveHandle(new iges_line_110(a, b, nullptr));
    });
}

iges_curveHandle IGES_EntityUtil::make_composite_splines_from_copious(const iges_curveHandle& copious) {
    return compositeOfSegments(copious, [](const iges_genpoint3& a, const iges_genpoint3& b) {
        // Two poles of degree 1 need four knots. With these knots and equal weights the spline at
        // t is (1 - t)a + tb, so it is the straight segment itself: t = 0.5 gives its midpoint.
        const KIVODynamicArray<double> knots{0.0, 0.0, 1.0, 1.0};
        const KIVODynamicArray<double> weights{1.0, 1.0};
        const iges_point3_array poles{a, b};
        iges_bsplinecrv_126Handle spline(new iges_bsplinecrv_126(2, 1, 0, 0, 0, 0, knots, weights, poles,
                                                                 iges_genpoint3(0, 0, 0), iges_xform_124Handle()));
        // The parameter range covers the whole knot span, so that the piece runs from a to b.
        spline->setStartPoint(0.0);
        spline->setEndPoint(1.0);
        return iges_curveHandle(spline.get());
    });
}

// Each segment is replaced by the chord between its ends, without sampling the curve in between: x
// = t, y = t * t becomes the line from (0,0) to (1,1). Null comes back for a null handle, a spline
// without segments, or one whose chords are all too short.
iges_curveHandle IGES_EntityUtil::make_composite_lines_from_parSpline112(const iges_entityHandle& spline) {
    iges_parsplcrv_112Handle source = kivoHandleCast<iges_parsplcrv_112>(spline);
    if (!source || source->getNoOfSegments() < 1) return iges_curveHandle();
    iges_compcur_102Handle composite(new iges_compcur_102());
    transferEntityInfo(spline, composite);
    // The segments' polynomials run over a local parameter from 0 to 1, so
    // the chord ends need no break points (equal break points included).
    for (int s = 0; s < source->getNoOfSegments(); ++s) {
        // The second argument of evaluate picks the coordinate: 0 for x, 1 for y, 2 for z.
        const iges_genpoint3 a(source->evaluate(s, 0, 0.0), source->evaluate(s, 1, 0.0), source->evaluate(s, 2, 0.0));
        const iges_genpoint3 b(source->evaluate(s, 0, 1.0), source->evaluate(s, 1, 1.0), source->evaluate(s, 2, 1.0));
        if (segmentLength(a, b, false) < Gk_Def::FuzzPos) continue;
        // Unlike the pieces of copious data, these lines do not receive the source's attributes;
        // addPiece sets just their status, root flag and transform.
        addPiece(*composite, iges_curveHandle(new iges_line_110(a, b, nullptr)));
    }
    return composite->getNumCurves() > 0 ? iges_curveHandle(composite.get()) : iges_curveHandle();
}

// Tells beforehand whether the copious conversions would yield a composite: both use the same
// points and the same limit, and `distinct` is one more than the number of segments that survive.
// No points at all, or a form without a point list, gives false.
bool IGES_EntityUtil::isCopiousValid(const iges_entityHandle& copious) {
    KIVODynamicArray<iges_genpoint3> points;
    bool planar = false;
    if (!copiousPoints(kivoHandleCast<iges_curve>(copious).get(), points, planar)) return false;
    // Starts from the full count and takes one off for each point that repeats its predecessor. A,
    // A, B gives 3 - 1 = 2 and is valid, A, A gives 1 and is not; A, B, A counts 3, as only
    // neighbours are compared.
    int distinct = points.Count();
    for (int i = 1; i < points.Count(); ++i)
        if (segmentLength(points[i - 1], points[i], planar) < Gk_Def::FuzzPos) --distinct;
    return distinct > 1;
}
