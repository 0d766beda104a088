/*
 * Builds the forms that add a recording device to a building and put one of its cameras in a
 * region, along with their input checks. The base CameraForm stacks the fields, each followed by a
 * hidden failure label that is later found by object name, and ends with a save button and a
 * spinner. A press on save runs the subclass's saved(), which goes busy and calls the service only
 * when the checks pass and no request is out. The answer comes back through a callback holding a
 * QPointer, so it does nothing once the dialog is gone.
 */
#include "ui/buildingsettings/camera/CameraDialogs.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/camera/Camera.h"
#include "core/model/catalogue/CameraType.h"
#include "core/model/item/AccessTypes.h"
#include "core/model/layout/Region.h"
#include "core/model/session/Auth.h"
#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace halvoro {
namespace settings {
namespace {

// Four dotted numbers from 0 to 255, not starting with 0 nor ending with a dot.
const QRegularExpression
    kCameraIpPattern(QStringLiteral(R"(^(?!0)(?!.*\.$)((1?\d?\d|25[0-5]|2[0-4]\d)(\.|$)){4}$)"));
// Digits, Latin letters and a few signs; "+-/" is the range of + , - . and /.
const QRegularExpression
    kCameraPasswordPattern(QStringLiteral(R"(^[0-9a-zA-Z!@#$%^&*)(_+|{}~,.`+-/?=]*$)"));

// Gives nullopt for a field the dialog did not create, which keeps a parameter that was not asked
// for apart from a typed text.
std::optional<std::string> cameraTyped(const QLineEdit* field) {
    if (!field) return std::nullopt;
    return field->text().toStdString();
}

} // namespace

bool cameraIpValid(const QString& ip) {
    return kCameraIpPattern.match(ip).hasMatch();
}

// Digits are tested first because toLongLong() alone would also take a sign or surrounding spaces;
// a number too long for it leaves `read` false. So "8080" and "65535" pass, while "0", "65536",
// "+80" and an empty text fail.
bool cameraPortValid(const QString& port) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(port).hasMatch()) return false;
    bool read = false;
    const qlonglong value = port.toLongLong(&read);
    return read && value >= 1 && value <= 65535;
}

// An empty password passes, since the pattern allows zero characters; AddCameraDialog::saved()
// refuses the empty one itself.
bool cameraPasswordTakes(const QString& password) {
    return kCameraPasswordPattern.match(password).hasMatch();
}

QLabel* cameraNotAllowedNotice(const ThemeColors& theme) {
    auto* notice = new QLabel(QStringLiteral("مدیریت دوربین برای شما در دسترس نیست"));
    notice->setObjectName(QStringLiteral("notAllowed"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    notice->setStyleSheet(
        QStringLiteral("color: %1; font-size: 16px;").arg(theme.textColor.name()));
    return notice;
}

CameraForm::CameraForm(std::shared_ptr<Building> building, BuildingSettingsParts parts)
    : building_(std::move(building)), parts_(std::move(parts)), column_(new QVBoxLayout(this)) {
    setLayoutDirection(Qt::RightToLeft);
    column_->setContentsMargins(20, 10, 20, 20);
    column_->setSpacing(6);
}

QSizeF CameraForm::dialogSize(const QSizeF& window) const {
    return {std::min(window.width() * 0.9, 450.0), std::min(window.height() * 0.96, 720.0)};
}

// `name` becomes the object name, the key by which the field and its failure label are found
// again, so it must be unique within the form.
QLineEdit* CameraForm::addField(const QString& name, const QString& label) {
    auto* caption = new QLabel(label);
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(parts_.theme.textColor.name()));
    column_->addWidget(caption);
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setMinimumHeight(32);
    column_->addWidget(field);
    addFailure(name);
    return field;
}

QComboBox* CameraForm::addPicker(const QString& name, const QString& label) {
    auto* picker = new QComboBox;
    picker->setObjectName(name);
    picker->setPlaceholderText(label);
    picker->setMinimumHeight(40);
    column_->addWidget(picker);
    addFailure(name);
    return picker;
}

void CameraForm::addFailure(const QString& name) {
    auto* failure = new QLabel;
    failure->setObjectName(name + QStringLiteral("Failure"));
    failure->setStyleSheet(QStringLiteral("color: #F44336; font-size: 12px;"));
    // Shown, it keeps its line: a short dialog does not squeeze it under its field.
    failure->setMinimumHeight(16);
    failure->hide();
    column_->addWidget(failure);
}

void CameraForm::showFailure(const QString& name, const QString& message) {
    // A name without a label is ignored. An empty message hides the label, which is how a
    // corrected field loses its old failure.
    if (auto* label = findChild<QLabel*>(name + QStringLiteral("Failure"))) {
        label->setText(message);
        label->setVisible(!message.isEmpty());
    }
}

QString CameraForm::failure(const QString& name) const {
    const auto* label = findChild<QLabel*>(name + QStringLiteral("Failure"));
    // isHidden() tells whether the label itself was hidden, whereas isVisible() would also be
    // false while the dialog is not yet on screen.
    return label && !label->isHidden() ? label->text() : QString();
}

// Call it after the last field: the stretch pushes whatever follows it to the bottom.
void CameraForm::addSaveButton(const QString& text) {
    column_->addStretch(1);
    save_ = new QPushButton(text);
    save_->setObjectName(QStringLiteral("save"));
    save_->setMinimumHeight(44);
    save_->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border-radius: 8px; }")
            .arg(parts_.theme.accent.name()));
    // The lambda calls the virtual saved() at the press, so the subclass's version runs even
    // though the button is made during construction.
    connect(save_, &QPushButton::clicked, this, [this] { saved(); });
    column_->addWidget(save_);
    spinner_ = new CircularProgress(36, parts_.theme.textColor);
    spinner_->hide();
    column_->addWidget(spinner_, 0, Qt::AlignHCenter);
}

