#pragma once

#include "ui/buildingsettings/BuildingSettingsDialog.h"

class QPushButton;
class QVariantAnimation;

namespace halvoro {
namespace settings {

// The building's details and its main board's identity, the building's name (its administrator
// renames it), the boards' restart, the technical item names, and the support staff's access:
// granted for a picked time with a code sent to the administrator, renewed, or cancelled once
// the main board let them go.
class GeneralTab : public SettingsTab {
    Q_OBJECT
public:
    GeneralTab(std::shared_ptr<Building> building, BuildingSettingsDialog& dialog);

    QString title() const override;
    QList<QWidget*> leftBar() override;
    QWidget* mainPage() override;

    // The steps behind the page's buttons.
    void renameBuilding();
    void readSupportTime();
    void activateSupport();
    // Sends the first request for `minutes`; once accepted, asks for the code and sends it.
    void enableSupport(std::int64_t minutes);
    void cancelSupport();
    void restart();

private:
    QWidget* supportCard();
    bool showsSupportCard() const;

    QVariantAnimation* supportTurn_ = nullptr;
};

} // namespace settings
} // namespace halvoro
