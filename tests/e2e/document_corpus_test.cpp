// Every corpus file loaded through a reader document, as the framework
// loads it: DoLoad, then the pre-processing. Nothing may crash, hang or
// leak; each well-formed file gives the bodies, by kind, and the assemblies
// listed below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/engine_started.h"
#include "support/host_run.h"
#include "support/test_env.h"
#include "vandu_dat_ent/iges_revsurf_120.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_pcurvetag.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_tplgy/iges_assemblytag.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_shelltag.h"

namespace {

// What a load of one file gave.
struct Loaded {
    int result = -1;
    int solids = 0, sheets = 0, wires = 0, vertices = 0, assemblies = 0;
    std::string row() const {
        return std::to_string(result) + " " + std::to_string(solids) + " " + std::to_string(sheets) + " " +
               std::to_string(wires) + " " + std::to_string(vertices) + " " + std::to_string(assemblies);
    }
};

// A reader document over a corpus file, loaded with the options as a host's
// start registers them (the loop correction as asked); its trees are
// released at the end.
struct CorpusDocument {
    explicit CorpusDocument(const std::string& name, bool loopCorrection = true) {
        IGES_OptionDoc::setLoopCorrection(loopCorrection);
        IGES_ShellTag::emptyLookups();
        const std::string path = vandu_test::corpusDir() + "/files/" + name;
        doc->DoLoad(KIVOFileHandle(path.c_str()), KIVODocument::FT_Foreign);
        loaded.result = doc->preProcess();
        for (const IGES_BodyTagHandle& body : doc->getSolids()) {
            if (body->IsTopologyBody()) ++loaded.solids;
            if (body->IsSheetBody()) ++loaded.sheets;
            if (body->IsWireBody()) ++loaded.wires;
            if (body->IsVertexBody()) ++loaded.vertices;
        }
        loaded.assemblies = doc->GetAssemblies().Count();
    }
    ~CorpusDocument() {
        for (const IGES_BodyTagHandle& body : doc->getSolids()) body->release();
        for (const IGES_BodyTagHandle& body : doc->getTopolBadSolids()) body->release();
        doc.reset();
        IGES_ShellTag::emptyLookups();
    }
    CorpusDocument(const CorpusDocument&) = delete;
    CorpusDocument& operator=(const CorpusDocument&) = delete;

