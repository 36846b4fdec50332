// The tabulated cylinder 122: its directrix (a composite one as root and as
// subordinate with message 838), the terminate point, apply, copies and the
// writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/entity_records.h"
#include "support/mesg_recorder.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_tabcyl_122.h"
#include "vandu_dat_io/iges_factory.h"

using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

// DE 1 and 3 lines, 5 a composite of them, 7 a point, then the cylinder.
struct CylinderFile {
    // The four entities take DE 1, 3, 5 and 7, so the cylinder is at 9. The status given applies
    // to the cylinder alone; the entities it may refer to stay the same in every case.
    CylinderFile(const std::string& params, const std::string& status = "00000000") {
        IgesComposer c;
        c.add(110, "0.,0.,0.,1.,0.,0.");
        c.add(110, "1.,0.,0.,1.,1.,0.");
        c.add(102, "2,1,3");
        c.add(116, "0.,0.,0.");
        ComposedEntity e;
        e.type = 122;
        e.params = params;
        e.status = status;
        de = c.addEntity(e);
        // The composed file is made only after the last entity is added, so it is held through a
        // pointer and filled in here.
        file.reset(new ComposedFile(c));
    }
    iges_tabcyl_122Handle read() { return kivoHandleCast<iges_tabcyl_122>(get_new_iges_surface(de, file->scan)); }
    int de;
    std::unique_ptr<ComposedFile> file;
};

TEST(TabulatedCylinder122, DirectrixCases) {
    // The same composite directrix is accepted for a root cylinder and refused, with message 838,
    // for a subordinate one. The other refused directrices raise no such message. DE 77 lies past
    // the last entity, which is at 9.
    const struct {
        const char* name;
        const char* params;
        std::string status;
        bool valid;
        int m838;
    } cases[] = {
        {"a line", "1,0.,0.,5.", "00000000", true, 0},
        {"a composite of a root", "5,0.,0.,5.", "00000000", true, 0},
        {"a composite of a subordinate", "5,0.,0.,5.", "00010000", false, 1},
        {"a point", "7,0.,0.,5.", "00000000", false, 0},
        {"no pointer", "0,0.,0.,5.", "00000000", false, 0},
        {"beyond the section", "77,0.,0.,5.", "00000000", false, 0},
    };
    vandu_test::recordMessages();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The recorder is shared by the cases, so it is emptied before each read to make the count
        // belong to that case alone.
        vandu_test::clearMessages();
        CylinderFile f(k.params, k.status);
        iges_tabcyl_122Handle s = f.read();
        // The factory returns an object even when the directrix is refused, so a caller must check
        // validity as well as the handle.
        ASSERT_TRUE(s);
        EXPECT_EQ(s->checkValidity(), k.valid);
        EXPECT_EQ(vandu_test::readFlag(f.file->scan, f.de), k.valid ? 1 : 0);
        EXPECT_EQ(vandu_test::messageCount(838), k.m838);
        if (k.m838) {
            EXPECT_EQ(vandu_test::messageTexts(838).at(0), "Directrix for surface #122 is composite curve, not supported.");
        }
        if (!k.valid) {
            EXPECT_EQ(s->terminatePoint, iges_genpoint3());
            vandu_test::RecordWriter w;
            EXPECT_EQ(w.write(*s), 0);
            // There is no result to compare: the call only has to return normally on a cylinder
            // whose directrix was refused.
            s->apply(iges_xform_124());
        }
    }
}

TEST(TabulatedCylinder122, TheTerminatePointAndBounds) {
    // The three coordinates are left empty and read as zeros.
    CylinderFile f("1,,,");
    iges_tabcyl_122Handle s = f.read();
    ASSERT_TRUE(s && s->checkValidity());
    EXPECT_EQ(s->terminatePoint, iges_genpoint3(0, 0, 0));
    double u0, u1, v0, v1;
    // u takes the range of the directrix, here 0 to 1 for the line, and v runs from 0 to 1. This
    // holds even with the terminate point on the start of the line.
    s->getBounds(&u0, &u1, &v0, &v1);
    EXPECT_EQ(u0, 0.0);
    EXPECT_EQ(u1, 1.0);
    EXPECT_EQ(v0, 0.0);
    EXPECT_EQ(v1, 1.0);
}

