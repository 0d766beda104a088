#pragma once

#include "core/model/items/security/RemoteLearning.h"
#include "ui/items/security/SecurityDialog.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QAbstractButton>
#include <QList>

#include <cstdint>

class QLabel;
class QPushButton;
class QVariantAnimation;
class QVBoxLayout;

namespace halvoro {

// The remotes the panel has learned, as the board last listed them: refresh asks the board
// again, "Add" learns a new one, and each remote can be deleted.
class RemotesTab : public SecurityTab {
    Q_OBJECT
public:
    RemotesTab(const SecurityScreens& screens, std::int64_t buildingId, std::int64_t panelId);

    void redraw() override;
    QAbstractButton* refreshButton() const { return refresh_; }
    QPushButton* addButton() const { return add_; }
    const QList<QWidget*>& deleteButtons() const { return deletes_; }

private:
    const SecurityScreens& screens_;
    std::int64_t buildingId_;
    std::int64_t panelId_;
    QVBoxLayout* column_;
    QWidget* page_ = nullptr;
    QAbstractButton* refresh_ = nullptr;
    QPushButton* add_ = nullptr;
    QList<QWidget*> deletes_;
};

// A button of the learning dialog that rocks by about 2 degrees while `shaking`.
class ShakingButton : public QAbstractButton {
    Q_OBJECT
public:
    ShakingButton(const QIcon& icon, const QString& text, const QColor& textColour);
    void setShaking(bool shaking);
    bool shaking() const;
    QSize sizeHint() const override { return {200, 50}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor textColour_;
    QVariantAnimation* rock_;
};

// Learns a new remote: the panel listens while the dialog is open; the user presses the arming
// key, then the disarming key of one remote, may try both, and stores the remote under a name.
// "Cancel" tells the board to stop listening; closing otherwise leaves it be.
class RemoteAddDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    RemoteAddDialog(const SecurityScreens& screens, std::int64_t buildingId, std::int64_t panelId);

    // As wide as the window up to 250, as high as it up to 350.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    RemoteLearning::Step step() const { return learning_.step(); }
    QString instruction() const;
    ShakingButton* armShield() const { return arm_; }
    ShakingButton* disarmShield() const { return disarm_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    RemoteAddDialog(const SecurityScreens& screens, std::int64_t buildingId, std::int64_t panelId,
                    QWidget* body);
    void captured(const Json& reply);
    void showStep();
    void store();
    void cancel();

    const SecurityScreens& screens_;
    std::int64_t buildingId_;
    std::int64_t panelId_;
    RemoteLearning learning_;
    ShakingButton* arm_;
    ShakingButton* disarm_;
    QLabel* instruction_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace halvoro
