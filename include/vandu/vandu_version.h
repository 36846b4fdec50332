// Version of the IGES translator library.
#pragma once

extern "C" const char* vandu_iges_version();
