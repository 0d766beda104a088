/*
 * Holds the board's two drives in one sorted map from normalised path to node, where a file has
 * its bytes and a folder has no value. Given a folder on disk, the store loads it at construction,
 * and each change is made on disk first and in the map only if that worked. With an empty folder
 * name it lives in memory alone. Reading and listing use the map, so what others change on disk
 * afterwards is not noticed.
 */
#include "SimulatedFileStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace halvoro::boardsim {
namespace {

// "/0:" and "/1:": the drives are the only paths this short.
constexpr qsizetype kDriveLength = 3;

bool isDrive(const QString& key) {
    return key.size() == kDriveLength;
}

// "/0:/a/b" gives "/0:/a", and "/0:/a" gives the drive "/0:".
QString parentOf(const QString& key) {
    return key.left(key.lastIndexOf(u'/'));
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

} // namespace

SimulatedFileStore::SimulatedFileStore(QString folder) : folder_(std::move(folder)) {
    // The drives are there from the start, which is where the climb in makeFolders() ends.
    for (const char* drive : {"/0:", "/1:"})
        nodes_.emplace(QString::fromLatin1(drive), std::nullopt);
    if (!folder_.isEmpty()) load();
}

// Gives each node one spelling: "/0:/a/" becomes "/0:/a" and "/1:/" becomes "/1:". Refused are
// "/0:a", an empty name as in "/0:/a//b", and "." or "..", since keys are turned into disk paths
// and must stay below the store's folder.
std::optional<QString> SimulatedFileStore::normalise(const QString& path) {
    if (path.size() < kDriveLength || path[0] != u'/' || (path[1] != u'0' && path[1] != u'1') ||
        path[2] != u':')
        return std::nullopt;
    QStringView rest = QStringView(path).sliced(kDriveLength);
    if (rest.endsWith(u'/')) rest.chop(1);
    if (rest.isEmpty()) return path.first(kDriveLength);
    if (!rest.startsWith(u'/')) return std::nullopt;
    for (const QStringView name : rest.sliced(1).split(u'/'))
        if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'\\') ||
            name.contains(QChar(0)))
            return std::nullopt;
    return path.first(kDriveLength) + rest.toString();
}

bool SimulatedFileStore::isFolder(const QString& key) const {
    const auto found = nodes_.find(key);
    return found != nodes_.end() && !found->second;
}

// Expects a normalised key: the drive's digit becomes a folder, so "/1:/a/b" lies at "1/a/b" under
// the store's folder.
QString SimulatedFileStore::onDisk(const QString& key) const {
    return folder_ + u'/' + key[1] + key.sliced(kDriveLength);
}

std::optional<QString> SimulatedFileStore::child(const QString& folder, const QString& name) const {
    const auto key = normalise(folder);
    // A slash is refused here because normalise() would accept it and reach a deeper folder.
    if (!key || name.contains(u'/')) return std::nullopt;
    return normalise(*key + u'/' + name);
}

std::vector<SimulatedFileStore::Nodes::iterator> SimulatedFileStore::below(const QString& key) {
    // The closing slash keeps "/0:/ab" out of what lies below "/0:/a". Keys with the same prefix
    // stand together in the sorted map, so the walk can end at the first that differs.
    const QString prefix = key + u'/';
    std::vector<Nodes::iterator> found;
    for (auto it = nodes_.lower_bound(prefix); it != nodes_.end() && it->first.startsWith(prefix);
         ++it)
        found.push_back(it);
    return found;
}

bool SimulatedFileStore::makeFolders(const QString& key) {
    if (isFolder(key)) return true;
    // Climbs until it meets an existing folder, then creates downward from there; a file in the
    // way makes the whole call fail.
    if (nodes_.contains(key) || !makeFolders(parentOf(key))) return false;
    if (!folder_.isEmpty() && !QDir().mkpath(onDisk(key))) return false;
    nodes_.emplace(key, std::nullopt);
    return true;
}

bool SimulatedFileStore::put(const QString& path, const QByteArray& bytes) {
    const auto key = normalise(path);
    // A file may be replaced but a folder may not, and missing parent folders are created.
    if (!key || isDrive(*key) || isFolder(*key) || !makeFolders(parentOf(*key))) return false;
    if (!folder_.isEmpty() && !writeFile(onDisk(*key), bytes)) return false;
    nodes_[*key] = bytes;
    return true;
}

std::optional<QByteArray> SimulatedFileStore::get(const QString& path) const {
    const auto key = normalise(path);
    const auto found = key ? nodes_.find(*key) : nodes_.end();
    // A folder's node is itself empty, so a folder and a missing path give the same result.
    return found == nodes_.end() ? std::nullopt : found->second;
}

