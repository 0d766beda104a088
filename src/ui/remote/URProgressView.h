#pragma once

#include <QWidget>

#include <memory>

namespace halvoro {

class CircularProgress;
class UniversalRemote;
struct ThemeColors;

// The 20 × 20 mark beside a remote's keys that follows its item's send status: nothing while
// idle, a turning indicator while a code is on its way, a check once the board acknowledged it,
// a warning when it did not answer. Every view open on an item follows it.
class URProgressView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 20;
    enum class Look { nothing, sending, done, warning };

    URProgressView(std::shared_ptr<UniversalRemote> item, const ThemeColors& theme,
                   QWidget* parent = nullptr);

    Look look() const { return look_; }
    // The look of a send status (UniversalRemote::SendStatus): any status it does not know is
    // a warning.
    static Look lookOf(std::int64_t status);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(std::int64_t status);

    std::shared_ptr<UniversalRemote> item_;
    CircularProgress* spinner_;
    Look look_ = Look::nothing;
};

} // namespace halvoro
