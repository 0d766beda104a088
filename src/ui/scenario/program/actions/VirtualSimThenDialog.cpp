/*
 * Collects the recipients of a notice and composes its text from ticked entries of the program.
 * The constructor makes the tick rows through row(), and a tick edits one of the record's key
 * lists through tickIn(). Ticks of conditions and actions go on to updateMessage(), which has the
 * record compose its message and then refreshes done; ticks of users only refresh done. Without a
 * program the constructor stops after a notice, and doneShown() and updateMessage() check for that
 * case.
 */
#include "ui/scenario/program/actions/VirtualSimThenDialog.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"
#include "core/model/scenario/program/actions/ThenVirtualSim.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

constexpr int kSimIconSide = 25;
constexpr int kRecipientsHeight = 200;

// Appends `key` to `list` when ticked (unless there), removes it otherwise.
void tickIn(std::vector<std::int64_t>& list, std::int64_t key, bool ticked) {
    // Keys stay in the order they were ticked, not in row order: ticking 3 and then 1 gives 3, 1.
    // Looking first keeps a tick from adding a key twice and makes removing an absent key do
    // nothing.
    const auto at = std::find(list.begin(), list.end(), key);
    if (ticked && at == list.end()) list.push_back(key);
    if (!ticked && at != list.end()) list.erase(at);
}

bool holds(const std::vector<std::int64_t>& list, std::int64_t key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

QLabel* sectionHeading(const QString& text) {
    auto* heading = new QLabel(text);
    QFont font = heading->font();
    font.setPixelSize(16);
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

} // namespace

VirtualSimThenDialog::VirtualSimThenDialog(ThenVirtualSim& then, const Parts& parts)
    : ThenDialog(then, parts, new QWidget,
                 Options{.title = QString::fromUtf8("ارسال با سیمکارت مجازی")}),
      record_(then) {
    auto* body = new QVBoxLayout(content());
    body->setContentsMargins(0, 0, 0, 0);
    // The rows and the message are built from the program's entries, so without one the row lists
    // stay empty and the record is left as it came.
    if (!program()) {
        notice_ = new QLabel(QString::fromUtf8("Smart Scenario مورد نیاز است"));
        notice_->setAlignment(Qt::AlignCenter);
        body->addWidget(notice_);
        // This path never reaches updateMessage(), which refreshes done on the other one.
        refreshDone();
        return;
    }
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);

    // The recipients, in a list of at most 200 that scrolls beyond.
    column->addWidget(sectionHeading(QString::fromUtf8("دریافت کنندگان پیامک:")));
    auto* recipients = new QWidget;
    auto* recipientRows = new QVBoxLayout(recipients);
    recipientRows->setContentsMargins(0, 0, 0, 0);
    for (const auto& user : building()->users) {
        if (!user || user->guest) continue;
        // The key is the user's id and not a position, so stored recipients still match after the
        // building's users are reordered. The tick refreshes done because doneShown() needs at
        // least one recipient.
        Row made = row(user->id, holds(record_.userIds, user->id), {},
                       QString::fromStdString(user->name), [this, id = user->id](bool ticked) {
                           tickIn(record_.userIds, id, ticked);
                           refreshDone();
                       });
        users_.push_back(made);
        recipientRows->addWidget(made.box->parentWidget());
    }
    recipientRows->addStretch(1);
    auto* recipientScroll = clearScrollArea(recipients);
    recipientScroll->setMaximumHeight(kRecipientsHeight);
    column->addWidget(recipientScroll);

    const Language language = parts.context.language;
    const AppLocalizations texts(language);
    // The local name hides the member function program(), which is why the initialiser needs
    // this->.
    const SmartScenario& program = *this->program();
    // One counter runs through both loops below: with two triggers and three conditions, the
    // triggers get keys 0 and 1 and the conditions 2 to 4. selectedConditionIds stores these keys,
    // so triggers must stay first.
    std::int64_t position = 0;
    if (!program.triggers.empty() || !program.conditions.empty()) {
        column->addWidget(sectionHeading(textIn(language, "اگر", "If", "إذا")));
        // The outer captures are references, which is fine as the lambda runs only inside this
        // constructor. The tick handler outlives it and therefore copies position, keeping its
        // row's key while the counter moves on.
        const auto addCondition = [&](const SmartScenarioCondition& entry, bool trigger) {
            Row made =
                row(position, holds(record_.selectedConditionIds, position), entry.getIcon(),
                    QString::fromStdString(entry.generateString(trigger, *building(), texts)),
                    [this, position](bool ticked) {
                        tickIn(record_.selectedConditionIds, position, ticked);
                        updateMessage();
                    });
            conditions_.push_back(made);
            column->addWidget(made.box->parentWidget());
            ++position;
        };
        for (const auto& trigger : program.triggers)
            addCondition(*trigger, true);
        for (const auto& condition : program.conditions)
            addCondition(*condition, false);
    }
    if (!program.thenList.empty()) {
        column->addWidget(sectionHeading(textIn(language, "آنگاه", "Then", "ثم")));
        for (std::size_t at = 0; at < program.thenList.size(); ++at) {
            const Then& action = *program.thenList[at];
            if (!ThenVirtualSim::quotable(action)) continue;
            // The key is the place in the whole action list, with skipped actions counted: if the
            // second of three cannot be quoted, the rows get keys 0 and 2. An index into actions_
            // is therefore not a key.
            const auto key = std::int64_t(at);
            Row made = row(key, holds(record_.selectedThenIds, key), action.getIcon(),
                           QString::fromStdString(action.generateDelayString(texts) + " " +
                                                  action.generateString(*building(), texts)),
                           [this, key](bool ticked) {
                               tickIn(record_.selectedThenIds, key, ticked);
                               updateMessage();
                           });
            actions_.push_back(made);
            column->addWidget(made.box->parentWidget());
        }
    }
    column->addStretch(1);
    body->addWidget(clearScrollArea(page));
    // The one refresh of done on this path; it comes with the first composing, so done is judged
    // by the new message and not by the stored one.
    updateMessage();
}

