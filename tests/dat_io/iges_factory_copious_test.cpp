// Copious data through the factory: the form dispatch, the composite of
// lines of the entity factory, the options of the curve factory.
#include <gtest/gtest.h>

#include <string>

#include "support/iges_composer.h"
#include "support/mesg_recorder.h"
#include "support/scanned_file.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_copsdata_106.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_entity_cache.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_scan.h"

using vandu_test::IgesComposer;

namespace {

using File = vandu_test::ComposedFile;

// Three points given as x, y, z: (0,0,0), (1,0,0), (1,1,0), which makes two segments.
const char kPath12[] = "2,3,0.,0.,0.,1.,0.,0.,1.,1.,0.";
// The same path as x, y pairs, with the common z of 5 given once ahead of them.
const char kPlanar[] = "1,3,5.,0.,0.,1.,0.,1.,1.";

TEST(FactoryCopious, Form12ThroughTheEntityFactoryIsACompositeOfLines) {
    // Options are global and other tests change them, so the value is set here. With the option
    // off the entity factory still has to build the composite.
    iges_options::ir_copious_to_many = 0;
    IgesComposer c;
    const int de = c.add(106, kPath12, 12);
    File f(c);
    iges_compcur_102Handle comp = kivoHandleCast<iges_compcur_102>(get_new_iges_entity(de, f.scan));
    ASSERT_TRUE(comp);
    EXPECT_TRUE(comp->checkValidity());
    ASSERT_EQ(comp->getNumCurves(), 2);
    EXPECT_EQ(comp->getCurve(0)->entity_id(), 110);
    EXPECT_EQ(comp->getCurve(1)->getEndPoint(), iges_genpoint3(1, 1, 0));
    // The composite takes over the directory entry of the copious entity it replaces, and the
    // cache slot of that entry must agree.
    EXPECT_EQ(comp->DE_line(), de);
    EXPECT_EQ(f.scan.entity_cache()->slot(de)->DE, de);
    // Afterwards both factories hand out the composite.
    EXPECT_EQ(get_new_iges_curve(de, f.scan).get(), comp.get());
}

// With toMany at 0 the copious entity stays as it is. With 1 it becomes a composite, whose members
// are lines if toStr is 1 and splines if it is 0. Forms 20, 31 and 40 are left alone whatever the
// options say.
TEST(FactoryCopious, TheCurveFactoryFollowsTheOptions) {
    struct Case {
        int form;
        const char* params;
        int toMany, toStr;
        int wantType;  // 106 copious, 110 lines, 126 splines (the members of a composite)
    };
    const Case cases[] = {
        {12, kPath12, 0, 1, 106}, {12, kPath12, 1, 1, 110}, {12, kPath12, 1, 0, 126},
        {11, kPlanar, 1, 1, 110}, {63, kPlanar, 1, 0, 126}, {2, kPath12, 1, 1, 110},
        {40, kPlanar, 1, 1, 106}, {20, kPlanar, 1, 1, 106}, {31, kPlanar, 1, 0, 106},
    };
    for (const Case& k : cases) {
        iges_options::ir_copious_to_many = k.toMany;
        iges_options::ir_copious_to_str = k.toStr;
        IgesComposer c;
        const int de = c.add(106, k.params, k.form);
        File f(c);
        iges_curveHandle curve = get_new_iges_curve(de, f.scan);
        ASSERT_TRUE(curve) << k.form;
        if (k.wantType == 106) {
            EXPECT_EQ(curve->entity_id(), 106) << k.form;
            EXPECT_EQ(curve->form(), k.form) << k.form;
        } else {
            iges_compcur_102Handle comp = kivoHandleCast<iges_compcur_102>(curve);
            ASSERT_TRUE(comp) << k.form;
            // Both parameter strings hold three points, hence two members.
            ASSERT_EQ(comp->getNumCurves(), 2) << k.form;
            EXPECT_EQ(comp->getCurve(0)->entity_id(), k.wantType) << k.form;
        }
        // The cache must hold the very object returned, so after a conversion it is the composite
        // that later callers find.
        EXPECT_EQ(is_already_read(f.scan, de).get(), curve.get()) << k.form;
    }
}

// All three points are (1,1,1), so neither segment has any length and no member is left for a
// composite. The curve factory then returns an empty handle even though the entity itself can be
// read.
TEST(FactoryCopious, AConversionWithoutSegmentsReplacesTheEntityByNothing) {
    iges_options::ir_copious_to_many = 1;
    iges_options::ir_copious_to_str = 1;
    IgesComposer c;
    const int de = c.add(106, "2,3,1.,1.,1.,1.,1.,1.,1.,1.,1.", 12);
    File f(c);
    EXPECT_FALSE(get_new_iges_curve(de, f.scan));
    // The entity factory falls back on the copious entity itself.
    iges_entityHandle entity = get_new_iges_entity(de, f.scan);
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->entity_id(), 106);
}

