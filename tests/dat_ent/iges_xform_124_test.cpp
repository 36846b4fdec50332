/*
 * Checks the transformation matrix 124 from reading through arithmetic to writing. The reading
 * tests compose a file in memory, scan it, and read the matrix both directly and through a line
 * whose directory entry names it, since the two paths must agree. The arithmetic tests build
 * matrices from three rows of four numbers, rotation first and translation last, and compare the
 * results element by element. The writing tests share a fixture, because DE numbers come from a
 * global counter and a write needs the global buffer to exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/iges_composer.h"
#include "support/memory_file.h"
#include "support/scanned_file.h"
#include "support/sink_lines.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_ent/iges_xform_124.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_engine/iges_options.h"

namespace {

using vandu_test::ComposedEntity;
using vandu_test::IgesComposer;
using vandu_test::MemoryFile;

// Turns x into y and y into -x, then moves by 10 along x: the point (1, 2, 3) goes to (8, 1, 3).
const double kQuarterTurnZ[3][4] = {{0, -1, 0, 10}, {1, 0, 0, 0}, {0, 0, 1, 0}};
const double kTranslation123[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}};

// `rows` must point to at least three rows. The fourth row is not stored in them: it is taken to
// end in 1, as for any affine matrix.
void expectRows(const iges_xform_124& t, const double (*rows)[4]) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(t.getElement(i, j), rows[i][j]) << i << "," << j;
    EXPECT_EQ(t.getElement(3, 0), 0.0);
    EXPECT_EQ(t.getElement(3, 3), 1.0);
}

// A value of any size is a real the matrix keeps: past the range of a
// 32-bit integer it is neither 0 nor dropped, in the rotation rows or the
// translation, and the line under the matrix is placed by it.
TEST(Transform124, LargeValuesAreKeptAsRead) {
    struct Case {
        const char* text;
        double value;
    };
    // The first two values lie on either side of the largest 32-bit integer, where a detour
    // through int would first show.
    const Case cases[] = {{"2147483647.", 2147483647.0}, {"2147483648.", 2147483648.0}, {"3.E9", 3e9},
                          {"-3.E9", -3e9},              {"3.E10", 3e10},               {"1.E300", 1e300}};
    // Parameters run row by row, so at / 4 is the row and at % 4 the column: 0 and 5 are in the
    // rotation, 3 and 11 in the translation, 11 being row 2, column 3.
    for (const Case& k : cases)
        for (int at : {0, 3, 5, 11}) {
            SCOPED_TRACE(std::string(k.text) + " at " + std::to_string(at));
            std::string params;
            for (int n = 0; n < 12; ++n) {
                // The other diagonal places stay 1, so the matrix can be inverted wherever the
                // large value goes; a singular one would be refused and the line would have no
                // matrix.
                const bool diagonal = n == 0 || n == 5 || n == 10;
                params += n == at ? k.text : (diagonal ? "1." : "0.");
                if (n < 11) params += ",";
            }
            IgesComposer c;
            const int matrix = c.add(124, params);
            ComposedEntity line = vandu_test::composedEntity(110, "0.,0.,0.,1.,0.,0.");
            line.transform = matrix;
            const int de = c.addEntity(line);
            vandu_test::ComposedFile f(c);
            iges_xform_124 read(matrix, f.scan);
            ASSERT_TRUE(read.checkValidity());
            // Compared exactly: the value must be the very double the text stands for, with no
            // rounding on the way.
            EXPECT_EQ(read.getElement(at / 4, at % 4), k.value);
            const iges_curveHandle curve = get_new_iges_curve(de, f.scan);
            ASSERT_TRUE(curve);
            ASSERT_TRUE(curve->get_xform());
            EXPECT_EQ(curve->get_xform()->getElement(at / 4, at % 4), k.value);
        }
}

// A matrix that places nothing (a rotation part that is singular, values
// that are not finite once its chain is composed) is refused and said once,
// naming its DE, however many entities refer to it; they are read without
// it. A scaled rotation and a mirror place, and say nothing.
TEST(Transform124, AMatrixThatPlacesNothingIsRefusedOnceWithItsReason) {
    struct Case {
        const char* what;
        const char* rows;
        const char* parentRows;  // a matrix the first one's DE field 7 names; null none
        const char* fault;       // null: the matrix places
    };
    const char* const singular = "its rotation part is singular";
    // Singularity cannot be judged by the bare size of the determinant: the tiny rotation has one
    // of 1e-27 and still places, while the flat projection has entries of 1e8 and does not. In the
    // composed case 1e200 times 1e200 passes the largest double, though each matrix alone is
    // finite.
    const Case cases[] = {
        {"twelve zeros", "0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.", nullptr, singular},
        {"a zero column", "1.,0.,0.,5.,0.,1.,0.,0.,0.,0.,0.,0.", nullptr, singular},
        {"two equal columns", "1.,1.,0.,0.,0.,0.,0.,0.,0.,0.,1.,0.", nullptr, singular},
        {"a flat projection far away", "1.E8,0.,0.,0.,0.,1.E8,0.,0.,0.,0.,0.,0.", nullptr, singular},
        {"values past the range of reals once composed", "1.E200,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.",
         "1.E200,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.", "its values are not finite"},
        {"a parent that is singular", "0.,-1.,0.,0.,1.,0.,0.,0.,0.,0.,1.,0.",
         "0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.", nullptr},
        {"twice the identity", "2.,0.,0.,0.,0.,2.,0.,0.,0.,0.,2.,0.", nullptr, nullptr},
        {"a mirror", "-1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.", nullptr, nullptr},
        {"a tiny rotation", "1.E-9,0.,0.,0.,0.,1.E-9,0.,0.,0.,0.,1.E-9,0.", nullptr, nullptr},
    };
    const std::string refused = "refused, ";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        IgesComposer c;
        int parent = 0;
        if (k.parentRows) parent = c.add(124, k.parentRows);
        ComposedEntity matrixEntry = vandu_test::composedEntity(124, k.rows);
        matrixEntry.transform = parent;
        const int matrix = c.addEntity(matrixEntry);
        // Two lines name the same matrix, so that a refusal said at each reference would be
        // counted twice.
        int lines[2] = {0, 0};
        for (int& de : lines) {
            ComposedEntity line = vandu_test::composedEntity(110, "0.,0.,0.,1.,0.,0.");
            line.transform = matrix;
            de = c.addEntity(line);
        }
        vandu_test::ComposedFile f(c);
        const std::string message = k.fault ? "Transformation Matrix #124 (DE: " + std::to_string(matrix) + ") " +
                                                  refused + k.fault + ": what refers to it is read without it"
                                            : std::string();
        // The sink keeps lines from earlier cases, so only differences count. The first four cases
        // give the same text for the same DE in new files, and each must add a line: a refusal is
        // said once per file, not once per DE number for the whole run.
        const int exact = k.fault ? vandu_test::sinkLinesEqualTo(message) : 0;
        const int any = vandu_test::sinkLinesContaining(refused);
        for (int de : lines) {
            const iges_curveHandle curve = get_new_iges_curve(de, f.scan);
            ASSERT_TRUE(curve && curve->checkValidity());
            // A refused parent does not take the child with it: the line still has its matrix.
            EXPECT_EQ(bool(curve->get_xform()), k.fault == nullptr);
        }
        // Each line read its matrix anew: the refusal is said once all the same.
        const bool parentRefused = k.parentRows && !k.fault;
        EXPECT_EQ(vandu_test::sinkLinesContaining(refused) - any, k.fault || parentRefused ? 1 : 0);
        if (k.fault) {
            EXPECT_EQ(vandu_test::sinkLinesEqualTo(message) - exact, 1);
        }
        if (parentRefused) {
            iges_xform_124 read(matrix, f.scan);
            ASSERT_TRUE(read.checkValidity());
            EXPECT_EQ(read.getElement(0, 1), -1.0);  // the matrix alone, without its parent
        }
    }
}

TEST(Transform124, CompositionPutsTheParentAfterTheChild) {
    iges_xform_124 child(kTranslation123);
    iges_xform_124 parent(kQuarterTurnZ);
    // The translation (1, 2, 3) is turned to (-2, 1, 3) and then moved by 10, giving (8, 1, 3). In
    // the other order it would be (11, 2, 3).
    child.apply(parent, false);
    const double want[3][4] = {{0, -1, 0, 8}, {1, 0, 0, 1}, {0, 0, 1, 3}};
    expectRows(child, want);
    EXPECT_EQ(child.get_xformPtr(), 0);
}

TEST(Transform124, ApplyMultipliesTheScalesOnlyWhenAsked) {
    for (bool withScale : {true, false}) {
        iges_xform_124 self(kTranslation123), p(kQuarterTurnZ);
        self.setScale(3.0);
        p.setScale(2.0);
        // The parent's scale goes into the translation in both runs; the flag decides only whether
        // the two scale factors are multiplied, 3 times 2.
        self.apply(p, withScale);
        EXPECT_EQ(self.getScale(), withScale ? 6.0 : 3.0);
        // Rp (2 t) + tp with t = (1, 2, 3).
        EXPECT_DOUBLE_EQ(self.getElement(0, 3), -4.0 + 10.0);
        EXPECT_DOUBLE_EQ(self.getElement(1, 3), 2.0);
        EXPECT_DOUBLE_EQ(self.getElement(2, 3), 6.0);
    }
}

TEST(Transform124, MultiplyScaleTransAndReverse) {
    iges_xform_124 a(kQuarterTurnZ);
    // Swaps the first two columns and negates the third. Each step flips the handedness, so
    // together they keep it, the translation stays, and a second call restores the matrix.
    a.reverse();
    const double reversed[3][4] = {{-1, 0, 0, 10}, {0, 1, 0, 0}, {0, 0, -1, 0}};
    expectRows(a, reversed);
    a.reverse();
    expectRows(a, kQuarterTurnZ);

    iges_xform_124 b(kTranslation123);
    b.scaleTrans(2.0);
    EXPECT_EQ(b.getElement(2, 3), 6.0);
    // The translation was doubled to (2, 4, 6) before this, so adding (1, 2, 3) gives 3 in x and 9
    // in z.
    b.multiply(iges_xform_124Handle(new iges_xform_124(kTranslation123)));
    EXPECT_EQ(b.getElement(0, 3), 3.0);
    EXPECT_EQ(b.getElement(2, 3), 9.0);
    EXPECT_EQ(b.getElement(4, 0), 0.0);  // outside the matrix
}

TEST(Transform124, CopiesKeepTheMatrixButNotTheDirectoryEntry) {
    iges_xform_124 a(kQuarterTurnZ);
    a.setScale(4.0);
    a.set_DE(17);
    iges_xform_124 b(a);
    expectRows(b, kQuarterTurnZ);
    EXPECT_EQ(b.getScale(), 4.0);
    EXPECT_TRUE(b.checkValidity());
    // The copy is not in any file yet, so it must not answer with the DE 17 of its source.
    EXPECT_EQ(b.DE_line(), 0);
    // A matrix made with no rows is invalid but still counts as the identity.
    EXPECT_FALSE(iges_xform_124().checkValidity());
    EXPECT_TRUE(iges_xform_124().isIdentity());
}

TEST(Transform124, IdentityOnlyWhenEveryPointStaysInPlace) {
    struct Case {
        const char* what;
        double rows[3][4];
        double scale;
        bool identity;
    };
    // Rows and scale are judged together: rows of 2 with a scale of 0.5 leave points in place. The
    // tolerance for a translation lies between 1e-12 and 1e-6.
    const Case cases[] = {
        {"unit", {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}, 1.0, true},
        {"translation within tolerance", {{1, 0, 0, 1e-12}, {0, 1, 0, 0}, {0, 0, 1, 0}}, 1.0, true},
        {"translation", {{1, 0, 0, 1e-6}, {0, 1, 0, 0}, {0, 0, 1, 0}}, 1.0, false},
        {"scaled rows", {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}}, 1.0, false},
        {"scaled rows, non-uniform", {{1, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 1, 0}}, 1.0, false},
        {"scale factor", {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}, 2.0, false},
        {"scaled rows undone by the scale", {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}}, 0.5, true},
        {"quarter turn", {{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}}, 1.0, false},
        {"mirror", {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}}, 1.0, false},
    };
    for (const Case& c : cases) {
        iges_xform_124 t(c.rows);
        t.setScale(c.scale);
        EXPECT_EQ(t.isIdentity(), c.identity) << c.what;
    }
}

class Transform124Writing : public ::testing::Test {
protected:
    void SetUp() override {
        // The counters outlive a test, so without the reset the first record would not be sure to
        // get DE 1.
        iges_LineCount::reset();
        igw_create_write_buffer();
    }
    void TearDown() override { igw_free_write_buffer(); }
    MemoryFile de, pd;
};

TEST_F(Transform124Writing, IdentityIsNeverWritten) {
    const double unitRows[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124 unit(unitRows);
    EXPECT_EQ(unit.write_to_iges_file(de.get(), pd.get()), 0);
    EXPECT_EQ(de.contents(), "");
    EXPECT_EQ(pd.contents(), "");
    // No directory lines are used up, so what is written next keeps its number.
    EXPECT_EQ(iges_LineCount::DELineCount, 0);
}

TEST_F(Transform124Writing, EveryRequestWritesANewRecord) {
    iges_xform_124 t(kTranslation123);
    ASSERT_EQ(t.write_to_iges_file(de.get(), pd.get()), 1);
    EXPECT_EQ(t.DE_line(), 1);
    ASSERT_EQ(t.write_to_iges_file(de.get(), pd.get()), 1);
    EXPECT_EQ(t.DE_line(), 3);
    std::vector<std::string> p = pd.lines();
    ASSERT_EQ(p.size(), 2u);
    // The record text fills 40 characters and is padded to 64, the width of the parameter data;
    // what follows on the line is not compared.
    EXPECT_EQ(p[0].substr(0, 64), std::string("124,1.,0.,0.,1.,0.,1.,0.,2.,0.,0.,1.,3.;").append(24, ' '));
    std::vector<std::string> d = de.lines();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].substr(0, 8), "     124");
    EXPECT_EQ(d[0].substr(64, 8), "00010001");  // made in memory: physically dependent
}

TEST_F(Transform124Writing, ScaleGoesIntoTheRotationRows) {
    // The record has no scale field: a point must land at s R p + t in the
    // file too, with the translation unscaled.
    iges_xform_124 t(kTranslation123);
    // Each rotation entry doubles, so the diagonal goes out as 2, while the translation stays 1,
    // 2, 3.
    t.setScale(2.0);
    ASSERT_EQ(t.write_to_iges_file(de.get(), pd.get()), 1);
    EXPECT_EQ(pd.lines()[0].substr(0, 40), "124,2.,0.,0.,1.,0.,2.,0.,2.,0.,0.,2.,3.;");
}

TEST_F(Transform124Writing, ZevuStatusIsZeroAndNoBufferWritesNothing) {
    iges_options::iw_write_for_ZEVU = 1;
    iges_xform_124 t(kTranslation123);
    ASSERT_EQ(t.write_to_iges_file(de.get(), pd.get()), 1);
    ASSERT_EQ(de.lines().size(), 2u);
    EXPECT_EQ(de.lines()[0].substr(64, 8), "00000000");
    // Without the buffer a write must return 0 and add no directory lines, hence the same two
    // lines as before. TearDown then frees a second time.
    igw_free_write_buffer();
    EXPECT_EQ(t.write_to_iges_file(de.get(), pd.get()), 0);
    EXPECT_EQ(de.lines().size(), 2u);
}

}  // namespace
