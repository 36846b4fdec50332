// A file written by the translator reads back through the scanner to the
// same entities.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "kivo/base/kivo_progress.h"
#include "support/iges_composer.h"
#include "support/memory_file.h"
#include "support/scanned_file.h"
#include "support/sink_lines.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_write.h"
#include "vandu_engine/iges_progress.h"

namespace {

// Writes two lines that share one colour, one with a transformation and one without, and keeps the
// objects so that the tests can compare them with what is read back. The write also leaves in each
// object the Directory Entry line it got in the file; the tests find the entities by it, so they
// ask DE_line() only after write().
class WrittenFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::tm t = {};
        // The months of tm count from 0 but its days from 1, so a zeroed month is January while
        // the day has to be set. The header date becomes 20240101.120000.
        t.tm_year = 2024 - 1900;
        t.tm_mday = 1;
        t.tm_hour = 12;
        iw_set_clock(&t);
        path = dir.file("two-lines.igs");

        double orange[3] = {100, 50, 0};
        colour = iges_color_314Handle(new iges_color_314(orange));
        // The last column is the shift: (0, 0, 0) goes to (10, -2.5, 0.125). These values have
        // exact binary forms and short decimal ones, so the elements can be compared with
        // EXPECT_EQ after their trip through text.
        const double shift[3][4] = {{1, 0, 0, 10}, {0, 1, 0, -2.5}, {0, 0, 1, 0.125}};
        moved = iges_line_110Handle(
            new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0.5, 0), new iges_xform_124(shift)));
        plain = iges_line_110Handle(new iges_line_110(iges_genpoint3(-1, -2, -3), iges_genpoint3(4, 5, 6), nullptr));
        for (const iges_line_110Handle& l : {moved, plain}) {
            l->set_iges_status(0);
            l->setColorEnt(colour);
        }
        plain->set_label("PLAIN");
        plain->set_level(12);
    }
    int write() {
        KIVODynamicArray<iges_entityHandle> roots{moved, plain};
        FILE* f = std::fopen(path.c_str(), "wb+");
        int written = 0;
        int result = iges_write_main(f, path.c_str(), roots, written);
        std::fclose(f);
        // The 2 counts the list entries, not the colour and the transformation written along with
        // them. A fatal ASSERT cannot stand here because the function returns a value.
        EXPECT_EQ(written, 2);
        return result;
    }
    vandu_test::TempDir dir;
    std::string path;
    iges_color_314Handle colour;
    iges_line_110Handle moved, plain;
};

TEST_F(WrittenFile, ReadsBackToTheSamePointsTransformAndColour) {
    ASSERT_EQ(write(), 1);
    vandu_test::ScannedFile f(vandu_test::readFile(path));
    ASSERT_EQ(f.check(), 1);
    iges_scan& scan = *f;
    // The colour is written once although both lines refer to it.
    EXPECT_EQ(scan.get_no_of_entities(), 4);  // 124, 314, 110, 110
    EXPECT_EQ(scan.type_counts(110).count, 2);
    EXPECT_EQ(scan.type_counts(124).count, 1);
    EXPECT_EQ(scan.type_counts(314).count, 1);
    EXPECT_EQ(f.roots, 2);

    iges_line_110 a(moved->DE_line(), scan), b(plain->DE_line(), scan);
    ASSERT_TRUE(a.checkValidity());
    ASSERT_TRUE(b.checkValidity());
    EXPECT_EQ(a.getStartPoint(), moved->getStartPoint());
    EXPECT_EQ(a.getEndPoint(), moved->getEndPoint());
    EXPECT_EQ(b.getStartPoint(), plain->getStartPoint());
    EXPECT_EQ(b.getEndPoint(), plain->getEndPoint());
    ASSERT_TRUE(a.get_xform());
    EXPECT_FALSE(b.get_xform());
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(a.get_xform()->getElement(i, j), moved->get_xform()->getElement(i, j));
    for (iges_line_110* l : {&a, &b}) {
        ASSERT_TRUE(l->get_colorEnt());
        // In the colour field of an entry a positive number is a predefined colour and a negative
        // one points to a colour entity, hence the minus sign before the line number.
        EXPECT_EQ(l->get_colorEntityPtr(), -colour->DE_line());
        EXPECT_EQ(l->get_colorEnt()->get_color_component(1), 50.0);
        EXPECT_STREQ(l->get_colorEnt()->get_color_name(), "MixedColor");
        EXPECT_TRUE(l->independent());
    }
    // The label field has eight columns with the text at its right end, so PLAIN comes back behind
    // three blanks.
    EXPECT_STREQ(b.name(), "   PLAIN");
    EXPECT_EQ(b.level(), 12);

    EXPECT_STREQ(f.info.date, "20240101.120000");
    EXPECT_STREQ(f.info.sending_product_id, "Noname");
    EXPECT_STREQ(f.info.file_name, "two-lines.igs");
    EXPECT_EQ(f.info.unit_flag, 2);
    EXPECT_EQ(f.info.version_flag, 11);
}

TEST_F(WrittenFile, EndOfLineOptionsAllReadBack) {
    for (int eol : {0, 1, 2, 3}) {
        iges_options::iw_EndLineChar_Len = eol;
        ASSERT_EQ(write(), 1) << eol;
        std::string bytes = vandu_test::readFile(path);
        // Options 0 and 2 give the same CR LF, 1 gives LF alone and 3 doubles the CR. The end is
        // looked for at offset 80, right after the columns of the first line.
        const std::string end = eol == 1 ? "\n" : eol == 3 ? "\r\r\n" : "\r\n";
        EXPECT_EQ(bytes.substr(80, end.size()), end) << eol;
        vandu_test::ScannedFile f(bytes);
        ASSERT_EQ(f.check(), 1) << eol;
        iges_line_110 b(plain->DE_line(), *f);
        EXPECT_TRUE(b.checkValidity()) << eol;
        EXPECT_EQ(b.getEndPoint(), plain->getEndPoint()) << eol;
    }
}

