// The B-rep exporter of the reading side: every question on a null element,
// the walk of a cube's tag tree down to its vertices, faces without loops,
// lumps with open shells, and the coedges around edges asked in any order.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kivo/host/kivo_census.h"
#include "kivo/kernel/gk_surface_callback.h"
#include "kivo/kernel/kivo_curve_callback.h"
#include "support/brep_cube.h"
#include "support/host_run.h"
#include "support/loaded_document.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_msbo_186.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_representation/iges_attribute_exporter.h"
#include "vandu_representation/iges_brep_exporter.h"
#include "vandu_representation/iges_export_element.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_solid_handles.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

namespace {

using vandu_test::CubeFile;

// An empty domain still carries ends and a tolerance, so all four values are checked: one that is
// empty but has ends other than zero fails here. The comparison is exact because these are set
// defaults, not computed numbers.
bool isEmptyDomain(const Gk_Domain& d) {
    return d.isEmpty() && d.start() == 0.0 && d.end() == 0.0 && d.tolerance() == Gk_Def::FuzzKnot;
}

TEST(BRepExporter, NullElements) {
    KIVOIgesBRepExporter x(nullptr);
    // Without a document there are no bodies.
    EXPECT_EQ(x.GetNumberOfBodies(), 0);
    EXPECT_EQ(x.GetBodyAt(0), nullptr);

    EXPECT_EQ(x.Copy(nullptr), nullptr);
    // Moving a null element answers unsupported, while moving a real body, as a later test does,
    // answers success.
    EXPECT_EQ(x.ApplyTransform(nullptr, KIVOMorph3D()), KIVR_UNSUPPORTED);
    EXPECT_FALSE(x.IsTopologyBody(nullptr));
    EXPECT_FALSE(x.IsSheetBody(nullptr));
    EXPECT_FALSE(x.IsWireBody(nullptr));
    EXPECT_FALSE(x.IsVertexBody(nullptr));
    EXPECT_FALSE(x.IsLumpSolid(nullptr));
    // The answers for null are not uniformly false: the surface sense and the degenerate loop say
    // true. A shared early return of false for null elements would break these two.
    EXPECT_TRUE(x.HasSurfaceSameSense(nullptr));
    EXPECT_TRUE(x.IsLoopDegenerate(nullptr));
    EXPECT_FALSE(x.IsLoopOuter(nullptr));
    EXPECT_FALSE(x.GetCoedgeEdgeSense(nullptr));
    // The same 2 is expected further down for a face without loops, so null and a bare face share
    // one default.
    EXPECT_EQ(x.GetTrimCurvePreference(nullptr), 2);
    EXPECT_EQ(x.ReleaseGeometryOfTopology(nullptr, 0), KIVR_UNSUPPORTED);

    // Gathering the answers lets one loop check them all. A failure shows the wrong count but not
    // which call gave it, so compare the calls one by one when this fails.
    const int counts[] = {
        x.GetNumberOfLumpsFromBody(nullptr),      x.GetNumberOfFacesFromBody(nullptr),
        x.GetNumberOfEdgesFromBody(nullptr),      x.GetNumberOfShellsFromLump(nullptr),
        x.GetNumberOfFacesFromShell(nullptr),     x.GetNumberOfLoopsFromFace(nullptr),
        x.GetNumberOfEdgesFromFace(nullptr),      x.GetNumberOfCoedgesFromLoop(nullptr),
        x.GetNumberOfCoedgesFromEdge(nullptr),    x.GetNumberOfEdgesFromVertex(nullptr),
        x.GetNumberOfTrimFacesFromBody(nullptr),  x.GetNumberOfTrimLoopsFromFace(nullptr),
        x.GetNumberOfWireEdgesFromBody(nullptr),  x.GetNumberOfWireVerticesFromBody(nullptr),
        x.GetNumberOfFreeVerticesFromBody(nullptr)};
    for (int count : counts) EXPECT_EQ(count, 0);

    // Every pointer converts to const void*, so lookups of different element kinds fit one array.
    // Index 0 is used throughout, the index that would be valid on any element with content.
    const void* elements[] = {
        x.GetLumpFromBodyAt(nullptr, 0),  x.GetFaceFromBodyAt(nullptr, 0),   x.GetEdgeFromBodyAt(nullptr, 0),
        x.GetShellFromLumpAt(nullptr, 0), x.GetFaceFromShellAt(nullptr, 0),  x.GetLoopFromFaceAt(nullptr, 0),
        x.GetEdgeFromFaceAt(nullptr, 0),  x.GetCoedgeFromLoopAt(nullptr, 0), x.GetVertexFromLoop(nullptr),
        x.GetFaceFromLoop(nullptr),       x.GetEdgeFromCoedge(nullptr),      x.GetLoopFromCoedge(nullptr),
        x.GetCoedgePartner(nullptr),      x.GetNextCoedge(nullptr),          x.GetPreviousCoedge(nullptr),
        x.GetCoedgeFromEdgeAt(nullptr, 0), x.GetEdgeStartVertex(nullptr),    x.GetEdgeEndVertex(nullptr),
        x.GetEdgeFromVertexAt(nullptr, 0), x.GetTrimFaceFromBodyAt(nullptr, 0),
        x.GetTrimLoopFromFaceAt(nullptr, 0), x.GetWireEdgeFromBodyAt(nullptr, 0),
        x.GetWireVertexFromBodyAt(nullptr, 0), x.GetFreeVertexFromBodyAt(nullptr, 0)};
    for (const void* element : elements) EXPECT_EQ(element, nullptr);

    // Geometry comes back in handles instead of raw pointers, so an empty one is tested through
    // its conversion to bool.
    EXPECT_FALSE(x.GetWrappedSurface(nullptr));
    EXPECT_FALSE(x.GetWrappedPCurve(nullptr));
    EXPECT_FALSE(x.GetWrappedCurve(nullptr));
    EXPECT_TRUE(isEmptyDomain(x.GetCoedgeDomain(nullptr)));
    EXPECT_TRUE(isEmptyDomain(x.GetEdgeDomain(nullptr)));
    // The member function and the free function of the same name must agree. The braced list holds
    // its own copies of both spans for the whole loop, so the reference stays valid.
    for (const Gk_Span& span : {x.GetFaceSpan(nullptr), GetFaceSpan(nullptr)}) {
        EXPECT_TRUE(isEmptyDomain(span.uDomain()));
        EXPECT_TRUE(isEmptyDomain(span.vDomain()));
    }
    // A missing vertex gives the origin, which a caller cannot tell from a real vertex at (0, 0,
    // 0) by the point alone.
    const KIVOPoint3D point = x.GetPoint(nullptr);
    EXPECT_EQ(point.x(), 0.0);
    EXPECT_EQ(point.y(), 0.0);
    EXPECT_EQ(point.z(), 0.0);
}

TEST(BRepExporter, TheDocumentMakesItForBRep) {
    IGES_DocumentTag doc(true, false);
    KIVOExportRepresentation* rep = nullptr;
    ASSERT_EQ(doc.GetBrelvinExportRep(KIVORepType("BRep"), rep), KIVR_SUCCESS);
    // The cast gives a second pointer to the same object, not a new one, so deleting rep at the
    // end also ends the life of exporter.
    KIVOIgesBRepExporter* exporter = dynamic_cast<KIVOIgesBRepExporter*>(rep);
    ASSERT_NE(exporter, nullptr);
    EXPECT_EQ(exporter->GetDocument(), &doc);
    EXPECT_EQ(exporter->GetType(), KIVORepType("BRep"));
    // A document without bodies.
    EXPECT_EQ(exporter->GetNumberOfBodies(), 0);
    EXPECT_EQ(exporter->GetBodyAt(0), nullptr);
    // Each call makes a new one, owned by the caller.
    KIVOExportRepresentation* second = nullptr;
    ASSERT_EQ(doc.GetBrelvinExportRep(KIVORepType("BRep"), second), KIVR_SUCCESS);
    EXPECT_NE(second, rep);
    delete second;
    delete rep;
}

TEST(BRepExporter, TheUserOptionsOfTheReadAndForTheTarget) {
    IGES_DocumentTag doc(true, false);
    KIVOIgesBRepExporter x(&doc);
    KIVOOptions user;
    // Two entity numbers, 110 and 126, are listed, which is where the count of 2 below comes from.
    user.AddOption("MaskEntitiesByID", KIVOValue("T 110 126"));
    x.SetUserOptions(user);
    EXPECT_EQ(x.ProcessUserOptions(), KIVR_SUCCESS);
    int count = 0;
    int* types = nullptr;
    // The mask is read back through a free function that is given neither the exporter nor the
    // document, so the option has to be stored outside both. The array belongs to the caller, who
    // frees it with delete[].
    api_iges_get_mask_entities(count, types);
    EXPECT_EQ(count, 2);
    delete[] types;
    KIVOOptions target;
    EXPECT_EQ(x.GetRequiredOptions(target), KIVR_SUCCESS);
    // Only the presence of options for the target is checked, not their number or names, so adding
    // one does not disturb this test.
    EXPECT_GT(target.Count(), 0);
}

TEST(BRepExporter, TheAttributeExporterIsItsOwn) {
    KIVOIgesBRepExporter x(nullptr);
    KIVOAttributeExporter* first = nullptr;
    KIVOAttributeExporter* second = nullptr;
    EXPECT_EQ(x.GetAttributeExporter(first), KIVR_SUCCESS);
    EXPECT_EQ(x.GetAttributeExporter(second), KIVR_SUCCESS);
    ASSERT_NE(first, nullptr);
    // Both calls hand out the same object, kept by x. That is why the test does not delete it,
    // unlike the exporters a document makes.
    EXPECT_EQ(first, second);
    EXPECT_NE(dynamic_cast<KIVOIgesAttributeExporter*>(first), nullptr);
}

// A lump built from a composed cube; unhooked at the end.
struct CubeLump {
    // Members are built in the order they are declared: the cube first, then the file composed
    // from it, then the lump. The entity is fetched from file.scan, so the scan must exist before
    // this body runs.
    explicit CubeLump(const CubeFile::Options& o) : cube(o), file(cube.c) {
        const iges_msbo_186Handle solid = kivoHandleCast<iges_msbo_186>(get_new_iges_entity(cube.solid, file.scan));
        // If the entity is missing or is not a 186, the lump stays null. The tests therefore
        // assert the lump before they use element().
        if (solid) lump = IGES_LumpTag::make(solid);
    }
    // A destructor body runs before the members are destroyed, so the lump is unhooked while the
    // file and the cube it came from still exist.
    ~CubeLump() {
        if (lump) lump->unHook();
    }
    // The exporter takes and returns untyped pointers. Going through igesElementOf gives the same
    // pointer form the exporter hands out, so the two can be compared directly.
    void* element() const { return igesElementOf(lump); }
    CubeFile cube;
    vandu_test::ComposedFile file;
    IGES_LumpTagHandle lump;
};

// With the default options every loop entry runs forward and the shell does not close. Tests that
// count partners or expect opposite senses need this variant.
CubeFile::Options closedCube() {
    CubeFile::Options o;
    o.closed = true;
    return o;
}

// The surface calls back with its own definition, and only the plane overload is overridden here,
// so the flag stays false for any other kind and for a null handle.
bool isPlane(const Gk_Surface3Handle& surface) {
    struct Kind : Gk_SurfaceCallback3 {
        bool plane = false;
        void doCallback(const Gk_Plane3Def&, bool) override { plane = true; }
    } kind;
    if (surface) surface->traverse(&kind);
    return kind.plane;
}

// A null curve gives -1, so it cannot pass for the 1 that the tests expect of straight edges.
int curveType(const KIVOCurve3DHandle& curve) {
    KIVOCurveTypeCallback3D type;
    if (!curve) return -1;
    curve->traverse(&type);
    return type.getType();
}

TEST(BRepExporter, ACubeLumpWalkedDownToItsVertices) {
    const CubeLump c(closedCube());
    ASSERT_TRUE(c.lump);
    // An exporter without a document can still answer for elements: these questions depend on the
    // pointer passed in. Only the list of bodies and the loading need a document.
    KIVOIgesBRepExporter x(nullptr);
    KIVOAttributeExporter* attributes = nullptr;
    ASSERT_EQ(x.GetAttributeExporter(attributes), KIVR_SUCCESS);

    EXPECT_TRUE(x.IsLumpSolid(c.element()));
    ASSERT_EQ(x.GetNumberOfShellsFromLump(c.element()), 1);
    // Valid indexes run from 0 to count - 1, and the count itself must already give null instead
    // of reading past the end. The same limit is tested at each level below.
    EXPECT_EQ(x.GetShellFromLumpAt(c.element(), 1), nullptr);
    void* shell = x.GetShellFromLumpAt(c.element(), 0);
    ASSERT_EQ(x.GetNumberOfFacesFromShell(shell), 6);
    EXPECT_EQ(x.GetFaceFromShellAt(shell, 6), nullptr);
    EXPECT_EQ(x.GetFaceFromShellAt(shell, -1), nullptr);

    std::set<void*> edges, vertices, coedges;
    int loops = 0, planes = 0;
    for (int f = 0; f < 6; ++f) {
        void* face = x.GetFaceFromShellAt(shell, f);
        SCOPED_TRACE(f);
        KIVOString id;
        EXPECT_EQ(attributes->GetId(face, id), KIVR_SUCCESS);
        // The id is the prefix followed by the directory entry number of the face, so a face
        // composed at 21 reads DE:21. Comparing with faces[f] also proves that the shell keeps the
        // order of the file.
        EXPECT_EQ(id, KIVOString(("DE:" + std::to_string(c.cube.faces[static_cast<size_t>(f)])).c_str()));
        // The bool adds 0 or 1, so the total reaches 6 only if every face lies on a plane.
        planes += isPlane(x.GetWrappedSurface(face));
        EXPECT_TRUE(x.HasSurfaceSameSense(face));
        EXPECT_EQ(x.GetNumberOfEdgesFromFace(face), 4);
        // The trimmed-face questions also work on a face of a solid and must lead to the same
        // loops, as the pointer comparison below confirms.
        EXPECT_EQ(x.GetNumberOfTrimLoopsFromFace(face), x.GetNumberOfLoopsFromFace(face));
        ASSERT_EQ(x.GetNumberOfLoopsFromFace(face), 1);
        void* loop = x.GetLoopFromFaceAt(face, 0);
        EXPECT_EQ(x.GetTrimLoopFromFaceAt(face, 0), loop);
        EXPECT_EQ(x.GetLoopFromFaceAt(face, 1), nullptr);
        ++loops;
        EXPECT_TRUE(x.IsLoopOuter(loop));
        EXPECT_FALSE(x.IsLoopDegenerate(loop));
        // Only a loop reduced to a single point could name a vertex; this one has four coedges, so
        // the answer is null.
        EXPECT_EQ(x.GetVertexFromLoop(loop), nullptr);
        EXPECT_EQ(x.GetFaceFromLoop(loop), face);
        ASSERT_EQ(x.GetNumberOfCoedgesFromLoop(loop), 4);
        for (int k = 0; k < 4; ++k) {
            void* coedge = x.GetCoedgeFromLoopAt(loop, k);
            coedges.insert(coedge);
            EXPECT_EQ(x.GetLoopFromCoedge(coedge), loop);
            // The coedges form a ring: after index 3 comes 0 again. For the previous one, adding 3
            // modulo 4 steps back without going negative, so k = 0 gives 3.
            EXPECT_EQ(x.GetNextCoedge(coedge), x.GetCoedgeFromLoopAt(loop, (k + 1) % 4));
            EXPECT_EQ(x.GetPreviousCoedge(coedge), x.GetCoedgeFromLoopAt(loop, (k + 3) % 4));
            void* partner = x.GetCoedgePartner(coedge);
            ASSERT_NE(partner, nullptr);
            EXPECT_NE(partner, coedge);
            // In a closed shell the two faces at an edge run along it in opposite directions, so
            // partners share the edge but differ in sense.
            EXPECT_NE(x.GetCoedgeEdgeSense(partner), x.GetCoedgeEdgeSense(coedge));
            void* edge = x.GetEdgeFromCoedge(coedge);
            EXPECT_EQ(x.GetEdgeFromCoedge(partner), edge);
            edges.insert(edge);
            const Gk_Domain ed = x.GetEdgeDomain(edge), cd = x.GetCoedgeDomain(coedge);
            // A coedge that runs against its edge has the negated domain. For an edge over [0, 1]
            // it is [-1, 0], so minus its end gives the start of the edge, 0.
            EXPECT_DOUBLE_EQ(x.GetCoedgeEdgeSense(coedge) ? cd.start() : -cd.end(), ed.start());
        }
    }
    EXPECT_EQ(loops, 6);
    EXPECT_EQ(planes, 6);
    // Six faces with four coedges each make 24, and two coedges per edge make 12 edges. Pointers
    // are counted in sets, so an edge created twice would show up as a larger number.
    EXPECT_EQ(coedges.size(), 24u);
    EXPECT_EQ(edges.size(), 12u);
    for (void* edge : edges) {
        EXPECT_EQ(curveType(x.GetWrappedCurve(edge)), 1);
        ASSERT_EQ(x.GetNumberOfCoedgesFromEdge(edge), 2);
        EXPECT_EQ(x.GetCoedgeFromEdgeAt(edge, 2), nullptr);
        // The way from an edge to its coedges and back must end at the same edge, at both indexes.
        for (int k = 0; k < 2; ++k) EXPECT_EQ(x.GetEdgeFromCoedge(x.GetCoedgeFromEdgeAt(edge, k)), edge);
        for (void* v : {x.GetEdgeStartVertex(edge), x.GetEdgeEndVertex(edge)}) {
            ASSERT_NE(v, nullptr);
            vertices.insert(v);
        }
    }
    // Twelve edges have 24 ends, and three edges meet at each corner, which leaves 8 distinct
    // vertices.
    EXPECT_EQ(vertices.size(), 8u);
    // Eight different pointers could still lie on the same spot, so the positions are compared
    // too, as text with the six decimals of std::to_string.
    std::set<std::string> points;
    for (void* v : vertices) {
        EXPECT_EQ(x.GetNumberOfEdgesFromVertex(v), 3);
        EXPECT_EQ(x.GetEdgeFromVertexAt(v, 3), nullptr);
        // The edges found from a vertex must be among those found from the faces, so both
        // directions of the walk share one set of objects.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(edges.count(x.GetEdgeFromVertexAt(v, k)), 1u);
        const KIVOPoint3D p = x.GetPoint(v);
        points.insert(std::to_string(p.x()) + " " + std::to_string(p.y()) + " " + std::to_string(p.z()));
    }
    EXPECT_EQ(points.size(), 8u);
}

TEST(BRepExporter, CoedgesAroundEdgesAskedInAnyOrder) {
    const CubeLump c(closedCube());
    ASSERT_TRUE(c.lump);
    KIVOIgesBRepExporter x(nullptr);
    const IGES_EdgeTagHandle a = c.lump->getShellAt(0)->getEdges()[0];
    const IGES_EdgeTagHandle b = c.lump->getShellAt(0)->getEdges()[1];
    // At-index questions with no count before them, switching edges.
    for (const IGES_EdgeTagHandle& e : {a, b, a, b}) {
        // The answer of the edge tag itself is the reference. If the exporter answered from the
        // coedges of the edge asked before, b would get those of a and this would fail.
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(x.GetCoedgeFromEdgeAt(igesElementOf(e), k), igesElementOf(e->getCoedgeAt(k)));
        EXPECT_EQ(x.GetCoedgeFromEdgeAt(igesElementOf(e), -1), nullptr);
    }
}

TEST(BRepExporter, AFaceWithoutLoopsAndALumpWithoutAClosedShell) {
    KIVOIgesBRepExporter x(nullptr);
    const IGES_FaceTagHandle face(new IGES_FaceTag());
    // The face is built bare, with no loops and no surface given, so this and the next checks show
    // defaults for a real element, not the null path.
    EXPECT_EQ(x.GetTrimCurvePreference(igesElementOf(face)), 2);
    EXPECT_EQ(x.GetNumberOfTrimLoopsFromFace(igesElementOf(face)), 0);
    EXPECT_EQ(x.GetTrimLoopFromFaceAt(igesElementOf(face), 0), nullptr);
    for (const Gk_Span& span : {x.GetFaceSpan(igesElementOf(face)), GetFaceSpan(igesElementOf(face))}) {
        EXPECT_TRUE(isEmptyDomain(span.uDomain()));
        EXPECT_TRUE(isEmptyDomain(span.vDomain()));
    }

    // The entity tests' cube: every loop entry forward, so the shell does
    // not close.
    const CubeLump open{CubeFile::Options()};
    ASSERT_TRUE(open.lump);
    // Being solid does not depend on the shell closing, nor on there being a shell at all, as the
    // bare lump below shows. Of the lumps tried here, only null says no.
    EXPECT_TRUE(x.IsLumpSolid(open.element()));
    const IGES_LumpTagHandle bare(new IGES_LumpTag());
    EXPECT_TRUE(x.IsLumpSolid(igesElementOf(bare)));
    EXPECT_EQ(x.GetNumberOfShellsFromLump(igesElementOf(bare)), 0);
    EXPECT_EQ(x.ReleaseGeometryOfTopology(open.element(), 1), KIVR_UNSUPPORTED);
}

// A reader document holding the bodies given, as a load leaves them.
struct DocumentOf {
    // The exporter keeps the address of doc, so doc must stay declared before it. The bodies are
    // appended after the exporter is made and are still found, because it asks the document at the
    // time of each question.
    explicit DocumentOf(const std::vector<IGES_BodyTagHandle>& bodies) : doc(true, false), exporter(&doc) {
        for (const IGES_BodyTagHandle& body : bodies) doc.appendSolid(body);
    }
    KIVOBRepCensus census() { return kivoTakeBRepCensus(exporter); }
    IGES_DocumentTag doc;
    KIVOIgesBRepExporter exporter;
};

// A loaded document with its exporter, whose pre-processing loads it.
struct LoadedDocument : vandu_test::LoadedDocument {
    // The base class is built first, so doc exists when the exporter takes its address. Nothing is
    // read from the path yet; that waits for DoPreProcess.
    explicit LoadedDocument(const std::string& path) : vandu_test::LoadedDocument(path) {}
    KIVOIgesBRepExporter exporter{&doc};
};

// The body of a composed cube's solid; with `sheetFace`, also the cube's
// first face 510 as the body's sheet.
struct CubeBody {
    // As with the lump, the scan must be ready before the entities are fetched. With the extra
    // face there are two roots, and the one body then answers both as a solid and as a sheet.
    explicit CubeBody(bool sheetFace = false) : cube(closedCube()), file(cube.c) {
        KIVODynamicArray<iges_entityHandle> roots(10);
        roots.Add(get_new_iges_entity(cube.solid, file.scan));
        if (sheetFace) roots.Add(get_new_iges_entity(cube.faces[0], file.scan));
        body = IGES_BodyTagHandle(new IGES_BodyTag(roots));
    }
    void* element() const { return igesElementOf(body); }
    CubeFile cube;
    vandu_test::ComposedFile file;
    IGES_BodyTagHandle body;
};

TEST(BRepExporter, TheUnitCubeBodyWalkedByTheCensus) {
    const CubeBody c;
    DocumentOf d({c.body});
    ASSERT_EQ(d.exporter.GetNumberOfBodies(), 1);
    EXPECT_EQ(d.exporter.GetBodyAt(0), c.element());
    EXPECT_EQ(d.exporter.GetBodyAt(1), nullptr);
    const KIVOBRepCensus census = d.census();
    EXPECT_EQ(census.bodies, 1);
    EXPECT_EQ(census.topologyBodies, 1);
    // One sum covers the four other kinds, since counts that cannot be negative add up to zero
    // only when each is zero.
    EXPECT_EQ(census.sheetBodies + census.wireBodies + census.vertexBodies + census.emptyBodies, 0);
    EXPECT_EQ(census.lumps, 1);
    EXPECT_EQ(census.shells, 1);
    EXPECT_EQ(census.faces, 6);
    EXPECT_EQ(census.loops, 6);
    EXPECT_EQ(census.outerLoops, 6);
    EXPECT_EQ(census.coedges, 24);
    // Every one of the 24 coedges has a partner, which is what makes the shell closed.
    EXPECT_EQ(census.unpartneredCoedges, 0);
    EXPECT_EQ(census.edges, 12);
    EXPECT_EQ(census.vertices, 8);
    EXPECT_EQ(census.bodyFaces, 6);
    EXPECT_EQ(census.bodyEdges, 12);
    EXPECT_EQ(census.bodyVertices, 8);
    // Whole maps are compared, so a single surface of another kind fails even when the planes are
    // counted correctly.
    EXPECT_EQ(census.surfaceKinds, (std::map<std::string, long>{{"plane", 6}}));
    EXPECT_EQ(census.edgeCurveKinds, (std::map<std::string, long>{{"line", 12}}));
    EXPECT_TRUE(census.attributeExporter);
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(census.box.low()[k], 0.0);
        EXPECT_DOUBLE_EQ(census.box.high()[k], 1.0);
    }
}

