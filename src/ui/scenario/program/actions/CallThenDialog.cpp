/*
 * Edits a call action's record in place and redraws the whole form from it. The handlers for the
 * toggle, module and recording change the record first and then call `redraw()`, which derives
 * texts, visible rows and height from it. A nonzero `id` means a user is called, 0 means a typed
 * number. The GSM module decides the recorder: its id is looked up in the building, and its
 * `deviceId` then leads to the voice recorder.
 */
#include "ui/scenario/program/actions/CallThenDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/voicerecorder/VoiceRecorder.h"
#include "core/model/scenario/program/actions/ThenCall.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/actions/ContactControls.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/pickers/PickerDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

// A row of a label and its controls.
QWidget* callRow(const QString& label, std::initializer_list<QWidget*> controls) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new QLabel(label));
    // Tool buttons get stretch 0 and keep their own width; the other controls share what is left
    // of the row.
    for (QWidget* control : controls)
        line->addWidget(control, qobject_cast<QToolButton*>(control) ? 0 : 1);
    return row;
}

std::vector<std::shared_ptr<Item>> voiceRecorders(const Building& building) {
    return itemsOfKind(building, ItemTypes::voiceRecorder);
}

} // namespace

// `parts` is copied into the base, which moves from its own copy, so `parts.building` is still
// valid throughout this body.
CallThenDialog::CallThenDialog(ThenCall& then, const Parts& parts)
    : ThenDialog(then, parts, new QWidget,
                 Options{.title = textIn(parts.context.language, "تماس", "Call", "اتصال")}),
      record_(then), userButton_(new QPushButton),
      number_(new PhoneNumberField(QString::fromStdString(then.number))),
      simButton_(new QPushButton), recordingButton_(new QPushButton) {
    const Language language = parts.context.language;
    const ThemeColors& theme = parts.context.theme;
    toggle_ =
        new ToggleButtons({QString::fromUtf8("تماس با کاربر"), QString::fromUtf8("تماس با شماره")},
                          [this](int position) {
                              if (position == 0) {
                                  record_.id = building()->userId;
                                  // Both the record and the field are emptied, because
                                  // `confirming()` copies the field back into the record and
                                  // leftover text would restore the number.
                                  record_.number.clear();
                                  number_->field()->clear();
                              } else {
                                  // Zero alone switches the form to number mode; the number itself
                                  // reaches the record in `confirming()`.
                                  record_.id = 0;
                              }
                              redraw();
                          });
    for (QPushButton* button : {userButton_, simButton_, recordingButton_})
        theme.simpleButtonStyle.applyTo(*button);
    userBin_ = userChoice(this, userButton_, *parts.building, language, record_.id, theme,
                          [this] { redraw(); });
    connect(simButton_, &QPushButton::clicked, this, [this, language] {
        pickGsm(
            this, *building(), language, [this](const auto& sim) { chooseSim(sim); },
            context().theme);
    });
    connect(recordingButton_, &QPushButton::clicked, this, &CallThenDialog::pickRecording);
    recordingBin_ = binButton(theme, [this] {
        // Only the name goes; `recorderId` stays, so the row remains visible and another recording
        // can be picked.
        record_.recordName.clear();
        redraw();
    });

    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    column->addWidget(toggle_);
    userRow_ = callRow(textIn(language, "تماس با", "Contact with", "Contact with"),
                       {userButton_, userBin_});
    column->addWidget(userRow_);
    numberRow_ = callRow(QString::fromUtf8("و یا شماره :"), {number_});
    column->addWidget(numberRow_);
    column->addWidget(
        callRow(textIn(language, "با سیمکارت", "Whit SimCard", "Whit SimCard"), {simButton_}));
    recordingRow_ =
        callRow(QString::fromUtf8("فایل ضبط شده : "), {recordingButton_, recordingBin_});
    column->addWidget(recordingRow_);
    column->addStretch(1);

    // Opening: the first module when none is chosen, and the recorder on its board.
    const Building& home = *parts.building;
    if (record_.itemId == 0) record_.itemId = firstGsmId(home);
    if (record_.itemId != 0) {
        const auto recorders = voiceRecorders(home);
        // When the module's id is not found but the building does have recorders, the stored
        // recorder and recording are left as they are. With no recorders at all, both are cleared.
        if (sim() || recorders.empty()) {
            if (const auto found = recorder()) {
                record_.recorderId = found->id;
                for (const auto& each : recorders)
                    each->fullStateRequest();
            } else {
                record_.recorderId = 0;
                record_.recordName.clear();
            }
        }
    }
    // Must come last: it uses the rows, toggle and bins, which are assigned in this body and not
    // in the initialiser list.
    redraw();
}

