#include "vandu_tplgy/iges_lumptag.h"

IGES_LumpTag::~IGES_LumpTag() = default;
