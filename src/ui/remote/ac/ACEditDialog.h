#pragma once

#include "ui/remote/RemoteScreens.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <memory>

class QAbstractButton;
class QLabel;
class QToolButton;

namespace halvoro {

class Building;
class URRemote;

// Renames an air-conditioner remote and moves it to another region of its building. The name
// and the region change in the remote at once; only the done button stores the remote, and it
// is enabled only while the building's remotes may be changed. The codes are not touched.
class ACEditDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    ACEditDialog(const RemoteScreens& screens, std::shared_ptr<Building> building,
                 std::shared_ptr<URRemote> remote);

    // min(window width, 300) by min(window height, 500).
    QRect placement(QSize area) const override;

    QToolButton* doneButton() const { return done_; }
    QAbstractButton* nameButton() const { return nameButton_; }
    QAbstractButton* regionButton() const { return regionButton_; }
    QLabel* regionLabel() const { return regionLabel_; }

private:
    ACEditDialog(const RemoteScreens& screens, std::shared_ptr<Building> building,
                 std::shared_ptr<URRemote> remote, QToolButton* done);
    void redraw();
    void rename();
    void pickRegion();
    void save();

    const RemoteScreens& screens_;
    std::shared_ptr<Building> building_;
    std::shared_ptr<URRemote> remote_;
    QToolButton* done_;
    QAbstractButton* nameButton_ = nullptr;
    QLabel* regionLabel_ = nullptr;
    QAbstractButton* regionButton_ = nullptr;
};

} // namespace halvoro
