/*
 * Defines the shared start-up values; the header's extern gives the constants external linkage.
 */
#include "startup/startup_globals.h"

std::string g_save_dir;
int32_t FULLSCREEN_FLAG = 1;
const int32_t res_x = 800;
const int32_t res_y = 600;
