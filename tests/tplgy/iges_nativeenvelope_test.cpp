// The native envelope over a loaded body (regions of the solid's faces,
// contours of their loops, Jordan curves of their coedges in the coedges'
// direction) and the document traits (component name, envelopes, bodies
// read from and written to files).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "kivo/base/gk_def.h"
#include "support/brep_cube.h"
#include "support/curves_file.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_doctraits.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_nativeenvelope.h"

namespace {

using vandu_test::ComposedFile;
using vandu_test::CubeFile;
using vandu_test::TempDir;

CubeFile::Options closedCube() { return vandu_test::closedCubeOptions(); }

// The closed cube read as a solid body, released at the end.
struct CubeBody {
    // The file is scanned from the finished cube, and the body is made in the constructor's body
    // because it needs both the solid's entity number and the scan.
    CubeBody() : cube(closedCube()), file(cube.c) {
        body = new IGES_BodyTag(get_new_iges_entity(cube.solid, file.scan));
    }
    // Called while the handle still holds the body, so a body that an envelope also holds outlives
    // this struct; TheEnvelopeKeepsItsBody depends on that.
    ~CubeBody() { body->release(); }
    // Keep this order: members are built as declared, and file reads cube.c in its initialiser.
    // Destruction runs backwards, so the handle lets go before the file and the cube do.
    CubeFile cube;
    ComposedFile file;
    IGES_BodyTagHandle body;
};

double distance(const KIVOPoint3D& a, const KIVOPoint3D& b) { return (a - b).Length(); }

TEST(NativeEnvelope, OneRegionPerSolidFaceAndOneJordanCurvePerCoedge) {
    CubeBody c;
    const Gk_EnvelopeHandle envelope = c.body->getEnvelope();
    const KIVODynamicArray<Gk_RegionHandle> regions = envelope->getRegionList();
    // Regions and faces are matched by index below, so the test fixes the order of the regions as
    // well as their number.
    const KIVODynamicArray<IGES_FaceTagHandle> faces = c.body->getFaces();
    ASSERT_EQ(regions.Count(), 6);
    for (int f = 0; f < regions.Count(); ++f) {
        EXPECT_TRUE(regions[f]->getSurface());
        EXPECT_EQ(regions[f]->getSpan(), faces[f]->getSpan());
        const KIVODynamicArray<Gk_ContourHandle> contours = regions[f]->getContourList();
        ASSERT_EQ(contours.Count(), 1);
        EXPECT_TRUE(contours[0]->isOuter()) << "the outer loop's contour";
        const KIVODynamicArray<Gk_JordonHandle> jordons = contours[0]->getJordonList();
        const KIVODynamicArray<IGES_CoedgeTagHandle> coedges = faces[f]->getLoopAt(0)->getCoedges();
        ASSERT_EQ(jordons.Count(), coedges.Count());
        for (int j = 0; j < jordons.Count(); ++j) {
            // The user data is the address of the coedge itself, so this checks identity and order
            // at once. The next test casts the same pointer back to a coedge.
            EXPECT_EQ(jordons[j]->userData(), static_cast<void*>(coedges[j].get())) << f << " " << j;
            EXPECT_EQ(jordons[j]->domain(), coedges[j]->getDomain());
        }
    }
}

TEST(NativeEnvelope, EveryJordanCurveRunsFromItsStartVertexToItsEndVertex) {
    CubeBody c;
    // Twelve edges with two coedges each give 24 Jordan curves over the six faces. One coedge of
    // each pair runs against its edge, so 12 are counted.
    int reversed = 0;
    for (const Gk_RegionHandle& region : c.body->getEnvelope()->getRegionList())
        for (const Gk_ContourHandle& contour : region->getContourList()) {
            const KIVODynamicArray<Gk_JordonHandle> jordons = contour->getJordonList();
            for (int j = 0; j < jordons.Count(); ++j) {
                const Gk_Jordon& jd = *jordons[j];
                // The user data is an untyped pointer that holds no reference: the cast is right
                // because a coedge was stored there, and the coedge lives as long as the body in
                // c.
                const IGES_CoedgeTag* coedge = static_cast<const IGES_CoedgeTag*>(jd.userData());
                if (!coedge->isForward()) ++reversed;
                ASSERT_TRUE(jd.getCurve());
                // Start and end follow the coedge, not the edge. For a reversed coedge, a curve
                // left in the edge's direction would give the far vertex here.
                EXPECT_LE(distance(jd.getCurve()->eval(jd.domain().start(), nullptr), jd.startPoint()), Gk_Def::FuzzPos);
                EXPECT_LE(distance(jd.getCurve()->eval(jd.domain().end(), nullptr), jd.endPoint()), Gk_Def::FuzzPos);
                // Head to tail round the loop.
                const Gk_Jordon& next = *jordons[(j + 1) % jordons.Count()];
                // The modulo joins the last curve to the first: in a loop of four, curve 3 must
                // end where curve 0 starts.
                EXPECT_LE(distance(jd.endPoint(), next.startPoint()), Gk_Def::FuzzPos);
            }
        }
    EXPECT_EQ(reversed, 12) << "each edge runs against one of its two coedges";
}

TEST(NativeEnvelope, EachCallMakesNewObjectsSharingTheJordanCurves) {
    CubeBody c;
    const Gk_EnvelopeHandle envelope = c.body->getEnvelope();
    // Both lists stay alive while their addresses are compared. If the first were dropped before
    // the second was made, a new object could land on the freed address and look like the same
    // one.
    const KIVODynamicArray<Gk_RegionHandle> a = envelope->getRegionList(), b = envelope->getRegionList();
    ASSERT_TRUE(a.Count() >= 1 && b.Count() >= 1);
    EXPECT_NE(a[0].get(), b[0].get());
    // Both contour lists come from the same region, so what follows is about sharing between the
    // contours of one region.
    const KIVODynamicArray<Gk_ContourHandle> ca = a[0]->getContourList(), cb = a[0]->getContourList();
    ASSERT_TRUE(ca.Count() >= 1 && cb.Count() >= 1);
    EXPECT_NE(ca[0].get(), cb[0].get());
    // Two different contours hand out the same Jordan curve object, so a pointer to one can be
    // compared across calls even though the contour pointers cannot.
    EXPECT_EQ(ca[0]->getJordonList()[0].get(), cb[0]->getJordonList()[0].get());
    EXPECT_NE(c.body->getEnvelope().get(), envelope.get());
}

TEST(NativeEnvelope, TheEnvelopeKeepsItsBody) {
    // Declared outside the inner block so that it outlives the CubeBody and ends up as the holder
    // of the body.
    Gk_EnvelopeHandle envelope;
    IGES_BodyTag* raw = nullptr;
    {
        CubeBody c;
        envelope = c.body->getEnvelope();
        // A plain pointer adds no reference, so it cannot be what keeps the body alive. It serves
        // for the address comparison below.
        raw = c.body.get();
    }
    // The body was released but is still there: the envelope holds it.
    const IGES_NativeEnvelope* native = dynamic_cast<const IGES_NativeEnvelope*>(envelope.get());
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->body().get(), raw);
    // Reading the lump count shows that the topology is still in place after release, not just the
    // address, and that it no longer needs the file it was loaded from.
    EXPECT_EQ(native->body()->getNumberOfLumps(), 1);
}

