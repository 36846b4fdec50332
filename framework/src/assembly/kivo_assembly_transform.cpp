/*
 * Keeps a component's placement as twelve numbers plus a separate scale and turns them into a
 * KIVOMorph3D. Both setters refuse NaN and infinite input and then leave the stored state as it
 * was.
 */
#include "kivo/assembly/kivo_assembly_transform.h"

#include <cmath>

KIVOAssemblyComponentTransform::KIVOAssemblyComponentTransform() noexcept
    : m_values{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, m_scale(1.0) {}

KIVRResult KIVOAssemblyComponentTransform::Set(const double values[12]) noexcept {
    if (!values) return KIVR_MISSING;
    // All twelve are checked before the first is copied, so a NaN at index 11 cannot leave a
    // half-written transform.
    for (int i = 0; i < 12; ++i)
        if (!std::isfinite(values[i])) return KIVR_UNSUPPORTED;
    for (int i = 0; i < 12; ++i) m_values[i] = values[i];
    return KIVR_SUCCESS;
}

KIVRResult KIVOAssemblyComponentTransform::SetScale(double scale) noexcept {
    // Only finiteness is tested; zero and negative scales are accepted.
    if (!std::isfinite(scale)) return KIVR_UNSUPPORTED;
    m_scale = scale;
    return KIVR_SUCCESS;
}

void KIVOAssemblyComponentTransform::Get(double values[12]) const noexcept {
    for (int i = 0; i < 12; ++i) values[i] = m_values[i];
}

KIVOMorph3D KIVOAssemblyComponentTransform::ToMorph() const noexcept {
    KIVOAffine3D linear;
    // The linear part is stored column by column: r = 2, c = 1 reads index 5. Indices 9 to 11 are
    // the translation.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) linear.SetElement(r, c, m_values[3 * c + r]);
    return KIVOMorph3D(linear, KIVOPoint3D(m_values[9], m_values[10], m_values[11]), m_scale);
}
