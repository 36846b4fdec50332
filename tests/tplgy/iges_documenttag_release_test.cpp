// A reader document asked to gives up the arrays of its solids' curves and
// surfaces once their bodies stand: which documents and files do, what the
// bodies keep, and what a later save or write of those entities answers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "support/brep_cube.h"
#include "support/iges_composer.h"
#include "support/sink_lines.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_bsplinesurf_128.h"
#include "vandu_dat_ent/iges_face_510.h"
#include "vandu_dat_ent/iges_msbo_186.h"
#include "vandu_dat_ent/iges_shell_514.h"
#include "vandu_engine/iges_system.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_shelltag.h"

namespace {

using vandu_test::CubeFile;

// The closed cube on B-spline patches 128.
CubeFile::Options splineCube() {
    CubeFile::Options o = vandu_test::closedCubeOptions();
    o.splinePlanes = true;
    return o;
}

bool exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

// A document loaded from `bytes`, asked to release its arrays unless
// `ask` is false; its bodies are released at the end.
struct Loaded {
    Loaded(const std::string& bytes, bool reader, bool writer, bool ask = true)
        : doc(new IGES_DocumentTag(reader, writer)) {
        IGES_System::Instance.startEngine();
        IGES_ShellTag::emptyLookups();
        doc->askGeometryRelease(ask);
        path = dir.file("solids.igs");
        vandu_test::writeFile(path, bytes);
        EXPECT_EQ(doc->DoLoad(KIVOFileHandle(path.c_str()), KIVODocument::FT_Foreign), 0);
        result = doc->preProcess();
    }
    ~Loaded() {
        for (const IGES_BodyTagHandle& body : doc->getSolids()) body->release();
        for (const IGES_BodyTagHandle& body : doc->getTopolBadSolids()) body->release();
        doc.reset();
        IGES_ShellTag::emptyLookups();
        IGES_System::Instance.stopEngine();
    }

    // The surfaces of the faces of every solid root, in order.
    std::vector<iges_bsplinesurf_128Handle> surfaces() const {
        std::vector<iges_bsplinesurf_128Handle> out;
        for (const IGES_BodyTagHandle& body : doc->getSolids())
            for (const iges_entityHandle& root : body->getEnt()) {
                const auto solid = kivoHandleCast<iges_msbo_186>(root);
                if (!solid || !solid->shell) continue;
                for (const iges_514_dataHandle& entry : solid->shell->faces)
                    if (entry && entry->face)
                        if (auto s = kivoHandleCast<iges_bsplinesurf_128>(entry->face->surface)) out.push_back(s);
            }
        return out;
    }
    // A point of every face's kernel surface, in order.
    std::vector<KIVOPoint3D> facePoints() const {
        std::vector<KIVOPoint3D> out;
        for (const IGES_BodyTagHandle& body : doc->getSolids())
            for (const IGES_FaceTagHandle& face : body->getFaces()) {
                const IGES_SurfaceTagHandle s = face->getSurface();
                if (!s || !s->gkSurface) continue;
                const Gk_Span span = s->getSpan();
                const KIVOPoint2D uv(0.3 * span.uDomain().low() + 0.7 * span.uDomain().high(),
                                     0.6 * span.vDomain().low() + 0.4 * span.vDomain().high());
                out.push_back(s->gkSurface->eval(uv, nullptr));
            }
        return out;
    }