TEST(NativeEnvelope, ABodyWithoutSolidFacesHasNoRegions) {
    vandu_test::IgesComposer composer;
    // Type 110 is a line, here from (0,0,0) to (1,0,0). It gives the body an entity but no face.
    const int line = composer.add(110, "0.,0.,0.,1.,0.,0.");
    ComposedFile file(composer);
    IGES_BodyTagHandle wire(new IGES_BodyTag(get_new_iges_entity(line, file.scan)));
    EXPECT_EQ(wire->getEnvelope()->getRegionList().Count(), 0);
    // A body made without an entity must also answer with an empty list, not with a null envelope.
    IGES_BodyTagHandle empty(new IGES_BodyTag());
    EXPECT_EQ(empty->getEnvelope()->getRegionList().Count(), 0);
    wire->release();
}

TEST(NativeRegion, AFaceWithoutLoopsGivesNoContoursAndNoSurfaceButItsSpan) {
    CubeBody c;
    // The entity belongs to a fully loaded face, but this new tag has no loops of its own.
    // Contours and surface therefore have to come from the tag's loops, while the span is there
    // without them.
    const IGES_FaceTagHandle bare(new IGES_FaceTag(c.body->getFaceAt(0)->getIGESEntity(), true));
    const IGES_NativeRegion region(bare);
    EXPECT_EQ(region.getContourList().Count(), 0);
    EXPECT_FALSE(region.getSurface());
    EXPECT_EQ(region.getSpan(), bare->getSpan());
}

