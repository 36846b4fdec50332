// What a recorded assertion of the translator means for the model read, in
// one sentence a user can act on; the record itself says only where in the
// translator it was made.
#pragma once

#include <string>

namespace vandu_cli {

// The sentence for a record "FILE:LINE[ TEXT]" of the host log.
std::string assertionMeaning(const std::string& record);

}  // namespace vandu_cli
