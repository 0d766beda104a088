/*
 * Judges and builds board paths purely as text, without looking at any drive.
 */
#include "core/protocol/file/BoardPath.h"

namespace halvoro::BoardPath {
namespace {

bool hasForbiddenCharacter(std::string_view text) {
    return text.find('\0') != std::string_view::npos || text.find('\\') != std::string_view::npos;
}

bool isDotComponent(std::string_view component) {
    return component == "." || component == "..";
}

} // namespace

bool isSafeName(std::string_view name) {
    return !name.empty() && !isDotComponent(name) && name.find('/') == std::string_view::npos &&
           !hasForbiddenCharacter(name);
}

bool isSafe(std::string_view path) {
    if (path.empty() || path.front() != '/' || hasForbiddenCharacter(path)) return false;
    // An ending "/" leaves an empty last component at `path.size()`, which passes, as does the one
    // in "//".
    for (std::size_t start = 1; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (isDotComponent(path.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

// `root` is expected without an ending "/". The character after it must be one, so "/1:/a" lies
// within "/1:" but "/1:a" does not.
bool isWithin(std::string_view path, std::string_view root) {
    if (!isSafe(path) || !path.starts_with(root)) return false;
    return path.size() == root.size() || path[root.size()] == '/';
}

// Only `name` is checked; `folder` is taken as given, and an empty one gives "/" and the name.
std::optional<std::string> join(std::string_view folder, std::string_view name) {
    if (!isSafeName(name)) return std::nullopt;
    std::string path(folder);
    if (path.empty() || path.back() != '/') path += '/';
    return path.append(name);
}

} // namespace halvoro::BoardPath
