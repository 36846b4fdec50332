// The ruled surface 118: its rail cases (points, curves, composites as root
// and as subordinate with message 838), flags kept as read, apply, copies
// and the writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/entity_records.h"
#include "support/mesg_recorder.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_ent/iges_ruledsurf_118.h"
#include "vandu_dat_io/iges_factory.h"

using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

// The status number holds four two-digit fields. The second is the subordinate switch: 00 is an
// independent entity, 01 one that physically depends on a parent.
const std::string kRoot = "00000000";
const std::string kSubordinate = "00010000";

// DE 1 and 3 lines, 5 and 7 points, 9 a composite of the lines, 11 a
// cylinder (a surface), then the ruled surface at 13.
struct RailFile {
    // Each entity takes two directory lines, so the order of the add calls fixes the odd DE
    // numbers. Adding or moving an entity here changes what the parameter strings below point to.
    RailFile(const std::string& params, const std::string& status = kRoot) {
        IgesComposer c;
        c.add(110, "0.,0.,0.,1.,0.,0.");
        c.add(110, "1.,0.,0.,1.,1.,0.");
        c.add(116, "0.,0.,1.");
        c.add(116, "0.,1.,1.");
        c.add(102, "2,1,3");
        c.add(122, "1,0.,0.,1.");
        ComposedEntity e;
        e.type = 118;
        e.params = params;
        e.status = status;
        de = c.addEntity(e);
        file.reset(new ComposedFile(c));
    }
    // A rejected record still comes back as a handle, so callers have to ask checkValidity as well
    // as test for null.
    iges_ruledsurf_118Handle read() {
        return kivoHandleCast<iges_ruledsurf_118>(get_new_iges_surface(de, file->scan));
    }
    int de;
    std::unique_ptr<ComposedFile> file;
};

TEST(RuledSurface118, RailCases) {
    // The parameters are first rail, second rail, direction flag and developable flag. Seven
    // entities make 14 directory lines, so 99 lies past the end and 2 is the second line of the
    // entry at 1.
    const struct {
        const char* name;
        const char* params;
        std::string status;
        bool valid;
        int messages838;
    } cases[] = {
        {"a point and a curve", "5,1,0,0", kRoot, true, 0},
        {"a curve and a point", "3,7,1,1", kRoot, true, 0},
        {"two curves", "1,3,0,1", kRoot, true, 0},
        {"two points", "5,7,0,0", kRoot, false, 0},
        {"a composite rail of a root", "9,3,0,0", kRoot, true, 0},
        {"a composite rail of a subordinate", "3,9,0,0", kSubordinate, false, 1},
        {"no first rail", "0,3,0,0", kRoot, false, 0},
        {"a second rail beyond the section", "1,99,0,0", kRoot, false, 0},
        {"a surface as a rail", "11,1,0,0", kRoot, false, 0},
        {"the second line of an entry", "2,3,0,0", kRoot, false, 0},
    };
    vandu_test::recordMessages();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Clearing here makes the count of message 838 below belong to this case alone.
        vandu_test::clearMessages();
        RailFile f(k.params, k.status);
        iges_ruledsurf_118Handle s = f.read();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->checkValidity(), k.valid);
        // The scan's read flag has to agree with the object: 1 after an accepted read, 0 after a
        // rejected one.
        EXPECT_EQ(vandu_test::readFlag(f.file->scan, f.de), k.valid ? 1 : 0);
        EXPECT_EQ(vandu_test::messageCount(838), k.messages838);
        if (k.messages838) {
            EXPECT_EQ(vandu_test::messageTexts(838).at(0), "Directrix for surface #118 is composite curve, not supported.");
        }
        vandu_test::RecordWriter w;
        EXPECT_EQ(w.write(*s), k.valid ? 1 : 0);
    }
}

TEST(RuledSurface118, FlagsAreKeptAsRead) {
    RailFile empty("1,3");
    iges_ruledsurf_118Handle s = empty.read();
    ASSERT_TRUE(s && s->checkValidity());
    EXPECT_EQ(s->directionFlag, 0);
    EXPECT_EQ(s->developableFlag, 0);
    // 7 and -2 lie outside the 0 and 1 that the standard gives these flags. They are neither
    // clamped nor a reason to reject, and the writer puts them back unchanged.
    RailFile odd("1,3,7,-2");
    s = odd.read();
    EXPECT_EQ(s->directionFlag, 7);
    EXPECT_EQ(s->developableFlag, -2);
    vandu_test::RecordWriter w;
    ASSERT_EQ(w.write(*s), 1);
    const std::vector<std::string> record = w.parameters(s->DE_line());
    // Index 0 is the entity type; two rails and two flags follow.
    ASSERT_EQ(record.size(), 5u);
    EXPECT_EQ(record[3], "7");
    EXPECT_EQ(record[4], "-2");
    EXPECT_EQ(record[1], std::to_string(s->firstRail->DE_line()));
    double u0, u1, v0, v1;
    s->getBounds(&u0, &u1, &v0, &v1);
    EXPECT_EQ(u0, 0.0);
    EXPECT_EQ(u1, 1.0);
    EXPECT_EQ(v0, 0.0);
    EXPECT_EQ(v1, 1.0);
}

