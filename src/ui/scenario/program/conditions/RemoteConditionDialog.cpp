/*
 * Captures a remote control's code into a condition through the building's universal remotes. The
 * constructor connects to each remote's captured signal and starts listening if the record has no
 * code yet. A capture stores the code, ends the waiting state and tells that remote to stop;
 * removing the code starts the round again. The waiting flag alone decides what redraw shows, and
 * the destructor tells the remotes that still exist to stop.
 */
#include "ui/scenario/program/conditions/RemoteConditionDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/scenario/program/conditions/RemoteCondition.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

URRemote listeningRemote() {
    URRemote remote;
    remote.type = RemoteType::Both;
    return remote;
}

} // namespace

// Hands the base its own Parts with the third member false, whatever the caller passed. waiting_
// starts from the record: a stored code is shown as received, and nothing listens until it is
// removed.
RemoteConditionDialog::RemoteConditionDialog(RemoteCondition& condition, const Parts& parts)
    : ConditionDialog(
          condition, {parts.context, parts.building, false, parts.onChanged}, new QWidget,
          Options{.title = textIn(parts.context.language, "ریموت", "Remote", "جهاز التحكم")}),
      record_(condition), urRemote_(listeningRemote()), waiting_(condition.data.empty()),
      prompt_(new QLabel), progress_(new CircularProgress(40, parts.context.theme.textColor)),
      remove_(
          new QPushButton(textIn(parts.context.language, "حذف کد", "Remove code", "حذف الرمز"))) {
    doneButton()->setToolTip(textIn(parts.context.language, "تایید", "Ok", "موافق"));
    parts.context.theme.simpleButtonStyle.applyTo(*remove_);
    prompt_->setAlignment(Qt::AlignCenter);
    prompt_->setWordWrap(true);
    QFont font = prompt_->font();
    font.setPixelSize(16);
    prompt_->setFont(font);
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    column->addStretch(1);
    column->addWidget(prompt_);
    column->addWidget(progress_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(remove_);
    connect(remove_, &QPushButton::clicked, this, [this] {
        record_.data.clear();
        waiting_ = true;
        redraw();
        listen();
    });
    for (const auto& remote : universalRemotesOf(*parts.building)) {
        // Held weakly, so the dialog does not keep a remote alive; listen and the destructor skip
        // those that are gone.
        remotes_.push_back(remote);
        // Connected to this dialog: a capture after it has gone reaches nothing here.
        connect(remote.get(), &UniversalRemote::captured, this,
                [this, raw = remote.get()](const Json&, const std::vector<std::int64_t>& code) {
                    // Each capture replaces the whole code. Only the remote that sent it is told
                    // to stop, so a later capture by another one replaces it again.
                    record_.data = code;
                    waiting_ = false;
                    redraw();
                    // front() must not be called on an empty code, so 0 is passed then; a code of
                    // 9000, 4500 passes 9000.
                    stopListening(*raw, code.empty() ? 0 : code.front());
                });
    }
    redraw();
    // Listening starts after the signals are connected, so no capture can come before its handler.
    if (waiting_) listen();
}

// Also reaches remotes that were already told to stop after a capture.
RemoteConditionDialog::~RemoteConditionDialog() {
    for (const auto& held : remotes_)
        if (auto remote = held.lock()) stopListening(*remote, 0);
}

QSizeF RemoteConditionDialog::dialogSize(QSizeF window) const {
    return {std::min(window.width() / 2, 400.0), std::min(0.8 * window.height(), 300.0)};
}

void RemoteConditionDialog::listen() {
    // The learn replies say nothing the dialog uses.
    for (const auto& held : remotes_)
        if (auto remote = held.lock()) remote->setLearn(urRemote_, true, false, 0);
}

// Makes the same call as listen with the second argument false; the code goes along as the last
// argument, 0 when there is none.
void RemoteConditionDialog::stopListening(UniversalRemote& remote, std::int64_t code) {
    remote.setLearn(urRemote_, false, false, code);
}

void RemoteConditionDialog::redraw() {
    const Language language = context().language;
    prompt_->setText(waiting_ ? textIn(language, "کلید ریموت را فشار دهید", "press remote key",
                                       "اضغط زر جهاز التحكم")
                              : textIn(language, "کد ریموت دریافت شد", "remote code received",
                                       "تم استلام رمز جهاز التحكم"));
    // The progress ring and the remove button are never set visible together.
    progress_->setVisible(waiting_);
    remove_->setVisible(!waiting_);
}

HALVORO_CONDITION_DIALOG(RemoteCondition, RemoteConditionDialog);

} // namespace halvoro