TEST(NativeRegion, ALoopWithoutCoedgesGivesAnEmptyContour) {
    CubeBody c;
    const IGES_FaceTagHandle face = c.body->getFaceAt(2);
    // Saved so that the loop can be refilled, since the face belongs to the loaded body.
    const KIVODynamicArray<IGES_CoedgeTagHandle> kept = face->getLoopAt(0)->getCoedges();
    face->getLoopAt(0)->setCoedgeVector(KIVODynamicArray<IGES_CoedgeTagHandle>());
    // Built while the loop is empty and questioned after the loop is refilled. The empty contour
    // below shows that the region takes its coedges when it is constructed, so later changes to
    // the loop do not reach it.
    const IGES_NativeRegion region(face);
    face->getLoopAt(0)->setCoedgeVector(kept);
    const KIVODynamicArray<Gk_ContourHandle> contours = region.getContourList();
    // Contours are counted by loops, not by coedges: the emptied loop still gives one.
    ASSERT_EQ(contours.Count(), 1);
    EXPECT_EQ(contours[0]->getJordonList().Count(), 0);
    // The loop alone does not lead to a surface; without a coedge there is none to find.
    EXPECT_FALSE(region.getSurface());
}

// ---- Document traits ----

TEST(DocTraits, TheComponentNameIsOneText) {
    const char* name = IGES_DocTraits::componentName();
    EXPECT_STREQ(name, "Vandu");
    // This compares the two pointers, not the letters: each call must return the same storage.
    EXPECT_EQ(IGES_DocTraits::componentName(), name);
}

TEST(DocTraits, OneEnvelopePerBodyInOrder) {
    // Both bodies come from the same layout, so their contents cannot tell them apart and the
    // order is checked by address.
    CubeBody a, b;
    KIVODynamicArray<IGES_BodyTagHandle> bodies;
    bodies.Add(a.body);
    bodies.Add(b.body);
    const KIVODynamicArray<Gk_EnvelopeHandle> envelopes = IGES_DocTraits::getEnvelope(bodies);
    ASSERT_EQ(envelopes.Count(), 2);
    EXPECT_EQ(dynamic_cast<const IGES_NativeEnvelope*>(envelopes[0].get())->body().get(), a.body.get());
    EXPECT_EQ(dynamic_cast<const IGES_NativeEnvelope*>(envelopes[1].get())->body().get(), b.body.get());
    EXPECT_EQ(IGES_DocTraits::getEnvelope(KIVODynamicArray<IGES_BodyTagHandle>()).Count(), 0);
}

TEST(DocTraits, ReadBodyMakesOneBodyOfEveryRoot) {
    TempDir dir;
    const std::string path = dir.file("curves.igs");
    ASSERT_TRUE(vandu_test::writeFile(path, vandu_test::curvesFile().build()));
    const KIVODynamicArray<IGES_BodyTagHandle> bodies = IGES_DocTraits::readBody(path.c_str());
    ASSERT_EQ(bodies.Count(), 1);
    // The file's three roots end up as entities of a single body, not as three bodies.
    EXPECT_EQ(bodies[0]->getNumEnt(), 3);
    // A file that cannot be found gives an empty list, so callers check the count before taking
    // the first body.
    EXPECT_EQ(IGES_DocTraits::readBody(dir.file("missing.igs").c_str()).Count(), 0);
}

// The roots of a written file by type, in order.
std::string rootTypes(const std::string& path) {
    KIVODynamicArray<iges_entityHandle> roots;
    int count = 0;
    api_iges_read(path.c_str(), 1, count, roots);
    std::string types;
    for (const iges_entityHandle& e : roots) types += std::to_string(e->entity_id()) + " ";
    return types;
}

TEST(DocTraits, WriteBodiesSkipsEmptyHandlesAndWritesByNameOrStream) {
    TempDir dir;
    const std::string in = dir.file("curves.igs");
    ASSERT_TRUE(vandu_test::writeFile(in, vandu_test::curvesFile().build()));
    KIVODynamicArray<IGES_BodyTagHandle> bodies;
    // The empty handle comes first, so the writer has to step over it to reach the real body.
    bodies.Add(IGES_BodyTagHandle());
    bodies.Add(IGES_DocTraits::readBody(in.c_str())[0]);
    const std::string expected = rootTypes(in);
    // Two empty strings would compare equal, so the checks below mean something only if the input
    // had roots.
    ASSERT_FALSE(expected.empty());

    const std::string named = dir.file("named.igs");
    // With a null stream the writer opens the file by name. A result other than zero means that
    // something was written.
    EXPECT_NE(IGES_DocTraits::writeBodies(nullptr, named.c_str(), bodies), 0);
    EXPECT_EQ(rootTypes(named), expected);

    const std::string streamed = dir.file("streamed.igs");
    // Binary mode keeps the line ends exactly as they are written on every platform.
    FILE* stream = std::fopen(streamed.c_str(), "wb+");
    ASSERT_NE(stream, nullptr);
    EXPECT_NE(IGES_DocTraits::writeBodies(stream, "streamed.igs", bodies), 0);
    // Still open: the caller's to write on and close.
    EXPECT_EQ(std::fflush(stream), 0);
    // A position past zero shows that the data went through this stream.
    EXPECT_GT(std::ftell(stream), 0L);
    EXPECT_EQ(std::fclose(stream), 0);
    // Read back after closing, when all buffered output has reached the file.
    EXPECT_EQ(rootTypes(streamed), expected);

    KIVODynamicArray<IGES_BodyTagHandle> none;
    none.Add(IGES_BodyTagHandle());
    EXPECT_EQ(IGES_DocTraits::writeBodies(nullptr, dir.file("none.igs").c_str(), none), 0);
}