// Puts the box, an optional picture and the text on a line widget of their own. The returned Row
// does not name that widget; callers reach it as the box's parent to add the line to their column.
VirtualSimThenDialog::Row VirtualSimThenDialog::row(std::int64_t key, bool ticked,
                                                    std::string_view icon, const QString& text,
                                                    std::function<void(bool)> onTick) {
    auto* line = new QWidget;
    auto* parts = new QHBoxLayout(line);
    parts->setContentsMargins(0, 0, 0, 0);
    Row made{key, new QCheckBox, new QLabel(text)};
    // Set before toggled is connected, so showing a stored tick does not run onTick.
    made.box->setChecked(ticked);
    parts->addWidget(made.box);
    // An empty icon, as the user rows pass, leaves the picture out; a name without an image falls
    // back to the SmartScenario picture.
    if (!icon.empty()) {
        auto* picture = new AssetImage(imageNamed(icon).value_or(ImagesList::SmartScenario),
                                       QSize(kSimIconSide, kSimIconSide));
        picture->setFixedSize(kSimIconSide, kSimIconSide);
        parts->addWidget(picture);
    }
    made.text->setWordWrap(true);
    made.text->setAlignment(lineStart(*made.text));
    parts->addWidget(made.text, 1);
    // Only the box answers.
    connect(made.box, &QCheckBox::toggled, this, std::move(onTick));
    return made;
}

QSizeF VirtualSimThenDialog::dialogSize(QSizeF window) const {
    // A window of 1000 by 800 gives 450 by 720: the width meets its cap, the height does not.
    return {std::min(0.9 * window.width(), 450.0), std::min(0.9 * window.height(), 800.0)};
}

bool VirtualSimThenDialog::doneShown() const {
    // The program is checked too because a stored record may already carry recipients and a
    // message.
    return program() && !record_.userIds.empty() && !record_.message.empty();
}

bool VirtualSimThenDialog::confirming() {
    // Composes once more, so the confirmed message follows the program as it stands now even if no
    // entry was ticked since opening.
    updateMessage();
    return true;
}

void VirtualSimThenDialog::updateMessage() {
    if (!program()) return;
    // Must come before refreshDone(), as doneShown() reads the message written here.
    record_.composeMessage(*program(), *building(), AppLocalizations(context().language));
    refreshDone();
}

HALVORO_THEN_DIALOG(ThenVirtualSim, VirtualSimThenDialog);

} // namespace halvoro
