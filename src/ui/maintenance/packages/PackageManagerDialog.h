#pragma once

#include "core/services/packages/PackageService.h"
#include "ui/maintenance/packages/PackageScreens.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <functional>
#include <string>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace halvoro {

// "Package manager" (device staff only): a main board looked up by uid, its sub-boards added and
// removed, the reservation saved on the server, and the package's database sent to the main
// board. It starts empty each time it opens.
class PackageManagerDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    explicit PackageManagerDialog(PackageScreensParts parts);
    static PackageManagerDialog* open(QWidget* from, PackageScreensParts parts);

    const PackageDraft& draft() const { return draft_; }
    bool loading() const { return loading_; }
    QLineEdit* uidField() const { return uidField_; }
    QPushButton* sendButton() const { return send_; }
    QPushButton* saveButton() const { return save_; }

    // The lookup of the uid in the field.
    void checkMainDevice();
    // Adds the sub-board `uid`, or says why it cannot be one.
    void addSubDevice(const QString& uid);
    void saveChanges();
    // Opens the database uploader with the package as it stands.
    void sendToDevice();
    void removeSubDevice(const std::string& uid);
    void forgetMainDevice();

private:
    PackageManagerDialog(PackageScreensParts parts, QWidget* body, QWidget* bar);
    void redraw();
    void setLoading(bool loading);
    void say(const QString& message) const;
    QWidget* lookupRow();
    QWidget* packageSection();
    QWidget* boardCard(const std::string& uid, const Version* version, bool saved,
                       std::function<void()> remove);
    QWidget* productPicture(const Version* version);

    PackageScreensParts parts_;
    PackageDraft draft_;
    bool loading_ = false;
    QString typedUid_;
    QVBoxLayout* body_;
    QLineEdit* uidField_ = nullptr;
    QPushButton* send_;
    QPushButton* save_;
};

} // namespace halvoro
