#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/entity_records.h"
#include "vandu_dat_ent/iges_copsdata_106.h"
#include "vandu_engine/iges_options.h"

using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

const char kShift[] = "1.,0.,0.,10.,0.,1.,0.,0.,0.,0.,1.,0.";

struct Read {
    Read(int form, const std::string& params, const std::string& status = "00000000") {
        IgesComposer c;
        c.add(124, kShift);
        ComposedEntity e;
        e.type = 106;
        e.form = form;
        e.params = params;
        e.status = status;
        e.transform = 1;
        DE = c.addEntity(e);
        file.reset(new ComposedFile(c));
    }
    iges_scan& scan() { return file->scan; }
    std::unique_ptr<ComposedFile> file;
    int DE = 0;
};

iges_curveHandle readForm(int form, Read& r) {
    switch (form) {
        case 13:
            return iges_curveHandle(new iges_copsdata_106_form3_13(r.DE, r.scan()));
        case 2:
        case 12:
            return iges_curveHandle(new iges_copsdata_106_form12(r.DE, r.scan()));
        case 40:
            return iges_curveHandle(new iges_copsdata_106_form40(r.DE, r.scan()));
        case 1:
        case 11:
        case 63:
            return iges_curveHandle(new iges_copsdata_106_form11_63(r.DE, r.scan()));
        default:
            return iges_curveHandle(new iges_copsdata_106_form20_38(r.DE, r.scan()));
    }
}

TEST(Copious106, ValidityOfTheRecord) {
    struct Case {
        const char* what;
        int form;
        const char* params;
        bool valid;
        int points;
    };
    const Case cases[] = {
        {"two coincident points in space", 12, "2,2,1.,1.,1.,1.,1.,1.", false, 2},
        {"three coincident points", 12, "2,3,1.,1.,1.,1.,1.,1.,1.,1.,1.", true, 3},
        {"two points in space", 2, "2,2,0.,0.,0.,0.,0.,1.", true, 2},
        {"two points apart by the tolerance", 12, "2,2,0.,0.,0.,0.000001,0.,0.", true, 2},
        {"planar, apart", 11, "1,2,7.,0.,0.,1.,0.", true, 2},
        {"planar, coincident", 11, "1,2,7.,0.,0.,0.,0.", false, 2},
        {"closed planar, coincident pair untested", 20, "1,2,0.,0.,0.,0.,0.", true, 2},
        {"witness line, coincident pair untested", 40, "1,2,0.,0.,0.,0.,0.", true, 2},
        {"vectors, coincident pair untested", 13, "3,2,0.,0.,0.,1.,0.,0.,0.,0.,0.,1.,0.,0.", true, 2},
        {"negative N", 12, "2,-1", true, 0},
        {"negative N, planar", 63, "1,-1,5.", true, 0},
        {"no point", 11, "1,0", true, 0},
        {"record shorter than N", 12, "2,1000000,1.,2.,3.", false, 0},
        {"largest N", 11, "1,2147483647,0.,1.,2.", false, 0},
        {"form 13 read with the wrong stride", 13, "3,2,0.,0.,0.,1.,1.,1.", false, 0},
        {"one coordinate short", 40, "1,2,0.,1.,2.,3.", false, 0},
    };
    for (const Case& k : cases) {
        Read r(k.form, k.params);
        iges_curveHandle curve = readForm(k.form, r);
        EXPECT_EQ(curve->checkValidity(), k.valid) << k.what;
        EXPECT_EQ(vandu_test::readFlag(r.file->scan, r.DE), k.valid ? 1 : 0) << k.what;
        EXPECT_EQ(static_cast<bool>(curve->get_xform()), k.valid) << k.what;
        int held = 0;
        if (iges_copsdata_106_form12Handle c3 = kivoHandleCast<iges_copsdata_106_form12>(curve))
            while (c3->getPoint(held)) ++held;
        if (iges_copsdata_106_planarHandle c2 = kivoHandleCast<iges_copsdata_106_planar>(curve))
            while (c2->getPoint(held)) ++held;
        if (k.valid) {
            EXPECT_EQ(held, k.points) << k.what;
        }
    }
}

