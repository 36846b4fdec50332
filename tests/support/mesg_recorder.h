// Records the numbered messages of the data layer for tests.
#pragma once

#include <string>
#include <vector>

#include "vandu_dat_io/pelvar_mesg.h"

namespace vandu_test {

// Installs the message table with a callback that keeps every message.
// Call once per test process, before the code under test runs.
void recordMessages();
// Messages reported since recordMessages() or the last clearMessages().
const std::vector<pelvarMesg>& recordedMessages();
void clearMessages();
// Number of times message `id` was reported.
int messageCount(int id);
// The formatted texts of message `id`, in order.
std::vector<std::string> messageTexts(int id);

}  // namespace vandu_test
