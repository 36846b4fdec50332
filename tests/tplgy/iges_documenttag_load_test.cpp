// Loading a file into the document: the header at DoLoad, the whole file at
// the first pre-processing, the roots turned into bodies, the unit and the
// host's hooks, what is reported, and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_error.h"
#include "kivo/document/kivo_architecture.h"
#include "kivo/document/kivo_document_events.h"
#include "support/brep_cube.h"
#include "support/iges_composer.h"
#include "support/mesg_recorder.h"
#include "support/sink_lines.h"
#include "support/test_env.h"
#include "vandu/iges_host_hooks.h"
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_assemblytag.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_shelltag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

using vandu_test::IgesComposer;

// The sink and the bus are shared by all tests of the process, so a test either clears them before
// it loads or compares counts taken before and after.
KIVOStreamFormatter& sink() { return IGES_System::Instance.getSink(); }
KIVOEventBus& bus() { return *KIVOEventBus::GetEventBus(); }

// Directory numbers go into parameter data as plain decimal text; this gives that text.
std::string de(int n) { return std::to_string(n); }

// The composed file written to a temporary folder.
struct FileOnDisk {
    // The path is built from the folder, so dir has to stay declared before path: members are
    // initialised in the order of declaration, not of this list.
    explicit FileOnDisk(const std::string& bytes, const std::string& name = "load.igs") : path(dir.file(name)) {
        vandu_test::writeFile(path, bytes);
    }
    vandu_test::TempDir dir;
    std::string path;
};

// A reader document; its bodies are released and the shell lookups emptied
// at the end.
struct Doc {
    Doc() {
        vandu_test::recordMessages();
        IGES_ShellTag::emptyLookups();
    }
    // Bodies of both lists are released while the document still exists, since the lists are
    // reached through it. The null check lets a test destroy the document early by resetting doc.
    ~Doc() {
        if (doc) {
            for (const IGES_BodyTagHandle& body : doc->getSolids()) body->release();
            for (const IGES_BodyTagHandle& body : doc->getTopolBadSolids()) body->release();
            doc.reset();
        }
        IGES_ShellTag::emptyLookups();
    }
    // Returns the result of preProcess alone; DoLoad is expected to succeed. Tests in which DoLoad
    // itself must fail call the two steps on their own.
    KIVRResult loadPath(const std::string& path) {
        EXPECT_EQ(doc->DoLoad(KIVOFileHandle(path.c_str()), KIVODocument::FT_Foreign), 0);
        return doc->preProcess();
    }
    std::unique_ptr<IGES_DocumentTag> doc = std::make_unique<IGES_DocumentTag>(true, false);
};

// Line i runs from the origin to (1, i, 0). A directory entry takes two numbers, so line i has DE
// 2i + 1: four lines are DE 1, 3, 5 and 7.
IgesComposer linesFile(int count) {
    IgesComposer c;
    for (int i = 0; i < count; ++i) c.add(110, "0.,0.,0.,1.," + de(i) + ".,0.");
    return c;
}

// ---- Units and hooks

double g_metres = -1.0;
// Neither host callback passes -1 here, so a value still at -1 after a load shows that the
// callback did not run.
int g_unit = -1;
void hostUnit(double metres) { g_metres = metres; }
void panelUnit(KIVOUnit unit) { g_unit = unit; }

TEST(DocumentLoad, TheUnitComesFromTheFlagAndTheNameFromTheNameField) {
    struct Case {
        const char* name;
        double scale;
    };
    KIVOIGESFuncCallBacks::unitCallBack = hostUnit;
    KIVOUtlControlPanel::readUnitCallback = panelUnit;
    // Both cases carry unit flag 1, inches, and differ only in the name. "MM" therefore keeps its
    // name but still gets the scale 25.4: the name field never decides the scale.
    for (const Case& k : {Case{"IN", 25.4}, Case{"MM", 25.4}}) {
        SCOPED_TRACE(k.name);
        IgesComposer c = linesFile(1);
        // Global parameter 14 is the unit flag and 15 the unit name, written as a Hollerith
        // string.
        c.setGlobalParam(14, "1").setGlobalParam(15, vandu_test::hollerith(k.name));
        FileOnDisk file(c.build());
        Doc d;
        g_metres = -1.0;
        g_unit = -1;
        EXPECT_EQ(d.loadPath(file.path), 0);
        Gk_Unit unit;
        ASSERT_EQ(d.doc->GetUnit(unit), 0);
        EXPECT_EQ(unit.name(), k.name);
        EXPECT_DOUBLE_EQ(unit.scale(), k.scale);
        // One inch in metres, so the host gets the size of the unit itself and not the scale of
        // 25.4 that the document reports.
        EXPECT_DOUBLE_EQ(g_metres, 0.0254);
        EXPECT_EQ(g_unit, 8);
    }
    // The callbacks are static and would go on being called by the loads of later tests.
    KIVOIGESFuncCallBacks::reset();
    KIVOUtlControlPanel::readUnitCallback = nullptr;
}

