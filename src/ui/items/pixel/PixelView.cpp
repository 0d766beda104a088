#include "ui/items/pixel/PixelView.h"

#include "core/model/items/pixel/Pixel.h"
#include "core/services/ProgramActions.h"
#include "core/support/Snackbar.h"
#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemColor.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>

#include <algorithm>
#include <vector>

namespace halvoro {
namespace {

// The strip's centre, white in its file, painted in `colour` over `area`.
void paintPixelCentre(QPainter& painter, QSvgRenderer& centre, const QRectF& area,
                      const QColor& colour) {
    QImage tinted(area.size().toSize() * painter.device()->devicePixelRatio(),
                  QImage::Format_ARGB32_Premultiplied);
    tinted.setDevicePixelRatio(painter.device()->devicePixelRatio());
    tinted.fill(Qt::transparent);
    {
        QPainter onImage(&tinted);
        centre.render(&onImage, QRectF(QPointF(0, 0), area.size()));
        onImage.setCompositionMode(QPainter::CompositionMode_SourceIn);
        onImage.fillRect(QRectF(QPointF(0, 0), area.size()), colour);
    }
    painter.drawImage(area.topLeft(), tinted);
}

// A tap switches the strip; a long press asks the board for the strip's programs and its whole
// state and opens the dialog, which their answers fill.
class PixelPresenter final : public ItemPresenter {
public:
    explicit PixelPresenter(PixelPresenterParts parts) : parts_(std::move(parts)) {}

    QWidget* makeView(Item& item) const override {
        auto& strip = static_cast<Pixel&>(item);
        tellMessagesOf(strip);
        return new PixelView(strip);
    }
    void onClick(const std::shared_ptr<Item>& item, QWidget*) const override {
        static_cast<const Pixel&>(*item).onClick();
    }
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override {
        const auto strip = std::static_pointer_cast<Pixel>(item);
        tellMessagesOf(*strip);
        strip->getPixelPrograms();
        strip->fullStateRequest();
        DialogRoute::open(from, new PixelDialog({.pixel = strip,
                                                 .showHelp = parts_.showHelp,
                                                 .editProgram = parts_.editProgram},
                                                parts_.context));
    }

private:
    // From the first tile of the strip on, its program notices show as messages, once however
    // many tiles and dialogs show it, for as long as the presenter lives.
    void tellMessagesOf(Pixel& strip) const {
        std::erase_if(told_, [](const QPointer<Pixel>& each) { return each.isNull(); });
        if (std::find(told_.begin(), told_.end(), &strip) != told_.end()) return;
        told_.emplace_back(&strip);
        const Snackbar& snackbar = parts_.context.snackbar;
        const Language& language = parts_.context.language;
        QObject::connect(
            &strip, &Pixel::programRan, &notices_, [&snackbar, &language](const std::string& name) {
                snackbar.displaySnackbar({}, pixelProgramRanText(language, name).toStdString());
            });
        QObject::connect(&strip, &Pixel::programSaved, &notices_, [&snackbar, &language, &strip] {
            snackbar.displaySnackbar({}, programSavedMessage(language, strip.name()));
        });
    }

    PixelPresenterParts parts_;
    // The strips whose notices show, and the connections' receiver, which ends them with the
    // presenter.
    mutable std::vector<QPointer<Pixel>> told_;
    mutable QObject notices_;
};

} // namespace

ImagesList pixelPicture(const Pixel& strip) {
    if (strip.st == 0) return ImagesList::PixelOff;
    return strip.type == PixelType::dim ? ImagesList::PixelDim : ImagesList::PixelColorful;
}

PixelView::PixelView(const Pixel& strip, QWidget* parent)
    : KindPicture(strip, parent), strip_(strip),
      centre_(new QSvgRenderer(imagePath(ImagesList::PixelCenter), this)) {}

bool PixelView::showsCentre() const {
    return strip_.type == PixelType::rgb && strip_.st == 1;
}

void PixelView::paintEvent(QPaintEvent* event) {
    ItemPictureView::paintEvent(event);
    if (!showsCentre()) return;
    QPainter painter(this);
    // The pictures are square; the centre covers the base picture's square.
    const qreal side = std::min(width(), height());
    paintPixelCentre(painter, *centre_,
                     QRectF((width() - side) / 2, (height() - side) / 2, side, side),
                     qColorOf(strip_.color));
}

QString pixelProgramRanText(Language language, const std::string& name) {
    const QString shown = QString::fromStdString(name);
    return language == Language::Persian
               ? QStringLiteral("برنامه ") + shown + QStringLiteral(" اجرا شد")
               : QStringLiteral("Program ") + shown + QStringLiteral(" run Successfully");
}

std::unique_ptr<ItemPresenter> makePixelPresenter(PixelPresenterParts parts) {
    return std::make_unique<PixelPresenter>(std::move(parts));
}

} // namespace halvoro
