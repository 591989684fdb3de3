// BUILD_WITH_EDITOR for the programs that link this file (CMakeLists.txt chooses).
#include "startup/startup_settings.h"

const int32_t BUILD_WITH_EDITOR = 1;
