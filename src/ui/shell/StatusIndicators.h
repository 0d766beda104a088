#pragma once

#include "core/model/board/ConnectionMode.h"

#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVariantAnimation;

namespace halvoro {

class BoardSession;
class MQTTServer;

// The small pictures of the indicators, drawn in the theme's text colour.
enum class StatusGlyph {
    wifi,
    signalBars,
    globe,
    wiredTree,
    warning,
    block,
    cloudDone,
    cloudOff,
    sync
};

// A glyph at a fixed size; `level` is the number of active signal bars (0 to 4).
class GlyphView : public QWidget {
    Q_OBJECT
public:
    GlyphView(StatusGlyph glyph, QColor colour, QColor dimmed, int side, QWidget* parent = nullptr);
    void setGlyph(StatusGlyph glyph, int level = 0);
    StatusGlyph glyph() const { return glyph_; }
    int level() const { return level_; }
    void setTurn(qreal turns);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StatusGlyph glyph_;
    int level_ = 0;
    qreal turns_ = 0;
    QColor colour_;
    QColor dimmed_;
};

// One board's link as a glyph: Wi-Fi for the local network, bars of the signal (or a globe)
// through the broker, a tree for a wired board, a warning without a link, a block when refused.
class ConnectionStatus : public QWidget {
    Q_OBJECT
public:
    // The glyph and its active bars for `mode` (the board's own when none).
    static std::pair<StatusGlyph, int> getImage(const BoardSession& board,
                                                std::optional<ConnectionMode> mode = {});
    // Four bars for a signal from 0 to 31.
    static int signalBars(std::int64_t signal);

    // Redraws whenever the board's connection changes.
    ConnectionStatus(const BoardSession& board, QColor colour, QColor dimmed,
                     std::optional<ConnectionMode> mode = {}, QWidget* parent = nullptr);
    void redraw();
    const GlyphView& view() const { return *view_; }

private:
    QPointer<const BoardSession> board_;
    std::optional<ConnectionMode> mode_;
    GlyphView* view_ = nullptr;
};

// Whether a connection to the message broker is held, looked at every 2 s.
class ServerConnectionStatus : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kRedrawMs = 2000;
    // `broker` null: no broker transport, never connected.
    ServerConnectionStatus(const MQTTServer* broker, QColor colour, QWidget* parent = nullptr);
    // A cloud with a tick when at least one broker client is connected.
    static bool anyConnected(const MQTTServer* broker);
    void redraw();
    const GlyphView& view() const { return *view_; }

private:
    const MQTTServer* broker_;
    GlyphView* view_ = nullptr;
    QTimer timer_;
};

// A sync glyph that turns once per press; the action runs at once, not after the turn.
class RefreshButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kTurnMs = 600;
    RefreshButton(std::function<void()> action, QColor colour, QWidget* parent = nullptr);

private:
    GlyphView* view_ = nullptr;
    QVariantAnimation* turn_ = nullptr;
};

} // namespace halvoro