TEST(BRepExporter, TheUnitCubeFileLoadedByThePreProcessing) {
    vandu_test::TempDir dir;
    const std::string path = dir.file("cube.igs");
    {
        // The inner block ends the life of the composed cube before loading starts, so what is
        // found afterwards comes from the file on disk.
        const CubeFile cube(closedCube());
        ASSERT_TRUE(vandu_test::writeFile(path, cube.c.build()));
    }
    LoadedDocument d(path);
    EXPECT_EQ(d.exporter.GetNumberOfBodies(), 0);  // nothing before the pre-processing
    ASSERT_EQ(d.exporter.DoPreProcess(), KIVR_SUCCESS);
    ASSERT_EQ(d.exporter.GetNumberOfBodies(), 1);
    EXPECT_EQ(d.exporter.DoPreProcess(), KIVR_SUCCESS);  // loaded once
    EXPECT_EQ(d.exporter.GetNumberOfBodies(), 1);
    const KIVOBRepCensus census = kivoTakeBRepCensus(d.exporter);
    EXPECT_EQ(census.topologyBodies, 1);
    EXPECT_EQ(census.faces, 6);
    EXPECT_EQ(census.coedges, 24);
    EXPECT_EQ(census.unpartneredCoedges, 0);
    EXPECT_EQ(census.edges, 12);
    EXPECT_EQ(census.vertices, 8);
    // Without a document there is nothing to load, and the answer is unsupported, not success with
    // zero bodies.
    EXPECT_EQ(KIVOIgesBRepExporter(nullptr).DoPreProcess(), KIVR_UNSUPPORTED);
}

