#pragma once

#include "core/services/sharing/ItemShareController.h"
#include "ui/maintenance/sharing/SharingScreens.h"

#include <QWidget>

#include <memory>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace halvoro {

class Building;
class CircularProgress;
class CodeBoxes;
class ExpandableSection;
class Region;

// The wizard that receives shared items into a building, in three steps: the share code; the
// received items, each given a name and a region; the confirmation code sent to the source
// building's manager. The one step button goes through them; each press locks it until the step
// is answered, 5 s at the latest. Its state is the sharing controller's: reopened without its
// close button, it shows where it was left. It closes itself once the items are saved.
class ShareItemAddDialog : public QWidget {
    Q_OBJECT
public:
    ShareItemAddDialog(std::shared_ptr<Building> building, SharingScreensParts parts);
    static ShareItemAddDialog* open(QWidget* from, std::shared_ptr<Building> building,
                                    SharingScreensParts parts);

    QLineEdit* codeField() const { return code_; }
    QAbstractButton* pasteButton() const { return paste_; }
    ExpandableSection* reviewSection() const { return review_; }
    ExpandableSection* confirmationSection() const { return confirmation_; }
    CodeBoxes* confirmationCode() const { return confirmCode_; }
    QPushButton* stepButton() const { return step_; }
    // The edit button of the received entry at `index`; null when there is none.
    QAbstractButton* editButton(int index) const;
    void redraw();

Q_SIGNALS:
    void redrawn();

private:
    void drawEntries();

    std::shared_ptr<Building> building_;
    SharingScreensParts parts_;
    QLineEdit* code_;
    QAbstractButton* paste_;
    QVBoxLayout* entries_;
    QList<QAbstractButton*> edits_;
    ExpandableSection* review_;
    ExpandableSection* confirmation_;
    CodeBoxes* confirmCode_;
    QPushButton* step_;
    CircularProgress* spinner_;
};

// The name and the region one received item will have in the receiving building; with "apply
// to all" every received item takes the region.
class ShareItemEditItemDialog : public QWidget {
    Q_OBJECT
public:
    ShareItemEditItemDialog(SharedEntry entry, std::shared_ptr<Building> building,
                            SharingScreensParts parts);
    static ShareItemEditItemDialog* open(QWidget* from, SharedEntry entry,
                                         std::shared_ptr<Building> building,
                                         SharingScreensParts parts);

    QLineEdit* nameField() const { return name_; }
    QPushButton* regionButton() const { return regionButton_; }
    QCheckBox* applyToAllBox() const { return applyToAll_; }
    QAbstractButton* confirmButton() const { return confirm_; }
    const std::shared_ptr<Region>& selectedRegion() const { return selectedRegion_; }
    void selectRegion(std::shared_ptr<Region> region);

private:
    SharedEntry entry_;
    std::shared_ptr<Building> building_;
    SharingScreensParts parts_;
    std::shared_ptr<Region> selectedRegion_;
    QLineEdit* name_;
    QPushButton* regionButton_;
    QCheckBox* applyToAll_;
    QAbstractButton* confirm_;
};

} // namespace halvoro