TEST(RuledSurface118, ApplyMovesEachRailOnce) {
    RailFile f("5,1,0,0");
    iges_ruledsurf_118Handle s = f.read();
    ASSERT_TRUE(s);
    const double own[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    s->setTransform(iges_xform_124Handle(new iges_xform_124(own)));
    iges_xform_124 plain(own);
    s->apply(plain);
    // The surface's own x shift stays 1 when the same shift is applied: the move goes to the rails
    // and is not added here too, which would give 2.
    EXPECT_EQ(s->get_xform()->getElement(0, 3), 1.0);
    EXPECT_EQ(kivoHandleCast<iges_point_116>(s->firstRail)->getPoint(), iges_genpoint3(1, 0, 1));
    iges_xform_124 doubling;
    doubling.setScale(2.0);
    s->apply(doubling);
    // A scale does reach the surface's own shift, which goes from 1 to 2.
    EXPECT_EQ(s->get_xform()->getElement(0, 3), 2.0);
    EXPECT_EQ(kivoHandleCast<iges_point_116>(s->firstRail)->getPoint(), iges_genpoint3(2, 0, 2));
    // The line keeps the earlier shift in a transform of its own, so its end coordinate only feels
    // the scale, 1 to 2. The point took the shift into its coordinates: 0 to 1, then 2.
    EXPECT_EQ(kivoHandleCast<iges_curve>(s->secondRail)->getEndPoint(), iges_genpoint3(2, 0, 0));

    // One rail object in both places moves once.
    RailFile twice("1,1,0,0");
    iges_ruledsurf_118Handle t = twice.read();
    ASSERT_TRUE(t && t->checkValidity());
    EXPECT_EQ(t->firstRail, t->secondRail);
    t->apply(doubling);
    // The end goes from x 1 to 2; a second pass over the same object would give 4.
    EXPECT_EQ(kivoHandleCast<iges_curve>(t->firstRail)->getEndPoint(), iges_genpoint3(2, 0, 0));
}

TEST(RuledSurface118, SharedRailsAndCopies) {
    IgesComposer c;
    c.add(110, "0.,0.,0.,1.,0.,0.");
    c.add(110, "0.,1.,0.,1.,1.,0.");
    c.add(110, "0.,2.,0.,1.,2.,0.");
    const int a = c.add(118, "1,3,0,0");
    const int b = c.add(118, "3,5,0,0");
    ComposedFile f(c);
    iges_surfaceHandle first = get_new_iges_surface(a, f.scan), second = get_new_iges_surface(b, f.scan);
    iges_ruledsurf_118Handle r1 = kivoHandleCast<iges_ruledsurf_118>(first);
    iges_ruledsurf_118Handle r2 = kivoHandleCast<iges_ruledsurf_118>(second);
    ASSERT_TRUE(r1 && r2);
    EXPECT_EQ(r1->secondRail, r2->firstRail);
    vandu_test::RecordWriter w;
    ASSERT_EQ(w.write(*r1), 1);
    ASSERT_EQ(w.write(*r2), 1);
    // Three lines and two surfaces at two directory lines each make 10; writing the shared rail
    // twice would give 12.
    EXPECT_EQ(w.de.lines().size(), 10u);
    EXPECT_EQ(w.parameters(r1->DE_line()).at(2), w.parameters(r2->DE_line()).at(1));

    // The copy is shallow: it holds the same rail objects and keeps the DE number, so moving the
    // copy moves the original's rails too.
    iges_ruledsurf_118Handle copied = kivoHandleCast<iges_ruledsurf_118>(r1->copy());
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->firstRail, r1->firstRail);
    EXPECT_EQ(copied->DE_line(), r1->DE_line());
    const double rows[3][4] = {{1, 0, 0, 3}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    copied->apply(iges_xform_124(rows));
    ASSERT_TRUE(r1->firstRail->get_xform());  // the line took the transform for both
    EXPECT_EQ(r1->firstRail->get_xform()->getElement(0, 3), 3.0);
}

TEST(RuledSurface118, BuiltFromData) {
    iges_entityHandle line(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr));
    iges_entityHandle point(new iges_point_116(iges_genpoint3(0, 1, 0), iges_xform_124Handle()));
    iges_ruledsurf_118 s(line, point, 1, 0, iges_xform_124Handle());
    EXPECT_TRUE(s.checkValidity());
    EXPECT_EQ(s.directionFlag, 1);
    // A missing rail makes the surface invalid. Its refused write must not disturb the write of
    // the good surface that shares the line.
    iges_ruledsurf_118 missing(line, iges_entityHandle(), 0, 0, iges_xform_124Handle());
    EXPECT_FALSE(missing.checkValidity());
    vandu_test::RecordWriter w;
    EXPECT_EQ(w.write(missing), 0);
    ASSERT_EQ(w.write(s), 1);
    EXPECT_EQ(w.parameters(s.DE_line()).size(), 5u);
}

}  // namespace
