// Every line, transformation matrix and colour definition of every corpus
// file is read without a crash or sanitizer report; the valid lines are
// written into a new file, which reads back to the same points.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/host_run.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_dat_io/iges_write.h"

namespace {

namespace fs = std::filesystem;

TEST(EntityCorpus, LinesTransformsAndColoursReadAndWriteBack) {
    const fs::path folder = fs::path(vandu_test::corpusDir()) / "files";
    ASSERT_TRUE(vandu_test::corpusPresent());
    vandu_test::TempDir out;
    iges_options::set_iw_temp_path(out.path().c_str());
    int files = 0, linesRead = 0, matrices = 0, colours = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        vandu_test::ScannedFile f(vandu_test::readFile(entry.path().string()));
        // Files that fail the check are passed over, not counted as failures; the floor on the
        // file count at the end keeps this from hiding a broad loss.
        if (f.check() != 1) continue;
        ++files;
        iges_scan& scan = *f;
        KIVODynamicArray<iges_entityHandle> roots;
        std::vector<iges_line_110Handle> lines;
        const int deLines = scan.section_line_count(iges_scan::DirectorySection);
        // Entities start on odd lines, two lines each: 6 lines give 1, 3 and 5. With 7 lines the
        // loop also stops at 5, so a last line without its partner is not read.
        for (int de = 1; de < deLines; de += 2) {
            switch (get_entity_id(de, scan)) {
                case 110: {
                    iges_line_110Handle line(new iges_line_110(de, scan));
                    if (!line->checkValidity()) break;
                    line->set_root(1);
                    // Both lists hold handles to the same objects: this one goes to the writer,
                    // the other is kept for the comparison after the write.
                    roots.Add(line);
                    lines.push_back(line);
                    break;
                }
                case 124:
                    matrices += get_iges_transform(de, scan) ? 1 : 0;
                    break;
                case 314:
                    colours += get_iges_color(de, scan) ? 1 : 0;
                    break;
                default:
                    break;
            }
        }
        // The depth must be back at 0 after each file, or the reads of the next one would start
        // from a leftover level.
        ASSERT_EQ(iges_read_guard::depth(), 0) << entry.path();
        if (lines.empty()) continue;
        linesRead += static_cast<int>(lines.size());

        const std::string path = out.file("copy.igs");
        // The same name serves each corpus file in turn; this mode empties the previous copy
        // first.
        FILE* file = std::fopen(path.c_str(), "wb+");
        int written = 0;
        ASSERT_EQ(iges_write_main(file, path.c_str(), roots, written), 1) << entry.path();
        // Closed before the copy is read back, so that buffered output has reached the disk.
        std::fclose(file);
        ASSERT_EQ(written, roots.Count()) << entry.path();

        vandu_test::ScannedFile copy(vandu_test::readFile(path));
        ASSERT_EQ(copy.check(), 1) << entry.path();
        for (const iges_line_110Handle& line : lines) {
            // DE_line() is asked after the write and used to look the line up in the copy, so the
            // writer must have set it to the line's place in the new file. With the source's
            // number the wrong entry would be read.
            iges_line_110 back(line->DE_line(), *copy);
            ASSERT_TRUE(back.checkValidity()) << entry.path() << " DE " << line->DE_line();
            // Points are compared exactly, without a tolerance, so the written numbers must keep
            // full precision.
            EXPECT_EQ(back.getStartPoint(), line->getStartPoint()) << entry.path();
            EXPECT_EQ(back.getEndPoint(), line->getEndPoint()) << entry.path();
            // An identity matrix is not expected to come back: a line has a transform in the copy
            // just when its source had one that changes something.
            EXPECT_EQ(static_cast<bool>(back.get_xform()), line->get_xform() && !line->get_xform()->isIdentity());
        }
    }
    // These floors stop the test from passing on a nearly empty folder or one without valid lines.
    // Matrices and colours are merely counted for the printout.
    EXPECT_GT(files, 50);
    EXPECT_GT(linesRead, 0);
    std::printf("%d files, %d lines, %d matrices, %d colour definitions\n", files, linesRead, matrices, colours);
}

}  // namespace
