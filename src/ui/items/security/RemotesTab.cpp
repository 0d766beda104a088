/*
 * Lists the panel's remotes and runs the dialog that teaches it a new one. RemotesTab rebuilds its
 * page from panel->remotes at each redraw, and its buttons look the panel up again when pressed.
 * RemoteAddDialog subscribes to captured key presses, passes each to RemoteLearning and acts on
 * the outcome: a new step, a warning, or a ShakingButton that rocks to confirm a tried key. Once
 * both keys are learned, store asks for a name and hands the finished remote to the panel. Neither
 * the deletion nor the storing code touches the tab's list, which changes only at a redraw.
 */
#include "ui/items/security/RemotesTab.h"

#include "core/model/building/Building.h"
#include "core/model/items/security/Security.h"
#include "core/services/RemoteManagement.h"
#include "core/support/Snackbar.h"
#include "ui/items/security/SecurityScreens.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/MessageBoxParts.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace halvoro {
namespace {

// About two degrees each way, once every 100 ms.
constexpr double kRockRadians = 0.0349;
// Duration of one full swing to both sides and back.
constexpr int kRockMs = 100;
// At 100 ms a swing, a shake lasts ten swings.
constexpr int kShakeMs = 1000;
constexpr int kShieldSide = 30;

} // namespace

// --- RemotesTab

RemotesTab::RemotesTab(const SecurityScreens& screens, std::int64_t buildingId,
                       std::int64_t panelId)
    : screens_(screens), buildingId_(buildingId), panelId_(panelId),
      column_(new QVBoxLayout(this)) {
    // This layout stays for the tab's lifetime; redraw replaces only the page inside it.
    column_->setContentsMargins(0, 0, 0, 0);
    redraw();
}

void RemotesTab::redraw() {
    // The buttons in the list belong to the page about to be discarded.
    deletes_.clear();
    // Deferred to the event loop, so a redraw set off from one of the old page's own buttons does
    // not destroy that button during its click.
    if (page_) page_->deleteLater();
    const ThemeColors& theme = screens_.dialogs.theme;
    const Language language = screens_.dialogs.language;
    page_ = new QWidget;
    auto* column = new QVBoxLayout(page_);
    column->setContentsMargins(0, 0, 0, 0);
    // Only asks the panel for its remotes; the page is not redrawn here.
    refresh_ = symbolButton(Symbol::Refresh, theme.textColor, 26, [this] {
        if (const auto panel = screens_.panel(buildingId_, panelId_)) panel->getRemotes();
    });
    add_ = securityHeadButton(symbolIcon(Symbol::Add, theme.textColor, 22),
                              textIn(language, "افزودن", "Add", "يضيف"), theme);
    connect(add_, &QPushButton::clicked, this, [this] {
        DialogRoute::open(this, new RemoteAddDialog(screens_, buildingId_, panelId_));
    });
    column->addWidget(securityTabHeader(
        textIn(language, "ریموت ها", "Remotes", "أجهزة التحكم عن بعد"), refresh_, add_, theme));
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    if (const auto panel = screens_.panel(buildingId_, panelId_))
        for (const SecurityRemote& remote : panel->remotes) {
            // The remote is captured whole, by value: the confirmation then concerns the remote
            // shown on this card even if the panel's list is replaced while the question is open.
            auto* remove =
                symbolButton(Symbol::Delete, theme.textColor, 26, [this, remote, language] {
                    DialogRoute::open(this,
                                      new ConfirmationDialog(
                                          textIn(language, "آیا از حذف ریموت اطمینان دارید؟",
                                                 "Are you sure you want to remove the remote?",
                                                 "هل تريد حذف السجل؟"),
                                          [self = QPointer<RemotesTab>(this), remote](bool yes) {
                                              // The tab can be destroyed while the question is
                                              // open, so self is tested before its members are
                                              // read.
                                              if (!yes || !self) return;
                                              if (const auto shown = self->screens_.panel(
                                                      self->buildingId_, self->panelId_))
                                                  shown->removeRemote(remote);
                                          },
                                          screens_.texts(), screens_.dialogs.theme));
                });
            deletes_.push_back(remove);
            rows->addWidget(
                securityCard(remove, QString::fromStdString(remote.name), {}, nullptr, theme));
        }
    column->addWidget(scrolledList(list), 1);
    column_->addWidget(page_, 1);
}

// --- ShakingButton