// ---- Roots

TEST(DocumentLoad, EveryRootBecomesABodyListedInOrderAndTheSummaryNamesThem) {
    FileOnDisk file(linesFile(4).build());
    Doc d;
    bus().ClearEvents();
    EXPECT_EQ(d.loadPath(file.path), 0);
    ASSERT_EQ(d.doc->GetNumberOfSolids(), 4);
    EXPECT_TRUE(d.doc->GetSolidAt(0)->IsWireBody());
    // The first and last of the four roots, DE 1 and DE 7, show that the bodies keep the order of
    // the file.
    EXPECT_EQ(d.doc->GetSolidAt(0)->getIGESEntity()->DE_line(), 1);
    EXPECT_EQ(d.doc->GetSolidAt(3)->getIGESEntity()->DE_line(), 7);
    EXPECT_EQ(d.doc->getIGEntNum(), 4);
    EXPECT_EQ(bus().CountOfKind("ProgressStatusEvent"), 1);
    ASSERT_EQ(bus().CountOfKind("ConversionSummaryEvent"), 1);
    // A second pre-processing loads nothing and fires nothing.
    bus().ClearEvents();
    EXPECT_EQ(d.doc->preProcess(), 0);
    EXPECT_EQ(bus().Events().size(), 0u);
    EXPECT_EQ(d.doc->GetNumberOfSolids(), 4);
}

TEST(DocumentLoad, TheSummaryEventCarriesTheBodyPointers) {
    FileOnDisk file(linesFile(2).build());
    Doc d;
    std::vector<void*> objects;
    int count = -1, total = 0;
    // The cast relies on the subscription: only events of this kind reach the handler. It captures
    // locals by reference, so it has to be unsubscribed before the test returns.
    const int id = bus().Subscribe("ConversionSummaryEvent", [&](const KIVOEvent& e) {
        const auto& summary = static_cast<const KIVOConversionSummaryEvent&>(e);
        objects = summary.GetObjects();
        count = summary.GetCount();
        total = summary.GetTotal();
    });
    EXPECT_EQ(d.loadPath(file.path), 0);
    bus().Unsubscribe(id);
    EXPECT_EQ(count, 2);
    // The event carries -1 as its total, whatever the count is. The local starts at 0, so the -1
    // must have come from the event.
    EXPECT_EQ(total, -1);
    ASSERT_EQ(objects.size(), 2u);
    // The event holds the same body objects that the document lists, in the same order, and not
    // copies of them.
    EXPECT_EQ(objects[0], d.doc->GetSolidAt(0));
    EXPECT_EQ(objects[1], d.doc->GetSolidAt(1));
}

TEST(DocumentLoad, ASolidOfBadTopologyGoesAsTheSheetOfItsFaces) {
    vandu_test::CubeFile open;  // the open cube fails the check
    FileOnDisk file(open.c.build());
    Doc d;
    EXPECT_EQ(d.loadPath(file.path), 0);
    // One solid gives two entries: the sheet of its six faces in the normal list, and the solid
    // that failed in the list of bad ones. A caller that releases bodies has to go through both.
    ASSERT_EQ(d.doc->GetNumberOfSolids(), 1);
    EXPECT_TRUE(d.doc->GetSolidAt(0)->IsSheetBody());
    EXPECT_FALSE(d.doc->GetSolidAt(0)->IsTopologyBody());
    EXPECT_EQ(d.doc->GetSolidAt(0)->getNumberOfTrimFaces(), 6);
    ASSERT_EQ(d.doc->getTopolBadSolids().Count(), 1);
    EXPECT_TRUE(d.doc->getTopolBadSolids()[0]->isTopolBad());

    vandu_test::CubeFile::Options closed;
    closed.closed = true;
    vandu_test::CubeFile good(closed);
    FileOnDisk goodFile(good.c.build());
    Doc e;
    EXPECT_EQ(e.loadPath(goodFile.path), 0);
    ASSERT_EQ(e.doc->GetNumberOfSolids(), 1);
    EXPECT_TRUE(e.doc->GetSolidAt(0)->IsTopologyBody());
    EXPECT_EQ(e.doc->getTopolBadSolids().Count(), 0);
}

