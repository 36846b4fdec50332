// The surface of revolution 120: axis and generatrix it cannot do without
// (messages 830 and 838), the degeneracy cases, bounds, apply and the
// writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/entity_records.h"
#include "support/mesg_recorder.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_revsurf_120.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_options.h"

using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

const double kPi = 3.14159265358979323846;

// The axis line at DE 1 (0,0,0)-(0,0,1), the generatrix at DE 3, the
// surface at DE 5.
struct RevFile {
    RevFile(const std::string& generatrix, const std::string& params, int generatrixType = 110) {
        IgesComposer c;
        c.add(110, "0.,0.,0.,0.,0.,1.");
        c.add(generatrixType, generatrix);
        c.add(120, params);
        file.reset(new ComposedFile(c));
    }
    // Goes through the factory, which returns the surface even when it is refused, so callers
    // check validity separately.
    iges_revsurf_120Handle read() { return kivoHandleCast<iges_revsurf_120>(get_new_iges_surface(5, file->scan)); }
    std::unique_ptr<ComposedFile> file;
};

// A line lying on the axis sweeps no area at any angle and is refused. A line that touches the
// axis at one end needs a terminate angle greater than the start angle. A line clear of the axis,
// such as the cylinder's, is accepted even when both angles are equal.
TEST(RevolutionSurface120, DegeneracyCases) {
    const struct {
        const char* name;
        const char* generatrix;
        const char* angles;
        bool valid;
    } cases[] = {
        {"on the axis", "0.,0.,0.,0.,0.,1.", "0.,6.28", false},
        {"on the axis, reversed", "0.,0.,1.,0.,0.,0.", "0.,6.28", false},
        {"a cone", "0.,0.,0.,1.,0.,1.", "0.,6.28", true},
        {"a cone from the axis end", "1.,0.,0.,0.,0.,1.", "0.,1.", true},
        {"a cone sweeping no angle", "0.,0.,0.,1.,0.,1.", "1.,1.", false},
        {"a cone sweeping backwards", "0.,0.,0.,1.,0.,1.", "2.,1.", false},
        {"a cylinder", "1.,0.,0.,1.,0.,1.", "0.,6.28", true},
        {"a cylinder sweeping no angle", "1.,0.,0.,1.,0.,1.", "1.,1.", true},
        {"a disc in the end plane", "0.,0.,1.,2.,0.,1.", "0.,3.", true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        RevFile f(k.generatrix, std::string("1,3,") + k.angles);
        iges_revsurf_120Handle s = f.read();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->checkValidity(), k.valid);
        EXPECT_EQ(vandu_test::readFlag(f.file->scan, 5), k.valid ? 1 : 0);
    }
    // A generatrix that is no line is not tested: an arc of no sweep.
    RevFile arc("0.,0.,0.,1.,0.,1.,0.", "1,3,1.,1.", 100);
    EXPECT_TRUE(arc.read()->checkValidity());
}