TEST(Copious106, TuplesOfEachLayout) {
    Read r12(12, "2,3,0.,0.,0.,1.,0.,0.,1.,1.,5.");
    iges_copsdata_106_form12 c12(r12.DE, r12.scan());
    EXPECT_EQ(c12.IP, 2);
    EXPECT_EQ(c12.N, 3);
    EXPECT_EQ(c12.getEndPoint(), iges_genpoint3(1, 1, 5));
    EXPECT_EQ(*c12[1], iges_genpoint3(1, 0, 0));
    EXPECT_FALSE(c12.getPoint(3));
    EXPECT_FALSE(c12.getPoint(-1));

    Read r13(13, "3,2,1.,2.,3.,9.,9.,9.,4.,5.,6.,8.,8.,8.");
    iges_copsdata_106_form3_13 c13(r13.DE, r13.scan());
    EXPECT_EQ(c13.getStartPoint(), iges_genpoint3(1, 2, 3));
    EXPECT_EQ(c13.getEndPoint(), iges_genpoint3(4, 5, 6));
    EXPECT_EQ(*c13.getVector(1), iges_genpoint3(8, 8, 8));

    Read r63(63, "1,2,2.5,0.,0.,3.,4.");
    iges_copsdata_106_form11_63 c63(r63.DE, r63.scan());
    EXPECT_EQ(c63.ZT, 2.5);
    c63.reverse();
    EXPECT_EQ(c63.getStartPoint(), iges_genpoint3(0, 0, 2.5));
    EXPECT_EQ(c63.getEndPoint(), iges_genpoint3(3, 4, 2.5));
    EXPECT_EQ(c63.getStartParam(), 0.0);
    EXPECT_EQ(c63.getEndParam(), 1.0);
    EXPECT_FALSE(c63.isParametric());
}

TEST(Copious106, RootFlagsOfTheAnnotationForms) {
    iges_options::ir_read_Dimension = 1;
    Read dependent20(20, "1,2,0.,0.,0.,1.,0.", "00010000");
    Read independent40(40, "1,2,0.,0.,0.,1.,0.", "00000000");
    Read dependent11(11, "1,2,0.,0.,0.,1.,0.", "00010000");
    EXPECT_EQ(iges_copsdata_106_form20_38(dependent20.DE, dependent20.scan()).isa_root(), 1);
    EXPECT_EQ(iges_copsdata_106_form40(independent40.DE, independent40.scan()).isa_root(), 0);
    EXPECT_EQ(iges_copsdata_106_form11_63(dependent11.DE, dependent11.scan()).isa_root(), 0);
}