// Whether the 186 is a root or the member of a group, a solid that fails
// its check goes out as the sheet of its faces and the sink says which
// solid and why; one that passes goes out as a solid without a word.
TEST(DocumentLoad, ASolidSentAsASheetSaysWhichAndWhy) {
    struct Case {
        const char* name;
        bool inGroup;
        bool backFaceTurned;  // its loop runs against its cycle
        bool sheet;
    };
    const std::string prefix = "Solid read as the sheet of its faces";
    for (const Case& k : {Case{"root", false, true, true}, Case{"group member", true, true, true},
                          Case{"sound group member", true, false, false}}) {
        SCOPED_TRACE(k.name);
        vandu_test::CubeFile::Options o;
        o.closed = true;
        // A dependent solid is no root of its own, so in the group cases the 402 added below is
        // the one root and the solid is reached through it.
        o.dependentSolid = k.inGroup;
        if (k.backFaceTurned) o.reversedFace = 4;
        vandu_test::CubeFile cube(o);
        if (k.inGroup) cube.c.add(402, vandu_test::pointerList({cube.solid}), 1);
        FileOnDisk file(cube.c.build());
        Doc d;
        // The line names the cube's first face and not the one given as reversedFace: the clash
        // lies on an edge shared by two faces, and the report names one of them.
        const std::string line = prefix + ", its topology check failed: the two coedges of an edge run the same way" +
                                 " (face DE " + de(cube.faces[0]) + "). DE: " + de(cube.solid);
        // The sink is not cleared between the cases, so the counts are taken before the load and
        // only the difference is checked.
        const int exact = vandu_test::sinkLinesEqualTo(line);
        const int any = vandu_test::sinkLinesContaining(prefix);
        EXPECT_EQ(d.loadPath(file.path), 0);
        ASSERT_EQ(d.doc->GetNumberOfSolids(), 1);
        EXPECT_EQ(d.doc->GetSolidAt(0)->IsSheetBody(), k.sheet);
        EXPECT_EQ(d.doc->GetSolidAt(0)->IsTopologyBody(), !k.sheet);
        EXPECT_EQ(d.doc->getTopolBadSolids().Count(), k.sheet ? 1 : 0);
        EXPECT_EQ(vandu_test::sinkLinesEqualTo(line) - exact, k.sheet ? 1 : 0);
        // Counting by the prefix as well catches a second report with another reason or another
        // DE, which the exact comparison would miss.
        EXPECT_EQ(vandu_test::sinkLinesContaining(prefix) - any, k.sheet ? 1 : 0);
    }
}

// A solid that fails its check as a part of an assembly (a group read as an
// assembly, or the member of a part definition placed by an instance) is
// placed as the sheet of its faces, and the sink says which and why as it
// does for a root.
TEST(DocumentLoad, APartSolidSentAsASheetSaysWhichAndWhy) {
    struct Case {
        const char* name;
        bool groupAsAssembly;  // else a 308 placed by a 408
    };
    // The option and the assembly maps are static. The destructor puts the option back and empties
    // the maps even when an ASSERT leaves the test halfway.
    struct Restore {
        const int was = iges_options::get_ir_treat_GroupEntAsSubfig();
        ~Restore() {
            iges_options::set_ir_treat_GroupEntAsSubfig(was);
            IGES_DocumentTag::cleanAssemblyMaps();
        }
    } restore;
    for (const Case& k : {Case{"group read as an assembly", true}, Case{"part definition", false}}) {
        SCOPED_TRACE(k.name);
        // With the option on, the 402 itself is read as an assembly. The other case switches it
        // off and gets its assembly from the 308 and 408.
        iges_options::set_ir_treat_GroupEntAsSubfig(k.groupAsAssembly ? 1 : 0);
        vandu_test::CubeFile::Options o;
        o.closed = true;
        o.dependentSolid = true;
        o.reversedFace = 4;
        vandu_test::CubeFile cube(o);
        if (k.groupAsAssembly) {
            cube.c.add(402, vandu_test::pointerList({cube.solid}), 1);
        } else {
            const int definition = cube.c.add(308, "0," + vandu_test::hollerith("PART") + "," +
                                                       vandu_test::pointerList({cube.solid}), 0, "00000200");
            // The instance places the definition with no offset and scale 1, so the part stays
            // where it was defined.
            cube.c.add(408, de(definition) + ",0.,0.,0.,1.");
        }
        FileOnDisk file(cube.c.build());
        const std::string line =
            "Solid read as the sheet of its faces, its topology check failed: the two coedges of an edge run "
            "the same way (face DE " + de(cube.faces[0]) + "). DE: " + de(cube.solid);
        const int before = vandu_test::sinkLinesEqualTo(line);
        {
            // The inner block ends the document, and releases the bodies it lists, before the
            // assembly maps are cleaned and the next case begins.
            Doc d;
            EXPECT_EQ(d.loadPath(file.path), 0);
            ASSERT_EQ(d.doc->GetAssemblies().Count(), 1);
            KIVODynamicArray<IGES_BodyTagHandle> bodies;
            // The part is reached through the assembly that places it; the sheet has to have taken
            // the solid's place there too.
            d.doc->GetAssemblies()[0]->fetchReferredBodies(bodies);
            ASSERT_EQ(bodies.Count(), 1);
            EXPECT_TRUE(bodies[0]->IsSheetBody());
            EXPECT_FALSE(bodies[0]->IsTopologyBody());
            EXPECT_EQ(bodies[0]->getNumberOfTrimFaces(), 6);
            EXPECT_EQ(vandu_test::sinkLinesEqualTo(line) - before, 1);
        }
        IGES_DocumentTag::cleanAssemblyMaps();
    }
}

