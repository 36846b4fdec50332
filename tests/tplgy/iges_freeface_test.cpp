// Faces of planes and free surfaces: the natural boundary, its poles, the
// crossed maps of cylinders and cones, the bounding curve of a plane, the
// face on a ready surface tag, and the free surfaces of the corpus.
#include <gtest/gtest.h>

#include <string>

#include "support/host_run.h"
#include "support/test_env.h"
#include "tplgy/trim_support.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_engine/iges_option_doc.h"

namespace {

using trim_test::Scene;
using trim_test::dist;
using trim_test::isRing;
using vandu_test::reals;

using trim_test::de;

using Built = trim_test::BuiltFace;

// Every coedge's parameter curve, evaluated on the kernel surface, meets its
// edge's ends; every loop is a ring.
void expectCoherent(const IGES_FaceTagHandle& face, double tol = 1e-6) {
    const IGES_SurfaceTagHandle surface = face->getSurface();
    ASSERT_TRUE(surface);
    for (const IGES_LoopTagHandle& loop : face->getLoops()) {
        EXPECT_TRUE(isRing(loop));
        for (const IGES_CoedgeTagHandle& coedge : loop->getCoedges()) {
            ASSERT_TRUE(coedge->getPCurve());
            ASSERT_TRUE(coedge->getEdge());
            ASSERT_TRUE(coedge->getEdge()->getCurve());
            const KIVOPoint3D a = surface->eval(coedge->getStartPoint(), nullptr);
            const KIVOPoint3D b = surface->eval(coedge->getEndPoint(), nullptr);
            EXPECT_LT(dist(a, coedge->startVertex()->getPoint()), tol);
            EXPECT_LT(dist(b, coedge->endVertex()->getPoint()), tol);
        }
    }
}

// The face of a surface that is no free surface, on a ready surface tag.
IGES_FaceTagHandle onReadyTag(const iges_surfaceHandle& s) {
    return IGES_FaceTag::make(IGES_SurfaceTagHandle(new IGES_SurfaceTag(s, false)), iges_entityHandle(s));
}

TEST(FreePlane, AnUnboundedPlaneNeedsAPositiveBound) {
    // A physically dependent plane reaches the face's bound test.
    for (double bound : {0.0, 10.0}) {
        SCOPED_TRACE(bound);
        IGES_OptionDoc::setIGESPlaneBound(bound);
        Scene s;
        const int plane = s.c.add(108, "0.,0.,1.,0.,0,0.,0.,0.,0.", 0, "00010000");
        s.read();
        Built b{iges_entityHandle(s.surface(plane))};
        if (bound == 0.0) {
            EXPECT_FALSE(b.face->isValidFace());
            EXPECT_EQ(b.face->getNumberOfLoops(), 0);
            continue;
        }
        ASSERT_TRUE(b.face->isValidFace());
        ASSERT_EQ(b.face->getNumberOfLoops(), 1);
        const IGES_LoopTagHandle loop = b.face->getLoopAt(0);
        EXPECT_TRUE(loop->isOuterLoop());
        EXPECT_FALSE(loop->getEnt());
        EXPECT_EQ(loop->getTrimCrvPref(), Gk_Region::ParameterSpace);
        ASSERT_EQ(loop->getNumberOfCoedges(), 4);
        EXPECT_TRUE(isRing(loop));
        const double corners[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            const auto line = kivoHandleCast<iges_line_110>(loop->getCoedgeAt(i)->getIGESEntity());
            ASSERT_TRUE(line);
            EXPECT_EQ(line->getStartPoint(), iges_genpoint3(corners[i][0], corners[i][1], 0.0));
            EXPECT_EQ(line->getEndPoint(), iges_genpoint3(corners[i + 1][0], corners[i + 1][1], 0.0));
            EXPECT_FALSE(line->get_xform());
        }
        expectCoherent(b.face);
    }
}

TEST(FreePlane, ACopiousBoundaryBecomesACompositeOfLines) {
    Scene s;
    const int path = s.c.add(106, "2,5,0.,0.,0.,2.,0.,0.,2.,2.,0.,0.,2.,0.,0.,0.,0.", 12);
    const int plane = s.c.add(108, "0.,0.,1.,0.," + de(path) + ",0.,0.,0.,0.", 1);
    s.read();
    Built b{iges_entityHandle(s.surface(plane))};
    ASSERT_TRUE(b.face->isValidFace());
    ASSERT_EQ(b.face->getNumberOfLoops(), 1);
    const IGES_LoopTagHandle loop = b.face->getLoopAt(0);
    EXPECT_EQ(loop->getEnt()->entity_id(), 102);
    EXPECT_EQ(loop->getNumberOfCoedges(), 4);
    EXPECT_TRUE(isRing(loop));
    EXPECT_EQ(b.face->getNumberOfEdges(), 4);
}

// Free surfaces of every type that is one: the parameter lines, carried
// into the kernel's parameters, meet the kernel's boundary curves.
TEST(FreeSurface, EveryFreeTypeBuildsACoherentBoundary) {
    Scene s;
    const int patch = s.patch(3);
    const int l1 = s.line3(0, 0, 0, 2, 0, 0), l2 = s.line3(0, 1, 1, 2, 1, 1);
    const int ruled = s.c.add(118, de(l1) + "," + de(l2) + ",0,0");
    const int axis = s.line3(0, 0, 0, 0, 0, 1), profile = s.line3(1, 0, 0, 2, 0, 1);
    const int spun = s.c.add(120, de(axis) + "," + de(profile) + ",0.,6.283185307179586");
    const int arc = s.c.add(100, "0.,0.,0.,1.,0.,0.,1.");
    const int tabulated = s.c.add(122, de(arc) + ",0.,0.,3.");
    const int offset = s.c.add(140, "0.,0.,1.,0.5," + de(patch));
    // A bilinear parametric spline patch: x = u, y = v.
    std::string coefficients;
    for (int q = 0; q < 3; ++q)
        for (int k = 0; k < 16; ++k) coefficients += (q == 0 && k == 1) || (q == 1 && k == 4) ? ",1." : ",0.";
    for (int k = 0; k < 48; ++k) coefficients += ",0.";
    const int parametric = s.c.add(114, "1,1,1,1,0.,1.,0.,1." + coefficients);
    s.read();
    for (int surface : {patch, ruled, spun, tabulated, offset, parametric}) {
        SCOPED_TRACE(surface);
        const iges_surfaceHandle entity = s.surface(surface);
        ASSERT_TRUE(entity && entity->checkValidity());
        Built b{iges_entityHandle(entity)};
        ASSERT_TRUE(b.face->isValidFace());
        ASSERT_EQ(b.face->getNumberOfLoops(), 1);
        EXPECT_GE(b.face->getLoopAt(0)->getNumberOfCoedges(), 3);
        expectCoherent(b.face);
    }
}

// Poles collapse sides (the apex of a cone, the poles of a sphere, the
// point rail of a ruled surface; a torus with r >= R has its poles inside
// the rectangle); the crossed maps of cylinders and cones still pair
// each parameter line with the arc along its own side.
TEST(FreeSurface, PolesAndCrossedMapsTable) {
    Scene s;
    const int origin = s.c.add(116, "0.,0.,0.");
    const int up = s.c.add(123, "0.,0.,1.");
    const int cylinder = s.c.add(192, de(origin) + "," + de(up) + ",2.");
    const int cone = s.c.add(194, de(origin) + "," + de(up) + ",2.,30.");
    const int apex = s.c.add(194, de(origin) + "," + de(up) + ",0.,30.");
    const int sphere = s.c.add(196, de(origin) + ",3.");
    const int torus = s.c.add(198, de(origin) + "," + de(up) + ",1.,2.");
    const int rail = s.line3(0, 0, 0, 2, 0, 0);
    const int tip = s.c.add(116, "1.,1.,1.");
    const int toPoint = s.c.add(118, de(rail) + "," + de(tip) + ",0,0");
    const int plane = s.c.add(108, "0.,0.,1.,0.,0,0.,0.,0.,0.", 0, "00010000");
    IGES_OptionDoc::setIGESPlaneBound(5.0);
    s.read();
    const struct {
        int surface;
        int coedges;
        bool free;
    } cases[] = {{cylinder, 4, false}, {cone, 4, false}, {apex, 3, false}, {sphere, 2, false},
                 {torus, 4, false},    {toPoint, 3, true}, {plane, 4, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.surface);
        const iges_surfaceHandle entity = s.surface(k.surface);
        ASSERT_TRUE(entity && entity->checkValidity());
        if (k.free) {
            Built b{iges_entityHandle(entity)};
            ASSERT_TRUE(b.face->isValidFace());
            ASSERT_EQ(b.face->getNumberOfLoops(), 1);
            EXPECT_EQ(b.face->getLoopAt(0)->getNumberOfCoedges(), k.coedges);
            expectCoherent(b.face);
        } else {
            Built b(onReadyTag(entity));
            ASSERT_EQ(b.face->getNumberOfLoops(), 1);
            EXPECT_EQ(b.face->getLoopAt(0)->getNumberOfCoedges(), k.coedges);
            expectCoherent(b.face);
        }
    }
}

TEST(ReadySurfaceFace, ASurfaceOfRevolutionFromPlintarIsReversed) {
    Scene s;
    const int axis = s.line3(0, 0, 0, 0, 0, 1), profile = s.line3(1, 0, 0, 2, 0, 1);
    const int spun = s.c.add(120, de(axis) + "," + de(profile) + ",0.,6.283185307179586");
    s.read();
    for (int sender : {0, 3}) {
        IGES_Def::sending_system_id = sender;
        Built b(onReadyTag(s.surface(spun)));
        ASSERT_EQ(b.face->getNumberOfLoops(), 1);
        EXPECT_EQ(b.face->getLoopAt(0)->getNumberOfCoedges(), 4);
        EXPECT_EQ(b.face->getNumberOfEdges(), 4);
        EXPECT_EQ(b.face->isForward(), sender != 3);
        expectCoherent(b.face);
    }
    IGES_Def::sending_system_id = 0;
}

TEST(FreeSurfaceCorpus, EveryFreeSurfaceRootBuildsItsFace) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    const int faces = trim_test::forEachCorpusFace(IGES_GeomUtil::isAFreeSurface, [](const IGES_FaceTagHandle& face) {
        for (const IGES_LoopTagHandle& loop : face->getLoops()) EXPECT_TRUE(isRing(loop));
    });
    EXPECT_GT(faces, 0);
}

}  // namespace
