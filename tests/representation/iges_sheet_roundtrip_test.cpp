// Trimmed faces read from a file, seeded back as sheets by the sheet body
// creator over their native regions, written and read again: the loops of a
// cylinder, of a cone whose location is its apex and of an offset surface
// over a cylinder stay where they were, whichever way the trimming curves
// are written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kivo/base/gk_def.h"
#include "representation/brep_creator_run.h"
#include "support/iges_composer.h"
#include "support/scanned_file.h"
#include "support/surface_file.h"
#include "support/written_file.h"
#include "tplgy/region_fakes.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_geom/iges_pcurvetag.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_representation/iges_sheet_creator.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_nativeenvelope.h"
#include "vandu_tplgy/iges_shelltag.h"

namespace {

using vandu_test::reals;

// Points per coedge of the polylines that stand for a loop: the chord of an
// arc of radius 2 over 1.5 radians strays 1.4e-7 from it.
constexpr int kDense = 2000;

std::string de(int n) { return std::to_string(n); }

// A surface of revolution about +z through the origin, radius R + v tan θ at
// height v (a cylinder for θ = 0), angles from the x axis; the file's
// trimmed surface over the rectangle [a0, a1] x [v0, v1] of its parameters,
// bounded by both the lines of the rectangle in parameter space and the
// arcs and generator lines in model space.
// With `offset`, the face lies on the offset surface 140 at that distance
// from a cylinder or cone of radius R - offset at height 0.
struct TrimmedRevolution {
    double R = 2.0, tanTheta = 0.0, offset = 0.0;
    double a0 = 0.5, a1 = 2.0, v0 = 1.0, v1 = 3.0;

