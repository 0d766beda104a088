#pragma once

#include "ApiReply.h"

#include <string>

namespace halvoro::fakeapi {

// A refusal worded in the language the client asked for ("Accept-Language": "fa", "ar"; any
// other keeps English), as the maker's server words its validation messages. Only the "message"
// and the "errors" texts of a JSON reply change; a message it does not know stays as it is.
ApiReply inLanguage(ApiReply reply, const std::string& acceptLanguage);

} // namespace halvoro::fakeapi
