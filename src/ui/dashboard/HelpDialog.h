#pragma once

#include "core/support/Json.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace halvoro {

class DialogRoute;
struct ThemeColors;

// The help topics of a screen: one full-width button per topic, which opens its page and leaves
// the dialog open; a line saying there is nothing when there is no topic. Its texts are Persian
// in every language.
class HelpDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 350;
    static constexpr int kHeight = 500;
    // Opens the page of the topic `uuid` of the screen `tag`.
    using OpenTopic = std::function<void(const std::string& uuid, const std::string& tag)>;

    // `topics`: the server's list, each with "title" and "uuid".
    HelpDialog(std::string tag, const Json& topics, OpenTopic openTopic, const ThemeColors& theme,
               QWidget* parent = nullptr);
    static DialogRoute* open(QWidget* from, std::string tag, const Json& topics,
                             OpenTopic openTopic, const ThemeColors& theme);

    const QList<QPushButton*>& buttons() const { return buttons_; }
    QLabel* emptyText() const { return empty_; }

private:
    void fillLst(const Json& topics, const ThemeColors& theme);

    std::string tag_;
    OpenTopic openTopic_;
    QList<QPushButton*> buttons_;
    QLabel* empty_ = nullptr;
};

} // namespace halvoro
