// The surface adjustments of a face: a surface of revolution cut to the
// sheet its face lies on, and the arcs of a face on a cylinder moved onto
// the axis.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kivo/base/gk_def.h"
#include "support/scanned_file.h"
#include "tplgy/trim_support.h"
#include "vandu_dat_ent/iges_msbo_186.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_tplgy/iges_lumptag.h"
#include "vandu_tplgy/iges_solid_handles.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

using trim_test::de;
using trim_test::dist;
using vandu_test::reals;

constexpr double kTwoPi = 6.283185307179586;

// A full circle of radius r in the plane z, centred at (cx, 0, z), from its
// point of angle 0.
struct Circle {
    double z, r, cx;
    std::string arc() const { return reals({z, cx, 0.0, cx + r, 0.0, cx + r, 0.0}); }
    std::string start() const { return reals({cx + r, 0.0, z}); }
};
Circle circle(double z, double r, double cx = 0.0) { return Circle{z, r, cx}; }

// A solid 186 of one shell whose faces 510 lie on one surface, each face
// bounded by one loop of one full circle: the composed entities in order.
struct CircleSolid {
    // The surface DE is what `surface` adds to the composer.
    template <class Surface>
    CircleSolid(Surface surface, const std::vector<std::vector<Circle>>& faceCircles) {
        const int s = surface(c);
        std::vector<int> arcs;
        std::string vp;
        for (const auto& loops : faceCircles)
            for (const Circle& k : loops) {
                arcs.push_back(c.add(100, k.arc(), 0, "00010000"));
                vp += "," + k.start();
            }
        vp = std::to_string(arcs.size()) + vp;
        std::string ep = std::to_string(arcs.size());
        const int verts = c.add(502, vp, 1, "00010000");
        for (size_t i = 0; i < arcs.size(); ++i)
            ep += "," + de(arcs[i]) + "," + de(verts) + "," + de(static_cast<int>(i) + 1) + "," + de(verts) + "," +
                  de(static_cast<int>(i) + 1);
        const int edges = c.add(504, ep, 1, "00010000");
        std::string shell = std::to_string(faceCircles.size());
        int entry = 0;
        for (const auto& loops : faceCircles) {
            std::string face = de(s) + "," + de(static_cast<int>(loops.size())) + ",1";
            for (size_t i = 0; i < loops.size(); ++i)
                face += "," + de(c.add(508, "1,0," + de(edges) + "," + de(++entry) + ",1,0", 1, "00010000"));
            shell += "," + de(c.add(510, face, 1, "00010000")) + ",1";
        }
        solidDE = c.add(186, de(c.add(514, shell, 1, "00010000")) + ",1,0");
        file.reset(new vandu_test::ComposedFile(c));
        solid = kivoHandleCast<iges_msbo_186>(get_new_iges_entity(solidDE, file->scan));
        if (solid) lump = IGES_LumpTag::make(solid);
    }
    ~CircleSolid() {
        if (lump) lump->unHook();
        IGES_ShellTag::emptyLookups();
    }
    CircleSolid(const CircleSolid&) = delete;
    CircleSolid& operator=(const CircleSolid&) = delete;

    IGES_FaceTagHandle face(int i) const { return lump->getShellAt(0)->getFaceAt(i); }

    vandu_test::IgesComposer c;
    std::unique_ptr<vandu_test::ComposedFile> file;
    int solidDE = 0;
    iges_msbo_186Handle solid;
    IGES_LumpTagHandle lump;
};

// A surface of revolution 120 about the z axis whose line generatrix runs
// from (x0, 0, z0) to (x1, 0, z1).
auto spun(double x0, double z0, double x1, double z1) {
    return [=](vandu_test::IgesComposer& c) {
        const int axis = c.add(110, "0.,0.,0.,0.,0.,1.", 0, "00010000");
        const int line = c.add(110, reals({x0, 0.0, z0, x1, 0.0, z1}), 0, "00010000");
        return c.add(120, de(axis) + "," + de(line) + ",0.," + reals({kTwoPi}), 0, "00010000");
    };
}

// The double cone of the line from (1, 0, -1) to (-1, 0, 1): the line
// crosses the axis at the middle of its domain [0, 1].
auto doubleCone() { return spun(1.0, -1.0, -1.0, 1.0); }

void expectDomain(const Gk_Domain& d, double lo, double hi, double tol = 1e-9) {
    EXPECT_NEAR(d.low(), lo, tol);
    EXPECT_NEAR(d.high(), hi, tol);
}

// Every vertex of the face lies on the face's kernel surface.
void expectVerticesOnSurface(const IGES_FaceTagHandle& face) {
    const Gk_BaseSurface3Handle s = face->getSurface()->gkSurface;
    for (const IGES_EdgeTagHandle& e : face->getEdges())
        for (const IGES_VertexTagHandle& v : {e->getStartVertex(), e->getEndVertex()}) {
            ASSERT_TRUE(v);
            EXPECT_LT(dist(s->eval(s->invert(v->getPoint(), nullptr), nullptr), v->getPoint()), 1e-6);
        }
}

