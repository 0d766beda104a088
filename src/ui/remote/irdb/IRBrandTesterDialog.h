#pragma once

#include "core/support/Json.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QLabel>
#include <QPushButton>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace halvoro {

class UniversalRemote;
struct RemoteScreens;

// Tries one brand's frames of the IR brand database on an IR remote item: the power test code
// of the selected frame goes out through the item, and the user says whether the device reacted.
// "Worked" closes the dialog and hands on the frame with its buttons; "Not Worked" moves on to
// the next frame by id. Staff with the right to edit open the frame's code editor; the
// administrator role adds and renames frames and opens or closes a frame's editing.
class IRBrandTesterDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    using OnWorked =
        std::function<void(const std::vector<Json>& buttons, const Json& frame, bool isAC)>;

    // Loads the brand's frames at once.
    IRBrandTesterDialog(const RemoteScreens& screens, Json brand,
                        std::shared_ptr<UniversalRemote> remote, OnWorked onWorked);

    // As wide as the window up to 300, as high as it up to 500.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    bool isAC() const;
    // The selected frame's editing is open: its "edit_access_exp_at" is a time after now.
    bool editingEnabled() const;

    bool loading() const { return loading_; }
    const std::vector<Json>& frames() const { return frames_; }
    const std::vector<Json>& testButtons() const { return testButtons_; }
    const std::vector<Json>& buttons() const { return *buttons_; }
    const std::optional<Json>& selectedFrame() const { return selectedFrame_; }
    std::int64_t frameNumber() const { return frameNumber_; }
    bool nextIsPower() const { return nextIsPower_; }

    // The controls shown now; null when not shown.
    QLabel* counter() const { return counter_; }
    QPushButton* frameButton() const { return frameButton_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* activeAccessButton() const { return activeAccess_; }
    QPushButton* disabledAccessButton() const { return disabledAccess_; }
    QPushButton* powerButton() const { return power_; }
    QPushButton* workedButton() const { return worked_; }
    QPushButton* notWorkedButton() const { return notWorked_; }
    // In the header bar for the administrator role; null otherwise.
    QPushButton* addButton() const { return add_; }

    void getFrames();
    void sendPower();
    void notWorked();
    void worked();
    void edit();

private:
    IRBrandTesterDialog(const RemoteScreens& screens, Json brand,
                        std::shared_ptr<UniversalRemote> remote, OnWorked onWorked,
                        QPushButton* add);
    bool admin() const { return add_ != nullptr; }
    std::int64_t brandId() const;
    void redraw();
    QWidget* frameView();
    // The selected frame's test codes, in the list's order.
    std::vector<const Json*> selectedTestButtons() const;
    void pickFrame();
    void askFrameName(bool rename);
    void setAccess(bool active);
    // Loads the selected frame's buttons, then runs `then` (not after a failed request).
    void getButtons(std::function<void()> then);

    const RemoteScreens& screens_;
    Json brand_;
    std::shared_ptr<UniversalRemote> remote_;
    OnWorked onWorked_;
    QPushButton* add_;
    QWidget* body_;
    QWidget* shown_ = nullptr;

    bool loading_ = false;
    std::vector<Json> frames_;
    std::vector<Json> testButtons_;
    // Shared with the code editor, which edits it in place.
    std::shared_ptr<std::vector<Json>> buttons_ = std::make_shared<std::vector<Json>>();
    std::optional<Json> selectedFrame_;
    std::int64_t frameNumber_ = 1;
    bool nextIsPower_ = true;

    QLabel* counter_ = nullptr;
    QPushButton* frameButton_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* activeAccess_ = nullptr;
    QPushButton* disabledAccess_ = nullptr;
    QPushButton* power_ = nullptr;
    QPushButton* worked_ = nullptr;
    QPushButton* notWorked_ = nullptr;
};

} // namespace halvoro
