/*
 * Plays key presses one at a time into a RemoteLearning that holds the remotes already stored.
 * Each capture returns an outcome, and the step goes from Enable through Disable to Finish as an
 * arming and then a disarming key are accepted. One test compares the last outcome and the step it
 * leaves; the other feeds JSON replies and reads back the learned remote.
 */
#include "core/model/items/security/RemoteLearning.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

using Step = RemoteLearning::Step;
using Outcome = RemoteLearning::Outcome;

const char* nameOf(Step step) {
    switch (step) {
    case Step::Enable:
        return "Enable";
    case Step::Disable:
        return "Disable";
    case Step::Finish:
        return "Finish";
    }
    // Reached only for a value outside the enumerators; with no default label, a compiler that
    // warns of unhandled enumerators can report a new one.
    return "?";
}

const char* nameOf(Outcome outcome) {
    switch (outcome) {
    case Outcome::Ignored:
        return "ignored";
    case Outcome::Advanced:
        return "advanced";
    case Outcome::RemoteKnown:
        return "remote known";
    case Outcome::KeyKnown:
        return "key known";
    case Outcome::NotSameRemote:
        return "not the same remote";
    case Outcome::EnableKeyPressed:
        return "arming key";
    case Outcome::DisableKeyPressed:
        return "disarming key";
    }
    return "?";
}

struct Press {
    std::int64_t code;
    std::int64_t key;
};

} // namespace

// Each case presses keys in order on a panel that knows remote 500 (keys 1 and 2), and gives
// the outcome of the last press and the step it leaves.
TEST(RemoteLearning, StepsAndRefusals) {
    struct Case {
        const char* name;
        std::vector<Press> presses;
        const char* outcome;
        Step step;
    };
    // The step decides how the same press is answered: 700 with key 10 advances at Enable, is "key
    // known" at Disable and "arming key" at Finish.
    const Case cases[] = {
        {"an arming key", {{700, 10}}, "advanced", Step::Disable},
        {"a code 0", {{0, 10}}, "ignored", Step::Enable},
        {"a key 0", {{700, 0}}, "ignored", Step::Enable},
        {"a stored remote", {{500, 10}}, "remote known", Step::Enable},
        {"a stored remote's key on another remote", {{700, 2}}, "key known", Step::Enable},
        {"the arming key again", {{700, 10}, {700, 10}}, "key known", Step::Disable},
        {"another remote's key", {{700, 10}, {701, 11}}, "not the same remote", Step::Disable},
        {"the disarming key", {{700, 10}, {700, 11}}, "advanced", Step::Finish},
        {"arming tried", {{700, 10}, {700, 11}, {700, 10}}, "arming key", Step::Finish},
        {"disarming tried", {{700, 10}, {700, 11}, {700, 11}}, "disarming key", Step::Finish},
        {"another remote tried", {{700, 10}, {700, 11}, {701, 10}}, "ignored", Step::Finish},
        {"a third key tried", {{700, 10}, {700, 11}, {700, 12}}, "ignored", Step::Finish},
    };
    for (const Case& c : cases) {
        RemoteLearning learning({SecurityRemote{"Car", 500, 1, 2}});
        // Only a starting value: each case has at least one press, which overwrites it.
        Outcome last = Outcome::Ignored;
        for (const Press& press : c.presses)
            last = learning.capture(press.code, press.key);
        EXPECT_STREQ(nameOf(last), c.outcome) << c.name;
        EXPECT_STREQ(nameOf(learning.step()), nameOf(c.step)) << c.name;
    }
}

TEST(RemoteLearning, LearnsTheRemoteFromItsCapturedReplies) {
    RemoteLearning learning({});
    // The refused text key must leave the step at Enable, since the next reply's key 10 has to
    // become the arming key.
    EXPECT_EQ(learning.capture(Json{{"code", 700}, {"key", "10"}}), Outcome::Ignored)
        << "a key that is not an integer";
    learning.capture(Json{{"r", 0}, {"code", 700}, {"key", 10}});
    learning.capture(Json{{"r", 0}, {"code", 700}, {"key", 11}});
    EXPECT_EQ(learning.learned().code, 700);
    EXPECT_EQ(learning.learned().enableKey, 10);
    EXPECT_EQ(learning.learned().disableKey, 11);
}
