#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace halvoro {

class ExpandableSection;
class ReportBox;
struct ThemeColors;

// A tracker report that opens under its title: the title reads left to right, centred; opened,
// the report's JSON text shows selectable in a rounded, outlined box, scrolling inside it once it
// is taller than `mostHeight`.
class ReportEntry : public QWidget {
    Q_OBJECT
public:
    ReportEntry(const QString& title, const QString& text, const ThemeColors& theme,
                std::optional<int> mostHeight = std::nullopt, QWidget* parent = nullptr);

    QString title() const;
    QString text() const;
    bool opened() const;
    void setOpened(bool opened);
    void setContent(const QString& title, const QString& text);

private:
    void showHeader();
    void fitBox();

    QPushButton* header_;
    QLabel* text_;
    ReportBox* box_;
    ExpandableSection* section_;
    QString title_;
    std::optional<int> mostHeight_;
};

} // namespace halvoro
