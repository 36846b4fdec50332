// Post-processing and the unit application: when bodies are rescaled and by
// how much, what the document's unit and the write unit become, every body
// and instance rescaled once, the refused input unit, the preparation of
// roots in writing mode and the conversion summary.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document_support.h"
#include "kivo/base/kivo_file.h"
#include "support/brep_cube.h"
#include "support/test_env.h"
#include "kivo/document/kivo_converter.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_tplgy/iges_assemblytag.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_instancetag.h"
#include "vandu_tplgy/iges_shelltag.h"

namespace {

using document_test::definitionNode;
using Bodies = KIVODynamicArray<IGES_BodyTagHandle>;

// A wire body of a line from the origin to (1, 2, 3).
IGES_BodyTagHandle lineBody() {
    iges_entityHandle line(new iges_line_110(iges_genpoint3(0.0, 0.0, 0.0), iges_genpoint3(1.0, 2.0, 3.0), nullptr));
    return IGES_BodyTagHandle(new IGES_BodyTag(line));
}

// The largest coordinate of the body's box: 3 for a body as made.
double size(const IGES_BodyTagHandle& body) {
    KIVOBox3D box;
    EXPECT_EQ(body->GetBoundingBox(box), 0);
    return box.high()[2];
}

bool newUnitSet() {
    bool on = false;
    IGES_OptionDoc::WriteSetNewUnit->GetValue(on);
    return on;
}

// A writer document in a translation whose input document has `input` as
// its unit (none when the name is null); options, read scale and write unit
// as a translation starts.
class PostProcess : public ::testing::Test {
protected:
    void SetUp() override {
        IGES_OptionDoc::initialize();
        iges_options::ir_user_scale = 1.0;
        iges_options::iw_write_unit = 0;
        source = new KIVODocument(true, false);
        converter.SetInputDocument(source);
        doc = std::make_unique<IGES_DocumentTag>(false, true);
        doc->SetTranslationContext(&converter);
    }
    void TearDown() override {
        doc.reset();
        iges_options::ir_user_scale = 1.0;
        iges_options::iw_write_unit = 0;
        IGES_Def::current_status = 0;
    }

