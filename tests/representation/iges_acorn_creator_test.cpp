// The point body creator: a 116 per free vertex when free points are written,
// moved by the import context's motion as a point, the counter, the
// "WireBody" callback and the body's attributes once, after the points.
#include <gtest/gtest.h>

#include <memory>

#include "representation/brep_creator_run.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_engine/iges_options.h"
#include "vandu_representation/iges_acorn_creator.h"
#include "vandu_engine/iges_option_doc.h"

namespace {

using brep_fakes::Body;
using vandu_test::AttributeSource;
using vandu_test::SourceExporter;
using vandu_test::TypedDocument;

struct AcornRun {
    // The context takes the raw pointers of both documents, which the run's own references hold
    // for as long as the context lives.
    explicit AcornRun(const KIVOMorph3D& motion = KIVOMorph3D())
        : target(new IGES_DocumentTag(false, true)), source(new TypedDocument("FakeSource")),
          context(target.get(), source.get(), motion) {
        vandu_test::startCreatorTest();
    }
    // The free point option is global and keeps this value after the call, so each seed sets it
    // anew rather than rely on what an earlier test left.
    void seed(Body* b, bool freePoints = true) {
        iges_options::set_iw_write_FreePoint(freePoints ? 1 : 0);
        exporter.reset(new SourceExporter({b}, source.get()));
        // The exporter is made only here, so tests fill the run's attributes beforehand and the
        // exporter is pointed at them in place of its own.
        exporter->attributes = &attributes;
        // The counter is global and carries over from earlier tests, so tests compare it with this
        // value and not with zero.
        cptBefore = iges_options::iw_cpt;
        KIVOIgesAcornCreator creator(exporter.get(), &context);
        creator.seed(b);
        // The creator ends with this call; the handle keeps the body for the checks that follow.
        body = creator.getBody();
    }
    iges_point_116Handle point(int i) const { return kivoHandleCast<iges_point_116>(body->getEnt()[i]); }

    brep_fakes::Model model;
    AttributeSource attributes;
    // Declared before the context, since members are initialised in declaration order and the
    // context is built from these two.
    KIVODocumentRef target, source;
    Gk_ImportContext context;
    std::unique_ptr<SourceExporter> exporter;
    IGES_BodyTagHandle body;
    int cptBefore = 0;
};

// Coordinates run from 1 to 9, so vertex i is (1 + 3i, 2 + 3i, 3 + 3i); for i = 2 that is (7, 8,
// 9).
Body* threePoints(brep_fakes::Model& m) {
    Body* b = m.body();
    b->freeVertices = {m.vertex(1, 2, 3), m.vertex(4, 5, 6), m.vertex(7, 8, 9)};
    return b;
}

TEST(AcornCreator, ThreeFreeVerticesGiveThreePointsOfOneBody) {
    AcornRun run;
    Body* b = threePoints(run.model);
    run.seed(b);
    ASSERT_TRUE(run.body->IsVertexBody());
    EXPECT_EQ(run.body->getNumberOfDotVertices(), 3);
    ASSERT_EQ(run.body->getEnt().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(run.point(i)) << i;
        EXPECT_EQ(run.point(i)->getPoint(), iges_genpoint3(1 + 3 * i, 2 + 3 * i, 3 + 3 * i)) << i;
        EXPECT_TRUE(run.point(i)->checkValidity());
    }
    EXPECT_EQ(iges_options::iw_cpt, run.cptBefore + 3);
    const Gk_Observable& links =
        *Gk_ImportMachine::fetchCallbackForEntity("WireBody", run.target->GetDocumentType(), "FakeSource", false)
             .observable();
    // Three points were made, yet the source body must be linked just once, to the body tag and
    // not to its points.
    ASSERT_EQ(links.targetsOf(b).size(), 1u) << "one callback for the body";
    EXPECT_EQ(links.targetOf(b), static_cast<const void*>(run.body.get()));
}

TEST(AcornCreator, WithoutFreePointWritingNothingIsMade) {
    AcornRun run;
    Body* b = threePoints(run.model);
    run.seed(b, false);
    EXPECT_TRUE(run.body->isEmpty());
    EXPECT_EQ(iges_options::iw_cpt, run.cptBefore);
    // The option is switched back on so that the null context is the only reason left for the
    // second creator to make nothing.
    iges_options::set_iw_write_FreePoint(1);
    KIVOIgesAcornCreator noContext(run.exporter.get(), nullptr);
    noContext.seed(b);
    EXPECT_TRUE(noContext.getBody()->isEmpty());
}

TEST(AcornCreator, APointMovesWithTheMotionsTranslation) {
    // With no rotation and a scale of 1, (1, 2, 3) plus (10, 20, 30) gives (11, 22, 33); a vertex
    // treated as a direction would not pick up the translation.
    AcornRun run(KIVOMorph3D(KIVOAffine3D(), KIVOPoint3D(10, 20, 30), 1.0));
    Body* b = run.model.body();
    b->freeVertices = {run.model.vertex(1, 2, 3)};
    run.seed(b);
    ASSERT_TRUE(run.point(0));
    EXPECT_EQ(run.point(0)->getPoint(), iges_genpoint3(11, 22, 33));
}

TEST(AcornCreator, EachPointTakesItsVertexsAttributesAndThenTheBodys) {
    AcornRun run;
    Body* b = threePoints(run.model);
    IGES_OptionDoc::setOptTransferAttribToIges(true);
    // The first vertex has a label but no colour, the second a colour, the third nothing, so the
    // two sources can be told apart on each point.
    run.attributes[b->freeVertices[0]].label = "FIRST";
    run.attributes[b->freeVertices[1]].color = KIVORGBColor(1.0f, 0.0f, 0.0f);
    run.attributes[b].color = KIVORGBColor(0.0f, 0.0f, 1.0f);
    run.seed(b);
    // Switched off before the first ASSERT, which returns from the test on failure and would leave
    // the global option on for later tests.
    IGES_OptionDoc::setOptTransferAttribToIges(false);
    ASSERT_EQ(run.body->getEnt().Count(), 3);
    EXPECT_STREQ(run.point(0)->name(), "FIRST");
    EXPECT_EQ(run.point(1)->color(), iges_entity_attribs::IGES_RED);
    EXPECT_EQ(run.point(0)->color(), iges_entity_attribs::IGES_BLUE) << "the body's colour on a point without one";
    EXPECT_EQ(run.point(2)->color(), iges_entity_attribs::IGES_BLUE) << "on every point without one";
}

// Unlike the colour, where a point's own value wins, the body's level replaces those the vertices
// gave: 3, 4 and none all end as 7.
TEST(AcornCreator, EveryPointEndsWithTheBodysLevel) {
    AcornRun run;
    Body* b = threePoints(run.model);
    IGES_OptionDoc::setOptTransferLayer(true);
    run.attributes[b->freeVertices[0]].layer = 3;
    run.attributes[b->freeVertices[1]].layer = 4;
    run.attributes[b].layer = 7;
    run.seed(b);
    IGES_OptionDoc::setOptTransferLayer(false);
    ASSERT_EQ(run.body->getEnt().Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run.point(i)->level(), 7) << i;
}

}  // namespace