// Entries moved by matrices of their own over shared entities: one plane
// under two trimmed surfaces moved +20 and +40 in x, and two cubes over one
// set of edge curves, the first moved +20. Every face's surface and edge
// curves lie where its vertices are, each owner's geometry moved by its own
// matrix alone.
TEST(DocumentLoad, AnOwnMatrixMovesThatOwnersGeometryAlone) {
    struct Case {
        const char* file;
        int faces;
        std::vector<double> xLows;  // the least x of the vertices of each body
    };
    // The least x tells whose matrix was applied. The cube left in place starts at -5 and the one
    // moved by +20 at 15; the two surfaces start at 20 and 40. A matrix applied twice, or to the
    // wrong owner, would shift these numbers.
    for (const Case& k : {Case{"shared-surface-two-own-transforms.igs", 2, {20.0, 40.0}},
                          Case{"shared-edges-first-solid-moved-cube.igs", 12, {15.0, -5.0}}}) {
        SCOPED_TRACE(k.file);
        Doc d;
        EXPECT_EQ(d.loadPath(vandu_test::fixtureDir() + "/groups/" + k.file), 0);
        ASSERT_EQ(d.doc->GetNumberOfSolids(), static_cast<int>(k.xLows.size()));
        int faces = 0;
        for (int b = 0; b < d.doc->GetNumberOfSolids(); ++b) {
            const IGES_BodyTagHandle body = d.doc->GetSolidAt(b);
            // A solid gives its faces through getFaces, a sheet through getTrimFaces; the fixtures
            // have bodies of both kinds.
            KIVODynamicArray<IGES_FaceTagHandle> bodyFaces = body->IsTopologyBody() ? body->getFaces()
                                                                                     : body->getTrimFaces();
            KIVOBox3D box;
            body->GetBoundingBox(box);
            EXPECT_NEAR(box.low().x(), k.xLows[b], 1e-9) << b;
            for (const IGES_FaceTagHandle& face : bodyFaces) {
                ++faces;
                // The limits start inverted, so the first vertex sets both. They hold the x range
                // of this face's vertices, against which its curves and surface are measured.
                double low = 1e300, high = -1e300;
                for (const IGES_EdgeTagHandle& edge : face->getEdges())
                    for (const IGES_VertexTagHandle& v : {edge->getStartVertex(), edge->getEndVertex()})
                        if (v) {
                            low = std::min(low, v->getPoint().x());
                            high = std::max(high, v->getPoint().x());
                        }
                // Each edge's curve runs between its vertices.
                for (const IGES_EdgeTagHandle& edge : face->getEdges()) {
                    const KIVOSequenceBaseCurveHandle curve = edge->getCurve();
                    ASSERT_TRUE(curve);
                    // evaluate returns a point that the caller owns, and the unique_ptr frees it.
                    // The middle of the domain is used since it lies inside the edge, away from
                    // the vertices that gave the range.
                    const std::unique_ptr<KIVOPoint> middle(curve->evaluate(curve->getDomain().mid()));
                    ASSERT_TRUE(middle);
                    EXPECT_GE(middle->coord(0), low - 1e-9) << b;
                    EXPECT_LE(middle->coord(0), high + 1e-9) << b;
                }
                const Gk_Span span = face->getSpan();
                // The middle of the face's own span is evaluated on its surface. Were the surface
                // moved by the other owner's matrix, the point would land outside the range of the
                // vertices, for instance 20 off for the plane.
                const KIVOPoint3D centre =
                    face->getSurface()->eval(KIVOPoint2D(span.uDomain().mid(), span.vDomain().mid()), nullptr);
                EXPECT_GE(centre.x(), low - 1e-9) << b;
                EXPECT_LE(centre.x(), high + 1e-9) << b;
            }
        }
        // Guards against loops that ran over too few faces and so checked nothing: two sheets of
        // one face each, or two cubes of six.
        EXPECT_EQ(faces, k.faces);
    }
}

