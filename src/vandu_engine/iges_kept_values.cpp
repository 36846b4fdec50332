#include "vandu_engine/iges_kept_values.h"

void IGES_KeptValues::keepOption(const char* path) {
    const Gk_Option* option = path ? Gk_Option::fetch(path) : nullptr;
    if (!option) return;
    KIVOValue value;
    option->GetValue(value);
    m_options.emplace_back(path, value);
}

void IGES_KeptValues::putBack() const {
    for (const auto& [path, value] : m_options)
        if (Gk_Option* option = Gk_Option::fetch(path.c_str())) option->SetValue(value);
    for (const auto& [variable, value] : m_ints) *variable = value;
    for (const auto& [variable, value] : m_doubles) *variable = value;
    for (const auto& [variable, value] : m_bools) *variable = value;
}

void IGES_KeptValues::clear() noexcept {
    m_ints.clear();
    m_doubles.clear();
    m_bools.clear();
    m_options.clear();
}
