// The manifold solid 186 over its shells, faces, loops, edge and vertex
// lists: the unit cube's unique edges and vertices, voids, the colour handed
// down to the faces, transforms that move each shared object once, the
// record, and a round trip through the writer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kivo/base/kivo_options.h"
#include "support/brep_cube.h"
#include "support/entity_records.h"
#include "vandu_dat_ent/iges_analyticsurf_190_198.h"
#include "vandu_dat_ent/iges_msbo_186.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_option_doc.h"

using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::CubeFile;
using vandu_test::IgesComposer;
using vandu_test::RecordWriter;

namespace {

const double kShift[3][4] = {{1, 0, 0, 10}, {0, 1, 0, 20}, {0, 0, 1, 30}};

TEST(Solid186, UnitCubeHasSixFacesTwelveEdgesAndEightVertices) {
    CubeFile cube;
    ComposedFile f(cube.c);
    iges_msbo_186Handle solid(new iges_msbo_186(cube.solid, f.scan));
    ASSERT_TRUE(solid->checkValidity());
    EXPECT_EQ(vandu_test::readFlag(f.scan, cube.solid), 1);
    ASSERT_TRUE(solid->shell);
    EXPECT_EQ(solid->shell->n_faces, 6);
    EXPECT_EQ(solid->n_voids, 0);
    for (const iges_514_dataHandle& r : solid->shell->faces) {
        ASSERT_TRUE(r->face && r->face->checkValidity());
        EXPECT_EQ(r->face->n_loops, 1);
        EXPECT_EQ(r->face->outer_flag, 1);
        EXPECT_EQ(r->face->surface->entity_id(), 190);
    }
    // Every loop shares the one edge list.
    iges_edgelist_504Handle edges = kivoHandleCast<iges_edgelist_504>(get_new_iges_entity(cube.edges, f.scan));
    EXPECT_EQ(solid->shell->faces[5]->face->loops[0]->get_entry(3)->edge_list, edges);

    solid->getUniqueEdges();
    solid->getUniqueVertices();
    ASSERT_EQ(solid->n_unique_edges, 12);
    ASSERT_EQ(solid->n_unique_vertices, 8);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(solid->unique_edges[i], edges->get_edge(i + 1)) << i;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(*solid->unique_vertices[i], iges_genpoint3(CubeFile::kVertices[i][0], CubeFile::kVertices[i][1],
                                                             CubeFile::kVertices[i][2]))
            << i;
    }
    // A second collection adds nothing.
    solid->getUniqueEdges();
    solid->getUniqueVertices();
    EXPECT_EQ(solid->n_unique_edges, 12);
    EXPECT_EQ(solid->n_unique_vertices, 8);
}

TEST(Solid186, ApplyMovesEachSharedObjectOnceVoidsIncluded) {
    for (bool withVoid : {false, true}) {
        CubeFile cube({}, withVoid);
        ComposedFile f(cube.c);
        iges_msbo_186Handle solid(new iges_msbo_186(cube.solid, f.scan));
        ASSERT_TRUE(solid->checkValidity());
        ASSERT_EQ(solid->n_voids, withVoid ? 1 : 0);
        if (withVoid) {
            ASSERT_TRUE(solid->voids[0]->shell->checkValidity());
            // The void reads faces of its own on the same surfaces and edge list.
            EXPECT_NE(solid->voids[0]->shell->faces[0]->face, solid->shell->faces[0]->face);
            EXPECT_EQ(solid->voids[0]->shell->faces[0]->face->surface, solid->shell->faces[0]->face->surface);
        }
        solid->apply(iges_xform_124(kShift));
        // A second, independent apply reaches everything once more.
        solid->apply(iges_xform_124(kShift));
        iges_vertlist_502Handle verts = kivoHandleCast<iges_vertlist_502>(get_new_iges_entity(cube.verts, f.scan));
        for (int i = 0; i < 8; ++i) {
            const double* v = CubeFile::kVertices[i];
            EXPECT_EQ(*verts->get_vertex(i + 1), iges_genpoint3(v[0] + 20, v[1] + 40, v[2] + 60)) << i;
        }
        iges_planesurf_190Handle top =
            kivoHandleCast<iges_planesurf_190>(get_new_iges_surface(cube.planes[1], f.scan));
        EXPECT_EQ(top->location->getPoint(), iges_genpoint3(20, 40, 61));
        iges_curveHandle line = get_new_iges_curve(cube.lines[0], f.scan);
        ASSERT_TRUE(line->get_xform());
        iges_genpoint3 end = line->getEndPoint();
        end.apply(*line->get_xform());
        EXPECT_EQ(end, iges_genpoint3(21, 40, 60));
    }
}

