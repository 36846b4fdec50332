/*
 * Holds the one definition of the shared option pointer.
 */
#include "vandu_representation/iges_option_doc.h"

// Constant initialisation makes this null before any dynamic initialiser runs.
KIVOOption* IGES_OptionDoc::OverrideFaceColorWithBodyColor = nullptr;
