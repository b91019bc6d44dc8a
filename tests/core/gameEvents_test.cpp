// SPDX-License-Identifier: MIT
// gameEvents_test.cpp -- listeners that change the list while they are told
#include "events/gameEvents.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Recorder final : GameListener {
    std::vector<int>* log = nullptr;
    int id = 0;
    GameListener* removeOnQuit = nullptr; // removed by this one while the quit is told
    GameListener* addOnQuit = nullptr;    // added by this one while the quit is told
    void onQuit() override {
        log->push_back(id);
        if (removeOnQuit)
            removeGameListener(removeOnQuit);
        if (addOnQuit)
            addGameListener(addOnQuit);
    }
};

TEST(GameEvents, AListenerChangingTheListWhileToldChangesOnlyWhoHearsLater) {
    struct Case {
        const char* what;
        int removes; // index of the listener the first removes, or -1
        bool removesItself;
        bool adds; // the first adds a fourth listener
        std::vector<int> firstTell, secondTell;
    } cases[] = {
        {"nothing changes", -1, false, false, {1, 2, 3}, {1, 2, 3}},
        {"a later one removed is not told", 2, false, false, {1, 2}, {1, 2}},
        {"removing itself", -1, true, false, {1, 2, 3}, {2, 3}},
        {"one added hears the next event", -1, false, true, {1, 2, 3}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        std::vector<int> log;
        Recorder r[4];
        for (int n = 0; n < 4; ++n) {
            r[n].log = &log;
            r[n].id = n + 1;
        }
        if (c.removes >= 0)
            r[0].removeOnQuit = &r[c.removes];
        if (c.removesItself)
            r[0].removeOnQuit = &r[0];
        if (c.adds)
            r[0].addOnQuit = &r[3];
        for (int n = 0; n < 3; ++n)
            addGameListener(&r[n]);
        tellQuit();
        EXPECT_EQ(log, c.firstTell) << c.what;
        log.clear();
        r[0].removeOnQuit = r[0].addOnQuit = nullptr;
        tellQuit();
        EXPECT_EQ(log, c.secondTell) << c.what << ", the next event";
        for (Recorder& each : r)
            removeGameListener(&each);
    }
}

} // namespace