void CameraForm::setBusy(bool busy) {
    busy_ = busy;
    // Both pointers stay null in a form that got no save button, such as the one holding only the
    // notice.
    if (save_) save_->setVisible(!busy);
    if (spinner_) spinner_->setVisible(busy);
}

AddCameraDialog::AddCameraDialog(std::shared_ptr<Building> building, BuildingSettingsParts parts,
                                 std::function<void(bool)> done)
    : CameraForm(std::move(building), std::move(parts)), done_(std::move(done)) {
    // Without the right the form holds the notice alone: type_ stays null, and there is no save
    // button to reach saved(), which uses type_ unchecked.
    if (!building_->checkAccess(AccessTypes::Camera)) {
        column_->addWidget(cameraNotAllowedNotice(parts_.theme), 1);
        return;
    }
    type_ = addPicker(QStringLiteral("type"), QStringLiteral("انتخاب نوع دستگاه"));
    // Without a user in parts_.auth the picker stays empty, and the type check in saved() then
    // refuses the save.
    if (const auto& account = parts_.auth.user)
        for (const auto& kind : account->cameraTypes) {
            if (!kind) continue;
            const Symbol picture = kind->isDVR()   ? Symbol::Dvr
                                   : kind->isNVR() ? Symbol::Computer
                                                   : Symbol::Videocam;
            type_->addItem(symbolIcon(picture, parts_.theme.textColor, 24),
                           QString::fromStdString(kind->name), QVariant::fromValue(kind->id));
        }
    addField(QStringLiteral("name"), QStringLiteral("نام دستگاه"));
    addField(QStringLiteral("ip"), QStringLiteral("آدرس آی پی"));
    addField(QStringLiteral("port"), QStringLiteral("پورت"));
    addField(QStringLiteral("username"), QStringLiteral("نام کاربری"));
    QLineEdit* password = addField(QStringLiteral("password"), QStringLiteral("کلمه عبور"));
    password->setEchoMode(QLineEdit::Password);
    // The validator keeps other characters from being typed, so saved() tests the password only
    // for being empty. The field owns it as its parent.
    password->setValidator(new QRegularExpressionValidator(kCameraPasswordPattern, password));
    addSaveButton(QStringLiteral("ذخیره دستگاه"));
}

QString AddCameraDialog::title() const {
    return QStringLiteral("افزودن دستگاه");
}