    // Started before the document is made, stopped after it went.
    vandu_test::EngineStarted engine;
    std::unique_ptr<IGES_DocumentTag> doc = std::make_unique<IGES_DocumentTag>(true, false);
    Loaded loaded;
};

// Per file: the pre-processing's result, then the bodies that hold a solid,
// a sheet, a wire, a dot vertex, and the root assemblies. Files that are not
// IGES (or cut short before their entities) fail with 16777218
// (0x1000002); files whose roots are only free points, which are not read
// by default, or annotations give 2, nothing to translate.
const std::map<std::string, std::string> kExpected = {
    {"aocx__2_boxes.igs", "0 0 12 0 0 0"},
    {"aocx__aube_pleine.iges", "0 0 13 0 0 0"},
    {"aocx__box.igs", "0 0 6 0 0 0"},
    {"aocx__empty.igs", "16777218 0 0 0 0 0"},
    {"aocx__result_export_multi.iges", "0 2 0 0 0 0"},
    {"bench__000-000.igs", "2 0 0 0 0 0"},
    {"bench__104-001.igs", "0 0 0 1 0 0"},
    {"bench__106-040.igs", "2 0 0 0 0 0"},
    {"bench__114-000.igs", "0 0 1 0 0 0"},
    {"bench__130-000.igs", "0 0 0 1 0 0"},
    {"bench__140-000.igs", "0 0 1 0 0 0"},
    {"bench__406-015.igs", "2 0 0 0 0 0"},
    {"bench__408-000.igs", "0 0 0 0 0 1"},
    {"bench__412-000.igs", "0 0 0 0 0 1"},
    {"bench__414-000.igs", "0 0 0 0 0 1"},
    {"bench__a2001.igs", "2 0 0 0 0 0"},
    {"bench__ap404.igs", "0 0 0 6 0 0"},
    {"bench__apdwg1.igs", "0 0 0 18 0 0"},
    {"bench__cals1.igs", "0 0 0 117 0 0"},
    {"bench__cals2.igs", "0 0 0 105 0 0"},
    {"bench__f112x.igs", "0 0 0 2 0 0"},
    {"bench__f408x.igs", "0 0 0 0 0 1"},
    {"bench__lbrackt.igs", "0 0 0 37 0 1"},
    {"bench__lgtable.igs", "0 0 0 207 0 0"},
    {"bench__nentity.igs", "0 0 15 79 0 1"},
    {"bench__pyramid.igs", "0 0 0 16 0 0"},
    {"bench__startrek.igs", "0 0 0 1219 0 0"},
    {"bench__surf114.igs", "0 0 4 0 0 0"},
    {"bench__surf2d.igs", "2 0 0 0 0 0"},
    {"dealii__DTMB-5415_bulbous_bow.iges", "0 0 1 0 0 0"},
    {"dealii__goteborg.iges", "0 0 3 0 0 0"},
    {"dealii__wigley.iges", "0 0 1 0 0 0"},
    {"dealii__wing.iges", "0 0 4 0 0 0"},
    {"fa93__Drawing2.iges", "0 0 2 0 0 0"},
    {"fa93__Spinner.igs", "0 1 0 0 0 0"},
    {"fa93__arcs_test.iges", "0 0 4 0 0 0"},
    {"fa93__buildings.iges", "0 0 13 0 0 0"},
    {"fa93__dam_part.iges", "0 0 0 73 0 1"},
    {"ifort__circtube.iges", "16777218 0 0 0 0 0"},
    {"ifort__hollowvase.igs", "0 0 5 0 0 0"},
    {"ifr__chassis_007_simp.IGS", "0 0 0 39 0 0"},
    {"ifr__tubes_splined.iges", "0 0 0 4 0 0"},
    {"igesio__first_line_82_cols.iges", "16777218 0 0 0 0 0"},
    {"igesio__first_line_without_80_cols.iges", "16777218 0 0 0 0 0"},
    {"igesio__input.igs", "0 0 7 0 0 0"},
    {"igesio__sample_curves.igs", "0 0 0 10 0 0"},
    {"igesio__up_to_line_7_of_DE_section.iges", "2 0 0 0 0 0"},
    {"jepalza__prueba.igs", "0 0 5 1 0 0"},
    {"jepalza__prueba.zip", "16777218 0 0 0 0 0"},
    {"o3dv__as1_pe_203.igs", "0 0 160 32 0 0"},
    {"occt__BIGES.igs", "0 0 15 0 0 0"},
    {"occt__BUC50025.igs", "0 0 7 0 0 0"},
    {"occt__CTS17806-38038.igs", "0 0 1 0 0 0"},
    {"occt__Disc.igs", "0 0 0 0 0 1"},
    {"occt__OCC131-2.igs", "0 0 3 0 0 0"},
    {"occt__OCC17026-1.igs", "0 0 4 0 0 0"},
    {"occt__OCC26138_Torus.igs", "0 0 1 0 0 0"},
    {"occt__OCC8842_cone_CATIA.igs", "0 0 3 0 0 0"},
    {"occt__OCC8842_cone_Ideas.igs", "0 1 0 0 0 0"},
    {"occt__OCC8842_cylinder_Ideas.igs", "0 1 0 0 0 0"},
    {"occt__PRO19800.igs", "0 0 1 0 0 0"},
    {"occt__PRO20358-X28.igs", "0 0 1 0 0 0"},
    {"occt__PRO20359-L1.igs", "0 0 1 0 0 0"},
    {"occt__UKI60998.igs", "0 0 11 0 0 0"},
    {"occt__bad_header.igs", "0 0 1 0 0 0"},
    {"occt__bearing.iges", "0 0 213 0 0 0"},
    {"occt__bug22566_test_Bad.igs", "0 0 9 0 0 0"},
    {"occt__bug22869_Spring.igs", "0 1 0 0 0 0"},
    {"occt__bug23171_tube_surf.igs", "0 0 2 0 0 0"},
    {"occt__bug23591_VZ-387.igs", "0 0 1 0 0 0"},
    {"occt__bug24012_face.igs", "0 0 1 0 0 0"},
    {"occt__bug24012_line.igs", "0 0 0 1 0 0"},
    {"occt__bug25837_S.igs", "0 0 1 0 0 0"},
    {"occt__bug27069_points-with-comments.igs", "2 0 0 0 0 0"},
    {"occt__bug33327.igs", "0 0 0 0 0 1"},
    {"occt__hammer.iges", "0 0 45 0 0 0"},
    {"occt__occ22470.igs", "0 1 0 0 0 0"},
    {"oce__test2.igs", "0 0 0 0 0 1"},
    {"oij__Cube_10x10.igs", "0 1 0 0 0 0"},
    {"pygem__test_pipe.igs", "0 0 6 0 0 0"},
    {"pygem__test_pipe_hollow_out_true.iges", "0 0 6 0 0 0"},
    {"pyiges__example-arcs.iges", "0 0 0 3 0 0"},
    {"pyiges__impeller.igs", "0 0 277 0 0 0"},
    {"pyiges__sample.igs", "2 0 0 0 0 0"},
    {"pyocc__example_45_faces.iges", "0 0 45 0 0 0"},
    {"pyocc__sunglasses_lens.igs", "0 0 9 0 0 0"},
    {"pyocc__testfile.igs", "0 0 1 0 0 0"},
    {"swconv__Base.IGS", "0 0 192 0 0 0"},
    {"swconv__Blades_lock_standard_system.IGS", "0 0 47 0 0 0"},
    {"swconv__Button.IGS", "0 0 39 0 0 0"},
    {"swconv__Motor_case_back.IGS", "0 0 202 0 0 0"},
    {"swconv__Tightening_screw.IGS", "0 0 213 0 0 0"},
    {"swconv__cube.IGS", "0 0 6 0 0 0"},
    {"swconv__hex_nut_jam_am_with_all_extras.IGS", "0 0 28 60 0 0"},
    {"swconv__picasso_s_lost_piece.IGS", "0 0 26 0 0 0"},
    {"swconv__sphere_standard_internal_cuts2.IGS", "0 0 26 0 0 0"},
    {"tigl__D150WithGuides_fuselage.igs", "0 0 1 0 0 0"},
    {"tigl__D150WithGuides_wing.igs", "0 0 1 0 0 0"},
    {"vakaev__kompas_sample.igs", "16777218 0 0 0 0 0"},
    {"vakaev__truncated.igs", "16777218 0 0 0 0 0"},
};

class DocumentCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(DocumentCorpus, LoadsWithTheBodiesAndAssembliesListed) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    CorpusDocument d(GetParam());
    const auto expected = kExpected.find(GetParam());
    ASSERT_NE(expected, kExpected.end()) << GetParam() << ": " << d.loaded.row();
    EXPECT_EQ(d.loaded.row(), expected->second);
}