TEST(DocumentLoad, ARootOfNoBodyGivesOneSinkLineAndTheOthersStay) {
    // Seven lines, then a line rail (dependent) and a ruled surface over it
    // twice, which has no surface: DE 17.
    IgesComposer c = linesFile(7);
    // The rail is dependent so that it does not count as a root and give a body of its own.
    const int rail = c.add(110, "0.,0.,0.,1.,0.,0.", 0, "00010000");
    const int ruled = c.add(118, de(rail) + "," + de(rail) + ",0,0");
    // Seven lines take DE 1 to 13 and the rail DE 15, which leaves 17 for the ruled surface. The
    // expected sink line below has that number written into it.
    ASSERT_EQ(ruled, 17);
    FileOnDisk file(c.build());
    Doc d;
    sink().clearLines();
    EXPECT_EQ(d.loadPath(file.path), 0);
    EXPECT_EQ(d.doc->GetNumberOfSolids(), 7);
    // The sheet says which face failed; the document says once which root
    // gave nothing.
    std::vector<std::string> roots;
    // rfind with position 0 matches only at the start of a line. Lines reported by the sheet are
    // skipped this way, and only the document's own are compared.
    for (const std::string& line : sink().lines())
        if (line.rfind("Entity failed to get converted as root.", 0) == 0) roots.push_back(line);
    EXPECT_EQ(roots, std::vector<std::string>{"Entity failed to get converted as root. DE: 17"});
}

TEST(DocumentLoad, CopiousDataOfOnePointIsPassedOverSilently) {
    IgesComposer c;
    // All the points lie at the origin, so the entity has no length to make a wire from. It must
    // leave neither a body nor a line in the sink.
    c.add(106, "1,3,0.,0.,0.,0.,0.,0.,0.,0.,0.", 2);
    c.add(110, "0.,0.,0.,1.,0.,0.");
    FileOnDisk file(c.build());
    Doc d;
    sink().clearLines();
    EXPECT_EQ(d.loadPath(file.path), 0);
    ASSERT_EQ(d.doc->GetNumberOfSolids(), 1);
    EXPECT_EQ(d.doc->GetSolidAt(0)->getIGESEntity()->entity_id(), 110);
    EXPECT_EQ(sink().lineCount(), 0);
}

TEST(DocumentLoad, ARootOfACompositeRuledSurfaceGivesTheBodyOfItsPieces) {
    IgesComposer c;
    const int m1 = c.add(110, "0.,0.,0.,1.,0.,0.", 0, "00010000");
    const int m2 = c.add(110, "1.,0.,0.,2.,0.,0.", 0, "00010000");
    // The two pieces meet at x = 1 and together span 0 to 2, as does the other rail. All the
    // curves are dependent, so the ruled surface is the only root.
    const int composite = c.add(102, vandu_test::pointerList({m1, m2}), 0, "00010000");
    const int other = c.add(110, "0.,1.,0.,2.,1.,0.", 0, "00010000");
    const int ruled = c.add(118, de(composite) + "," + de(other) + ",0,0");
    FileOnDisk file(c.build());
    Doc d;
    EXPECT_EQ(d.loadPath(file.path), 0);
    ASSERT_EQ(d.doc->GetNumberOfSolids(), 1);
    const IGES_BodyTag* body = d.doc->GetSolidAt(0);
    // One face for each piece of the composite. Both faces refer to the same ruled surface, since
    // the pieces have no surface entity of their own in the file.
    ASSERT_EQ(body->getNumberOfTrimFaces(), 2);
    for (const IGES_FaceTagHandle& face : body->getTrimFaces()) EXPECT_EQ(face->getIGESEntity()->DE_line(), ruled);
}

// ---- Nothing to translate, and failures

TEST(DocumentLoad, AFileWithoutRootsIsNothingToTranslate) {
    IgesComposer c;
    // The file is readable and has an entity, but a dependent one, so no root is left to convert.
    c.add(110, "0.,0.,0.,1.,0.,0.", 0, "00010000");
    FileOnDisk file(c.build());
    {
        Doc d;
        // read answers 1 here, because the file itself could be read, while Load answers 2 for
        // nothing to translate. Neither is the failure code.
        EXPECT_EQ(d.doc->read(file.path.c_str(), true), 1);
        EXPECT_EQ(d.doc->GetNumberOfSolids(), 0);
        EXPECT_EQ(d.doc->Load(), 2);
    }
    Doc d;
    KIVOError::Clear();
    bus().ClearEvents();
    std::vector<int> counts;
    const int id = bus().Subscribe("ConversionSummaryEvent", [&](const KIVOEvent& e) {
        // Each event adds its count to the vector, so the comparison with {0} also proves that
        // exactly one event was fired.
        counts.push_back(static_cast<const KIVOConversionSummaryEvent&>(e).GetCount());
    });
    EXPECT_EQ(d.loadPath(file.path), 2);
    bus().Unsubscribe(id);
    EXPECT_EQ(KIVOError::LastLine(), "No Entity to Translate");
    EXPECT_EQ(counts, std::vector<int>{0});
    // Nothing was built: the next pre-processing tries again.
    bus().ClearEvents();
    EXPECT_EQ(d.doc->preProcess(), 2);
    EXPECT_EQ(bus().CountOfKind("ConversionSummaryEvent"), 1);
}