TEST(BRepExporter, TheFacesAndEdgesOfTheSolidByIndex) {
    const CubeBody c;
    KIVOIgesBRepExporter x(nullptr);
    ASSERT_EQ(x.GetNumberOfLumpsFromBody(c.element()), 1);
    void* lump = x.GetLumpFromBodyAt(c.element(), 0);
    EXPECT_EQ(x.GetLumpFromBodyAt(c.element(), 1), nullptr);
    void* shell = x.GetShellFromLumpAt(lump, 0);
    ASSERT_EQ(x.GetNumberOfFacesFromBody(c.element()), 6);
    // The body and its shell must give the same face objects in the same order, not just equal
    // numbers of them.
    for (int f = 0; f < 6; ++f) EXPECT_EQ(x.GetFaceFromBodyAt(c.element(), f), x.GetFaceFromShellAt(shell, f));
    EXPECT_EQ(x.GetFaceFromBodyAt(c.element(), 6), nullptr);
    ASSERT_EQ(x.GetNumberOfEdgesFromBody(c.element()), 12);
    std::set<void*> edges;
    for (int e = 0; e < 12; ++e) edges.insert(x.GetEdgeFromBodyAt(c.element(), e));
    EXPECT_EQ(edges.size(), 12u);
    // Eleven edges and one null would also make a set of twelve, so the null is excluded
    // separately.
    EXPECT_EQ(edges.count(nullptr), 0u);
    EXPECT_EQ(x.GetEdgeFromBodyAt(c.element(), 12), nullptr);
    // A solid has no trimmed faces, wire edges or free vertices.
    EXPECT_EQ(x.GetNumberOfTrimFacesFromBody(c.element()), 0);
    EXPECT_EQ(x.GetTrimFaceFromBodyAt(c.element(), 0), nullptr);
    EXPECT_EQ(x.GetNumberOfWireEdgesFromBody(c.element()), 0);
    EXPECT_EQ(x.GetNumberOfWireVerticesFromBody(c.element()), 0);
    EXPECT_EQ(x.GetWireVertexFromBodyAt(c.element(), 0), nullptr);
    EXPECT_EQ(x.GetNumberOfFreeVerticesFromBody(c.element()), 0);
    EXPECT_EQ(x.GetFreeVertexFromBodyAt(c.element(), 0), nullptr);
}

