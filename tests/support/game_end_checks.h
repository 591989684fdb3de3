// Checks of how the real program ended, for the tests that drive it from outside.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "support/game_process.h"

// The game ended (ended: the wait for its end held) with status 0, as a quit does, and told
// no end at once of its own on its standard error.
inline void expect_quit_when_asked(const GameProcess& game, bool ended) {
    ASSERT_TRUE(ended) << "the game did not end when asked";
    ASSERT_TRUE(WIFEXITED(game.status)) << "ended by signal " << WTERMSIG(game.status);
    EXPECT_EQ(WEXITSTATUS(game.status), 0);
    EXPECT_EQ(game.errors.find("the game ends"), std::string::npos);
}