TEST(DocumentLoad, BinaryAndCompressedFilesAreFailuresNotNothingToTranslate) {
    for (char form : {'B', 'C'}) {
        SCOPED_TRACE(form);
        std::vector<std::string> records = linesFile(2).lines();
        // Column 73 of the first record, index 72, normally holds the section letter S. B or C
        // there marks the binary or the compressed form.
        records[0][72] = form;
        FileOnDisk file(IgesComposer::join(records));
        Doc d;
        KIVOError::Clear();
        bus().ClearEvents();
        // The failure code, and not the 2 of a file without roots. No "No Entity to Translate"
        // line is written, though the summary event is still fired once.
        EXPECT_EQ(d.loadPath(file.path), 0x1000002);
        EXPECT_EQ(KIVOError::LineCount(), 0);
        EXPECT_EQ(bus().CountOfKind("ConversionSummaryEvent"), 1);
        EXPECT_EQ(d.doc->read(file.path.c_str(), true), 0);
    }
}

TEST(DocumentLoad, MissingFiles) {
    Doc d;
    vandu_test::TempDir dir;
    const std::string missing = dir.file("missing.igs");
    // DoLoad has a code of its own for a file that is missing and leaves the header empty;
    // preProcess then answers with the general failure.
    EXPECT_EQ(d.doc->DoLoad(KIVOFileHandle(missing.c_str()), KIVODocument::FT_Foreign), 0x100000d);
    EXPECT_EQ(d.doc->GetFileHeader().Count(), 0);
    EXPECT_EQ(d.doc->preProcess(), 0x1000002);
    // Cleared only now, so that the single message 822 counted below belongs to read and not to
    // the calls before it.
    vandu_test::clearMessages();
    EXPECT_EQ(d.doc->read(missing.c_str(), true), 0);
    ASSERT_EQ(vandu_test::messageCount(822), 1);
    EXPECT_NE(vandu_test::messageTexts(822)[0].find(missing), std::string::npos);
    // Neither a path nor a file.
    Doc e;
    EXPECT_EQ(e.doc->DoLoad(KIVOFileHandle(), KIVODocument::FT_Foreign), 0x1000002);
    EXPECT_EQ(e.doc->Load(), 0x1000002);
    // Like read, load reports failure as 0, whereas DoLoad, Load and preProcess report success as
    // 0.
    EXPECT_EQ(e.doc->load(nullptr, false, nullptr), 0);
}

// A hook that makes the conversion of one root fail.
int g_failAt = -1;
bool g_abort = false;
// Called with each root before its body is listed. It throws only at the root whose DE is
// g_failAt, and -1 matches none; g_abort chooses between an abort and an ordinary exception.
void failOnce(const iges_entityHandle& root) {
    if (root->DE_line() != g_failAt) return;
    if (g_abort) throw KIVOAbortException();
    throw std::runtime_error("one root fails");
}

TEST(DocumentLoad, AFailingRootIsLostAloneButAnAbortEndsTheLoad) {
    FileOnDisk file(linesFile(3).build());
    IGES_DocumentTag::rootConversionHook = failOnce;
    // DE 3 is the second of the three lines, so DE 1 and DE 5 must survive.
    g_failAt = 3;
    g_abort = false;
    {
        Doc d;
        EXPECT_EQ(d.loadPath(file.path), 0);
        ASSERT_EQ(d.doc->GetNumberOfSolids(), 2);
        EXPECT_EQ(d.doc->GetSolidAt(0)->getIGESEntity()->DE_line(), 1);
        EXPECT_EQ(d.doc->GetSolidAt(1)->getIGESEntity()->DE_line(), 5);
    }
    g_abort = true;
    {
        Doc d;
        bus().ClearEvents();
        EXPECT_EQ(d.loadPath(file.path), 0x1000002);
        EXPECT_EQ(bus().CountOfKind("ConversionSummaryEvent"), 0);
        // read lets the abort through to its caller, while preProcess turns the same abort into a
        // result code.
        EXPECT_THROW(d.doc->read(file.path.c_str(), true), KIVOAbortException);
    }
    // The hook is static and would otherwise see the roots of every later load.
    IGES_DocumentTag::rootConversionHook = nullptr;
}

// A hook that makes the last root of a file fail, by an abort or a lack of
// memory, after the others (an assembly among them) have been converted.
int g_rootsSeen = 0;
int g_rootsBeforeFailure = 0;
bool g_failByAbort = true;
// The count goes up before the comparison: with g_rootsBeforeFailure at 3, calls one to three
// return and the fourth throws. Both counters have to be set before each load.
void failAtTheLastRoot(const iges_entityHandle&) {
    if (++g_rootsSeen <= g_rootsBeforeFailure) return;
    if (g_failByAbort) throw KIVOAbortException();
    throw std::bad_alloc();
}