TEST(TabulatedCylinder122, OverACompositeDirectrixMovedWithIt) {
    CylinderFile f("5,0.,0.,5.");
    iges_tabcyl_122Handle s = f.read();
    ASSERT_TRUE(s && s->checkValidity());
    iges_compcur_102Handle composite = kivoHandleCast<iges_compcur_102>(s->directrix);
    ASSERT_TRUE(composite);
    EXPECT_EQ(composite->getNumCurves(), 2);
    const double rows[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 4}};
    iges_xform_124 lift(rows);
    lift.setScale(2.0);
    const double own[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    s->setTransform(iges_xform_124Handle(new iges_xform_124(own)));
    s->apply(lift);
    // The point is scaled before it is shifted: 5 * 2 + 4 = 14. The cylinder's own shift of 1 is
    // not mixed in; it stays in the matrix and doubles to 2.
    EXPECT_EQ(s->terminatePoint, iges_genpoint3(0, 0, 14));
    EXPECT_EQ(s->get_xform()->getElement(0, 3), 2.0);
    EXPECT_EQ(composite->getCurve(0)->getEndPoint(), iges_genpoint3(2, 0, 0));  // a line scales its points
    vandu_test::RecordWriter w;
    ASSERT_EQ(w.write(*s), 1);
    const std::vector<std::string> record = w.parameters(s->DE_line());
    ASSERT_EQ(record.size(), 5u);
    // The directrix gets its DE number while the cylinder is written, so it is asked for only
    // after the write. Indices 2 to 4 of the record hold the terminate point.
    EXPECT_EQ(record[1], std::to_string(composite->DE_line()));
    EXPECT_EQ(record[4], "14.");
}

TEST(TabulatedCylinder122, TwoCylindersOnOneDirectrixAndCopies) {
    IgesComposer c;
    c.add(110, "0.,0.,0.,1.,0.,0.");
    const int a = c.add(122, "1,0.,0.,1.");
    const int b = c.add(122, "1,0.,0.,2.");
    ComposedFile f(c);
    iges_tabcyl_122Handle first = kivoHandleCast<iges_tabcyl_122>(get_new_iges_surface(a, f.scan));
    iges_tabcyl_122Handle second = kivoHandleCast<iges_tabcyl_122>(get_new_iges_surface(b, f.scan));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->directrix, second->directrix);
    vandu_test::RecordWriter w;
    ASSERT_EQ(w.write(*first), 1);
    ASSERT_EQ(w.write(*second), 1);
    // Two lines each for the directrix and the two cylinders make 6. Writing the shared line a
    // second time would give 8.
    EXPECT_EQ(w.de.lines().size(), 6u);
    EXPECT_EQ(w.parameters(first->DE_line()).at(1), w.parameters(second->DE_line()).at(1));

    // A copy has a terminate point of its own but holds the same directrix. Moving the copy by 3
    // therefore leaves the first cylinder's point at (0, 0, 1) while the curve under both is
    // moved.
    iges_tabcyl_122Handle copied = kivoHandleCast<iges_tabcyl_122>(first->copy());
    ASSERT_TRUE(copied);
    const double rows[3][4] = {{1, 0, 0, 3}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    copied->apply(iges_xform_124(rows));
    EXPECT_EQ(copied->terminatePoint, iges_genpoint3(3, 0, 1));
    EXPECT_EQ(first->terminatePoint, iges_genpoint3(0, 0, 1));
    ASSERT_TRUE(first->directrix->get_xform());  // shared: moved for both
    EXPECT_EQ(first->directrix->get_xform()->getElement(0, 3), 3.0);

    // A null transform is acceptable to this constructor, whereas a null directrix makes the
    // cylinder invalid.
    iges_tabcyl_122 made(first->directrix, iges_genpoint3(0, 0, 9), iges_xform_124Handle());
    EXPECT_TRUE(made.checkValidity());
    EXPECT_EQ(made.form(), 0);
    iges_tabcyl_122 none(iges_curveHandle(), iges_genpoint3(0, 0, 9), iges_xform_124Handle());
    EXPECT_FALSE(none.checkValidity());
}

}  // namespace