TEST(Solid186, OwnTransformIsBakedAndScaledTranslation) {
    CubeFile cube;
    const int matrix = cube.c.add(124, "2.,0.,0.,1.,0.,2.,0.,2.,0.,0.,2.,3.");
    IgesComposer c = cube.c;
    ComposedEntity body;
    body.type = 186;
    body.params = std::to_string(cube.shell) + ",1,0";
    body.transform = matrix;
    const int de = c.addEntity(body);
    ComposedFile f(c);
    iges_msbo_186Handle solid(new iges_msbo_186(de, f.scan));
    ASSERT_TRUE(solid->checkValidity());
    ASSERT_TRUE(solid->get_xform());
    iges_xform_124 scaled(kShift);
    scaled.setScale(2.0);
    solid->apply(scaled);
    EXPECT_TRUE(solid->get_xform());  // scaled, kept
    solid->apply();
    EXPECT_FALSE(solid->get_xform());
    solid->apply();  // nothing left to bake
    EXPECT_FALSE(solid->get_xform());
}

TEST(Solid186, RecordsThatNameNoShell) {
    CubeFile cube;
    const std::string S = std::to_string(cube.shell);
    const std::string F = std::to_string(cube.faces[0]);
    struct Case {
        std::string params;
        bool valid;
        int voids;
    } cases[] = {
        {S + ",1,0", true, 0},
        {S + ",1,-3", true, 0},
        {S, true, 0},                          // SOF and N missing: 0
        {S + ",1,2," + S + ",0", true, 1},     // the second void is not in the record
        {S + ",1,3,0,0," + F + ",1," + S + ",1", true, 1},  // 0 and a face name no shell
        {S + ",1,2000000000," + S + ",0", true, 1},
        {F + ",1,0", false, 0},                // a face is no shell
        {"0,1,0", false, 0},
        {"901,1,0", false, 0},
    };
    for (const Case& k : cases) {
        IgesComposer c = cube.c;
        const int de = c.add(186, k.params);
        ComposedFile f(c);
        iges_msbo_186Handle solid = kivoHandleCast<iges_msbo_186>(get_new_iges_entity(de, f.scan));
        ASSERT_TRUE(solid) << k.params;
        EXPECT_EQ(solid->checkValidity(), k.valid) << k.params;
        EXPECT_EQ(vandu_test::readFlag(f.scan, de), k.valid ? 1 : 0) << k.params;
        if (!k.valid) continue;
        EXPECT_EQ(solid->voids.Count(), k.voids) << k.params;
        for (const iges_186_voidHandle& v : solid->voids) EXPECT_TRUE(v->shell && v->shell->checkValidity());
    }
}

TEST(Solid186, ShellPointerToItselfMeansTheEntryBefore) {
    CubeFile cube;
    IgesComposer c = cube.c;
    const int expected = c.add(514, "0");  // lands just before the solid
    const int de = expected + 2;
    EXPECT_EQ(c.add(186, std::to_string(de) + ",1,0"), de);
    ComposedFile f(c);
    iges_msbo_186 solid(de, f.scan);
    EXPECT_TRUE(solid.checkValidity());
    ASSERT_TRUE(solid.shell);
    EXPECT_EQ(solid.shell->DE_line(), expected);

    ComposedEntity empty;
    empty.type = 186;
    empty.params = std::to_string(cube.shell) + ",1,0";
    empty.lineCountOverride = 0;
    IgesComposer c2 = cube.c;
    const int noLines = c2.addEntity(empty);
    ComposedFile f2(c2);
    iges_msbo_186 invalid(noLines, f2.scan);
    EXPECT_FALSE(invalid.checkValidity());
    EXPECT_FALSE(invalid.shell);
}