TEST(DocumentLoad, AnAbandonedLoadLeavesNothingAndEveryLaterCallAnswersTheFailure) {
    IgesComposer c = linesFile(3);
    // The member and the definition are dependent, so the roots are the three lines and the
    // instance, four in all.
    const int member = c.add(110, "0.,0.,0.,0.,0.,1.", 0, "00010000");
    const int definition =
        c.add(308, "0," + vandu_test::hollerith("PART") + "," + vandu_test::pointerList({member}), 0, "00010000");
    c.add(408, std::to_string(definition) + ",10.,20.,30.,1.");
    FileOnDisk file(c.build());
    // The destructor takes the hook off even if an ASSERT ends the test early.
    struct HookSet {
        HookSet() { IGES_DocumentTag::rootConversionHook = failAtTheLastRoot; }
        ~HookSet() { IGES_DocumentTag::rootConversionHook = nullptr; }
    } hook;
    for (bool abort : {true, false}) {
        SCOPED_TRACE(abort ? "abort" : "lack of memory");
        g_failByAbort = abort;
        g_rootsSeen = 0;
        g_rootsBeforeFailure = 3;  // three lines and the instance: the last one fails
        Doc d;
        ASSERT_EQ(d.doc->DoLoad(KIVOFileHandle(file.path.c_str()), KIVODocument::FT_Foreign), 0);
        bus().ClearEvents();
        // The two failures leave preProcess differently: an abort becomes a result code, while the
        // lack of memory is thrown on as a KIVOAllocException.
        if (abort) {
            EXPECT_EQ(d.doc->preProcess(), 0x1000002);
        } else {
            EXPECT_THROW(d.doc->preProcess(), KIVOAllocException);
        }
        EXPECT_EQ(g_rootsSeen, 4);
        // The second round shows that the preProcess call in the first one changed nothing and
        // left the document empty.
        for (int call = 0; call < 2; ++call) {
            EXPECT_EQ(d.doc->GetNumberOfSolids(), 0);
            EXPECT_EQ(d.doc->getTopolBadSolids().Count(), 0);
            EXPECT_EQ(d.doc->GetAssemblies().Count(), 0);
            EXPECT_FALSE(d.doc->GetRootAssembly());
            // Answered at once: nothing is read again, nothing fired.
            EXPECT_EQ(d.doc->preProcess(), 0x1000002);
            // Still four: had the file been read again, the hook would have been called again and
            // the count would have risen.
            EXPECT_EQ(g_rootsSeen, 4);
        }
        EXPECT_EQ(bus().CountOfKind("ConversionSummaryEvent"), 0);
        // The map is static and outlives the document, so an entry left by the abandoned load
        // could be met by the next one.
        EXPECT_EQ(IGES_DocumentTag::aMap.Count(), 0);
    }
    // Without the failure the same file gives its bodies and its assembly.
    g_rootsSeen = 0;
    // Now all four roots pass the hook: the lines give three bodies, and the instance gives an
    // assembly instead of a fourth body.
    g_rootsBeforeFailure = 4;
    {
        Doc d;
        EXPECT_EQ(d.loadPath(file.path), 0);
        EXPECT_EQ(d.doc->GetNumberOfSolids(), 3);
        EXPECT_EQ(d.doc->GetAssemblies().Count(), 1);
    }
}

TEST(DocumentLoad, TheHiddenRootsOfEachLoadAreCountedFromZero) {
    IgesComposer c = linesFile(1);
    // The second line is hidden by its status field, so each load has exactly one hidden root to
    // report.
    c.add(110, "0.,0.,0.,0.,1.,0.", 0, "01000000");
    FileOnDisk file(c.build());
    for (int load = 0; load < 2; ++load) {
        Doc d;
        vandu_test::clearMessages();
        EXPECT_EQ(d.loadPath(file.path), 0);
        ASSERT_EQ(vandu_test::messageCount(910), 1);
        // The message must show a 1 and no 2. A counter kept from one load to the next would show
        // 2 in the second round.
        EXPECT_NE(vandu_test::messageTexts(910)[0].find("1"), std::string::npos) << vandu_test::messageTexts(910)[0];
        EXPECT_EQ(vandu_test::messageTexts(910)[0].find("2"), std::string::npos) << vandu_test::messageTexts(910)[0];
    }
}

TEST(DocumentLoad, AnEarlierDocumentsTreeIsNotJoinedAndStaysWhole) {
    FileOnDisk file(linesFile(1).build());
    IGES_AssemblyTagHandle earlier(new IGES_AssemblyTag);
    earlier->definition = new iges_subfigdef_308();
    // Puts a tree into the static map as if another document had left it there. The local handle
    // keeps that tree alive once the map is emptied.
    IGES_DocumentTag::aMap.Add(earlier->definition, earlier);
    Doc d;
    EXPECT_EQ(d.loadPath(file.path), 0);
    // The load drops the entry from the map, and a file of plain lines has no root assembly, so
    // the earlier tree must not turn up as one.
    EXPECT_EQ(IGES_DocumentTag::aMap.Count(), 0);
    EXPECT_EQ(d.doc->GetRootAssembly(), IGES_AssemblyTagHandle());
    // Destroyed here and not at the end of the test, so that the next line sees what the
    // document's destructor leaves of the earlier tree.
    d.doc.reset();
    EXPECT_TRUE(earlier->definition);  // not released by the new document
}

