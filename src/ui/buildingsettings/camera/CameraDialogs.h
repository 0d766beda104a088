#pragma once

#include "ui/buildingsettings/BuildingSettingsDialog.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace halvoro {

class Building;
class Camera;
class CircularProgress;

namespace settings {

// The checks of a new device's address and port, and the characters its password may hold.
bool cameraIpValid(const QString& ip);
bool cameraPortValid(const QString& port);
bool cameraPasswordTakes(const QString& password);

// What a user without the building's camera right is shown instead of the cameras.
QLabel* cameraNotAllowedNotice(const ThemeColors& theme);

// A form of the camera dialogs: fields, each with the message of its failed check under it,
// and a save button that a spinner takes the place of while a request is out.
class CameraForm : public DialogForm {
    Q_OBJECT
public:
    CameraForm(std::shared_ptr<Building> building, BuildingSettingsParts parts);

    QSizeF dialogSize(const QSizeF& window) const override;
    // The message shown under the field `name`; empty while its check passes.
    QString failure(const QString& name) const;
    QPushButton* saveButton() const { return save_; }
    bool busy() const { return busy_; }

protected:
    QLineEdit* addField(const QString& name, const QString& label);
    QComboBox* addPicker(const QString& name, const QString& label);
    // The message under `name`, or none.
    void showFailure(const QString& name, const QString& message);
    void addSaveButton(const QString& text);
    void setBusy(bool busy);
    virtual void saved() = 0;

    std::shared_ptr<Building> building_;
    BuildingSettingsParts parts_;
    QVBoxLayout* column_;

private:
    // The hidden message under the field `name`.
    void addFailure(const QString& name);

    QPushButton* save_ = nullptr;
    CircularProgress* spinner_ = nullptr;
    bool busy_ = false;
};

// A new recording device of the building: its type, name, address, port, user name and password.
// Once the checks pass it is sent and `done` hears true, whatever the server answers; the
// dialog closes when the server took it. Failed checks or a request still out give false.
class AddCameraDialog : public CameraForm {
    Q_OBJECT
public:
    AddCameraDialog(std::shared_ptr<Building> building, BuildingSettingsParts parts,
                    std::function<void(bool)> done);

    QString title() const override;
    QLineEdit* field(const QString& name) const;
    QComboBox* typePicker() const { return type_; }

protected:
    void saved() override;

private:
    std::function<void(bool)> done_;
    QComboBox* type_ = nullptr;
};

// A camera of a device shown in a region: the region and the device type's two parameters, each
// asked only when the type names it. The dialog stays open after the server took it.
class AddToRegionDialog : public CameraForm {
    Q_OBJECT
public:
    AddToRegionDialog(std::shared_ptr<Building> building, std::shared_ptr<Camera> camera,
                      BuildingSettingsParts parts);

    QString title() const override;
    QComboBox* regionPicker() const { return region_; }
    QLineEdit* param(int which) const { return which == 1 ? param1_ : param2_; }

protected:
    void saved() override;

private:
    std::shared_ptr<Camera> camera_;
    QComboBox* region_ = nullptr;
    QLineEdit* param1_ = nullptr;
    QLineEdit* param2_ = nullptr;
    QString title1_;
    QString title2_;
};

} // namespace settings
} // namespace halvoro
