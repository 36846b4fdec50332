// The common base of the two kinds of component in the assembly tree the
// translator hands to the framework: assembly nodes (`IGES_AssemblyTag`,
// type 4) and bodies (`IGES_BodyTag`, type 0). It carries the component's
// name and one word of user data that the framework's assembly export
// stores per component, and tells the two kinds apart.
#pragma once

#include <cstdint>

#include "kivo/base/gk_string.h"
#include "kivo/base/kivo_result.h"
#include "vandu_geom/iges_entitytag.h"

class KIVOIgesAssemblyComponentDefinition : public IGES_EntityTag {
public:
    // User data 0, empty name.
    KIVOIgesAssemblyComponentDefinition() = default;
    ~KIVOIgesAssemblyComponentDefinition() override;

    // True exactly for an assembly node (type 4).
    bool IsAssembly() const { return getType() == 4; }

    // The user data is one word, read and written as an int or as a pointer.
    // It is kept pointer-wide, so a pointer stored comes back whole; an int
    // stored comes back as a pointer of the same (sign-extended) value, and
    // the int read is the word's low 32 bits.
    void GetUserData(int& value) const;
    void SetUserData(int value) { m_userData = static_cast<std::intptr_t>(value); }
    void GetUserData(void*& value) const { value = reinterpret_cast<void*>(m_userData); }
    void SetUserData(void* value) { m_userData = reinterpret_cast<std::intptr_t>(value); }

    virtual KIVRResult SetName(const KIVOString& name);
    virtual KIVRResult GetName(KIVOString& name) const;

private:
    std::intptr_t m_userData = 0;
    KIVOString m_name;
};

KIVO_DECLARE_HANDLE(KIVOIgesAssemblyComponentDefinition);
