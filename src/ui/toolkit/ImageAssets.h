#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

class QSvgRenderer;

namespace halvoro {

// The application's own pictures, drawn as vectors so that they stay sharp at any size.
enum class ImagesList {
    Logo,
    Blocked,
    Upgrade,
    // The building's features.
    Scenario,
    SmartScenario,
    RedShield,
    Music,
    Settings,
    Device,
    Microphone,
    Power,
    TempHumidity,
    Wallet,
    Team,
    Log,
    Remote,
    SharedItem,
};

// The resource path of `image`: ":/assets/images/<name>.svg".
QString imagePath(ImagesList image);

// One picture of the application at a fixed size, its proportions kept and centred; an empty
// size lets it take the room its layout gives.
class AssetImage : public QWidget {
    Q_OBJECT

public:
    AssetImage(ImagesList image, QSize size, QWidget* parent = nullptr);
    ~AssetImage() override;

    ImagesList image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ImagesList image_;
    std::unique_ptr<QSvgRenderer> renderer_;
};

} // namespace halvoro
