// The placement of an assembly component as the assembly representations
// hand it over: twelve values and a scale. The twelve values are the
// linear part column by column (value 3c + r is the element at row r and
// column c) followed by the translation, so the identity reads
// 1 0 0 0 1 0 0 0 1 0 0 0.
#pragma once

#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_result.h"

class KIVOAssemblyComponentTransform {
public:
    // The identity with scale 1.
    KIVOAssemblyComponentTransform() noexcept;

    // Takes the twelve values: 0, or KIVR_UNSUPPORTED and nothing changed
    // when a value is not finite.
    KIVRResult Set(const double values[12]) noexcept;
    // 0, or KIVR_UNSUPPORTED and nothing changed for a scale that is not finite.
    KIVRResult SetScale(double scale) noexcept;
    void Get(double values[12]) const noexcept;
    double GetScale() const noexcept { return m_scale; }

    // x -> s*A*x + t.
    KIVOMorph3D ToMorph() const noexcept;

private:
    double m_values[12];
    double m_scale;
};
