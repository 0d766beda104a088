#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace halvoro {

// Board paths made from outside input (ids, names, the server's file names): a name stays one
// entry of its folder and a path never climbs out of its drive.
namespace BoardPath {

// One entry's name: not empty, not "." or "..", and without "/", "\" or NUL.
bool isSafeName(std::string_view name);
// An absolute board path ("/0:/Scenes/12", "/deleteFiles") without "." or ".." components,
// "\" or NUL.
bool isSafe(std::string_view path);
// `path` is the folder `root` itself or lies below it, and is safe: a path handed over by a
// board or typed by the user cannot leave that drive's folders ("/1:/../0:/x" does not).
bool isWithin(std::string_view path, std::string_view root);
// `folder`, "/" (unless it ends in one) and `name`; none when the name is not safe.
std::optional<std::string> join(std::string_view folder, std::string_view name);

} // namespace BoardPath
} // namespace halvoro
