#include "kivo/kernel/kivo_sequencer.h"

Link::~Link() = default;
KIVOSequenceBaseCurve::~KIVOSequenceBaseCurve() = default;