// A face bounded by a circle on one sheet keeps that sheet: the span and
// the kernel surface's profile domain run from the crossing to the end on
// that side. A line generatrix reaches the kernel as a B-spline, whose
// first piece is the lower one whatever the face: the upper face keeps the
// upper piece all the same.
TEST(SubsetSurface, AFaceOnADoubleConeKeepsTheSheetOfItsCircle) {
    IGES_Def::tolerance = 0.0001;
    const struct {
        double z;
        double lo, hi;
    } cases[] = {{-0.5, 0.0, 0.5}, {0.5, 0.5, 1.0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.z);
        CircleSolid s(doubleCone(), {{circle(k.z, 0.5)}});
        ASSERT_TRUE(s.lump);
        const IGES_FaceTagHandle face = s.face(0);
        ASSERT_TRUE(face->isValidFace());
        const IGES_SurfaceTagHandle surface = face->getSurface();
        ASSERT_EQ(surface->kind, 7);
        expectDomain(surface->getSpan().uDomain(), k.lo, k.hi);
        expectDomain(surface->getSpan().vDomain(), 0.0, kTwoPi);
        const Gk_SpunSurface3* kernel = dynamic_cast<const Gk_SpunSurface3*>(surface->gkSurface.get());
        ASSERT_TRUE(kernel);
        expectDomain(kernel->definition().profileDomain(), k.lo, k.hi);
        expectVerticesOnSurface(face);
    }
}

// A face bounded by a circle on each sheet reaches over the apex: cut to
// either sheet it would lose one of its loops, so its surface stays whole.
TEST(SubsetSurface, AFaceOverBothSheetsKeepsTheWholeSurface) {
    IGES_Def::tolerance = 0.0001;
    CircleSolid s(doubleCone(), {{circle(-0.5, 0.5), circle(0.5, 0.5)}});
    ASSERT_TRUE(s.lump);
    const IGES_FaceTagHandle face = s.face(0);
    ASSERT_TRUE(face->isValidFace());
    ASSERT_EQ(face->getNumberOfLoops(), 2);
    expectDomain(face->getSurface()->getSpan().uDomain(), 0.0, 1.0);
    const Gk_SpunSurface3* kernel = dynamic_cast<const Gk_SpunSurface3*>(face->getSurface()->gkSurface.get());
    ASSERT_TRUE(kernel);
    expectDomain(kernel->uPrincipalRange(), 0.0, 1.0);
    expectVerticesOnSurface(face);
}

// The line meets the axis 5e-9 after its start: the first piece is too
// short to be a sheet, and the second is kept.
TEST(SubsetSurface, AFirstPieceShorterThan1e8GivesTheSecond) {
    IGES_Def::tolerance = 0.0001;
    const double a = 5e-9;
    CircleSolid s(spun(-a, -a, 1.0, 1.0), {{circle(0.5, 0.5)}});
    ASSERT_TRUE(s.lump);
    const IGES_FaceTagHandle face = s.face(0);
    ASSERT_TRUE(face->isValidFace());
    const Gk_Domain u = face->getSurface()->getSpan().uDomain();
    EXPECT_NEAR(u.low(), a / (1.0 + a), 1e-12);
    EXPECT_NEAR(u.high(), 1.0, 1e-12);
    expectVerticesOnSurface(face);
}

// A generatrix that stays off the axis: the surface is made again over the
// tag's own span, as before.
TEST(SubsetSurface, AProfileOffTheAxisKeepsItsSpan) {
    IGES_Def::tolerance = 0.0001;
    CircleSolid s(spun(1.0, 0.0, 2.0, 1.0), {{circle(0.5, 1.5)}});
    ASSERT_TRUE(s.lump);
    const IGES_FaceTagHandle face = s.face(0);
    ASSERT_TRUE(face->isValidFace());
    expectDomain(face->getSurface()->getSpan().uDomain(), 0.0, 1.0);
    expectVerticesOnSurface(face);
}

// A face without edges is left as it was: same span, same kernel surface.
TEST(SubsetSurface, AFaceWithoutEdgesIsLeftAsItWas) {
    trim_test::Scene s;
    const int surface = doubleCone()(s.c);
    s.read();
    s.onSurface(surface);
    const IGES_SurfaceTagHandle tag = s.face->getSurface();
    const Gk_BaseSurface3* before = tag->gkSurface.get();
    const Gk_Span span = tag->getSpan();
    ASSERT_EQ(s.face->getNumberOfEdges(), 0);
    s.face->subsetSurface();
    EXPECT_EQ(tag->gkSurface.get(), before);
    EXPECT_TRUE(tag->getSpan().uDomain().isSame(span.uDomain()));
}

