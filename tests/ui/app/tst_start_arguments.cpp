// The guest code a start takes from its command line.
#include "app/StartArguments.h"

#include <gtest/gtest.h>

using namespace halvoro;

TEST(StartArguments, TakesAGuestCodeFromTheOptionOrTheGuestLink) {
    const struct {
        QStringList arguments;
        std::optional<std::string> code;
    } cases[] = {
        {{}, std::nullopt},
        {{"--guest", "GUEST-VILLA"}, "GUEST-VILLA"},
        {{"--guest=ab_12"}, "ab_12"},
        {{"https://halvoro.example/app?guest=GUEST-VILLA"}, "GUEST-VILLA"},
        {{"halvoro://start?x=1&guest=G%2D7"}, "G-7"},
        {{"--guest"}, std::nullopt},                                 // no code follows
        {{"https://halvoro.example/app?other=1"}, std::nullopt},     // a link of no guest
        {{"--guest", "a b"}, std::nullopt},                          // not a code
        {{"https://h.example/?guest=x%26token%3D1"}, std::nullopt},  // smuggles a parameter
        {{"--guest", QString(129, QLatin1Char('a'))}, std::nullopt}, // too long
        {{"--guest", ""}, std::nullopt},
        {{"plain-file.txt"}, std::nullopt},
    };
    for (const auto& c : cases) {
        QStringList arguments = c.arguments;
        arguments.prepend(QStringLiteral("halvoro"));
        EXPECT_EQ(StartArguments::parse(arguments).guestCode, c.code)
            << arguments.join(u' ').toStdString();
    }
}