    double radius(double v) const { return R + v * tanTheta; }
    KIVOPoint3D at(double u, double v) const {
        return KIVOPoint3D(radius(v) * std::cos(u), radius(v) * std::sin(u), v);
    }
    // The rational quadratic arc at height v from angle `from` to `to`.
    int arc(vandu_test::IgesComposer& c, double v, double from, double to) const {
        const double half = 0.5 * (to - from), w = std::cos(half), r = radius(v);
        const KIVOPoint3D p0 = at(from, v), p2 = at(to, v);
        const double mid = from + half, m = r / w;
        const std::string params = "2,2,1,0,0,0," + reals({0, 0, 0, 1, 1, 1}) + "," + reals({1, w, 1}) + "," +
                                   reals({p0.x(), p0.y(), v, m * std::cos(mid), m * std::sin(mid), v, p2.x(),
                                          p2.y(), v}) +
                                   ",0.,1.,0.,0.,1.";
        return c.add(126, params, 0, "00010000");
    }
    int line(vandu_test::IgesComposer& c, const KIVOPoint3D& p, const KIVOPoint3D& q) const {
        return c.add(110, reals({p.x(), p.y(), p.z(), q.x(), q.y(), q.z()}), 0, "00010000");
    }
    int flat(vandu_test::IgesComposer& c, double u0, double w0, double u1, double w1) const {
        return c.add(110, reals({u0, w0, 0, u1, w1, 0}), 0, "00010500");
    }
    // Adds the surface and its 144; answers the 144's DE.
    int compose(vandu_test::IgesComposer& c) const {
        const int origin = c.add(116, "0.,0.,0.", 0, "00010000");
        const int axis = c.add(123, "0.,0.,1.", 0, "00010000");
        const int reference = c.add(123, "1.,0.,0.", 0, "00010000");
        const double baseRadius = R - offset;
        const int base =
            tanTheta == 0.0
                ? c.add(192, de(origin) + "," + de(axis) + "," + reals({baseRadius}) + "," + de(reference), 1,
                        "00010000")
                : c.add(194,
                        de(origin) + "," + de(axis) + "," +
                            reals({baseRadius, std::atan(tanTheta) * 180.0 / Gk_Def::KIVOPI}) + "," + de(reference),
                        1, "00010000");
        const int surface =
            offset == 0.0 ? base : c.add(140, "0.,0.,0.," + reals({offset}) + "," + de(base), 0, "00010000");
        const std::vector<int> param = {flat(c, a0, v0, a1, v0), flat(c, a1, v0, a1, v1), flat(c, a1, v1, a0, v1),
                                        flat(c, a0, v1, a0, v0)};
        const std::vector<int> model = {arc(c, v0, a0, a1), line(c, at(a1, v0), at(a1, v1)), arc(c, v1, a1, a0),
                                        line(c, at(a0, v1), at(a0, v0))};
        const int B = c.add(102, vandu_test::pointerList(param), 0, "00010500");
        const int C = c.add(102, vandu_test::pointerList(model), 0, "00010000");
        const int boundary = c.add(142, "1," + de(surface) + "," + de(B) + "," + de(C) + ",1", 0, "00010000");
        return c.add(144, de(surface) + ",1,0," + de(boundary));
    }
};

// Points along the face's loops: each coedge's parameter curve at `steps`
// + 1 even parameters, on the face's surface.
std::vector<std::vector<KIVOPoint3D>> loopPoints(const IGES_FaceTagHandle& face, int steps) {
    std::vector<std::vector<KIVOPoint3D>> out;
    const IGES_SurfaceTagHandle surface = face->getSurface();
    for (const IGES_LoopTagHandle& loop : face->getLoops())
        for (const IGES_CoedgeTagHandle& coedge : loop->getCoedges()) {
            const IGES_PCurveTag* pcurve = IGES_PCurveTag::getTagPointer(coedge->getPCurve());
            if (!pcurve || !surface) continue;
            const Gk_Domain d = coedge->getDomain();
            std::vector<KIVOPoint3D> points;
            for (int i = 0; i <= steps; ++i)
                points.push_back(surface->eval(pcurve->eval(d.low() + d.length() * i / steps, nullptr), nullptr));
            out.push_back(points);
        }
    return out;
}

double segmentDistance(const KIVOPoint3D& p, const KIVOPoint3D& a, const KIVOPoint3D& b) {
    const KIVOPoint3D ab = b - a;
    const double length2 = ab.dot(ab);
    const double t = length2 > 0.0 ? std::clamp((p - a).dot(ab) / length2, 0.0, 1.0) : 0.0;
    return (p - (a + ab * t)).Length();
}

// The largest distance of a point of `sampled` from the polylines of
// `dense`.
double farthest(const std::vector<std::vector<KIVOPoint3D>>& sampled,
                const std::vector<std::vector<KIVOPoint3D>>& dense) {
    double worst = 0.0;
    for (const auto& curve : sampled)
        for (const KIVOPoint3D& p : curve) {
            double best = 1e300;
            for (const auto& polyline : dense)
                for (size_t i = 0; i + 1 < polyline.size(); ++i)
                    best = std::min(best, segmentDistance(p, polyline[i], polyline[i + 1]));
            worst = std::max(worst, best);
        }
    return worst;
}

// The trimmed face of the 144 at `DE` of a scanned file, with its body.
struct ReadFace {
    ReadFace(int DE, iges_scan& scan) : body(new IGES_BodyTag(get_new_iges_entity(DE, scan))) {
        if (body->getNumberOfTrimFaces() == 1) face = body->getTrimFaceAt(0);
    }
    ~ReadFace() {
        body->release();
        IGES_ShellTag::emptyLookups();
    }
    IGES_BodyTagHandle body;
    IGES_FaceTagHandle face;
};

struct SheetRoundTrip {
    SheetRoundTrip() : target(new IGES_DocumentTag(false, true)), source(new vandu_test::TypedDocument("FakeSource")),
                       context(target.get(), source.get()) {
        vandu_test::startCreatorTest();
        IGES_OptionDoc::setExportSheetType(IGES_OptionDoc::SheetAsTrimmed);
    }
    ~SheetRoundTrip() {
        IGES_OptionDoc::setOptWriteTrimCurvePref(IGES_OptionDoc::eWriteTrimCurvePref(2));
        IGES_OptionDoc::setOptWrite2DCurvePref(IGES_OptionDoc::eWrite2DCurvePref(0));
    }

