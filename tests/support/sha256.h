// SHA-256 of a byte string, to check test data against its manifest.
#pragma once

#include <string>

namespace vandu_test {

// The digest of `bytes` as 64 lower-case hexadecimal digits.
std::string sha256Hex(const std::string& bytes);

}  // namespace vandu_test