TEST(RevolutionSurface120, AxisAndGeneratrixAreRequired) {
    vandu_test::recordMessages();
    const struct {
        const char* name;
        const char* params;
        int m830, m838;
    } cases[] = {
        {"no axis", "0,3,0.,1.", 0, 0},
        {"a point as axis", "7,3,0.,1.", 0, 0},
        {"no generatrix", "1,0,0.,1.", 1, 0},
        {"a point as generatrix", "1,7,0.,1.", 1, 0},
        {"a composite generatrix", "1,9,0.,1.", 0, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        vandu_test::clearMessages();
        IgesComposer c;
        c.add(110, "0.,0.,0.,0.,0.,1.");
        c.add(110, "1.,0.,0.,1.,0.,1.");
        c.add(110, "1.,0.,1.,2.,0.,1.");
        c.add(116, "0.,0.,0.");
        c.add(102, "2,3,5");
        const int de = c.add(120, k.params);
        ComposedFile f(c);
        iges_revsurf_120 s(de, f.scan);
        EXPECT_FALSE(s.checkValidity());
        EXPECT_EQ(vandu_test::messageCount(830), k.m830);
        EXPECT_EQ(vandu_test::messageCount(838), k.m838);
        if (k.m830) {
            EXPECT_EQ(vandu_test::messageTexts(830).at(0),
                      "Entity #120 (DE: " + std::to_string(de) + ") is not a Surface. Ignored.");
        }
        if (k.m838) {
            EXPECT_EQ(vandu_test::messageTexts(838).at(0), "Directrix for surface #120 is composite curve, not supported.");
        }
        // A refused surface may lack its axis or generatrix, and these calls still have to return.
        // The bounds themselves are not compared, and the writer gives 0.
        double u0, u1, v0, v1;
        s.getBounds(&u0, &u1, &v0, &v1);
        s.apply(iges_xform_124());
        vandu_test::RecordWriter w;
        EXPECT_EQ(w.write(s), 0);
    }
}

TEST(RevolutionSurface120, CopiousDataTurnedCompositeIsRefused) {
    vandu_test::recordMessages();
    // With these options the copious data of three points is read as a composite of lines, so the
    // generatrix is refused with 838 although its record is of type 106 and not 102.
    iges_options::ir_copious_to_many = 1;
    iges_options::ir_copious_to_str = 1;
    IgesComposer c;
    c.add(110, "0.,0.,0.,0.,0.,1.");
    // The leading 2 says the points are coordinate triples and the 3 is their count; form 12 joins
    // them into a path.
    c.add(106, "2,3,1.,0.,0.,1.,0.,1.,2.,0.,1.", 12);
    c.add(120, "1,3,0.,1.");
    ComposedFile f(c);
    iges_revsurf_120 s(5, f.scan);
    EXPECT_FALSE(s.checkValidity());
    EXPECT_EQ(vandu_test::messageCount(838), 1);
}

// A terminate angle close to 2 pi is returned as exactly 2 pi. 6.28 is about 0.003 short and is
// replaced, while 6.27 is about 0.013 short and stays. The angle itself is compared and not the
// sweep: 6.2872 becomes 2 pi even though the start is 1.
TEST(RevolutionSurface120, Bounds) {
    const struct {
        const char* angles;
        double v0, v1;
    } cases[] = {{"0.,6.28", 0.0, 2 * kPi}, {"0.,6.27", 0.0, 6.27}, {"1.,6.2872", 1.0, 2 * kPi}, {"0.5,3.", 0.5, 3.0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.angles);
        RevFile f("1.,0.,0.,1.,0.,1.", std::string("1,3,") + k.angles);
        iges_revsurf_120Handle s = f.read();
        double u0, u1, v0, v1;
        s->getBounds(&u0, &u1, &v0, &v1);
        EXPECT_EQ(u0, 0.0);
        EXPECT_EQ(u1, 1.0);
        EXPECT_EQ(v0, k.v0);
        EXPECT_EQ(v1, k.v1);
    }
    RevFile f("1.,0.,0.,1.,0.,1.", "1,3,0.,6.28");
    // Only getBounds rounds to the full turn; the field keeps the 6.28 of the file, so the two may
    // differ.
    EXPECT_EQ(f.read()->terminateAngle, 6.28);
    // An arc generatrix gives its own parameters.
    RevFile arc("0.,0.,0.,1.,0.,0.,1.", "1,3,0.,1.", 100);
    double u0, u1, v0, v1;
    arc.read()->getBounds(&u0, &u1, &v0, &v1);
    EXPECT_DOUBLE_EQ(u0, 0.0);
    EXPECT_DOUBLE_EQ(u1, kPi / 2);
}

TEST(RevolutionSurface120, WrittenAfterItsCurves) {
    RevFile f("1.,0.,0.,1.,0.,1.", "1,3,0.,6.283185307179586");
    iges_revsurf_120Handle s = f.read();
    ASSERT_TRUE(s);
    vandu_test::RecordWriter w;
    ASSERT_EQ(w.write(*s), 1);
    // The pointers are the curves' lines in the new file, known only after the write. The angle
    // comes back with 15 significant digits, so 6.283185307179586 is written as 6.28318530717959.
    EXPECT_EQ(w.record(s->DE_line()), "120," + std::to_string(s->axis->DE_line()) + "," +
                                          std::to_string(s->generatrix->DE_line()) + ",0.,6.28318530717959;");
    EXPECT_LT(s->generatrix->DE_line(), s->DE_line());
}

TEST(RevolutionSurface120, ApplyAndCopies) {
    RevFile f("1.,0.,0.,1.,0.,1.", "1,3,0.,1.");
    iges_revsurf_120Handle s = f.read();
    const double own[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    // Giving the surface a transform of its own lets the checks below tell what apply does to it
    // from what it does to the curves.
    s->setTransform(iges_xform_124Handle(new iges_xform_124(own)));
    iges_xform_124 plain(own);
    s->apply(plain);
    // The own movement stays 1 and does not become 1 + 1 = 2: a transform without scale goes to
    // the axis and the generatrix only.
    EXPECT_EQ(s->get_xform()->getElement(0, 3), 1.0);
    ASSERT_TRUE(s->axis->get_xform());
    ASSERT_TRUE(s->generatrix->get_xform());
    // Angles are independent of position and size, so apply leaves them alone.
    EXPECT_EQ(s->startAngle, 0.0);
    EXPECT_EQ(s->terminateAngle, 1.0);
    iges_xform_124 doubling;
    doubling.setScale(2.0);
    s->apply(doubling);
    // The scale does reach the surface's own transform: its movement of 1 becomes 2.
    EXPECT_EQ(s->get_xform()->getElement(0, 3), 2.0);
    iges_revsurf_120Handle copied = kivoHandleCast<iges_revsurf_120>(s->copy());
    ASSERT_TRUE(copied);
    // The copy shares the axis object, so a later apply on either surface moves the axis of both.
    EXPECT_EQ(copied->axis, s->axis);
    EXPECT_EQ(copied->terminateAngle, 1.0);

    iges_curveHandle line(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(0, 0, 1), nullptr));
    // The constructor from curves does not run the degeneracy test of reading: the same line
    // serves as axis and generatrix and the surface is valid, with a terminate angle of 0.
    iges_revsurf_120 made(line, line, iges_xform_124Handle());
    EXPECT_TRUE(made.checkValidity());
    EXPECT_EQ(made.terminateAngle, 0.0);
    // Leaving out the generatrix makes the surface invalid from the start.
    iges_revsurf_120 halfMade(line, iges_curveHandle(), iges_xform_124Handle());
    EXPECT_FALSE(halfMade.checkValidity());
}

}  // namespace