ShakingButton::ShakingButton(const QIcon& icon, const QString& text, const QColor& textColour)
    : textColour_(textColour), rock_(new QVariantAnimation(this)) {
    setIcon(icon);
    setText(text);
    setMinimumHeight(50);
    // The value runs from 0 to 1 as the phase of one swing and, with a loop count of -1, repeats
    // until stopped. paintEvent reads it, so each change needs only a repaint.
    rock_->setStartValue(0.0);
    rock_->setEndValue(1.0);
    rock_->setDuration(kRockMs);
    rock_->setLoopCount(-1);
    connect(rock_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void ShakingButton::setShaking(bool shaking) {
    if (shaking) {
        rock_->start();
    } else {
        rock_->stop();
        // After stop no further valueChanged arrives, so without this repaint the button could
        // stay tilted as last drawn.
        update();
    }
}

bool ShakingButton::shaking() const {
    return rock_->state() == QAbstractAnimation::Running;
}

void ShakingButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // The painter is turned before anything is drawn, so frame, icon and text tilt together.
    if (shaking()) {
        // Phase 0.25 gives a sine of 1 and thus 0.0349 rad, or 2 degrees; 0.75 gives 2 degrees the
        // other way. Phases 0 and 1 both give no tilt, so the loop restarts without a jump.
        const double angle = kRockRadians * std::sin(2 * M_PI * rock_->currentValue().toDouble());
        // QPainter rotates about its origin, the top left corner; moving the origin to the centre
        // and back makes the button rock about its middle.
        painter.translate(centre);
        painter.rotate(angle * 180 / M_PI);
        painter.translate(-centre);
    }
    // The margin leaves room for the tilt: on a button 200 wide, the frame's ends lie 96 from the
    // centre and move about 3.4 up or down.
    const QRectF box = QRectF(rect()).adjusted(4, 4, -4, -4);
    painter.setPen(QPen(textColour_, 1.5));
    painter.setBrush(QColor(255, 255, 255, 20));
    painter.drawRoundedRect(box, 10, 10);
    // On a button 50 high the centre is at 25, so the icon spans 10 to 40. It starts at x 14 and
    // ends at 44; the text area below begins at 54, the frame's left edge of 4 plus 50.
    const QRect iconBox(int(box.left()) + 10, int(centre.y()) - kShieldSide / 2, kShieldSide,
                        kShieldSide);
    icon().paint(&painter, iconBox);
    painter.setPen(textColour_);
    painter.drawText(box.adjusted(kShieldSide + 20, 0, -10, 0), Qt::AlignCenter, text());
}

// --- RemoteAddDialog

RemoteAddDialog::RemoteAddDialog(const SecurityScreens& screens, std::int64_t buildingId,
                                 std::int64_t panelId)
    : RemoteAddDialog(screens, buildingId, panelId, new QWidget) {}

// The base class and the members are initialised from the parameter screens, because screens_ is
// not set until the base is built. learning_ starts with the remotes the panel lists at this
// moment, or with none if there is no panel; remotes listed later are not added to it here. The
// instruction starts empty and gets its text from showStep.
RemoteAddDialog::RemoteAddDialog(const SecurityScreens& screens, std::int64_t buildingId,
                                 std::int64_t panelId, QWidget* body)
    : BaseDialogStructure(
          body,
          [&] {
              BaseDialogStructure::Options options;
              options.title =
                  textIn(screens.dialogs.language, "افزودن ریموت", "Add Remote", "إضافة البعيد");
              return options;
          }(),
          screens.dialogs.theme),
      screens_(screens), buildingId_(buildingId), panelId_(panelId), learning_([&] {
          const auto panel = screens.panel(buildingId, panelId);
          return panel ? panel->remotes : std::vector<SecurityRemote>();
      }()),
      arm_(new ShakingButton(assetIcon(ImagesList::GreenShield, kShieldSide),
                             textIn(screens.dialogs.language, "فعال سازی", "Activation", "التنشيط"),
                             screens.dialogs.theme.textColor)),
      disarm_(new ShakingButton(
          assetIcon(ImagesList::RedShield, kShieldSide),
          textIn(screens.dialogs.language, "غیر فعال سازی", "Deactivation", "التعطيل"),
          screens.dialogs.theme.textColor)),
      instruction_(messageBox::message({}, screens.dialogs.theme.textColor)),
      ok_(messageBox::button(textIn(screens.dialogs.language, "تایید", "Ok", "نعم"),
                             screens.dialogs.theme.accentButtonStyle)),
      cancel_(messageBox::button(textIn(screens.dialogs.language, "انصراف", "Cancel", "يلغي"),
                                 screens.dialogs.theme.simpleButtonStyle)) {
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(10, 0, 10, 10);
    column->setSpacing(10);
    column->addWidget(arm_);
    column->addWidget(disarm_);
    column->addWidget(instruction_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    column->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &RemoteAddDialog::store);
    connect(cancel_, &QPushButton::clicked, this, &RemoteAddDialog::cancel);
    // Captures reach this dialog only while it is open.
    connect(&screens.remotes, &RemoteManagement::remoteCaptured, this, &RemoteAddDialog::captured);
    // Follows the connection above, so a key captured right after learning is enabled finds the
    // dialog already listening.
    if (const auto panel = screens.panel(buildingId, panelId)) panel->enableLearn(1);
    // Comes last because it sets the visibility and text of widgets created above.
    showStep();
}

QSizeF RemoteAddDialog::dialogSize(QSizeF window) {
    return {std::min(window.width(), 250.0), std::min(window.height(), 350.0)};
}

QRect RemoteAddDialog::placement(QSize area) const {
    return placed(area, dialogSize(QSizeF(area)));
}

QString RemoteAddDialog::instruction() const {
    return instruction_->text();
}

// Brings the dialog in line with learning_.step(). Until Finish only the instruction and "Cancel"
// are shown, so store cannot be started with half a remote; at Finish the two shields and "Ok"
// appear as well.
void RemoteAddDialog::showStep() {
    const Language language = screens_.dialogs.language;
    const bool finish = learning_.step() == RemoteLearning::Step::Finish;
    arm_->setVisible(finish);
    disarm_->setVisible(finish);
    ok_->setVisible(finish);
    switch (learning_.step()) {
    case RemoteLearning::Step::Enable:
        instruction_->setText(textIn(language, "کلید مد نظر برای فعال سازی امنیتی را فشار دهید",
                                     "Press the desired key for security activation",
                                     "اضغط على المفتاح المطلوب لتفعيل الأمان"));
        break;
    case RemoteLearning::Step::Disable:
        instruction_->setText(textIn(language,
                                     "حال کلید مد نظر برای غیر فعال سازی امنیتی را فشار دهید",
                                     "Now press the desired key for security deactivation",
                                     "الآن اضغط على المفتاح المطلوب لإلغاء التنشيط الأمني"));
        break;
    case RemoteLearning::Step::Finish:
        instruction_->setText(textIn(language, "برای تایید نهایی ثبت را انتخاب کنید",
                                     "touch ok button for final confirmation",
                                     "اختر التسجيل للتأكيد النهائي"));
        break;
    }
}

// learning_ judges each reply, and this method only presents the verdict. Advanced alone redraws
// the step; the three warnings leave the instruction as it is, so the user can press another key
// at once. Ignored replies leave no trace on screen.
void RemoteAddDialog::captured(const Json& reply) {
    using Outcome = RemoteLearning::Outcome;
    const Language language = screens_.dialogs.language;
    const auto warn = [this, language](const char* persian, const char* english,
                                       const char* arabic) {
        screens_.dialogs.snackbar.displaySnackbar(
            textIn(language, "اخطار", "Warning", "تحذير").toStdString(),
            textIn(language, persian, english, arabic).toStdString());
    };
    const auto shake = [](ShakingButton* button) {
        button->setShaking(true);
        // The button is also the timer's context object: if the dialog is closed within that
        // second, the call is dropped instead of reaching a deleted button.
        QTimer::singleShot(kShakeMs, button, [button] { button->setShaking(false); });
    };
    switch (learning_.capture(reply)) {
    case Outcome::Ignored:
        return;
    case Outcome::Advanced:
        return showStep();
    case Outcome::RemoteKnown:
        return warn("این ریموت قبلا اضافه شده است", "This remote has already been added",
                    "لقد تمت إضافة جهاز التحكم هذا بالفعل");
    case Outcome::KeyKnown:
        return warn("این کلید قبلا اضافه شده است", "This key has already been added",
                    "لقد تمت إضافة هذا المفتاح بالفعل");
    case Outcome::NotSameRemote:
        return warn("دو کلید حتما باید از یک ریموت باشند", "Two keys must be from the same remote",
                    "يجب أن يكون هناك مفتاحين من نفس جهاز التحكم عن بعد");
    // These two outcomes let the user try the keys: the shield that rocks shows which action the
    // pressed key belongs to.
    case Outcome::EnableKeyPressed:
        return shake(arm_);
    case Outcome::DisableKeyPressed:
        return shake(disarm_);
    }
}

// Opens the naming dialog over this one. The remote is stored only when a name is submitted, and
// this dialog stays open until then.
void RemoteAddDialog::store() {
    const auto panel = screens_.panel(buildingId_, panelId_);
    const Language language = screens_.dialogs.language;
    RenameDialog::Options options;
    // Suggests a name by count: with two remotes listed it is "Remote 3", and without a panel
    // "Remote 1".
    options.text = textIn(language, "ریموت", "Remote", "بعيد") + QStringLiteral(" ") +
                   QString::number(panel ? panel->remotes.size() + 1 : 1);
    options.title =
        textIn(language, "نام ریموت را وارد کنید", "Enter remote name", "أدخل الاسم البعيد");
    options.minLength = 0;
    options.onSubmit = [self = QPointer<RemoteAddDialog>(this)](const QString& name) {
        // Guards against this dialog having gone before the name is submitted; learning_ would be
        // gone with it.
        if (!self) return;
        // A copy of the learned remote gets the name, so learning_ itself stays unchanged.
        SecurityRemote remote = self->learning_.learned();
        remote.name = name.toStdString();
        if (const auto shown = self->screens_.panel(self->buildingId_, self->panelId_))
            shown->setRemote(remote);
        // Runs whether or not the panel was still found, so a submitted name always ends the
        // learning dialog.
        DialogRoute::closeEnclosing(self);
    };
    DialogRoute::open(this,
                      new RenameDialog(options, screens_.dialogs.snackbar, screens_.dialogs.theme),
                      {.barrierDismissible = false});
}

void RemoteAddDialog::cancel() {
    const auto building = screens_.building(buildingId_);
    if (!building || !building->getDevice()) return;
    // endLearning needs the building itself, hence the lookup first; it is called before the
    // dialog is asked to close.
    screens_.remotes.endLearning(*building);
    DialogRoute::closeEnclosing(this);
}

} // namespace halvoro