TEST_F(WrittenFile, WriteTicksOncePerListEntry) {
    Gk_ObsWraper phase = Gk_ObservableDoc::addObservable("/Vandu/WritePhase", 1);
    ASSERT_EQ(write(), 1);
    // Four entities go into the file, but the ticks follow the two entries of the list.
    EXPECT_EQ(IGES_FileProgressUpdate::writeCount, 2);
    EXPECT_EQ(phase.observable()->valuesOf(Gk_ProgressStep::Done), (std::vector<long>{0}));
}

}  // namespace

namespace {

// The writer fills a line to column 64 inside a string; the reader keeps
// those columns, so a name whose blanks fall on a line end reads back whole,
// with the members after it.
// A free curve written within the resolution the file states is said on the
// message sink, type and DE, and it is the one that reads back as nothing; a
// composite is said when each of its members is within it, and a curve above
// it is written without a word.
TEST(WrittenCurves, ACurveThatReadsBackAsNothingIsSaid) {
    auto line = [](double length) {
        iges_line_110Handle l(new iges_line_110(iges_genpoint3(1, 2, 3), iges_genpoint3(1 + length, 2, 3), nullptr));
        l->set_iges_status(0);
        return l;
    };
    auto composite = [&](double first, double second) {
        iges_compcur_102Handle c(new iges_compcur_102());
        // The members are the composite's own (physically dependent).
        for (double length : {first, second}) {
            const iges_line_110Handle member = line(length);
            member->set_iges_status(1);
            c->addCurve(member);
        }
        c->set_iges_status(0);
        return c;
    };
    const struct {
        const char* name;
        iges_entityHandle curve;
        bool said;
    } cases[] = {
        {"a line", line(1.0), false},
        {"a point-like line", line(1e-9), true},
        {"a composite of point-like lines", composite(1e-9, 2e-9), true},
        {"a composite with one line kept", composite(1e-9, 1.0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vandu_test::TempDir dir;
        const std::string path = dir.file("curve.igs");
        const std::string said = "Curve #" + std::to_string(c.curve->entity_id()) + " (DE: ";
        // The two line cases share one prefix and so do the two composite cases. Taking the
        // difference from this count keeps what an earlier case said out of the check.
        const int before = vandu_test::sinkLinesContaining(said);
        KIVODynamicArray<iges_entityHandle> roots{c.curve};
        FILE* f = std::fopen(path.c_str(), "wb+");
        ASSERT_TRUE(f);
        int written = 0;
        const int result = iges_write_main(f, path.c_str(), roots, written);
        std::fclose(f);
        ASSERT_EQ(result, 1);
        EXPECT_EQ(written, 1);
        // The entry line is known only after the write. This check wants the message for that very
        // entry; the next one makes sure that no second message of the same type came with it.
        EXPECT_EQ(vandu_test::sinkLinesContaining(said + std::to_string(c.curve->DE_line()) + ")") - before,
                  c.said ? 1 : 0);
        EXPECT_EQ(vandu_test::sinkLinesContaining(said) - before, c.said ? 1 : 0);
        int count = 0;
        KIVODynamicArray<iges_entityHandle> read;
        api_iges_read(path.c_str(), 0, count, read);
        EXPECT_EQ(read.Count(), c.said ? 0 : 1);
    }
}

TEST(WrittenStrings, ANameSplitAcrossLinesReadsBackWhole) {
    // The name has 122 characters. With "308,0," and "122H" before it the record needs 132
    // characters, more than two lines of 64 columns, so the name has to cross at least two line
    // ends.
    const std::string name = "a" + std::string(120, ' ') + "b";
    vandu_test::IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,1.,0.,0.", 0, "00010000");
    const int arc = c.add(100, "0.,0.,0.,1.,0.,1.,0.", 0, "00010000");
    // The line, the arc and the definition are marked as dependent, which leaves the instance as
    // the one root.
    const int definition =
        c.add(308, "0," + vandu_test::hollerith(name) + ",2," + std::to_string(line) + "," + std::to_string(arc), 0,
              "00010200");
    c.add(408, std::to_string(definition) + ",0.,0.,0.,1.");
    vandu_test::TempDir dir;
    const std::string in = dir.file("in.igs"), out = dir.file("out.igs");
    ASSERT_TRUE(vandu_test::writeFile(in, c.build()));
    // The order matters: the first pass reads the composed file and writes out.igs, which the
    // second pass then reads under the same checks.
    for (const std::string* path : {&in, &out}) {
        SCOPED_TRACE(*path);
        KIVODynamicArray<iges_entityHandle> roots;
        int count = 0;
        ASSERT_EQ(api_iges_read(path->c_str(), 1, count, roots), 1);
        ASSERT_EQ(roots.Count(), 1);
        auto* instance = dynamic_cast<iges_subfiginst_408*>(roots[0].get());
        ASSERT_NE(instance, nullptr);
        ASSERT_TRUE(instance->definition);
        EXPECT_EQ(std::string(instance->definition->name.c_str()), name);
        // The member count follows the name in the record, so a name read with a wrong length
        // would spoil it too.
        EXPECT_EQ(instance->definition->N, 2);
        if (path == &in) {
            int written = 0;
            ASSERT_EQ(api_iges_write(out.c_str(), roots, written, 0), 1);
        }
    }
}

}  // namespace