TEST(Solid186, WrittenRecordAndReadBackWithTheSameStructure) {
    CubeFile cube({}, true);
    ComposedFile f(cube.c);
    iges_msbo_186Handle solid(new iges_msbo_186(cube.solid, f.scan));
    ASSERT_TRUE(solid->checkValidity());
    solid->getUniqueEdges();
    solid->getUniqueVertices();

    RecordWriter w;
    ASSERT_EQ(w.write(*solid), 1);
    const std::vector<std::string> p = w.parameters(solid->DE_line());
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0], "186");
    EXPECT_EQ(p[1], std::to_string(solid->shell->DE_line()));
    EXPECT_EQ(p[4], std::to_string(solid->voids[0]->shell->DE_line()));
    EXPECT_EQ(w.record(solid->DE_line()), "186," + p[1] + ",1,1," + p[4] + ",0;");
    // One edge list, one vertex list, six planes with their points and
    // directions, twelve lines, twelve loops and faces, two shells, the solid.
    const int entities = 1 + 1 + 6 * 3 + 12 + 12 + 12 + 2 + 1;
    EXPECT_EQ(static_cast<int>(w.de.lines().size()), 2 * entities);
}

TEST(Solid186, RecordWithAVoid) {
    IgesComposer c;
    const int outer = c.add(514, "0");
    const int inner = c.add(514, "0");
    const int de = c.add(186, std::to_string(outer) + ",1,1," + std::to_string(inner) + ",0");
    ComposedFile f(c);
    iges_msbo_186Handle solid(new iges_msbo_186(de, f.scan));
    ASSERT_TRUE(solid->checkValidity());
    RecordWriter w;
    auto fillers = [&](int n) {
        for (int i = 0; i < n; ++i) {
            iges_point_116 p(iges_genpoint3(i, 0, 0), iges_xform_124Handle());
            ASSERT_EQ(w.write(p), 1);
        }
    };
    fillers(11);  // 1 to 21
    ASSERT_EQ(w.write(*solid->shell), 1);
    fillers(16);  // 25 to 55
    ASSERT_EQ(w.write(*solid->voids[0]->shell), 1);
    ASSERT_EQ(w.write(*solid), 1);
    EXPECT_EQ(w.record(solid->DE_line()), "186,23,1,1,57,0;");
}

TEST(Solid186, VoidRecordWritesItsShellAndFlag) {
    iges_msbo_186Handle solid(new iges_msbo_186());
    iges_shell_514Handle outer(new iges_shell_514());
    iges_shell_514Handle inner(new iges_shell_514());
    RecordWriter w;
    // Shells without faces are not valid until a face is added.
    iges_face_510Handle face(new iges_face_510());
    face->addLoop(iges_loop_508Handle(new iges_loop_508()), 1);
    outer->addFace(face, 1);
    inner->addFace(face, 0);
    solid->shell = outer;
    solid->sof = 1;
    iges_186_voidHandle v(new iges_186_void());
    v->shell = inner;
    v->vof = 0;
    solid->voids.Add(v);
    solid->n_voids = 1;
    solid->setValidity(true);
    // The face has no surface: it is not written, and the shells list no face.
    ASSERT_EQ(w.write(*solid), 1);
    EXPECT_EQ(w.record(outer->DE_line()), "514,0;");
    EXPECT_EQ(w.record(solid->DE_line()),
              "186," + std::to_string(outer->DE_line()) + ",1,1," + std::to_string(inner->DE_line()) + ",0;");
}

// Colour fields: 0 none, 1 to 8 a standard colour, -1 the file's colour
// definition, -2 a pointer to an entry that is no colour definition.
struct ColourCase {
    int solid;
    bool override;
    bool zevu;
    int face1;          // face 2 has no colour
    int face1After, face2After;
    bool face1Link, face2Link;
};