TEST(BRepExporter, EachKindAnswersForItsOwnPart) {
    // The solid and, as a sheet of one face, the cube's first 510.
    const CubeBody c(true);
    // The test rests on the body holding both parts, so this is settled before the exporter is
    // asked.
    ASSERT_TRUE(c.body->IsSheetBody());
    KIVOIgesBRepExporter x(nullptr);
    EXPECT_TRUE(x.IsTopologyBody(c.element()));
    EXPECT_TRUE(x.IsSheetBody(c.element()));
    EXPECT_FALSE(x.IsWireBody(c.element()));
    EXPECT_FALSE(x.IsVertexBody(c.element()));
    // The sheet face is not added to the solid's faces: the answer is 6 here and 1 for the trimmed
    // faces, not 7 in either.
    EXPECT_EQ(x.GetNumberOfFacesFromBody(c.element()), 6);
    ASSERT_EQ(x.GetNumberOfTrimFacesFromBody(c.element()), 1);
    void* trimmed = x.GetTrimFaceFromBodyAt(c.element(), 0);
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(x.GetNumberOfTrimLoopsFromFace(trimmed), 1);
    EXPECT_EQ(x.GetTrimFaceFromBodyAt(c.element(), 1), nullptr);

    // The document is a temporary that ends with this statement. The census is returned by value
    // and c still holds the body, so both remain usable.
    const KIVOBRepCensus census = DocumentOf({c.body}).census();
    EXPECT_EQ(census.topologyBodies, 1);
    EXPECT_EQ(census.sheetBodies, 1);
    EXPECT_EQ(census.faces, 6);
    EXPECT_EQ(census.trimFaces, 1);
}

