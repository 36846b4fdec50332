// Process-wide variables and options taken as they stand and put back
// later, by value: the one way the read and write option scopes and a
// nested read keep the state they change for the time they change it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kivo/base/kivo_options.h"

class IGES_KeptValues {
public:
    // Each takes the variable's value now; a variable taken twice is put
    // back to the value taken last.
    void keep(int& variable) { m_ints.emplace_back(&variable, variable); }
    void keep(double& variable) { m_doubles.emplace_back(&variable, variable); }
    void keep(bool& variable) { m_bools.emplace_back(&variable, variable); }
    // The option of the tree at `path`, when it exists; one made later is
    // left as it is.
    void keepOption(const char* path);
    // The options back, then the variables.
    void putBack() const;
    // Forgets what was taken.
    void clear() noexcept;

private:
    std::vector<std::pair<int*, int>> m_ints;
    std::vector<std::pair<double*, double>> m_doubles;
    std::vector<std::pair<bool*, bool>> m_bools;
    std::vector<std::pair<std::string, KIVOValue>> m_options;
};
