#include "vandu_tplgy/iges_assemblycomponent.h"

KIVOIgesAssemblyComponentDefinition::~KIVOIgesAssemblyComponentDefinition() = default;

void KIVOIgesAssemblyComponentDefinition::GetUserData(int& value) const {
    // Through the unsigned type, so the low word is taken without an
    // out-of-range signed conversion.
    const std::uint32_t low = static_cast<std::uint32_t>(static_cast<std::uintptr_t>(m_userData));
    value = static_cast<int>(static_cast<std::int32_t>(low));
}

KIVRResult KIVOIgesAssemblyComponentDefinition::SetName(const KIVOString& name) {
    m_name = name;
    return KIVRResult(0);
}

KIVRResult KIVOIgesAssemblyComponentDefinition::GetName(KIVOString& name) const {
    name = m_name;
    return KIVRResult(0);
}