TEST(BRepExporter, BodiesAreMovedAndNeverCopied) {
    const CubeBody c;
    KIVOIgesBRepExporter x(nullptr);
    EXPECT_EQ(x.Copy(c.element()), nullptr);
    KIVOMorph3D shift(KIVOPoint3D(1.0, 0.0, 0.0));
    // The body is changed in place: the census below wraps the same handle in a new document and
    // finds x from 1 to 2 where it was 0 to 1, with y and z as before.
    EXPECT_EQ(x.ApplyTransform(c.element(), shift), KIVR_SUCCESS);
    const KIVOBRepCensus census = DocumentOf({c.body}).census();
    EXPECT_DOUBLE_EQ(census.box.low()[0], 1.0);
    EXPECT_DOUBLE_EQ(census.box.high()[0], 2.0);
    EXPECT_DOUBLE_EQ(census.box.low()[1], 0.0);
    EXPECT_DOUBLE_EQ(census.box.high()[2], 1.0);
}

// A body of the roots of a composed file.
struct RootsBody {
    // The numbers in roots are those returned by the composer's add, so all entities must be added
    // before this constructor scans the file.
    explicit RootsBody(const vandu_test::IgesComposer& c, const std::vector<int>& roots) : file(c) {
        KIVODynamicArray<iges_entityHandle> entities(10);
        for (int de : roots) entities.Add(get_new_iges_entity(de, file.scan));
        body = IGES_BodyTagHandle(new IGES_BodyTag(entities));
    }
    void* element() const { return igesElementOf(body); }
    vandu_test::ComposedFile file;
    IGES_BodyTagHandle body;
};

