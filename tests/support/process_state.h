// The process-wide state of the translator and of the framework, taken as
// it stands and put back later.
//
// The data layer keeps its options, counters, masks, header and interrupt
// flag process-wide; the option document keeps flags, option handles and
// phase observables; the framework keeps the option tree, the observable
// document, logs and abort flags. A test that changes any of it would leave
// the change to the tests after it in the same process. Every test binary
// takes the state once before its first test and puts it back after each
// test (support/test_main.cpp), so each test starts from the state of a
// freshly loaded library, whatever ran before it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vandu_test {

class ProcessState {
public:
    // Takes every piece of the state as it is now.
    ProcessState();
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

    // Names of the pieces that differ now from what was taken.
    std::vector<std::string> changed() const;
    // Puts back every piece that differs (and those that cannot be compared).
    void restore() const;

private:
    struct Piece {
        std::string name;
        // The piece as it is now, as text; null for a piece that cannot be
        // read back, which is then put back every time.
        std::function<std::string()> look;
        std::function<void()> putBack;
        std::string taken;
    };

    void add(std::string name, std::function<std::string()> look, std::function<void()> putBack);
    template <class T>
    void addValue(std::string name, T& variable);

    std::vector<Piece> m_pieces;
};

}  // namespace vandu_test
