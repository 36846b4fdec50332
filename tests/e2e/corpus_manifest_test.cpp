// The corpus is kept byte for byte as it came: every file has the size and
// SHA-256 of its manifest row, and the manifest lists every file, so that an
// editor or a version-control setting that changes a byte (line ends) is
// caught here before it skews the other corpus tests.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/host_run.h"
#include "support/sha256.h"
#include "support/test_env.h"

namespace {

// The tab-separated fields of one line.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) fields.push_back(field);
    return fields;
}

TEST(CorpusManifest, DigestOfAKnownText) {
    EXPECT_EQ(vandu_test::sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(vandu_test::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the length no longer fits the last block.
    EXPECT_EQ(vandu_test::sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(CorpusManifest, EveryFileHasTheSizeAndDigestOfItsRow) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    std::istringstream manifest(vandu_test::readFile(vandu_test::corpusDir() + "/manifest.tsv"));
    std::string line;
    ASSERT_TRUE(std::getline(manifest, line));
    ASSERT_EQ(fieldsOf(line), (std::vector<std::string>{"name", "repo", "commit", "path", "size", "sha256"}));
    std::set<std::string> listed;
    while (std::getline(manifest, line)) {
        const std::vector<std::string> row = fieldsOf(line);
        ASSERT_EQ(row.size(), 6u) << line;
        listed.insert(row[0]);
        const std::string bytes = vandu_test::readFile(vandu_test::corpusDir() + "/files/" + row[0]);
        EXPECT_EQ(std::to_string(bytes.size()), row[4]) << row[0];
        EXPECT_EQ(vandu_test::sha256Hex(bytes), row[5]) << row[0];
    }
    const std::vector<std::string> files = vandu_test::corpusFiles();
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), listed);
}

}  // namespace