    KIVOConverter converter;
    KIVODocument* source = nullptr;
    std::unique_ptr<IGES_DocumentTag> doc;
};

TEST_F(PostProcess, WhenTheBodiesAreRescaledAndWhatTheUnitsBecome) {
    const struct {
        const char* documentName;
        double documentScale;
        int writeUnit;  // the data layer's flag before
        double readScale;
        double factor;  // expected growth of the bodies
        const char* unitAfter;
        double scaleAfter;
        int writeUnitAfter;
    } rows[] = {
        // MM to MM: nothing, whatever the read scale.
        {"MM", 1.0, 2, 2.0, 1.0, "MM", 1.0, 2},
        // "mm" to "MM", read scale 1: the names differ but the factor is 1.
        {"mm", 1.0, 2, 1.0, 1.0, "mm", 1.0, 2},
        // MM to "Unspecified" with read scale 2: twice the size.
        {"MM", 1.0, 0, 2.0, 2.0, "Unspecified", 1.0, 0},
        // Inches read into a document of inches, written as millimetres:
        // the target keeps the document's scale, so nothing moves.
        {"IN", 25.4, 2, 1.0, 1.0, "IN", 25.4, 2},
    };
    for (const auto& row : rows) {
        SetUp();
        ASSERT_EQ(source->SetUnit(Gk_Unit(row.documentName, row.documentScale)), 0);
        ASSERT_EQ(doc->SetUnit(Gk_Unit(row.documentName, row.documentScale)), 0);
        iges_options::iw_write_unit = row.writeUnit;
        iges_options::ir_user_scale = row.readScale;
        const IGES_BodyTagHandle body = lineBody();
        ASSERT_TRUE(doc->appendSolid(body));
        EXPECT_EQ(doc->DoPostProcess(), 0);
        EXPECT_DOUBLE_EQ(size(body), 3.0 * row.factor) << row.documentName << " " << row.readScale;
        EXPECT_STREQ(doc->getUnit().name().c_str(), row.unitAfter);
        EXPECT_EQ(doc->getUnit().scale(), row.scaleAfter);
        EXPECT_EQ(iges_options::iw_write_unit, row.writeUnitAfter);
        EXPECT_EQ(newUnitSet(), row.factor != 1.0);
        TearDown();
    }
}

TEST_F(PostProcess, TheWriteUnitFromTheTargetsName) {
    const struct {
        const char* name;
        double scale;
        int flag;
    } rows[] = {
        {"feet", 304.8, 4},  {"Meter", 1000.0, 6}, {"inch", 25.4, 1},     {"IN", 25.4, 1},
        {"km", 1e6, 7},      {"uin", 2.54e-5, 11}, {"furlong", 201168.0, 0}, {"", 2.0, 0},
    };
    for (const auto& row : rows) {
        IGES_DocumentTag target(false, true);
        ASSERT_EQ(target.SetUnit(Gk_Unit::mm), 0);
        const IGES_BodyTagHandle body = lineBody();
        ASSERT_TRUE(target.appendSolid(body));
        iges_options::iw_write_unit = 9;
        target.applyUnit(Gk_Unit(row.name, row.scale));
        EXPECT_EQ(iges_options::iw_write_unit, row.flag) << row.name;
        // The unknown name too becomes the document's unit, and rescales.
        EXPECT_STREQ(target.getUnit().name().c_str(), row.name);
        EXPECT_EQ(target.getUnit().scale(), row.scale);
        EXPECT_NEAR(size(body), 3.0 / row.scale, 1e-12 * 3.0 / row.scale) << row.name;
    }
}

// Two roots share one definition, which places a body the document lists as
// well: inch to millimetre moves the body, every 408 and every instance
// once.
TEST_F(PostProcess, EveryBodyAndEveryInstanceIsRescaledOnce) {
    const IGES_BodyTagHandle shared = lineBody(), own = lineBody();
    const IGES_AssemblyTagHandle part = definitionNode();
    const KIVOMorph3D placed(KIVOAffine3D(), KIVOPoint3D(1.0, 0.0, 0.0));
    part->placements.Add(IGES_InstanceTagHandle(new IGES_InstanceTag(shared, part, placed)));
    part->placements.Add(IGES_InstanceTagHandle(new IGES_InstanceTag(own, part, placed)));
    KIVODynamicArray<iges_subfiginst_408Handle> entities;
    for (int r = 0; r < 2; ++r) {
        const IGES_AssemblyTagHandle root = definitionNode();
        iges_subfiginst_408Handle entity(new iges_subfiginst_408(part->definition, 1.0, 2.0, 3.0, 1.0));
        entities.Add(entity);
        root->addSubReferences(IGES_InstanceTagHandle(new IGES_InstanceTag(part, entity, IGES_AssemblyTagHandle())));
        ASSERT_TRUE(doc->appendAssembly(root));
        doc->ownAssembly(root);
    }
    doc->ownAssembly(part);
    ASSERT_TRUE(doc->appendSolid(shared));
    ASSERT_EQ(doc->SetUnit(Gk_Unit::inch), 0);

    doc->applyUnit(Gk_Unit::mm);

    EXPECT_DOUBLE_EQ(size(shared), 3.0 * 25.4);
    EXPECT_DOUBLE_EQ(size(own), 3.0 * 25.4);
    for (const IGES_InstanceTagHandle& placement : part->placements)
        EXPECT_DOUBLE_EQ(placement->getMorph().translation()[0], 25.4);
    for (int r = 0; r < 2; ++r) {
        EXPECT_DOUBLE_EQ(entities[r]->X, 25.4);
        EXPECT_DOUBLE_EQ(entities[r]->Y, 2.0 * 25.4);
        EXPECT_DOUBLE_EQ(entities[r]->Z, 3.0 * 25.4);
        EXPECT_EQ(entities[r]->S, 1.0);
        const KIVOMorph3D morph = doc->GetAssemblies()[r]->GetSubReferences()[0]->getMorph();
        EXPECT_DOUBLE_EQ(morph.translation()[1], 2.0 * 25.4);
        EXPECT_EQ(morph.scaleFactor(), 1.0);
    }
    EXPECT_STREQ(doc->getUnit().name().c_str(), "MM");
}

// The source's unit is no IGES unit: the document keeps its unit, but the
// bodies, made in the source's unit, are rescaled from that unit.
TEST_F(PostProcess, ARefusedInputUnitIsStillTheUnitRescaledFrom) {
    ASSERT_EQ(source->SetUnit(Gk_Unit("half inch", 12.7)), 0);
    ASSERT_EQ(doc->SetUnit(Gk_Unit::mm), 0);
    iges_options::iw_write_unit = 2;
    const IGES_BodyTagHandle body = lineBody();
    ASSERT_TRUE(doc->appendSolid(body));
    EXPECT_EQ(doc->DoPostProcess(), 0);
    EXPECT_DOUBLE_EQ(size(body), 3.0 * 12.7);
    EXPECT_STREQ(doc->getUnit().name().c_str(), "MM");
    EXPECT_EQ(doc->getUnit().scale(), 1.0);
    EXPECT_EQ(iges_options::iw_write_unit, 2);
}

TEST_F(PostProcess, RootsAreReadiedOnlyInWritingModeAndTheSummaryCountsThem) {
    ASSERT_EQ(source->SetUnit(Gk_Unit::mm), 0);
    ASSERT_EQ(doc->SetUnit(Gk_Unit::mm), 0);
    iges_options::iw_write_unit = 2;
    const IGES_AssemblyTagHandle root = definitionNode();
    ASSERT_TRUE(doc->appendAssembly(root));
    doc->ownAssembly(root);

    IGES_Def::current_status = 0;
    EXPECT_EQ(doc->DoPostProcess(), 0);
    EXPECT_EQ(root->GetInstances().Count(), 0);
    EXPECT_EQ(doc->GetConversionSummary().nAssemblies, 1);

    IGES_Def::current_status = 1;
    iges_options::iw_cmsbo = 0;
    EXPECT_EQ(doc->DoPostProcess(), 0);
    EXPECT_EQ(root->GetInstances().Count(), 1);
    EXPECT_EQ(doc->GetAssemblies().Count(), 1);
    EXPECT_EQ(root->GetInstances().Count(), 1);
    EXPECT_EQ(doc->GetConversionSummary().nAssemblies, 1);
}

// A target of the document's scale under another name: the read scale alone
// rescales, and the unit takes the name with the document's scale.
TEST_F(PostProcess, TheReadScaleAloneRescalesATargetOfTheSameScale) {
    ASSERT_EQ(source->SetUnit(Gk_Unit::inch), 0);
    ASSERT_EQ(doc->SetUnit(Gk_Unit::inch), 0);
    iges_options::iw_write_unit = 0;  // "Unspecified" of the inch's scale
    iges_options::ir_user_scale = 2.0;
    const IGES_BodyTagHandle body = lineBody();
    ASSERT_TRUE(doc->appendSolid(body));
    IGES_Def::current_status = 1;
    EXPECT_EQ(doc->DoPostProcess(), 0);
    EXPECT_DOUBLE_EQ(size(body), 6.0);
    EXPECT_STREQ(doc->getUnit().name().c_str(), "Unspecified");
    EXPECT_EQ(doc->getUnit().scale(), 25.4);
    EXPECT_EQ(doc->GetConversionSummary().nAssemblies, 0);
}

// The writing road: a body the document lists, placed by an assembly made
// for writing in two components, inch to millimetre in writing mode. The
// body's line and every placement's matrix take the new unit once.
TEST_F(PostProcess, AnAssemblyMadeForWritingIsRescaledOnce) {
    IGES_Def::current_status = 1;
    ASSERT_EQ(source->SetUnit(Gk_Unit::inch), 0);
    // The host set the unit to write, the millimetre, before the import.
    ASSERT_EQ(doc->SetUnit(Gk_Unit::mm), 0);
    iges_options::iw_write_unit = 2;
    const IGES_BodyTagHandle body = lineBody();
    ASSERT_TRUE(doc->appendSolid(body));
    const KIVOMorph3D shift(KIVOAffine3D(), KIVOPoint3D(1.0, 0.0, 0.0));
    const IGES_AssemblyTagHandle top =
        doc->createAssembly(KIVOMorph3D(), {shift, shift}, {Bodies{body}, Bodies{body}}, {}, {});
    ASSERT_TRUE(doc->appendAssembly(top));
    EXPECT_EQ(doc->DoPostProcess(), 0);

    const iges_line_110Handle line = kivoHandleCast<iges_line_110>(body->getEnt()[0]);
    ASSERT_TRUE(line);
    EXPECT_DOUBLE_EQ(line->getEndPoint().z(), 3.0 * 25.4);
    EXPECT_DOUBLE_EQ(size(body), 3.0 * 25.4);
    ASSERT_EQ(top->definition->N, 2);
    for (int i = 0; i < 2; ++i) {
        const iges_subfiginst_408Handle p = kivoHandleCast<iges_subfiginst_408>(top->definition->members[i]);
        ASSERT_TRUE(p && p->get_xform());
        EXPECT_DOUBLE_EQ(p->get_xform()->getElement(0, 3), 25.4);
        EXPECT_EQ(p->X, 0.0);
        EXPECT_DOUBLE_EQ(top->GetSubReferences()[i]->getMorph().translation()[0], 25.4);
    }
    EXPECT_STREQ(doc->getUnit().name().c_str(), "MM");
    EXPECT_EQ(doc->getUnit().scale(), 1.0);
    EXPECT_EQ(top->GetInstances().Count(), 1);
    EXPECT_EQ(doc->GetConversionSummary().nAssemblies, 1);
}

// A file read into a reader document: a root solid of bad topology (the open
// cube) goes to `solids` as the sheet of its faces and is set aside in
// `topolBadSolids`, beside a root line. Inch to millimetre: the sheet and the
// line grow once. The set-aside solid is not rescaled itself; its faces are
// the sheet's, so it keeps their size, which moving it too would square.
TEST_F(PostProcess, ASolidSetAsideForBadTopologyIsNotRescaledItself) {
    vandu_test::CubeFile open;
    open.c.add(110, "0.,0.,0.,1.,2.,3.");
    vandu_test::TempDir dir;
    const std::string path = dir.file("bad.igs");
    ASSERT_TRUE(vandu_test::writeFile(path, open.c.build()));
    IGES_ShellTag::emptyLookups();
    IGES_DocumentTag reader(true, false);
    reader.SetTranslationContext(&converter);
    ASSERT_EQ(reader.DoLoad(KIVOFileHandle(path.c_str()), KIVODocument::FT_Foreign), 0);
    ASSERT_EQ(reader.preProcess(), 0);
    ASSERT_EQ(reader.GetNumberOfSolids(), 2);
    ASSERT_EQ(reader.getTopolBadSolids().Count(), 1);
    const IGES_BodyTagHandle sheet = reader.GetSolidAt(0), line = reader.GetSolidAt(1);
    const IGES_BodyTagHandle setAside = reader.getTopolBadSolids()[0];
    ASSERT_TRUE(sheet->IsSheetBody());
    EXPECT_EQ(size(sheet), 1.0);
    EXPECT_EQ(size(line), 3.0);

    EXPECT_STREQ(reader.getUnit().name().c_str(), "MM");  // the file's unit

    ASSERT_EQ(source->SetUnit(Gk_Unit::inch), 0);
    iges_options::iw_write_unit = 2;
    EXPECT_EQ(reader.DoPostProcess(), 0);

    EXPECT_DOUBLE_EQ(size(sheet), 25.4);
    EXPECT_DOUBLE_EQ(size(line), 3.0 * 25.4);
    EXPECT_DOUBLE_EQ(size(setAside), 25.4);
    EXPECT_STREQ(reader.getUnit().name().c_str(), "MM");
    for (const IGES_BodyTagHandle& body : reader.getSolids()) body->release();
    setAside->release();
    IGES_ShellTag::emptyLookups();
}

}  // namespace
