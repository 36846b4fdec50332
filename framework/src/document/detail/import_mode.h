// The import-mode options of a target document's component, read without
// creating them: "/<document type>/Import/Mode/<leaf>".
#pragma once

#include <string>

#include "kivo/base/kivo_options.h"
#include "kivo/document/kivo_document.h"

namespace kivo_detail {

// The flag's value; `missing` when the option (or its flag) is absent.
inline bool importModeFlag(const KIVODocument* document, const std::string& leaf, bool missing) {
    std::string name = std::string("/") + (document ? document->GetDocumentType() : "") + "/Import/Mode/" + leaf;
    bool value = missing;
    if (Gk_Option* option = Gk_Option::fetch(name.c_str(), false)) option->GetValue(value);
    return value;
}

}  // namespace kivo_detail