TEST(DocumentCorpusUnits, SpinnerLoadsInInches) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    CorpusDocument d("fa93__Spinner.igs");
    Gk_Unit unit;
    ASSERT_EQ(d.doc->GetUnit(unit), 0);
    EXPECT_DOUBLE_EQ(unit.scale(), 25.4);
}

// Each surface of revolution over an arc is split in two or left whole, and
// its generatrix keeps the angles of the file.
TEST(DocumentCorpusUnits, TheArcSurfacesOfRevolutionOfNentity) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    CorpusDocument d("bench__nentity.igs");
    std::map<const iges_entity*, int> faces;
    for (const IGES_BodyTagHandle& body : d.doc->getSolids())
        for (const IGES_FaceTagHandle& face : body->getTrimFaces())
            if (face->getIGESEntity() && face->getIGESEntity()->entity_id() == 120) ++faces[face->getIGESEntity().get()];
    EXPECT_FALSE(faces.empty());
    for (const auto& entry : faces) {
        const auto& surface = static_cast<const iges_revsurf_120&>(*entry.first);
        EXPECT_TRUE(entry.second == 1 || entry.second == 2) << entry.second;
        if (surface.generatrix->entity_id() != 100) {
            EXPECT_EQ(entry.second, 1);
        }
        EXPECT_LT(surface.generatrix->getStartParam(), surface.generatrix->getEndParam());
    }
}