QLineEdit* AddCameraDialog::field(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

void AddCameraDialog::saved() {
    const QString name = field(QStringLiteral("name"))->text();
    const QString ip = field(QStringLiteral("ip"))->text();
    const QString port = field(QStringLiteral("port"))->text();
    const QString username = field(QStringLiteral("username"))->text();
    const QString password = field(QStringLiteral("password"))->text();
    // Each pair is a field's object name and its message, empty when the check passes.
    // currentIndex() is -1 while no type is picked.
    const std::pair<QString, QString> checks[] = {
        {QStringLiteral("type"),
         type_->currentIndex() < 0 ? QStringLiteral("نوع دستگاه را انتخاب کنید") : QString()},
        {QStringLiteral("name"),
         name.isEmpty() ? QStringLiteral("نام دستگاه را وارد کنید") : QString()},
        {QStringLiteral("ip"),
         cameraIpValid(ip) ? QString() : QStringLiteral("آدرس آی پی را صحیح وارد کنید")},
        {QStringLiteral("port"),
         cameraPortValid(port) ? QString() : QStringLiteral("آدرس پورت را صحیح وارد کنید")},
        {QStringLiteral("username"),
         username.isEmpty() ? QStringLiteral("نام کاربری را وارد کنید") : QString()},
        {QStringLiteral("password"),
         password.isEmpty() ? QStringLiteral("کلمه عبور را وارد کنید") : QString()},
    };
    bool passed = true;
    // The loop does not stop at the first failure, so one press updates every message: with a bad
    // address and port 70000 both failures show, and the fields that pass are cleared.
    for (const auto& [field, message] : checks) {
        showFailure(field, message);
        passed = passed && message.isEmpty();
    }
    if (busy() || !passed) {
        if (done_) done_(false);
        return;
    }
    setBusy(true);
    // The service's struct is written with its class because plain CameraForm means this dialog's
    // base class here. The port is passed on as the typed text, not as the number that was
    // checked.
    const BuildingSettingsService::CameraForm form{.typeId =
                                                       type_->currentData().value<std::int64_t>(),
                                                   .name = name.toStdString(),
                                                   .ip = ip.toStdString(),
                                                   .port = port.toStdString(),
                                                   .username = username.toStdString(),
                                                   .password = password.toStdString()};
    // The answer may arrive after the dialog was closed and destroyed; the QPointer is null by
    // then.
    QPointer<AddCameraDialog> alive(this);
    parts_.service.addCamera(*building_, form, [alive](BuildingSettingsService::Outcome outcome) {
        if (!alive) return;
        alive->setBusy(false);
        // Any other outcome leaves the form open with its values, ready for another press on save.
        if (outcome == BuildingSettingsService::Outcome::accepted) alive->closeDialog();
    });
    if (done_) done_(true);
}

AddToRegionDialog::AddToRegionDialog(std::shared_ptr<Building> building,
                                     std::shared_ptr<Camera> camera, BuildingSettingsParts parts)
    : CameraForm(std::move(building), std::move(parts)), camera_(std::move(camera)) {
    region_ = addPicker(QStringLiteral("region"), QStringLiteral("انتخاب ناحیه"));
    for (const auto& region : building_->regions)
        if (region)
            region_->addItem(QString::fromStdString(region->name), QVariant::fromValue(region->id));
    // A device whose type the catalogue lacks asks only for the region.
    try {
        const CameraType& kind = camera_->getCameraType();
        title1_ = QString::fromStdString(kind.titleParam1);
        title2_ = QString::fromStdString(kind.titleParam2);
    } catch (const std::exception&) {
    }
    // An empty title means there is no such parameter to ask for: the field pointer stays null,
    // which saved() and cameraTyped() test. The titles are kept as members because saved() puts
    // them in its messages.
    if (!title1_.isEmpty()) param1_ = addField(QStringLiteral("param1"), title1_);
    if (!title2_.isEmpty()) param2_ = addField(QStringLiteral("param2"), title2_);
    addSaveButton(QStringLiteral("ذخیره دوربین"));
}

QString AddToRegionDialog::title() const {
    return QStringLiteral("افزودن دوربین");
}

void AddToRegionDialog::saved() {
    const QString missing = QStringLiteral(" را وارد کنید");
    bool passed = region_->currentIndex() >= 0;
    for (const auto& [field, title, name] :
         {std::tuple{param1_, title1_, QStringLiteral("param1")},
          std::tuple{param2_, title2_, QStringLiteral("param2")}}) {
        if (!field) continue;
        const bool empty = field->text().isEmpty();
        showFailure(name, empty ? title + missing : QString());
        passed = passed && !empty;
    }
    if (busy() || !passed) return;
    setBusy(true);
    QPointer<AddToRegionDialog> alive(this);
    // The fields that exist are known to hold text by now, so each parameter goes out as a
    // non-empty text or as nullopt.
    parts_.service.addCameraToRegion(
        *building_, *camera_, region_->currentData().value<std::int64_t>(), cameraTyped(param1_),
        cameraTyped(param2_), [alive](BuildingSettingsService::Outcome) {
            if (alive) alive->setBusy(false);
        });
}

} // namespace settings
} // namespace halvoro
