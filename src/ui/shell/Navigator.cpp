/*
 * Keeps a stack of pages named by route and mirrors it in a QStackedWidget. Each navigation call
 * queues a step on the event loop; a step that opens a route makes its page, then changes `pages_`
 * and the stack widget together and emits `routeChanged`. `pages_` runs from bottom to top, and
 * its last entry is the page on screen.
 */
#include "ui/shell/Navigator.h"

#include "core/support/AppLogger.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <QStackedWidget>
#include <QTimer>

namespace halvoro {

Navigator::Navigator(QStackedWidget& stack, RouteTable routes, QObject* parent)
    : QObject(parent), stack_(stack), routes_(std::move(routes)) {}

// The navigator is the timer's context object, so a step still waiting when it is destroyed never
// runs on a dead `this`.
void Navigator::later(std::function<void()> step) {
    QTimer::singleShot(0, this, std::move(step));
}

QWidget* Navigator::make(const QString& route) const {
    const auto found = routes_.find(route);
    if (found == routes_.end() || !found->second) {
        AppLogger::e(QStringLiteral("Navigator: no page for route ") + route);
        return nullptr;
    }
    return found->second();
}

void Navigator::show(const QString& route, QWidget* page) {
    AppLogger::i(QStringLiteral("Navigator: showing ") + route);
    // Recorded before the signal goes out, so a listener that asks `currentRoute()` already gets
    // the new route.
    pages_.push_back({route, page});
    stack_.addWidget(page);
    stack_.setCurrentWidget(page);
    Q_EMIT routeChanged(route);
}

void Navigator::closeDialogs() {
    while (DialogRoute* top = DialogRoute::topmostOver(stack_.window())) {
        top->hide();
        top->close();
    }
}

void Navigator::drop(Page& page) {
    // The pointer is null when the page was deleted elsewhere; nothing is left to remove then.
    if (!page.widget) return;
    stack_.removeWidget(page.widget);
    page.widget->deleteLater();
}

void Navigator::replaceAll(const QString& route) {
    later([this, route] {
        // The new page is made first: an unknown route or a maker that returns null leaves the old
        // pages and dialogs untouched.
        QWidget* page = make(route);
        if (!page) return;
        closeDialogs();
        for (Page& old : pages_)
            drop(old);
        pages_.clear();
        show(route, page);
    });
}

void Navigator::push(const QString& route) {
    later([this, route] {
        if (QWidget* page = make(route)) show(route, page);
    });
}

void Navigator::push(const QString& route, PageMaker maker) {
    later([this, route, maker = std::move(maker)] {
        if (QWidget* page = maker ? maker() : nullptr) show(route, page);
    });
}

void Navigator::back() {
    later([this] {
        if (DialogRoute* top = DialogRoute::topmostOver(stack_.window())) {
            top->close();
            return;
        }
        // The last page stays: going back from it would leave an empty window.
        if (pages_.size() < 2) return;
        drop(pages_.back());
        pages_.pop_back();
        stack_.setCurrentWidget(pages_.back().widget);
        Q_EMIT routeChanged(pages_.back().route);
    });
}

QString Navigator::currentRoute() const {
    return pages_.empty() ? QString() : pages_.back().route;
}

QStringList Navigator::routes() const {
    QStringList names;
    for (const Page& page : pages_)
        names.append(page.route);
    return names;
}

} // namespace halvoro
