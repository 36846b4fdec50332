#include "kivo/base/kivo_options.h"

#include <cstring>
#include <map>

namespace {

// The option tree: options by normalised name, in name order so that the
// options below a path are one range.
std::map<std::string, std::unique_ptr<Gk_Option>>& optionTree() {
    static std::map<std::string, std::unique_ptr<Gk_Option>> tree;
    return tree;
}

// The options a clear took out of the tree, kept alive by name: components
// hold pointers to the options they registered, and registering the name
// again puts the same object back, so those pointers never dangle.
std::map<std::string, std::unique_ptr<Gk_Option>>& clearedOptions() {
    static std::map<std::string, std::unique_ptr<Gk_Option>> cleared;
    return cleared;
}

}  // namespace

// ---- values

KIVRResult KIVOValue::GetValue(bool& value) const {
    if (m_type != Bool && m_type != Int) return KIVR_FAILURE;
    value = m_int != 0;
    return KIVR_SUCCESS;
}

KIVRResult KIVOValue::GetValue(int& value) const {
    if (m_type != Bool && m_type != Int) return KIVR_FAILURE;
    value = m_int;
    return KIVR_SUCCESS;
}

KIVRResult KIVOValue::GetValue(double& value) const {
    if (m_type == Double) value = m_double;
    else if (m_type == Int) value = m_int;
    else return KIVR_FAILURE;
    return KIVR_SUCCESS;
}

KIVRResult KIVOValue::GetValue(KIVOString& value) const {
    if (m_type != Text) return KIVR_FAILURE;
    value = m_text;
    return KIVR_SUCCESS;
}

bool KIVOValue::operator==(const KIVOValue& other) const {
    if (m_type != other.m_type) return false;
    switch (m_type) {
        case Empty: return true;
        case Bool:
        case Int: return m_int == other.m_int;
        case Double: return m_double == other.m_double;
        case Text: return m_text == other.m_text;
    }
    return false;
}

// ---- options

KIVOOption::~KIVOOption() = default;

KIVRResult KIVOOption::SetValue(const KIVOValue& value) {
    m_value = value;
    valueChanged();
    return KIVR_SUCCESS;
}

KIVOOptions::KIVOOptions(const KIVOOptions& other) { *this = other; }

KIVOOptions& KIVOOptions::operator=(const KIVOOptions& other) {
    if (this == &other) return *this;
    std::vector<std::unique_ptr<KIVOOption>> copy;
    copy.reserve(other.m_options.size());
    for (const auto& option : other.m_options)
        copy.push_back(std::make_unique<KIVOOption>(option->GetName(), option->Value()));
    m_options = std::move(copy);
    return *this;
}

KIVOOption* KIVOOptions::AddOption(const char* name, const KIVOValue& value) {
    if (!name) return nullptr;
    if (KIVOOption* existing = GetOption(name)) {
        existing->SetValue(value);
        return existing;
    }
    m_options.push_back(std::make_unique<KIVOOption>(name, value));
    return m_options.back().get();
}

KIVOOption* KIVOOptions::GetOption(const char* name) const {
    if (!name) return nullptr;
    for (const auto& option : m_options)
        if (std::strcmp(option->GetName(), name) == 0) return option.get();
    return nullptr;
}

// ---- the option tree

Gk_Option::Gk_Option(const char* name, const KIVOValue& defaultValue, const char* description)
    : KIVOOption(name, defaultValue), m_default(defaultValue), m_description(description ? description : "") {
    valueChanged();
}

void Gk_Option::valueChanged() {
    KIVOString text;
    m_text = Value().GetValue(text) == KIVR_SUCCESS ? text.toUtf8() : std::string();
}

Gk_Option* Gk_Option::fetch(const char* name, bool create) {
    Gk_Option* found = Gk_OptionDoc::fetchOption(name);
    if (found || !create) return found;
    return Gk_OptionDoc::registerOption(name, KIVOValue(), nullptr);
}

std::string Gk_OptionDoc::normalise(const char* name) {
    std::string out;
    if (!name) return out;
    for (const char* c = name; *c; ++c) {
        if (*c == '/' && !out.empty() && out.back() == '/') continue;
        if (out.empty() && *c != '/') out += '/';
        out += *c;
    }
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out == "/" ? std::string() : out;
}

Gk_Option* Gk_OptionDoc::registerOption(const char* name, const KIVOValue& defaultValue, const char* description) {
    std::string key = normalise(name);
    if (key.empty()) return nullptr;
    auto& tree = optionTree();
    auto it = tree.find(key);
    if (it == tree.end()) {
        auto& cleared = clearedOptions();
        const auto old = cleared.find(key);
        if (old != cleared.end()) {
            it = tree.emplace(key, std::move(old->second)).first;
            cleared.erase(old);
        }
    }
    if (it != tree.end()) {
        Gk_Option* option = it->second.get();
        option->m_default = defaultValue;
        if (description) option->m_description = description;
        option->SetValue(defaultValue);
        return option;
    }
    auto option = std::make_unique<Gk_Option>(key.c_str(), defaultValue, description);
    Gk_Option* raw = option.get();
    tree.emplace(key, std::move(option));
    return raw;
}

Gk_Option* Gk_OptionDoc::addOption(const char* name, bool defaultValue, const char* description) {
    return registerOption(name, KIVOValue(defaultValue), description);
}

Gk_Option* Gk_OptionDoc::addOption(const char* name, int defaultValue, const char* description) {
    return registerOption(name, KIVOValue(defaultValue), description);
}

Gk_Option* Gk_OptionDoc::addOption(const char* name, double defaultValue, const char* description) {
    return registerOption(name, KIVOValue(defaultValue), description);
}

Gk_Option* Gk_OptionDoc::addOption(const char* name, const char* defaultValue, const char* description) {
    return registerOption(name, KIVOValue(defaultValue), description);
}

Gk_Option* Gk_OptionDoc::fetchOption(const char* name) {
    std::string key = normalise(name);
    if (key.empty()) return nullptr;
    auto& tree = optionTree();
    auto it = tree.find(key);
    return it == tree.end() ? nullptr : it->second.get();
}

KIVOOptions Gk_OptionDoc::fetchOptions(const char* path) {
    KIVOOptions out;
    std::string key = normalise(path);
    if (key.empty()) return out;
    auto& tree = optionTree();
    for (auto it = tree.lower_bound(key); it != tree.end(); ++it) {
        const std::string& name = it->first;
        // The path itself, or below it ("/Vandu/..." but not "/VanduX").
        if (name.compare(0, key.size(), key) != 0) break;
        if (name.size() > key.size() && name[key.size()] != '/') continue;
        out.AddOption(name.c_str(), it->second->Value());
    }
    return out;
}

int Gk_OptionDoc::optionCount() { return static_cast<int>(optionTree().size()); }

void Gk_OptionDoc::clear() {
    auto& tree = optionTree();
    auto& cleared = clearedOptions();
    for (auto& entry : tree) cleared[entry.first] = std::move(entry.second);
    tree.clear();
}
