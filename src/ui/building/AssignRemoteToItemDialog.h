#pragma once

#include "ui/toolkit/frames/DialogForm.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;

namespace halvoro {

class Building;
class Item;
class RemoteListSync;
class Snackbar;
class TextRowButton;
class URRemote;
struct ThemeColors;

// Binds a virtual remote to the universal remote item of the building that sends its codes,
// and moves the remote into that item's region: the remote is saved to the building's remote
// list, the dialog closes, `onAssigned` runs and a snackbar confirms. While the list cannot be
// saved (not yet loaded, or its server version unconfirmed) the remote is left unchanged and the
// snackbar says it was not assigned.
class AssignRemoteToItemDialog : public DialogForm {
    Q_OBJECT
public:
    AssignRemoteToItemDialog(std::shared_ptr<URRemote> remote, Building& building,
                             RemoteListSync& remoteLists, const Snackbar& snackbar,
                             std::function<void()> onAssigned, const ThemeColors& theme,
                             QWidget* parent = nullptr);

    // The same texts in every language.
    static const char* const kTitle;
    static const char* const kAssigned;
    static const char* const kNotAssigned;
    // "No valid item of that kind found": "IR" for an IR remote, "RF" for any other.
    static QString notFoundText(const URRemote& remote);

    QString title() const override;
    QSizeF dialogSize(const QSizeF&) const override { return {300, 500}; }

    // The building's items, in its order, that can send the remote's codes: IR remote items for
    // an IR remote, RF remote items for an RF remote, any universal remote item otherwise.
    std::vector<std::shared_ptr<Item>> getFilteredItems() const;

    const std::vector<TextRowButton*>& buttons() const { return buttons_; }
    // The "not found" text; null while there are candidates.
    QLabel* notFoundLabel() const { return notFound_; }

private:
    void assign(const std::shared_ptr<Item>& item);

    std::shared_ptr<URRemote> remote_;
    // Held weakly: a synchronisation may drop the building while the dialog is open.
    std::weak_ptr<Building> building_;
    RemoteListSync& remoteLists_;
    const Snackbar& snackbar_;
    std::function<void()> onAssigned_;
    std::vector<TextRowButton*> buttons_;
    QLabel* notFound_ = nullptr;
};

} // namespace halvoro
