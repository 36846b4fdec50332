// The framework options that readers of the data layer consult directly.
// The options facade registers them; until it does, each pointer is null
// and readers take the option's default.
#pragma once

class KIVOOption;

struct IGES_OptionDoc {
    // Boolean, default false: the faces of a solid take the solid's colour
    // even when they carry one of their own.
    static KIVOOption* OverrideFaceColorWithBodyColor;
};
