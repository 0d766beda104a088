#pragma once

#include "ui/toolkit/frames/DialogForm.h"

#include <memory>

namespace halvoro {

class Building;
class RemoteTileGrid;
class URRemote;
class UniversalRemote;
enum class RemoteType;
struct RemoteScreens;

// Copies one of the building's remotes of one type, whatever item it belongs to, to a universal
// remote item under a name the user gives, and stores the copy. A remote whose item is gone
// from the building is moved instead: the copy replaces it.
class IRCopyRemoteDialog : public DialogForm {
    Q_OBJECT
public:
    IRCopyRemoteDialog(const RemoteScreens& screens, std::shared_ptr<Building> building,
                       std::shared_ptr<UniversalRemote> item, RemoteType type,
                       QWidget* parent = nullptr);

    QString title() const override;
    // As wide as the window up to 400 and as high up to 800.
    QSizeF dialogSize(const QSizeF& window) const override;

    RemoteTileGrid* grid() const { return grid_; }

private:
    void copy(const std::shared_ptr<URRemote>& source, const std::string& name);

    const RemoteScreens& screens_;
    std::shared_ptr<Building> building_;
    std::shared_ptr<UniversalRemote> item_;
    RemoteTileGrid* grid_;
};

} // namespace halvoro
