// For the tests of the surface writers: kernel surfaces built from plain
// values, the entity fields read back as kernel points, and what a writer
// wrote read back through the file writer and the surface tag.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/kivo_bspline_net.h"
#include "support/scanned_file.h"
#include "support/written_file.h"
#include "vandu_dat_ent/iges_direction_123.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_geom/iges_surfacetag.h"

namespace surfacexltr_test {

constexpr double kPi = Gk_Def::KIVOPI;
constexpr double kTwoPi = 2.0 * Gk_Def::KIVOPI;

inline KIVOPoint3D P(double x, double y, double z) { return KIVOPoint3D(x, y, z); }
inline KIVOPoint3D P(const iges_genpoint3& p) { return KIVOPoint3D(p.x(), p.y(), p.z()); }
inline Gk_Domain dom(double a, double b) { return Gk_Domain(a, b, Gk_Def::FuzzKnot); }

inline void expectNear(const KIVOPoint3D& got, const KIVOPoint3D& want, const std::string& what, double tol = 1e-12) {
    EXPECT_LE((got - want).Length(), tol) << what << ": got (" << got.x() << ", " << got.y() << ", " << got.z()
                                          << ") want (" << want.x() << ", " << want.y() << ", " << want.z() << ")";
}

inline KIVOPoint3D pointOf(const iges_point_116Handle& p) { return p ? P(p->getPoint()) : P(1e300, 0, 0); }
inline KIVOPoint3D directionOf(const iges_direction_123Handle& d) {
    return d ? P(d->getDirection()) : P(1e300, 0, 0);
}

// A net of (u count) rows of (v count) points, degrees p and q, clamped
// uniform knots; `weight(i, j)` gives each pole's weight.
template <class Weight>
KIVOBSplineNetDef3D net(int p, int q, const std::vector<std::vector<KIVOPoint3D>>& rows, Weight weight) {
    auto knots = [](int degree, int count) {
        std::vector<double> k;
        for (int i = 0; i <= degree; ++i) k.push_back(0.0);
        for (int i = 1; i < count - degree; ++i) k.push_back(static_cast<double>(i) / (count - degree));
        for (int i = 0; i <= degree; ++i) k.push_back(1.0);
        return k;
    };
    const int nu = static_cast<int>(rows.size()), nv = static_cast<int>(rows[0].size());
    const std::vector<double> ku = knots(p, nu), kv = knots(q, nv);
    KIVOPolygonNetWeight3D poles;
    for (int i = 0; i < nu; ++i) {
        KIVOPolygonWeight3D row;
        for (int j = 0; j < nv; ++j)
            row.append(KIVOWeightPoint3D(rows[static_cast<size_t>(i)][static_cast<size_t>(j)], weight(i, j), true));
        poles.append(row);
    }
    return KIVOBSplineNetDef3D(Gk_Partition(p, ku.data(), static_cast<int>(ku.size()), false),
                               Gk_Partition(q, kv.data(), static_cast<int>(kv.size()), false), poles, false, false);
}

// `entity` written as a root by the file writer and read back.
struct ReadBack {
    explicit ReadBack(const iges_surfaceHandle& entity) {
        IGES_Def::current_status = 1;
        entity->set_root(1);
        KIVODynamicArray<iges_entityHandle> roots;
        roots.Add(iges_entityHandle(entity.get()));
        const std::string bytes = vandu_test::writtenFile(roots);
        IGES_Def::current_status = 0;
        if (bytes.empty()) return;
        file.reset(new vandu_test::ScannedFile(bytes));
        if (file->check() != 1) return;
        const int type = entity->entity_id();
        for (int d = 1; d < 400 && !tag; d += 2)
            if (get_entity_id(d, **file) == type) tag = new IGES_SurfaceTag(get_new_iges_surface(d, **file), false);
    }
    std::unique_ptr<vandu_test::ScannedFile> file;
    IGES_SurfaceTagHandle tag;
};

// Every sample of `span` on `source` lies within FuzzPos of `back`.
inline void expectSamePointSet(const Gk_BaseSurface3& source, const Gk_Span& span, const IGES_SurfaceTag& back,
                               const std::string& what) {
    ASSERT_TRUE(back.isDefined()) << what;
    const int n = 6;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            const double u = span.uDomain().start() + (span.uDomain().end() - span.uDomain().start()) * i / n;
            const double v = span.vDomain().start() + (span.vDomain().end() - span.vDomain().start()) * j / n;
            const KIVOPoint3D p = source.eval(KIVOPoint2D(u, v), nullptr);
            const KIVOPoint3D q = back.eval(back.invert(p, nullptr), nullptr);
            EXPECT_LE((p - q).Length(), Gk_Def::FuzzPos) << what << " at (" << u << ", " << v << ")";
        }
}

// A surface to write over a span of its own.
struct SurfaceCase {
    std::string what;
    Gk_BaseSurface3Handle surface;
    Gk_Span span;
};

// Swept and spun surfaces over a line and an arc profile.
inline std::vector<SurfaceCase> sweptAndSpunCases() {
    const KIVOBaseCurve3DHandle line(new KIVOLine3D(P(1, 0, 0), P(0, 1, 2)));
    const KIVOBaseCurve3DHandle arc(new KIVOEllipse3D(P(3, 0, 0), P(1, 0, 0), P(0, 0, 1)));
    return {
        {"swept line", Gk_BaseSurface3Handle(new Gk_SweptSurface3(Gk_SweptSurface3Def(line, P(0, 0.6, 0.8)))),
         Gk_Span(dom(0.5, 2.5), dom(-1, 2))},
        {"swept arc", Gk_BaseSurface3Handle(new Gk_SweptSurface3(Gk_SweptSurface3Def(arc, P(0, 1, 0)))),
         Gk_Span(dom(0.2, 2.0), dom(0, 3))},
        {"spun line",
         Gk_BaseSurface3Handle(new Gk_SpunSurface3(Gk_SpunSurface3Def(line, P(0, 0, 0), P(0, 0, 1), dom(0, 1)))),
         Gk_Span(dom(0.25, 0.75), dom(0, kPi))},
        {"spun arc",
         Gk_BaseSurface3Handle(new Gk_SpunSurface3(Gk_SpunSurface3Def(arc, P(0, 0, 0), P(0, 0, 1), dom(0, kTwoPi)))),
         Gk_Span(dom(0.5, 2.0), dom(1, 4))},
    };
}

// The face of `surface` with the sense given, through translator `t` as
// bodies are written (the directrix moves with its tag); what it wrote.
template <class Translator>
iges_surfaceHandle writtenFace(Translator& t, const Gk_BaseSurface3Handle& surface, bool sense) {
    const Gk_Surface3 face(surface, Gk_BiLinMap(), sense);
    IGES_Def::current_status = 1;
    face.traverse(&t);
    IGES_Def::current_status = 0;
    return t.getSurface();
}

}  // namespace surfacexltr_test
