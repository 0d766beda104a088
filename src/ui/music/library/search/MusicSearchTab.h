#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace halvoro {

class CircularProgress;
class MSearchController;
struct MusicLibraryParts;

// The library's search tab: the search bar, the kind buttons once a search has ended, and the
// current kind's results. Everything it shows is the controller's, which must outlive it.
class MusicSearchTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxText = 70;

    MusicSearchTab(MSearchController& controller, const MusicLibraryParts& parts,
                   QWidget* parent = nullptr);
    ~MusicSearchTab() override;

    // Searches `text` as if typed and submitted (the now-playing dialog's genre chips).
    void search(const QString& text);

    QLineEdit* field() const { return field_; }
    QToolButton* searchButton() const { return searchButton_; }
    // Hidden until a search has ended, and while a new one runs.
    QWidget* kindRow() const { return kindRow_; }
    QPushButton* kindButton(int position) const { return kinds_.at(std::size_t(position)); }
    bool showsResults() const;

private:
    void redraw();

    MSearchController& controller_;
    // The controller may go first (a new building's search, the window closing): the results
    // are then gone with it.
    QPointer<MSearchController> owner_;
    QLineEdit* field_;
    QToolButton* searchButton_;
    QWidget* kindRow_;
    CircularProgress* kindProgress_;
    std::array<QPushButton*, 4> kinds_{};
    QStackedWidget* area_;
    CircularProgress* searching_;
};

} // namespace halvoro