// An edge whose model curve gives no kernel curve (an offset curve 130
// without base curve) has no vertices. With such an outer boundary first,
// the sheet is marked by the first edge that has a start vertex (the
// hole's circle); with no such edge nothing is cut.
TEST(SubsetSurface, EdgesWithoutVerticesAreSkipped) {
    IGES_Def::tolerance = 0.0001;
    for (const bool withHole : {true, false}) {
        SCOPED_TRACE(withHole ? "with a hole" : "no vertices");
        trim_test::Scene s;
        const int cone = doubleCone()(s.c);
        // The circle u = 0.25 in the file's parameters: z = -0.5, radius 0.5.
        const int noCurve = s.c.add(130, "0,1,0,0,0,0.5,0.,0.5,1.,0.,0.,1.,0.,1.");
        const int outer = s.c.add(142, "1," + de(cone) + "," + de(s.line(0.25, 0.0, 0.25, kTwoPi)) + "," +
                                           de(noCurve) + ",1");
        std::string inner;
        if (withHole) {
            // The circle u = 0.3: z = -0.4, radius 0.4.
            const int model = s.c.add(100, circle(-0.4, 0.4).arc());
            inner = "," + de(s.c.add(142, "1," + de(cone) + "," + de(s.line(0.3, 0.0, 0.3, kTwoPi)) + "," + de(model) +
                                              ",1"));
        }
        const int face = s.c.add(144, de(cone) + ",1," + (withHole ? "1," : "0,") + de(outer) + inner);
        s.read();
        trim_test::BuiltFace f(s.entity(face));
        ASSERT_TRUE(f.face->getSurface());
        ASSERT_EQ(f.face->getNumberOfLoops(), withHole ? 2 : 1);
        const IGES_EdgeTagHandle first = f.face->getEdgeAt(0);
        ASSERT_TRUE(first);
        EXPECT_FALSE(first->getStartVertex());
        expectDomain(f.face->getSurface()->getSpan().uDomain(), 0.0, withHole ? 0.5 : 1.0);
    }
}

// ---- The cylinder fix ----

// A cylinder 192 of radius 1 about the z axis.
int cylinder(vandu_test::IgesComposer& c) {
    const int location = c.add(116, "0.,0.,0.", 0, "00010000");
    const int axis = c.add(123, "0.,0.,1.", 0, "00010000");
    return c.add(192, de(location) + "," + de(axis) + ",1.", 0, "00010000");
}

// An arc 0.05 FuzzSnap off the axis keeps its curve tag; at 0.2 FuzzSnap it
// gets the same arc centred on the axis, over the same domain, a tag of no
// entity. A reversed arc tag (domain and map turned round) keeps its domain
// when it stays, and its replacement runs the same way over that domain.
TEST(CylinderFix, ArcsOffTheAxisAreCentredOnIt) {
    IGES_Def::tolerance = 0.0001;
    const struct {
        double off;
        bool reversed;
    } cases[] = {{0.05, false}, {0.2, false}, {0.05, true}, {0.2, true}};
    for (const auto& k : cases) {
        const double off = k.off;
        SCOPED_TRACE(std::to_string(off) + (k.reversed ? " reversed" : ""));
        const double cx = off * Gk_Def::FuzzSnap;
        CircleSolid s(cylinder, {{circle(0.5, 1.0, cx)}});
        ASSERT_TRUE(s.lump);
        const IGES_FaceTagHandle face = s.face(0);
        ASSERT_TRUE(face->isValidFace());
        const IGES_EdgeTagHandle edge = face->getEdgeAt(0);
        ASSERT_TRUE(edge);
        const KIVOSequenceBaseCurveHandle before = edge->getCurve();
        if (k.reversed) before->reverse();
        const Gk_Domain domain = before->getDomain();
        face->fixCylindricalFace();
        const KIVOSequenceBaseCurveHandle after = edge->getCurve();
        ASSERT_TRUE(after);
        if (off < 0.1) {
            EXPECT_EQ(after.get(), before.get());
            EXPECT_TRUE(before->getDomain().isSame(domain));
            continue;
        }
        ASSERT_NE(after.get(), before.get());
        const IGES_CurveTag* moved = IGES_CurveTag::getTagPointer(after);
        const IGES_CurveTag* old = IGES_CurveTag::getTagPointer(before);
        ASSERT_TRUE(moved);
        EXPECT_FALSE(moved->igesCurve);
        EXPECT_TRUE(moved->valid);
        EXPECT_TRUE(moved->getDomain().isSame(domain));
        for (int i = 0; i <= 4; ++i) {
            const double t = domain.low() + i * domain.length() / 4.0;
            EXPECT_LT(dist(moved->eval(t, nullptr), old->eval(t, nullptr) - KIVOPoint3D(cx, 0.0, 0.0)), 1e-12);
        }
        // The vertices were looked up again at the new curve's ends.
        if (!k.reversed) {
            EXPECT_LT(dist(edge->getStartVertex()->getPoint(), moved->eval(domain.low(), nullptr)), 1e-9);
        }
    }
}

// Faces on other surfaces are left alone.
TEST(CylinderFix, FacesOnOtherSurfacesAreLeftAlone) {
    IGES_Def::tolerance = 0.0001;
    CircleSolid s(doubleCone(), {{circle(-0.5, 0.5)}});
    ASSERT_TRUE(s.lump);
    const IGES_EdgeTagHandle edge = s.face(0)->getEdgeAt(0);
    const KIVOSequenceBaseCurveHandle before = edge->getCurve();
    s.face(0)->fixCylindricalFace();
    EXPECT_EQ(edge->getCurve().get(), before.get());
}

}  // namespace