// A coedge of a loaded face: its parameter curve's middle on the surface and,
// while its edge has a curve, the distance from that point to the curve
// (-1 without one), the nearer of the curve's own inversion and 2001 points
// along the edge, so that a wrong inversion cannot pass for a gap.
struct CoedgeGap {
    KIVOPoint3D middle;
    double gap = -1.0;
};

std::vector<CoedgeGap> coedgeGaps(const IGES_DocumentTag& doc) {
    std::vector<CoedgeGap> out;
    for (const IGES_BodyTagHandle& body : doc.getSolids())
        for (const IGES_FaceTagHandle& face : body->getTrimFaces())
            for (const IGES_LoopTagHandle& loop : face->getLoops())
                for (const IGES_CoedgeTagHandle& c : loop->getCoedges()) {
                    const IGES_PCurveTag* pcurve = IGES_PCurveTag::getTagPointer(c->getPCurve());
                    EXPECT_TRUE(pcurve);
                    if (!pcurve) continue;
                    const IGES_SurfaceTagHandle surface = face->getSurface();
                    const Gk_Domain d = pcurve->getDomain();
                    CoedgeGap g;
                    g.middle = surface->eval(pcurve->eval((d.low() + d.high()) * 0.5, nullptr), nullptr);
                    const IGES_CurveTag* curve =
                        c->getEdge() ? IGES_CurveTag::getTagPointer(c->getEdge()->getCurve()) : nullptr;
                    if (curve) {
                        const Gk_Domain ed = c->getEdge()->getDomain();
                        const auto gapAt = [&](const KIVOPoint3D& s) {
                            double best = s.Distance(curve->eval(curve->invert(s, nullptr), nullptr));
                            for (int j = 0; j <= 2000; ++j) {
                                const double t = ed.low() + (ed.high() - ed.low()) * j / 2000.0;
                                best = std::fmin(best, s.Distance(curve->eval(t, nullptr)));
                            }
                            return best;
                        };
                        g.gap = gapAt(g.middle);
                    }
                    out.push_back(g);
                }
    return out;
}

// The hammer's 142 give every boundary piece in model and in parameter space;
// its model curves are cubic approximations of circles that its rational
// surfaces hold exactly. Read without the loop correction, eighteen of them
// lie 0.115 to 0.182 mm from the middle of their parameter curves on the
// surface, farther than the surface tolerance for this sender (0.1 mm); every
// other lies within 0.08 mm. The correction, trusting parameter space, takes
// exactly those eighteen curves off their edges and keeps every fitting one.
TEST(DocumentCorpusUnits, HammerLosesOnlyTheModelCurvesFartherThanTheSurfaceToleranceFromTheirFaces) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    std::vector<KIVOPoint3D> far;
    {
        CorpusDocument d("occt__hammer.iges", false);
        EXPECT_DOUBLE_EQ(IGES_Def::surftolerance, 0.1);
        const std::vector<CoedgeGap> gaps = coedgeGaps(*d.doc);
        EXPECT_EQ(gaps.size(), 208u);
        for (const CoedgeGap& g : gaps) {
            ASSERT_GE(g.gap, 0.0);
            if (g.gap > IGES_Def::surftolerance) {
                EXPECT_GT(g.gap, 0.115);
                EXPECT_LT(g.gap, 0.182);
                far.push_back(g.middle);
            } else {
                EXPECT_LT(g.gap, 0.08);
            }
        }
    }
    EXPECT_EQ(far.size(), 18u);
    CorpusDocument d("occt__hammer.iges");
    const std::vector<CoedgeGap> gaps = coedgeGaps(*d.doc);
    EXPECT_EQ(gaps.size(), 208u);
    int without = 0;
    for (const CoedgeGap& g : gaps) {
        const bool wasFar =
            std::any_of(far.begin(), far.end(), [&](const KIVOPoint3D& m) { return m.Distance(g.middle) < 1e-6; });
        EXPECT_EQ(g.gap < 0, wasFar);
        if (g.gap < 0) ++without;
    }
    EXPECT_EQ(without, 18);
}

INSTANTIATE_TEST_SUITE_P(Files, DocumentCorpus, ::testing::ValuesIn(vandu_test::corpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return vandu_test::testNameOf(info.param);
                         });

}  // namespace