// Nothing to write opens nothing, and a write that fails leaves what stood
// at the name as it was (or nothing, where nothing stood): never an emptied
// or partial file, never a file of its own beside it.
TEST(DocTraits, WriteBodiesTouchesTheFileOnlyWithAWholeWrite) {
    TempDir dir;
    const std::string in = dir.file("curves.igs");
    ASSERT_TRUE(vandu_test::writeFile(in, vandu_test::curvesFile().build()));
    KIVODynamicArray<IGES_BodyTagHandle> curves = IGES_DocTraits::readBody(in.c_str());
    ASSERT_EQ(curves.Count(), 1);
    // A level wider than its Directory Entry field fails the write.
    iges_line_110Handle wide(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr));
    // The level field of a Directory Entry is eight columns wide and this number has nine digits.
    wide->set_level(123456789);
    wide->set_root(1);
    KIVODynamicArray<IGES_BodyTagHandle> failing;
    failing.Add(IGES_BodyTagHandle(new IGES_BodyTag(iges_entityHandle(wide.get()))));
    // The body must really hold the line. Otherwise the case would pass as one with nothing to
    // write and never reach the failing write.
    ASSERT_EQ(failing[0]->getEnt().Count(), 1);
    KIVODynamicArray<IGES_BodyTagHandle> nothing, onlyEmpty;
    onlyEmpty.Add(IGES_BodyTagHandle());
    struct Case {
        const char* what;
        const KIVODynamicArray<IGES_BodyTagHandle>* bodies;
        bool writes;
    };
    const Case cases[] = {
        {"no bodies", &nothing, false},
        {"only empty handles", &onlyEmpty, false},
        {"a write that fails", &failing, false},
        {"a whole write", &curves, true},
    };
    const std::string older = "an older file\n";
    for (const Case& k : cases) {
        // Four cases, each with and without an older file, make eight runs.
        for (bool existing : {true, false}) {
            SCOPED_TRACE(std::string(k.what) + (existing ? ", over an older file" : ", no file"));
            // A new directory for each run, so the files counted below are those this run left
            // behind.
            TempDir target;
            const std::string out = target.file("out.igs");
            if (existing) {
                ASSERT_TRUE(vandu_test::writeFile(out, older));
            }
            const int result = IGES_DocTraits::writeBodies(nullptr, out.c_str(), *k.bodies);
            EXPECT_EQ(result != 0, k.writes);
            // Counting the entries also catches a temporary file left beside the target, which
            // looking at out.igs alone would miss.
            int files = 0;
            for (const auto& entry : std::filesystem::directory_iterator(target.path())) {
                (void)entry;
                ++files;
            }
            if (k.writes) {
                EXPECT_EQ(files, 1);
                EXPECT_EQ(rootTypes(out), rootTypes(in));
            } else if (existing) {
                EXPECT_EQ(files, 1);
                // The older text must survive unchanged, so the target may not be opened for
                // writing before the write is known to succeed.
                EXPECT_EQ(vandu_test::readFile(out), older);
            } else {
                EXPECT_EQ(files, 0);
            }
        }
    }
}

TEST(DocTraits, ASolidAndCurvesReadAndWrittenKeepEveryRoot) {
    CubeFile cube(closedCube());
    cube.c.add(110, "0.,0.,0.,1.,0.,0.");
    // Type 100 is a circular arc: height 0, centre (0,0), start (1,0) and end (0,1), a quarter
    // circle.
    cube.c.add(100, "0.,0.,0.,1.,0.,0.,1.");
    TempDir dir;
    const std::string in = dir.file("mixed.igs"), out = dir.file("out.igs");
    ASSERT_TRUE(vandu_test::writeFile(in, cube.c.build()));
    KIVODynamicArray<IGES_BodyTagHandle> bodies = IGES_DocTraits::readBody(in.c_str());
    // The solid and the loose curves share one body, so writing that body must bring back all of
    // them.
    ASSERT_EQ(bodies.Count(), 1);
    EXPECT_NE(IGES_DocTraits::writeBodies(nullptr, out.c_str(), bodies), 0);
    EXPECT_EQ(rootTypes(out), rootTypes(in));
    bodies[0]->release();
}

}  // namespace