TEST(BRepExporter, AWireOfFreePointsIsAVertexBody) {
    vandu_test::IgesComposer c;
    const int a = c.add(116, "1.,2.,3.");
    const int b = c.add(116, "4.,5.,6.");
    const RootsBody points(c, {a, b});
    KIVOIgesBRepExporter x(nullptr);
    EXPECT_TRUE(x.IsVertexBody(points.element()));
    // Points alone do not make a wire: a body without a single wire edge answers as a vertex body
    // only.
    EXPECT_FALSE(x.IsWireBody(points.element()));
    EXPECT_FALSE(x.IsTopologyBody(points.element()));
    EXPECT_FALSE(x.IsSheetBody(points.element()));
    EXPECT_EQ(x.GetNumberOfWireEdgesFromBody(points.element()), 0);
    ASSERT_EQ(x.GetNumberOfFreeVerticesFromBody(points.element()), 2);
    EXPECT_EQ(x.GetFreeVertexFromBodyAt(points.element(), 2), nullptr);
    std::set<std::string> at;
    for (int i = 0; i < 2; ++i) {
        const KIVOPoint3D p = x.GetPoint(x.GetFreeVertexFromBodyAt(points.element(), i));
        // Each point becomes its digits in a row, so (1, 2, 3) gives 123. This works because the
        // coordinates are whole and below ten, and the set makes the order of the vertices
        // irrelevant.
        at.insert(std::to_string(int(p.x())) + std::to_string(int(p.y())) + std::to_string(int(p.z())));
    }
    EXPECT_EQ(at, (std::set<std::string>{"123", "456"}));
}

