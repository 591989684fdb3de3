/*
 * Builds the window title from the header's constants, joined by single spaces.
 */
#include "startup/startup_settings.h"

std::string application_title() {
    std::string title = GAME_NAME_AND_VERSION;
    if (DEVELOPER_URL_ADDRESS == 1)
        return title + " " + MAKER_NOTICE_WITH_YEAR + " " + MAKER_WEB_ADDRESS;
    return title + " " + MAKER_NOTICE;
}