// ---- DoLoad and the FILE road

TEST(DocumentLoad, DoLoadReadsTheHeaderOfEachNewFileOnce) {
    IgesComposer first = linesFile(1), second = linesFile(1);
    // Global parameter 21 is the author, the field used here to tell which file the header came
    // from.
    first.setGlobalParam(21, vandu_test::hollerith("First"));
    second.setGlobalParam(21, vandu_test::hollerith("Second"));
    FileOnDisk a(first.build(), "a.igs");
    FileOnDisk b(second.build(), "b.igs");
    Doc d;
    KIVOString author;
    EXPECT_EQ(d.doc->DoLoad(KIVOFileHandle(a.path.c_str()), KIVODocument::FT_Foreign), 0);
    d.doc->GetFileHeader().Get(KIVOFileHeader::AUTHOR)->GetValue(author);
    EXPECT_EQ(author.toUtf8(), "First");
    EXPECT_EQ(d.doc->DoLoad(KIVOFileHandle(b.path.c_str()), KIVODocument::FT_Foreign), 0);
    d.doc->GetFileHeader().Get(KIVOFileHeader::AUTHOR)->GetValue(author);
    EXPECT_EQ(author.toUtf8(), "Second");
    // The same file again is not read again.
    vandu_test::writeFile(b.path, first.build());
    EXPECT_EQ(d.doc->DoLoad(KIVOFileHandle(b.path.c_str()), KIVODocument::FT_Foreign), 0);
    d.doc->GetFileHeader().Get(KIVOFileHeader::AUTHOR)->GetValue(author);
    EXPECT_EQ(author.toUtf8(), "Second");
}

TEST(DocumentLoad, APathLongerThanAThousandCharactersIsUsedWhole) {
    FileOnDisk file(linesFile(2).build());
    // Each "/." names the same folder again, so the path grows past 1100 characters without
    // needing a deep folder tree and still leads to the file.
    std::string path = file.dir.path();
    while (path.size() < 1100) path += "/.";
    path += "/load.igs";
    Doc d;
    EXPECT_EQ(d.loadPath(path), 0);
    EXPECT_EQ(d.doc->GetNumberOfSolids(), 2);
}

TEST(DocumentLoad, AnOpenFileScannedAtDoLoadIsReadWholeByPreProcess) {
    FileOnDisk file(linesFile(3).build());
    FILE* stream = std::fopen(file.path.c_str(), "rb");
    ASSERT_TRUE(stream);
    {
        Doc d;
        // The false leaves the stream with the caller, so neither the handle nor the document may
        // close it.
        EXPECT_EQ(d.doc->DoLoad(KIVOFileHandle(stream, false), KIVODocument::FT_Foreign), 0);
        ASSERT_NE(d.doc->getFileHeader(), nullptr);
        EXPECT_STREQ(d.doc->getFileHeader()->author, "Author");
        // The scan for the header has already moved the stream's position. All three lines are
        // found only if reading starts again from the beginning.
        EXPECT_EQ(d.doc->preProcess(), 0);
        EXPECT_EQ(d.doc->GetNumberOfSolids(), 3);
    }
    // The stream is the caller's: still open.
    EXPECT_EQ(std::fseek(stream, 0, SEEK_SET), 0);
    std::fclose(stream);
}

TEST(DocumentLoad, ScanfilePrintsTheSummaryOrSaysTheFileCannotBeOpened) {
    FileOnDisk file(linesFile(2).build());
    vandu_test::TempDir dir;
    const std::string logPath = dir.file("scan.log");
    FILE* log = std::fopen(logPath.c_str(), "w");
    ASSERT_TRUE(log);
    // There is no Doc in this test to install the recorder, so it is done here, before the first
    // scan.
    vandu_test::recordMessages();
    vandu_test::clearMessages();
    IGES_DocumentTag::scanfile(file.path.c_str(), log);
    EXPECT_GT(vandu_test::recordedMessages().size(), 0u);
    EXPECT_EQ(vandu_test::messageCount(822), 0);
    vandu_test::clearMessages();
    // A missing file gives message 822, the same one that read gives. The scan of the good file
    // must not give it, as checked above.
    IGES_DocumentTag::scanfile(dir.file("missing.igs").c_str(), log);
    EXPECT_EQ(vandu_test::messageCount(822), 1);
    EXPECT_GE(std::fputs("", log), 0);  // the caller's log is still open
    std::fclose(log);
}

}  // namespace
