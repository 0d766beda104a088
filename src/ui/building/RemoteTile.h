#pragma once

#include <QWidget>

#include <memory>

namespace halvoro {

class URRemote;
struct ThemeColors;

// A virtual remote among a region's tiles: a remote's outline with the remote's name, until the
// remotes bring their own views. It holds the remote and never changes the building's list.
class RemoteTile : public QWidget {
    Q_OBJECT
public:
    RemoteTile(std::shared_ptr<URRemote> remote, const ThemeColors& colors,
               QWidget* parent = nullptr);

    const URRemote& remote() const { return *remote_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<URRemote> remote_;
    QColor ink_;
};

} // namespace halvoro
