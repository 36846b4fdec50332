#include "vandu_dat_ent/iges_curve.h"

iges_curve::~iges_curve() = default;