// Calls new_iges_copsdata_106 directly, so no conversion interferes and the class chosen for each
// form can be seen. Forms share classes: 2 goes with 12, and 1 with 11 and 63.
TEST(FactoryCopious, FormsByTheDirectoryEntry) {
    vandu_test::recordMessages();
    struct Case {
        int form;
        const char* params;
        // Null marks a form that must be refused with a message.
        const char* wantClass;
    };
    const Case cases[] = {
        {2, kPath12, "form12"},   {12, kPath12, "form12"},     {13, "3,1,0.,0.,0.,0.,0.,1.", "form3_13"},
        {1, kPlanar, "form11_63"}, {11, kPlanar, "form11_63"}, {63, kPlanar, "form11_63"},
        {20, kPlanar, "form20_38"}, {38, kPlanar, "form20_38"}, {40, kPlanar, "form40"},
        {3, kPath12, nullptr},     {0, kPath12, nullptr},     {39, kPlanar, nullptr},
    };
    for (const Case& k : cases) {
        // Emptied for each row, because the texts are compared as a whole list and a message from
        // an earlier row would break the match.
        vandu_test::clearMessages();
        IgesComposer c;
        const int de = c.add(106, k.params, k.form);
        File f(c);
        iges_curveHandle copious = new_iges_copsdata_106(de, f.scan);
        const std::string what = std::to_string(k.form);
        if (!k.wantClass) {
            EXPECT_FALSE(copious) << what;
            // Checked before the entity factory is asked below, so the single message comes from
            // the dispatcher alone. The DE is 1 because the file holds one entity.
            EXPECT_EQ(vandu_test::messageTexts(836),
                      (std::vector<std::string>{"Entity #106(DE: 1) Form " + what + " is not supported."}))
                << what;
            EXPECT_FALSE(get_new_iges_entity(de, f.scan)) << what;
            continue;
        }
        ASSERT_TRUE(copious) << what;
        const std::string cls = k.wantClass;
        // A cast to a base class succeeds for derived objects too, so form3_13 is ruled out
        // explicitly before the object counts as form12.
        EXPECT_EQ(cls == "form12", dynamic_cast<iges_copsdata_106_form12*>(copious.get()) != nullptr &&
                                       dynamic_cast<iges_copsdata_106_form3_13*>(copious.get()) == nullptr)
            << what;
        EXPECT_EQ(cls == "form3_13", dynamic_cast<iges_copsdata_106_form3_13*>(copious.get()) != nullptr) << what;
        EXPECT_EQ(cls == "form11_63", dynamic_cast<iges_copsdata_106_form11_63*>(copious.get()) != nullptr) << what;
        EXPECT_EQ(cls == "form20_38", dynamic_cast<iges_copsdata_106_form20_38*>(copious.get()) != nullptr) << what;
        EXPECT_EQ(cls == "form40", dynamic_cast<iges_copsdata_106_form40*>(copious.get()) != nullptr) << what;
        EXPECT_FALSE(is_already_read(f.scan, de)) << what;  // the dispatcher does not cache
    }
}

}  // namespace