TEST(Copious106, ApplyMovesSpacePathsAndCombinesTheRest) {
    const double shift[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124 t(shift);
    t.setScale(2.0);
    for (int form : {12, 13, 11, 20, 40}) {
        Read r(form, form == 13 ? "3,1,1.,2.,3.,0.,0.,1." : form == 12 ? "2,1,1.,2.,3." : "1,1,3.,1.,2.");
        iges_curveHandle curve = readForm(form, r);
        ASSERT_TRUE(curve->checkValidity()) << form;
        const iges_genpoint3 before = curve->getStartPoint();
        curve->apply(t);
        if (form == 12) {
            EXPECT_EQ(curve->getStartPoint(), iges_genpoint3(3, 4, 6));
            EXPECT_EQ(curve->get_xform()->getElement(0, 3), 20.0);  // own translation scaled
            EXPECT_EQ(curve->get_xform()->getScale(), 1.0);
        } else {
            EXPECT_EQ(curve->getStartPoint(), before) << form;
            EXPECT_EQ(curve->get_xform()->getElement(0, 3), 21.0) << form;  // 2 x 10 + 1
            EXPECT_EQ(curve->get_xform()->getScale(), 2.0) << form;
        }
    }
    Read planar(11, "1,1,0.,1.,2.");
    iges_copsdata_106_form11_63 without(planar.DE, planar.scan());
    without.setTransform(iges_xform_124Handle());
    without.apply(t);
    ASSERT_TRUE(without.get_xform());
    EXPECT_EQ(without.get_xform()->getElement(0, 3), 1.0);
    EXPECT_EQ(without.getStartPoint(), iges_genpoint3(1, 2, 0));
}

TEST(Copious106, CopiesRebuiltOrMemberWise) {
    Read r12(12, "2,5,0.,0.,0.,1.,0.,0.,2.,0.,0.,3.,0.,0.,4.,0.,0.");
    iges_copsdata_106_form12Handle c12(new iges_copsdata_106_form12(r12.DE, r12.scan()));
    iges_copsdata_106_form12Handle copy = kivoHandleCast<iges_copsdata_106_form12>(c12->copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->N, 5);
    EXPECT_EQ(copy->form(), 12);  // a 106 of form 0 does not exist
    EXPECT_EQ(copy->DE_line(), 0);
    EXPECT_TRUE(copy->checkValidity());
    EXPECT_EQ(copy->getPoint(3), c12->getPoint(3));  // the point objects are shared
    ASSERT_TRUE(copy->get_xform());
    EXPECT_NE(copy->get_xform(), c12->get_xform());

    Read r13(13, "3,1,1.,2.,3.,0.,0.,1.");
    iges_copsdata_106_form3_13Handle c13(new iges_copsdata_106_form3_13(r13.DE, r13.scan()));
    iges_copsdata_106_form3_13Handle twin = kivoHandleCast<iges_copsdata_106_form3_13>(c13->make_copy());
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->form(), 13);
    EXPECT_EQ(twin->DE_line(), c13->DE_line());
    EXPECT_EQ(twin->get_xform(), c13->get_xform());
    EXPECT_EQ(twin->getVector(0), c13->getVector(0));
    EXPECT_TRUE(kivoHandleCast<iges_copsdata_106_form12>(iges_curveHandle(twin)));  // read as a space path too

    for (int form : {11, 20, 40}) {
        Read r(form, "1,2,4.,0.,0.,1.,1.");
        iges_curveHandle curve = readForm(form, r);
        iges_copsdata_106_planarHandle planar = kivoHandleCast<iges_copsdata_106_planar>(curve);
        iges_copsdata_106_planarHandle made = kivoHandleCast<iges_copsdata_106_planar>(curve->make_copy());
        ASSERT_TRUE(made) << form;
        EXPECT_EQ(made->entity_id(), 106);
        EXPECT_EQ(made->ZT, 4.0) << form;
        EXPECT_EQ(made->N, 2) << form;
        EXPECT_EQ(made->getPoint(1), planar->getPoint(1)) << form;
        EXPECT_EQ(made->DE_line(), 0) << form;
        EXPECT_EQ(made->form(), form);
        EXPECT_TRUE(kivoHandleCast<iges_copsdata_106_planar>(curve->copy())) << form;
    }
}