    vandu_test::TempDir dir;
    std::string path;
    std::unique_ptr<IGES_DocumentTag> doc;
    KIVRResult result = 0;
};

int releasedCount(const std::vector<iges_bsplinesurf_128Handle>& surfaces) {
    int n = 0;
    for (const auto& s : surfaces) n += s->data_released() ? 1 : 0;
    return n;
}

TEST(DocumentRelease, AReaderDocumentGivesUpItsSolidsSurfacesAndKeepsTheirBodies) {
    const std::string bytes = CubeFile(splineCube()).c.build();
    Loaded plain(bytes, false, false);
    const std::vector<KIVOPoint3D> expected = plain.facePoints();
    ASSERT_EQ(expected.size(), 6u);
    const std::vector<iges_bsplinesurf_128Handle> kept = plain.surfaces();
    ASSERT_EQ(kept.size(), 6u);
    EXPECT_EQ(releasedCount(kept), 0);
    EXPECT_EQ(kept[0]->controlPoints.Count(), kept[0]->nU * kept[0]->nV);

    Loaded reader(bytes, true, false);
    ASSERT_EQ(reader.result, 0);
    const std::vector<iges_bsplinesurf_128Handle> released = reader.surfaces();
    ASSERT_EQ(released.size(), 6u);
    EXPECT_EQ(releasedCount(released), 6);
    for (const auto& s : released) {
        EXPECT_EQ(s->controlPoints.Count(), 0);
        EXPECT_EQ(s->weights.Count(), 0);
        EXPECT_EQ(s->knotsU.Count(), 0);
        // The sizes and degrees stay for the loop checks.
        EXPECT_EQ(s->M1, kept[0]->M1);
        EXPECT_EQ(s->nU, kept[0]->nU);
    }
    const std::vector<KIVOPoint3D> points = reader.facePoints();
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(points[i], expected[i]) << i;
}

TEST(DocumentRelease, OnlyAReaderDocumentReleases) {
    const std::string bytes = CubeFile(splineCube()).c.build();
    for (const bool writer : {false, true}) {
        Loaded doc(bytes, false, writer);
        ASSERT_EQ(doc.result, 0);
        EXPECT_EQ(releasedCount(doc.surfaces()), 0) << writer;
    }
    Loaded both(bytes, true, true);
    EXPECT_EQ(releasedCount(both.surfaces()), 0);
}

// Roots that share entities keep every array: two solids over one shell
// read the shell's faces twice.
TEST(DocumentRelease, RootsThatShareEntitiesKeepTheArrays) {
    CubeFile twice(splineCube());
    twice.c.add(186, std::to_string(twice.shell) + ",1,0");
    Loaded doc(twice.c.build(), true, false);
    ASSERT_EQ(doc.result, 0);
    EXPECT_TRUE(doc.doc->canSave());
    EXPECT_EQ(doc.doc->getSolids().Count(), 2);
    const std::vector<iges_bsplinesurf_128Handle> surfaces = doc.surfaces();
    ASSERT_EQ(surfaces.size(), 12u);
    EXPECT_EQ(releasedCount(surfaces), 0);
    EXPECT_EQ(surfaces[0]->controlPoints.Count(), surfaces[0]->nU * surfaces[0]->nV);
}

// A group's solid is read by the group's conversion and released with it,
// whether the solid is dependent or a root the group takes.
TEST(DocumentRelease, AGroupOfItsOwnSolidReleases) {
    for (const bool dependent : {true, false}) {
        CubeFile::Options o = splineCube();
        o.dependentSolid = dependent;
        CubeFile grouped(o);
        grouped.c.add(402, "1," + std::to_string(grouped.solid), 1);
        Loaded doc(grouped.c.build(), true, false);
        ASSERT_EQ(doc.result, 0);
        ASSERT_EQ(doc.doc->getSolids().Count(), 1) << dependent;
        EXPECT_EQ(releasedCount(doc.surfaces()), 6) << dependent;
    }
}

TEST(DocumentRelease, TwoSolidsOfTheirOwnBothRelease) {
    const CubeFile first(splineCube());
    CubeFile::Options o = splineCube();
    o.origin[0] = 3.0;
    const CubeFile both(first.c, o);
    Loaded doc(both.c.build(), true, false);
    ASSERT_EQ(doc.result, 0);
    ASSERT_EQ(doc.doc->getSolids().Count(), 2);
    const std::vector<iges_bsplinesurf_128Handle> surfaces = doc.surfaces();
    ASSERT_EQ(surfaces.size(), 12u);
    EXPECT_EQ(releasedCount(surfaces), 12);
}

// A document that gave its arrays up refuses a save, by name or by stream,
// and a write of its entities fails whole: nothing is left of the file.
TEST(DocumentRelease, SavesAndWritesOfReleasedEntitiesFailAndSaySo) {
    Loaded doc(CubeFile(splineCube()).c.build(), true, false);
    ASSERT_EQ(releasedCount(doc.surfaces()), 6);
    const std::string saved = doc.dir.file("saved.igs");
    doc.doc->SetSaveName(KIVOFileHandle(saved.c_str()), KIVODocument::FT_Native);
    EXPECT_EQ(doc.doc->DoSave(), 0x1000002);
    FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(doc.doc->save(stream));
    std::fclose(stream);
    EXPECT_EQ(vandu_test::sinkLinesEqualTo(
                  "Save refused: the document read its solids into bodies and gave up the entities' geometry"),
              2);
    EXPECT_FALSE(exists(saved));

    const IGES_BodyTagHandle body = doc.doc->getSolids()[0];
    const KIVODynamicArray<iges_entityHandle> roots = body->getEnt();
    ASSERT_FALSE(roots.IsEmpty());
    const std::vector<iges_bsplinesurf_128Handle> surfaces = doc.surfaces();
    ASSERT_FALSE(surfaces.empty());
    int written = 0;
    EXPECT_EQ(api_iges_write(saved.c_str(), roots, written, 1), 0);
    EXPECT_FALSE(exists(saved));
    EXPECT_EQ(vandu_test::sinkLinesContaining("Entity 128 cannot be written: its geometry was released once the "
                                              "bodies read from it were built. DE: " +
                                              std::to_string(surfaces[0]->DE_line())),
              1);
}

// Without the request a reader document keeps every array and saves, on a
// file whose arrays it would give up when asked.
TEST(DocumentRelease, AReaderNotAskedKeepsTheArraysAndSaves) {
    Loaded doc(CubeFile(splineCube()).c.build(), true, false, false);
    ASSERT_EQ(doc.result, 0);
    EXPECT_FALSE(doc.doc->geometryReleaseAsked());
    EXPECT_EQ(releasedCount(doc.surfaces()), 0);
    EXPECT_TRUE(doc.doc->canSave());
    const std::string saved = doc.dir.file("saved.igs");
    doc.doc->SetSaveName(KIVOFileHandle(saved.c_str()), KIVODocument::FT_Native);
    EXPECT_EQ(doc.doc->DoSave(), 0);
    EXPECT_TRUE(exists(saved));

    Loaded asked(CubeFile(splineCube()).c.build(), true, false);
    EXPECT_EQ(releasedCount(asked.surfaces()), 6);
    EXPECT_FALSE(asked.doc->canSave());
}

// A degenerate parameter curve of a loop entry does not read, and stays
// cached as invalid so that it reports once; the pass over free curves that
// meets it again takes nothing, so the roots share nothing. As a group's
// solid, the way B-rep writers group their solids, and as a root.
TEST(DocumentRelease, ADegenerateParameterCurveSharesNothing) {
    for (const bool grouped : {true, false}) {
        CubeFile::Options o = splineCube();
        o.splinePCurves = true;
        o.degenerateBottomPCurve = true;
        o.dependentSolid = grouped;
        CubeFile cube(o);
        if (grouped) cube.c.add(402, "1," + std::to_string(cube.solid), 1);
        Loaded doc(cube.c.build(), true, false);
        ASSERT_EQ(doc.result, 0) << grouped;
        ASSERT_EQ(doc.doc->getSolids().Count(), 1) << grouped;
        EXPECT_EQ(releasedCount(doc.surfaces()), 6) << grouped;
        EXPECT_FALSE(doc.doc->canSave()) << grouped;
    }
}

}  // namespace
