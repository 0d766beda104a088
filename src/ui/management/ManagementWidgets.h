#pragma once

#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QAbstractButton>
#include <QImage>
#include <QLayout>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace halvoro {

class BuildingEditService;
struct BuildingScreens;
struct ThemeColors;

namespace management {

// What the management page and its dialogs work with: the building screens' parts and the
// edits that go to the server.
struct ManagementParts {
    const BuildingScreens& screens;
    BuildingEditService& edits;
};

// The management page and its dialogs show these fixed texts in every language, right to left.
inline constexpr Qt::LayoutDirection kDirection = Qt::RightToLeft;

// A floor or region card's side on a screen `screenWidth` wide: 310 from 700 up, 270 above 300,
// none (the full width) at 300 or less.
std::optional<int> planCardSide(int screenWidth);
// An item card's side: 100 above 200, none (the full width) at 200 or less.
std::optional<int> itemCardSide(int screenWidth);

// Square cards in rows that wrap, in the layout direction, 10 apart; each as wide as
// `side(window width)` gives, or the whole row when it gives none.
class WrapLayout : public QLayout {
public:
    static constexpr int kSpacing = 10;

    WrapLayout(std::function<std::optional<int>(int screenWidth)> side, QWidget* parent);
    ~WrapLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return int(items_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override { return {}; }

    // The side of the cards in a row `width` wide.
    int cardSide(int width) const;

private:
    int arrange(const QRect& rect, bool apply) const;

    std::function<std::optional<int>(int)> side_;
    std::vector<QLayoutItem*> items_;
};

// A card of the management page: a header bar with `title` (and `trailing` at its end), then
// its cards in wrapping rows.
class SectionCard : public QWidget {
    Q_OBJECT
public:
    SectionCard(const QString& title, std::function<std::optional<int>(int)> side,
                const ThemeColors& theme, QWidget* trailing = nullptr, QWidget* parent = nullptr);

    QLabel* title() const { return title_; }
    void addCard(QWidget* card);
    const std::vector<QWidget*>& cards() const { return cards_; }
    WrapLayout* cardLayout() const { return cards_layout_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* title_;
    QWidget* body_;
    WrapLayout* cards_layout_;
    std::vector<QWidget*> cards_;
    QColor fill_;
};

// A tab of the management page: one section card per record that groups cards (a floor's
// regions, a region's items), made anew on every redraw and found again by that record's id.
class SectionedPage : public QWidget {
    Q_OBJECT
public:
    const std::vector<SectionCard*>& sections() const { return sections_; }

protected:
    explicit SectionedPage(QWidget* parent);

    void clearSections();
    void addSection(std::int64_t groupId, SectionCard* section);
    // The section of the record with `groupId`; null when it is not listed.
    SectionCard* sectionOf(std::int64_t groupId) const;
    template <typename View> std::vector<View*> cardsOf(std::int64_t groupId) const {
        std::vector<View*> views;
        if (const SectionCard* section = sectionOf(groupId))
            for (QWidget* card : section->cards())
                views.push_back(static_cast<View*>(card));
        return views;
    }

private:
    std::vector<SectionCard*> sections_;
    std::vector<std::int64_t> groupIds_;
};

// A square button of a section, its picture over its caption, on the theme's simple fill.
class CardButton : public QAbstractButton {
    Q_OBJECT
public:
    CardButton(const ThemeColors& theme, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
};

// The floor's picture fitted and centred in the area, with a region's marker over it: its
// top-left corner at the region's fractions of the fitted picture, a tenth of the area's width
// on a side, white with a red border. With `placeable`, pressing the area moves the marker there
// (the fractions of the picture under the pointer, kept within the picture).
class PlanArea : public QWidget {
    Q_OBJECT
public:
    PlanArea(QImage image, double x, double y, bool placeable, QWidget* parent = nullptr);

    void setImage(QImage image);
    QImage image() const { return image_; }
    // A floor's card shows the picture alone.
    void setMarkerShown(bool shown);
    double x() const { return x_; }
    double y() const { return y_; }
    // Where the marker is drawn now, in the area's coordinates.
    QRectF markerRect() const;

Q_SIGNALS:
    void placed(double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage image_;
    double x_;
    double y_;
    bool placeable_;
    bool markerShown_ = true;
};

// A labelled line of text of a form, with the line under it that says why the text is refused.
class FormField : public QWidget {
    Q_OBJECT
public:
    FormField(const QString& label, const QString& text, const QString& emptyMessage,
              const ThemeColors& theme, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    QLabel* error() const { return error_; }
    QString text() const;
    // False, showing why, when the text is empty.
    bool validate();

private:
    QLineEdit* edit_;
    QLabel* error_;
    QString emptyMessage_;
};

// A form's save button; while a request runs a spinning progress stands in its place.
class SaveButton : public QWidget {
    Q_OBJECT
public:
    SaveButton(const QString& caption, const ThemeColors& theme, QWidget* parent = nullptr);

    QPushButton* button() const { return button_; }
    void setLoading(bool loading);
    bool loading() const { return loading_; }

private:
    QStackedLayout* stack_;
    QPushButton* button_;
    bool loading_ = false;
};

// The frame of the management's edit dialogs: a title, a column of fields and a save button at
// the bottom. Pressing save while a request runs, or with a field refused, reports false and
// sends nothing; otherwise the request is sent and, after its answer, `onResult(true)` follows
// (once the dialog has closed, when the server took the edit; it stays open otherwise).
class EditDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    // Sends the edit; calls its argument with whether the server took it.
    using Send = std::function<void(std::function<void(bool accepted)>)>;

    EditDialog(const QString& title, QSizeF largest, const ManagementParts& parts,
               std::function<void(bool)> onResult);

    // min(W, largest width) × min(H, largest height), in both orientations.
    QRect placement(QSize area) const override;
    SaveButton* saveButton() const { return save_; }

protected:
    QVBoxLayout* form() const { return form_; }
    // Puts the save button under the fields; a press runs `valid` then, when it holds, `send`.
    void addSaveButton(const QString& caption, std::function<bool()> valid, Send send);

    const ManagementParts parts_;

private:
    void press();

    QSizeF largest_;
    std::function<void(bool)> onResult_;
    // The scrolled fields over the save button.
    QVBoxLayout* column_;
    QVBoxLayout* form_;
    SaveButton* save_ = nullptr;
    std::function<bool()> valid_;
    Send send_;
};

// The size of a form dialog in a window of `window`: the smaller of the window's width and
// `width`, by the smaller of its height and `height`.
QSizeF formDialogSize(QSizeF window, qreal width, qreal height);

} // namespace management
} // namespace halvoro