TEST(BRepExporter, AWireOfCurves) {
    vandu_test::IgesComposer c;
    const int a = c.add(110, "0.,0.,0.,1.,0.,0.");
    // This line starts where the first one ends, at (1, 0, 0), so the two are connected.
    const int b = c.add(110, "1.,0.,0.,1.,1.,0.");
    const RootsBody wire(c, {a, b});
    KIVOIgesBRepExporter x(nullptr);
    EXPECT_TRUE(x.IsWireBody(wire.element()));
    EXPECT_FALSE(x.IsVertexBody(wire.element()));
    EXPECT_EQ(x.GetNumberOfLumpsFromBody(wire.element()), 0);
    EXPECT_EQ(x.GetNumberOfFacesFromBody(wire.element()), 0);
    ASSERT_EQ(x.GetNumberOfWireEdgesFromBody(wire.element()), 2);
    EXPECT_EQ(x.GetWireEdgeFromBodyAt(wire.element(), 2), nullptr);
    for (int i = 0; i < 2; ++i) {
        void* edge = x.GetWireEdgeFromBodyAt(wire.element(), i);
        EXPECT_EQ(curveType(x.GetWrappedCurve(edge)), 1);
        // The question meant for wire edges must agree with the general one on the same edge.
        EXPECT_EQ(curveType(x.GetWrappedCurveFromWireEdge(edge)), 1);
    }
    const int vertices = x.GetNumberOfWireVerticesFromBody(wire.element());
    // The number is taken from the body and not written out, because it depends on whether the
    // point the two lines share counts once or twice. The loop below then demands that many
    // distinct vertices, none of them null.
    EXPECT_EQ(vertices, wire.body->GetNumberOfWireVertices());
    ASSERT_GT(vertices, 0);
    std::set<void*> listed;
    for (int i = 0; i < vertices; ++i) listed.insert(x.GetWireVertexFromBodyAt(wire.element(), i));
    EXPECT_EQ(listed.size(), static_cast<size_t>(vertices));
    EXPECT_EQ(listed.count(nullptr), 0u);
    EXPECT_EQ(x.GetWireVertexFromBodyAt(wire.element(), vertices), nullptr);
}