TEST(Copious106, SettingTheEnds) {
    Read r12(12, "2,3,0.,0.,0.,1.,0.,0.,2.,0.,0.");
    iges_copsdata_106_form12 c12(r12.DE, r12.scan());
    c12.setEndPoint(iges_genpoint3(9, 9, 9));
    c12.setStartPoint(iges_genpoint3(-1, 0, 0));
    EXPECT_EQ(c12.N, 5);
    EXPECT_EQ(c12.getEndPoint(), iges_genpoint3(9, 9, 9));
    EXPECT_EQ(c12.getStartPoint(), iges_genpoint3(-1, 0, 0));

    Read r40(40, "1,3,0.,0.,0.,1.,0.,2.,0.");
    iges_copsdata_106_form40 c40(r40.DE, r40.scan());
    c40.setEndPoint(iges_genpoint3(7, 8, 9));
    EXPECT_EQ(c40.N, 3);
    EXPECT_EQ(c40.getEndPoint(), iges_genpoint3(7, 8, 0));

    Read r11(11, "1,2,1.,0.,0.,1.,0.");
    iges_copsdata_106_form11_63 c11(r11.DE, r11.scan());
    c11.setStartPoint(iges_genpoint3(-1, -1, 5));
    EXPECT_EQ(c11.N, 3);
    EXPECT_EQ(c11.getStartPoint(), iges_genpoint3(-1, -1, 1));
    EXPECT_EQ(c11.getEndPoint(), iges_genpoint3(1, 0, 1));

    Read r13(13, "3,-1");
    iges_copsdata_106_form3_13 c13(r13.DE, r13.scan());
    c13.setEndPoint(iges_genpoint3(1, 2, 3));  // N counts the points held
    EXPECT_EQ(c13.N, 1);
    EXPECT_EQ(*c13.getVector(0), iges_genpoint3(0, 0, 0));

    Read empty(20, "1,0,0.");
    iges_copsdata_106_form20_38 c20(empty.DE, empty.scan());
    c20.setStartPoint(iges_genpoint3(1, 2, 3));  // nothing to replace
    EXPECT_EQ(c20.N, 0);
    EXPECT_EQ(c20.getStartPoint().x(), iges_genpoint::Unset);
}

TEST(Copious106, WrittenRecords) {
    struct Case {
        int form;
        const char* params;
        const char* record;
    };
    const Case cases[] = {
        {12, "2,2,0.,0.,0.,1.,2.,3.", "106,2,2,0.,0.,0.,1.,2.,3.;"},
        {13, "3,1,1.,2.,3.,0.,0.,1.", "106,3,1,1.,2.,3.,0.,0.,1.;"},        // the vectors are kept
        {11, "1,2,0.,0.,0.,1.,0.", "106,1,2,0.,0.,0.,1.,0.;"},              // ZT as every real
        {63, "1,2,2.123456789,0.,0.,1.,0.", "106,1,2,2.123456789,0.,0.,1.,0.;"},
        {31, "1,2,5.,0.,0.,1.,0.", "106,1,2,5.,0.,0.,1.,0.;"},
        {40, "1,1,-0.5,3.,4.", "106,1,1,-0.5,3.,4.;"},
        {12, "2,-1", "106,2,-1;"},
        {1, "1,-1,5.", "106,1,-1,5.;"},
    };
    for (const Case& k : cases) {
        Read r(k.form, k.params);
        iges_curveHandle curve = readForm(k.form, r);
        ASSERT_TRUE(curve->checkValidity()) << k.params;
        vandu_test::RecordWriter w;
        ASSERT_EQ(w.write(*curve), 1) << k.params;
        EXPECT_EQ(w.record(curve->DE_line()), k.record) << k.params;
        EXPECT_EQ(curve->form(), k.form);
        EXPECT_GT(curve->get_xformPtr(), 0);
    }

    KIVODynamicArray<iges_genpoint3Handle> points;
    for (int i = 0; i < 4; ++i) points.Add(iges_genpoint3Handle(new iges_genpoint3(i, 0, 0)));
    iges_copsdata_106_form12Handle wire(new iges_copsdata_106_form12(4, points, iges_xform_124Handle()));
    vandu_test::RecordWriter w;
    ASSERT_EQ(w.write(*wire), 1);
    EXPECT_EQ(w.record(wire->DE_line()), "106,2,4,0.,0.,0.,1.,0.,0.,2.,0.,0.,3.,0.,0.;");
    EXPECT_EQ(wire->form(), 12);
    EXPECT_EQ(wire->get_xformPtr(), 0);
    EXPECT_EQ(w.de.lines()[1].substr(32, 8), "      12");
}

}  // namespace
