/*
 * Checks that a match on either class name is enough, in any letter case, and that a longer name
 * such as xterminal is not taken for xterm.
 */
#include "platform/desktop/TerminalWindows.h"

#include <gtest/gtest.h>

TEST(TerminalWindows, EitherNameOfTheClassIsComparedWithoutCase) {
    struct Case {
        std::vector<std::string> windowClass;
        bool terminal;
    };
    const Case cases[] = {{{"xterm", "XTerm"}, true},
                          {{"gnome-terminal-server", "Gnome-terminal"}, true},
                          {{"KONSOLE"}, true},
                          {{"st", "St"}, true},
                          {{"vorlane-peer", "Vorlane-peer"}, false},
                          {{"xterminal"}, false},
                          {{}, false}};
    for (const Case& c : cases) {
        // The empty case has no front() to show in the trace.
        SCOPED_TRACE(c.windowClass.empty() ? "" : c.windowClass.front());
        EXPECT_EQ(TerminalWindows::IsTerminal(c.windowClass), c.terminal);
    }
}
