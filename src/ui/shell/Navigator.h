#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class QStackedWidget;
class QWidget;

namespace halvoro {

// The application's pages by route name. Each page is made afresh when its route opens. Every
// change waits for the current event to finish (a page may navigate while it is being made or
// while it handles a click), and runs in the order asked.
class Navigator : public QObject {
    Q_OBJECT
public:
    using PageMaker = std::function<QWidget*()>;
    // Route name ("/", "/checkPhone", "/dashboard", "/building", ...) to its page's maker.
    using RouteTable = std::map<QString, PageMaker>;

    // Shows the pages in `stack`, which keeps them; `routes` is the owner's table.
    Navigator(QStackedWidget& stack, RouteTable routes, QObject* parent = nullptr);

    // Every page and every dialog over the window go; the route's page is the only one.
    void replaceAll(const QString& route);
    // The route's page over the current one.
    void push(const QString& route);
    // The page `maker` makes, under the name `route`, over the current one; nothing when it makes
    // none. For pages the table does not know (an item's own page).
    void push(const QString& route, PageMaker maker);
    // Closes the topmost dialog over the window, else the current page when one is below it.
    void back();

    // The route of the page shown; empty before the first.
    QString currentRoute() const;
    // The routes of the pages kept, the bottom first.
    QStringList routes() const;

Q_SIGNALS:
    void routeChanged(const QString& route);

private:
    struct Page {
        QString route;
        QPointer<QWidget> widget;
    };

    void later(std::function<void()> step);
    QWidget* make(const QString& route) const;
    void show(const QString& route, QWidget* page);
    void closeDialogs();
    void drop(Page& page);

    QStackedWidget& stack_;
    RouteTable routes_;
    std::vector<Page> pages_;
};

} // namespace halvoro
