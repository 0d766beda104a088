#pragma once

#include <QString>

namespace halvoro::test {

// A user name and password that the test broker accepts and its clients present.
struct MqttCredentials {
    QString username;
    QString password;
};

} // namespace halvoro::test
