// The start-up's fixed texts and build switches: the console line, the application title
// and the maker's notice and web address.
#pragma once
#include <cstdint>
#include <string>

// 1: the title carries the maker's notice with its year and the web address; 0: the
// notice alone. The title screen reads it for the form of the notice it draws.
constexpr int32_t DEVELOPER_URL_ADDRESS = 1;

// Build switches of the game: the title screen is shown, the developer keys are off.
constexpr int32_t DEBUG_SHOW_TITLE_SCREEN = 1;
constexpr int32_t RELEASE_BUILD = 1;

// 1 in the level editor's build (glint_editor): the game loop offers the editor on F1 and
// a level load prefers the plain layout file in the working folder. 0 in the game. Fixed
// when a program is linked: each program links one definition of it,
// build_with_editor_0.cpp or build_with_editor_1.cpp beside this file.
extern const int32_t BUILD_WITH_EDITOR;

constexpr const char* LOADING_CONSOLE_LINE = "Loading Glint. Please wait...";
constexpr const char* GAME_NAME_AND_VERSION = "Glint Version 1.31";
constexpr const char* MAKER_NOTICE_WITH_YEAR = "(c) 2026 Glint Team";
constexpr const char* MAKER_NOTICE = "(c) Glint Team";
// The root page of the maker's web site, opened by the Buy Now button.
constexpr const char* MAKER_WEB_ADDRESS = "https://www.example.com/";

// The window title in the form DEVELOPER_URL_ADDRESS chooses.
std::string application_title();