bool SimulatedFileStore::exists(const QString& path) const {
    const auto key = normalise(path);
    return key && nodes_.contains(*key);
}

std::optional<std::vector<SimulatedFileStore::Entry>>
SimulatedFileStore::list(const QString& folder) const {
    const auto key = normalise(folder);
    if (!key || !isFolder(*key)) return std::nullopt;
    const QString prefix = *key + u'/';
    std::vector<Entry> entries;
    for (auto it = nodes_.lower_bound(prefix); it != nodes_.end() && it->first.startsWith(prefix);
         ++it) {
        const QString name = it->first.sliced(prefix.size());
        // Deeper nodes share the prefix, so a remaining slash marks them as not direct children:
        // for "/0:/a", "b" is listed and "b/c" is not.
        if (!name.contains(u'/'))
            entries.push_back({.name = name, .folder = !it->second, .index = int(entries.size())});
    }
    return entries;
}

bool SimulatedFileStore::makeFolder(const QString& path) {
    const auto key = normalise(path);
    // An existing path is refused here, whereas makeFolders() accepts a folder that is already
    // there.
    return key && !nodes_.contains(*key) && makeFolders(*key);
}

bool SimulatedFileStore::rename(const QString& from, const QString& to) {
    const auto source = normalise(from);
    const auto target = normalise(to);
    // Nothing is overwritten, a folder cannot move into itself, and the target's parent must
    // already exist.
    if (!source || !target || isDrive(*source) || !nodes_.contains(*source) ||
        nodes_.contains(*target) || target->startsWith(*source + u'/') ||
        !isFolder(parentOf(*target)))
        return false;
    if (!folder_.isEmpty() && !QDir().rename(onDisk(*source), onDisk(*target))) return false;
    // A folder takes its whole content along: moving "/0:/a" to "/0:/b" turns "/0:/a/x" into
    // "/0:/b/x". The bytes are moved rather than copied, and erasing a map node leaves the other
    // collected iterators valid.
    Nodes moved;
    for (const auto it : below(*source)) {
        moved.emplace(*target + it->first.sliced(source->size()), std::move(it->second));
        nodes_.erase(it);
    }
    moved.emplace(*target, std::move(nodes_[*source]));
    nodes_.erase(*source);
    nodes_.merge(moved);
    return true;
}

bool SimulatedFileStore::removeFolder(const QString& path) {
    const auto key = normalise(path);
    if (!key || isDrive(*key) || !isFolder(*key)) return false;
    if (!folder_.isEmpty() && !QDir(onDisk(*key)).removeRecursively()) return false;
    for (const auto it : below(*key))
        nodes_.erase(it);
    nodes_.erase(*key);
    return true;
}

bool SimulatedFileStore::removeFiles(const QString& folder, const QStringList& names) {
    bool all = true;
    for (const QString& name : names) {
        const auto key = child(folder, name);
        const auto found = key ? nodes_.find(*key) : nodes_.end();
        // The order matters: the disk is touched only once the name is known to be a file, so
        // folders are never removed here.
        const bool removable = found != nodes_.end() && found->second &&
                               (folder_.isEmpty() || QFile::remove(onDisk(*key)));
        if (removable) nodes_.erase(found);
        // One failure does not end the loop; the rest are still removed and the result turns
        // false.
        all = all && removable;
    }
    return all;
}

bool SimulatedFileStore::moveFiles(const QString& from, const QStringList& names,
                                   const QString& to) {
    bool all = true;
    for (const QString& name : names) {
        const auto source = child(from, name);
        const auto target = child(to, name);
        // `all` stands last so that an earlier failure does not keep the remaining files from
        // being moved.
        all = source && target && rename(*source, *target) && all;
    }
    return all;
}

std::map<QString, QByteArray> SimulatedFileStore::files() const {
    std::map<QString, QByteArray> files;
    for (const auto& [key, node] : nodes_)
        if (node) files.emplace(key, *node);
    return files;
}

void SimulatedFileStore::load() {
    for (const char* drive : {"/0:", "/1:"}) {
        const QString root = onDisk(QString::fromLatin1(drive));
        // Creates the drive's folder when it is missing, so later writes directly under the drive
        // have a place to go.
        QDir().mkpath(root);
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info = it.nextFileInfo();
            const auto key = normalise(QString::fromLatin1(drive) + u'/' +
                                       QDir(root).relativeFilePath(info.filePath()));
            // Names the store could not address, such as one with a backslash, are left out.
            if (!key) continue;
            if (info.isDir()) {
                nodes_.emplace(*key, std::nullopt);
                continue;
            }
            QFile file(info.filePath());
            // A file that cannot be opened is left out as well, and loading goes on.
            if (file.open(QIODevice::ReadOnly)) nodes_.emplace(*key, file.readAll());
        }
    }
}

} // namespace halvoro::boardsim
