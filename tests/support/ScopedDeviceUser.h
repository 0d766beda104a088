#pragma once

#include "core/model/User.h"
#include "core/services/Auth.h"

#include <cstdint>
#include <memory>

// Signs a bare account in for the lifetime of the object, so that commands and packets carry
// `id` as their device user id; restores the previous session afterwards.
class ScopedDeviceUser {
public:
    explicit ScopedDeviceUser(std::int64_t id) : previous_(halvoro::auth().user) {
        auto user = std::make_shared<halvoro::User>();
        user->id = id;
        halvoro::auth().user = user;
    }
    ~ScopedDeviceUser() { halvoro::auth().user = previous_; }
    ScopedDeviceUser(const ScopedDeviceUser&) = delete;
    ScopedDeviceUser& operator=(const ScopedDeviceUser&) = delete;

private:
    std::shared_ptr<halvoro::User> previous_;
};