QSizeF CallThenDialog::dialogSize(QSizeF window) const {
    // In a 1000 by 800 window this gives 350 by 280, or 350 by 380 with a recorder. In a 360 by
    // 400 window the recorder case is 324 by 360, as 90% of the height is the smaller bound.
    return {std::min(0.9 * window.width(), 350.0),
            std::min(0.9 * window.height(), 280.0 + (recorder() ? 100.0 : 0.0))};
}

std::shared_ptr<Item> CallThenDialog::sim() const {
    // Searched anew on each call, so the result follows `itemId` as soon as it changes.
    for (const auto& module : itemsOfKind(*building(), ItemTypes::gsmModule))
        if (module->id == record_.itemId) return module;
    return nullptr;
}

std::shared_ptr<VoiceRecorder> CallThenDialog::recorder() const {
    const auto module = sim();
    return module ? firstVoiceRecorder(voiceRecorders(*building()), module->deviceId) : nullptr;
}

bool CallThenDialog::confirming() {
    record_.number = number_->text().toStdString();
    return true;
}

void CallThenDialog::chooseSim(const std::shared_ptr<Item>& module) {
    if (!module) return;
    // Set before `recorder()` is called, since that looks up the module through this id.
    record_.itemId = module->id;
    if (const auto found = recorder()) {
        record_.recorderId = found->id;
    } else {
        record_.recorderId = 0;
        record_.recordName.clear();
    }
    redraw();
}

void CallThenDialog::pickRecording() {
    const auto found = recorder();
    std::vector<std::string> names;
    // Names are read at the press, so they reflect the recordings known by then; without a
    // recorder the picker gets an empty list.
    if (found)
        for (const auto& recording : found->recordings)
            names.push_back(recording.name);
    openDialog(this,
               new PickerDialog<std::string>(
                   QString::fromUtf8("انتخاب پخش کننده"), std::move(names),
                   [](const std::string& name) { return QString::fromStdString(name); },
                   [this](const std::string& name) {
                       record_.recordName = name;
                       redraw();
                   }),
               context().theme);
}

void CallThenDialog::redraw() {
    toggle_->highlight(record_.id != 0 ? 0 : 1);
    userRow_->setVisible(record_.id != 0);
    numberRow_->setVisible(record_.id == 0);
    userButton_->setText(userNameText(*building(), record_.id));
    const auto module = sim();
    simButton_->setText(module ? itemNameText(*module) : unknownText(context().language));
    recordingRow_->setVisible(record_.recorderId != 0);
    recordingBin_->setVisible(!record_.recordName.empty());
    // This prompt stays unless the stored name matches one of the recorder's recordings, while the
    // bin above depends only on the name being nonempty.
    QString recording = QString::fromUtf8("انتخاب فایل ضبط شده");
    if (const auto found = recorder())
        for (const auto& each : found->recordings)
            if (!record_.recordName.empty() && each.name == record_.recordName) {
                recording = QString::fromStdString(each.name);
                break;
            }
    recordingButton_->setText(recording);
    // The height follows whether the module's board has a recorder.
    if (auto* route = qobject_cast<DialogRoute*>(parentWidget()))
        setGeometry(placement(route->size()));
}

HALVORO_THEN_DIALOG(ThenCall, CallThenDialog);

} // namespace halvoro
