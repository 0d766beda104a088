#include "ui/items/stair/StairConfigDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/stair/Stair.h"
#include "core/support/Snackbar.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

constexpr qreal kStairConfigWidth = 350;
constexpr qreal kStairConfigHeight = 400;
constexpr int kStairConfigProgress = 20;

const StairType kStairTypes[] = {StairType::rgb, StairType::dim, StairType::relay,
                                 StairType::single};

std::vector<std::shared_ptr<Item>> stairSensorsOf(const Stair& stair) {
    const Building* building = stair.getBuilding();
    return building ? building->getStairSensors() : std::vector<std::shared_ptr<Item>>();
}

} // namespace

StairConfigDialog::StairConfigDialog(std::shared_ptr<Stair> stair, const ItemDialogContext& context,
                                     Save save)
    : StairConfigDialog(std::move(stair), context, std::move(save), new QWidget, new QPushButton,
                        new CircularProgress(kStairConfigProgress, context.theme.textColor)) {}

StairConfigDialog::StairConfigDialog(std::shared_ptr<Stair> stair, const ItemDialogContext& context,
                                     Save save, QWidget* body, QPushButton* saveButton,
                                     CircularProgress* progress)
    : BaseDialogStructure(body,
                          {.title = textIn(context.language, "ویرایش", "Edit", "يحرر") +
                                    QLatin1Char(' ') + QString::fromStdString(stair->name()),
                           .leftBar = {saveButton, progress},
                           .portraitSize = QSizeF(kStairConfigWidth, kStairConfigHeight),
                           .landscapeSize = QSizeF(kStairConfigWidth, kStairConfigHeight)},
                          context.theme),
      stair_(std::move(stair)), context_(context), saveAction_(std::move(save)),
      sensors_(stairSensorsOf(*stair_)), config_(StairConfig::of(*stair_, sensors_)),
      save_(saveButton), progress_(progress) {
    auto* column = new QVBoxLayout(body);
    for (int index = 0; index < 5; ++index) {
        auto* row = new QPushButton;
        row->setMinimumHeight(48);
        row->setCursor(Qt::PointingHandCursor);
        // The labels are Persian in every language, so they read right to left.
        row->setLayoutDirection(Qt::RightToLeft);
        column->addWidget(row);
        rows_.push_back(row);
    }
    column->addStretch();
    connect(rows_[0], &QPushButton::clicked, this, [this] { pickSensor(true); });
    connect(rows_[1], &QPushButton::clicked, this, [this] { pickSensor(false); });
    connect(rows_[2], &QPushButton::clicked, this, [this] { pickType(); });
    connect(rows_[3], &QPushButton::clicked, this, [this] { typeNumber(true); });
    connect(rows_[4], &QPushButton::clicked, this, [this] { typeNumber(false); });
    save_->setText(textIn(context.language, "ذخیره", "Save", "حفظ"));
    save_->setCursor(Qt::PointingHandCursor);
    connect(save_, &QPushButton::clicked, this, [this] { startSaving(); });
    redraw();
}

void StairConfigDialog::redraw() {
    // The labels read in Persian in every language.
    const auto sensorText = [](const std::shared_ptr<Item>& sensor) {
        return sensor ? QString::fromStdString(sensor->name()) : QStringLiteral("نامشخص");
    };
    rows_[0]->setText(QStringLiteral("سنسور ابتدا : ") + sensorText(config_.startSensor));
    rows_[1]->setText(QStringLiteral("سنسور انتها : ") + sensorText(config_.endSensor));
    rows_[2]->setText(QStringLiteral("نوع : ") +
                      QString::fromStdString(stairTypeTitle(config_.type)));
    rows_[3]->setText(QStringLiteral("خروجی اول : ") + QString::number(config_.startOn));
    rows_[4]->setText(QStringLiteral("تعداد پله : ") + QString::number(config_.stairCount));
    save_->setVisible(config_.canSave() && !saving_);
    progress_->setVisible(saving_);
}

void StairConfigDialog::pickSensor(bool start) {
    QPointer<StairConfigDialog> self(this);
    openDialog(
        this,
        new PickerDialog<std::shared_ptr<Item>>(
            textIn(context_.language, "انتخاب سنسور", "Select sensor", "اختيار المستشعر"), sensors_,
            [](const std::shared_ptr<Item>& item) { return QString::fromStdString(item->name()); },
            [self, start](const std::shared_ptr<Item>& item) {
                if (!self) return;
                (start ? self->config_.startSensor : self->config_.endSensor) = item;
                self->redraw();
            }),
        context_.theme);
}

void StairConfigDialog::pickType() {
    QPointer<StairConfigDialog> self(this);
    openDialog(
        this,
        new PickerDialog<StairType>(
            textIn(context_.language, "نوع", "Type", "النوع"),
            {std::begin(kStairTypes), std::end(kStairTypes)},
            [](const StairType& type) { return QString::fromStdString(stairTypeTitle(type)); },
            [self](const StairType& type) {
                if (!self) return;
                self->config_.type = type;
                self->redraw();
            }),
        context_.theme);
}

void StairConfigDialog::typeNumber(bool first) {
    QPointer<StairConfigDialog> self(this);
    DialogRoute::open(
        this, new RenameDialog(
                  {.text = QString::number(first ? config_.startOn : config_.stairCount),
                   .title = first ? QStringLiteral("خروجی اول") : QStringLiteral("تعداد پله"),
                   .onSubmit =
                       [self, first](const QString& text) {
                           if (!self) return;
                           (first ? self->config_.startOn : self->config_.stairCount) =
                               stairNumberTyped(text.toStdString());
                           self->redraw();
                       }},
                  context_.snackbar, context_.theme));
}

void StairConfigDialog::startSaving() {
    if (saving_ || !config_.canSave() || !saveAction_) return;
    saving_ = true;
    redraw();
    QPointer<StairConfigDialog> self(this);
    saveAction_(stair_, config_, [self](bool saved) {
        if (!self) return;
        self->saving_ = false;
        self->redraw();
        if (!saved) return;
        const Snackbar& snackbar = self->context_.snackbar;
        DialogRoute::closeThen(
            self, [&snackbar] { snackbar.displaySnackbar("", "تغییرات با موفقیت ذخیره شد"); });
    });
}

} // namespace halvoro