TEST(Solid186, ColourHandedDownToTheFaces) {
    const ColourCase cases[] = {
        // no body colour: faces keep theirs, even with the override
        {0, true, false, 3, 3, 0, false, false},
        // a standard colour: faces without one take it; with the override all do
        {4, false, false, 3, 3, 4, false, false},
        {4, true, false, 3, 4, 4, false, false},
        // a colour definition: faces of colour 0 without a link take it
        {-1, false, false, 3, 3, 9, false, true},
        {-1, false, false, -1, 9, 9, true, true},
        {-1, true, false, 3, 9, 9, true, true},
        // under ZEVU no face takes the link
        {-1, true, true, 3, 3, 0, false, false},
        // colour 9 whose definition failed to read: the number alone
        {-2, false, false, 3, 3, 9, false, false},
    };
    for (const ColourCase& k : cases) {
        CubeFile probe;
        auto field = [&](int v) { return v == -1 ? -probe.colorDef : (v == -2 ? -probe.lines[0] : v); };
        CubeFile cube({field(k.face1)}, false, field(k.solid));
        ComposedFile f(cube.c);
        std::unique_ptr<KIVOOption> option;
        if (k.override) {
            option.reset(new KIVOOption(KIVOOptionName::Vandu_Read_OverrideFaceColorWithBodyColor, KIVOValue(true)));
            IGES_OptionDoc::OverrideFaceColorWithBodyColor = option.get();
        }
        iges_options::iw_write_for_ZEVU = k.zevu ? 1 : 0;
        iges_msbo_186Handle solid(new iges_msbo_186(cube.solid, f.scan));
        ASSERT_TRUE(solid->checkValidity());
        const iges_face_510* face1 = solid->shell->faces[0]->face.get();
        const iges_face_510* face2 = solid->shell->faces[1]->face.get();
        const std::string what = std::to_string(k.solid) + "/" + std::to_string(k.face1) + (k.override ? " on" : "");
        EXPECT_EQ(face1->color(), k.face1After) << what;
        EXPECT_EQ(face2->color(), k.face2After) << what;
        EXPECT_EQ(static_cast<bool>(face1->get_colorEnt()), k.face1Link) << what;
        EXPECT_EQ(static_cast<bool>(face2->get_colorEnt()), k.face2Link) << what;
        // The faces share the solid's one colour definition object.
        if (k.face2Link) {
            EXPECT_EQ(face2->get_colorEnt(), solid->get_colorEnt()) << what;
        }
        if (k.override && k.face1Link) {
            EXPECT_EQ(face1->get_colorEnt(), solid->get_colorEnt()) << what;
        }
        IGES_OptionDoc::OverrideFaceColorWithBodyColor = nullptr;
        iges_options::iw_write_for_ZEVU = 0;
    }
}

TEST(Solid186, FacesOfVoidsKeepTheirColours) {
    CubeFile cube({}, true, 4);
    ComposedFile f(cube.c);
    iges_msbo_186Handle solid(new iges_msbo_186(cube.solid, f.scan));
    ASSERT_TRUE(solid->checkValidity());
    EXPECT_EQ(solid->shell->faces[0]->face->color(), 4);
    EXPECT_EQ(solid->voids[0]->shell->faces[0]->face->color(), 0);
}

TEST(Solid186, CopySharesShellsAndVoids) {
    CubeFile cube({}, true);
    ComposedFile f(cube.c);
    iges_msbo_186Handle solid(new iges_msbo_186(cube.solid, f.scan));
    iges_msbo_186Handle twin = kivoHandleCast<iges_msbo_186>(solid->copy());
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->shell, solid->shell);
    ASSERT_EQ(twin->voids.Count(), 1);
    EXPECT_EQ(twin->voids[0], solid->voids[0]);
    EXPECT_EQ(twin->n_unique_edges, 0);
    EXPECT_FALSE(twin->checkValidity());
}

}  // namespace