// Every corpus file that loads is loaded by the exporter's pre-processing,
// and each body of the document is walked down to its vertices.
TEST(BRepExporterCorpus, EveryBodyOfEveryFileIsWalked) {
    // A missing corpus stops the test as a failure; otherwise the loop would have no files to
    // check.
    ASSERT_TRUE(vandu_test::corpusPresent());
    long bodies = 0, faces = 0;
    for (const std::string& name : vandu_test::corpusFiles()) {
        SCOPED_TRACE(name);
        const std::string path = vandu_test::corpusDir() + "/files/" + name;
        LoadedDocument d(path);
        // A file that does not load is skipped, not counted as a failure. The totals at the end
        // keep the test from passing when every file was skipped.
        if (!KIVRResult::IsSuccess(d.exporter.DoPreProcess())) continue;
        const KIVOBRepCensus census = kivoTakeBRepCensus(d.exporter);
        EXPECT_EQ(census.bodies, d.doc.GetNumberOfSolids());
        bodies += census.bodies;
        // Faces of solids and trimmed faces of sheets are counted apart by the census, so both are
        // added to cover either kind of file.
        faces += census.faces + census.trimFaces;
    }
    EXPECT_GT(bodies, 0);
    EXPECT_GT(faces, 0);
}

}  // namespace