    // The 144 of `shape` read, seeded as a sheet with the trim-curve
    // preference `pref`, written and read back: the largest distance of the
    // read-back loops from the first loops, and of the first loops' vertices
    // from the read-back loops. False when a step fails.
    ::testing::AssertionResult roundTrip(const TrimmedRevolution& shape, int pref, double& there, double& back) {
        vandu_test::IgesComposer composer;
        const int trimmed = shape.compose(composer);
        vandu_test::ComposedFile file(composer);
        ReadFace first(trimmed, file.scan);
        if (!first.face) return ::testing::AssertionFailure() << "no face read";
        if (first.face->getNumberOfLoops() != 1 || first.face->getLoopAt(0)->getNumberOfCoedges() != 4)
            return ::testing::AssertionFailure() << "the first loop is not the rectangle";
        const std::vector<std::vector<KIVOPoint3D>> original = loopPoints(first.face, kDense);
        // The read loops lie on the rectangle's boundary.
        std::vector<std::vector<KIVOPoint3D>> expected;
        for (const auto& piece :
             {std::make_pair(0, 0), std::make_pair(1, 0), std::make_pair(0, 1), std::make_pair(1, 1)}) {
            std::vector<KIVOPoint3D> dense;
            for (int i = 0; i <= kDense; ++i) {
                const double s = static_cast<double>(i) / kDense;
                const double u = shape.a0 + (shape.a1 - shape.a0) * s, v = shape.v0 + (shape.v1 - shape.v0) * s;
                dense.push_back(piece.first == 0 ? shape.at(u, piece.second ? shape.v1 : shape.v0)
                                                 : shape.at(piece.second ? shape.a1 : shape.a0, v));
            }
            expected.push_back(dense);
        }
        const double read = farthest(loopPoints(first.face, 16), expected);
        if (!(read <= Gk_Def::FuzzPos)) return ::testing::AssertionFailure() << "the first read is off by " << read;

        IGES_OptionDoc::setOptWriteTrimCurvePref(IGES_OptionDoc::eWriteTrimCurvePref(pref));
        // Parameter-space curves on every surface, not only where needed.
        IGES_OptionDoc::setOptWrite2DCurvePref(IGES_OptionDoc::eWrite2DCurvePref(1));
        KIVODynamicArray<Gk_RegionHandle> regions;
        regions.Add(Gk_RegionHandle(new IGES_NativeRegion(first.face)));
        vandu_test::SourceExporter exporter({}, source.get());
        KIVOIgesSheetCreator creator(&exporter, &context);
        if (!creator.seed(Gk_EnvelopeHandle(new region_test::Envelope(regions))))
            return ::testing::AssertionFailure() << "nothing seeded";
        IGES_Def::current_status = 1;
        KIVODynamicArray<iges_entityHandle> roots;
        for (const iges_entityHandle& e : creator.getBody()->getEnt()) {
            e->set_root(1);
            roots.Add(e);
        }
        const std::string bytes = vandu_test::writtenFile(roots);
        IGES_Def::current_status = 0;

        vandu_test::ScannedFile written(bytes);
        if (written.check() != 1) return ::testing::AssertionFailure() << "the written file is unreadable";
        int written144 = 0;
        vandu_test::forEachEntry(*written, [&](int DE, int type) {
            if (type == 144) written144 = DE;
        });
        if (!written144) return ::testing::AssertionFailure() << "no 144 written";
        ReadFace again(written144, *written);
        if (!again.face) return ::testing::AssertionFailure() << "no face read back";
        if (again.face->getNumberOfLoops() != 1)
            return ::testing::AssertionFailure() << again.face->getNumberOfLoops() << " loops read back";
        const std::vector<std::vector<KIVOPoint3D>> readBack = loopPoints(again.face, 16);
        if (readBack.empty()) return ::testing::AssertionFailure() << "no parameter curve read back";
        there = farthest(readBack, original);
        std::vector<std::vector<KIVOPoint3D>> corners;
        for (const auto& curve : loopPoints(first.face, 1)) corners.push_back({curve.front()});
        back = farthest(corners, loopPoints(again.face, kDense));
        return ::testing::AssertionSuccess();
    }

    KIVODocumentRef target, source;
    Gk_ImportContext context;
};

TEST(SheetRoundTrip, LoopsOfCylindersAndAnApexConeStayInPlace) {
    TrimmedRevolution cylinder;
    TrimmedRevolution apexCone;
    apexCone.R = 0.0;
    apexCone.tanTheta = std::tan(30.0 * Gk_Def::KIVOPI / 180.0);
    TrimmedRevolution offsetCylinder;
    offsetCylinder.offset = 0.5;
    const struct {
        const char* name;
        const TrimmedRevolution& shape;
    } shapes[] = {{"cylinder", cylinder}, {"apex cone", apexCone}, {"offset cylinder", offsetCylinder}};
    // Both kinds of curve with either preferred, and parameter-space curves
    // first.
    for (const auto& s : shapes)
        for (int pref : {1, 2, 4}) {
            SCOPED_TRACE(std::string(s.name) + " preference " + std::to_string(pref));
            SheetRoundTrip run;
            double there = 0.0, back = 0.0;
            ASSERT_TRUE(run.roundTrip(s.shape, pref, there, back));
            EXPECT_LE(there, Gk_Def::FuzzPos);
            EXPECT_LE(back, Gk_Def::FuzzPos);
        }
}

}  // namespace
