/*
 * Builds the dialog that edits a pixel program: a fixed header over a scrolling column of
 * repetition, end state and strip rows with their effects. A press writes into the shared program
 * or into the sets of open rows and effects, then redraw() builds the whole column again from that
 * state. The effects of all rows lie in one list, so a card knows its effect by its index there,
 * and the open set has to follow when an entry goes. save() hands the program to the strip, whose
 * callback closes the dialog.
 */
#include "ui/items/pixel/PixelProgramEditor.h"

#include "core/model/items/pixel/Pixel.h"
#include "core/support/JsonDocumentWriter.h"
#include "core/support/Snackbar.h"
#include "ui/items/common/ItemColor.h"
#include "ui/items/common/SensorKeyPages.h"
#include "ui/items/pixel/PixelEditorParts.h"
#include "ui/items/pixel/PixelEffectCard.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/ElidedLabel.h"
#include "ui/toolkit/controls/SegmentedSwitch.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

constexpr qreal kPixelEditorWidth = 400;
constexpr qreal kPixelEditorHeight = 800;

QToolButton* pixelAddEffectButton(const ItemDialogContext& context) {
    return pixelIconButton(Symbol::Add,
                           textIn(context.language, "افزودن افکت", "Add effect", "Add effect"),
                           context.theme);
}

// Composed here: a row's own title is Persian only.
QString pixelRowTitle(std::size_t place, Language language) {
    // Places count from 0 and titles from 1, so place 0 reads "Row 1".
    return textIn(language, "ردیف ", "Row ", "Row ") + QString::number(place + 1);
}

} // namespace

// Makes the body and the save button before the base class is built: the base takes both in its
// constructor, and save_ must keep the same button that stands in the left bar.
PixelProgramEditor::PixelProgramEditor(Parts parts, const ItemDialogContext& context)
    : PixelProgramEditor(std::move(parts), context, new QWidget,
                         pixelIconButton(Symbol::Save,
                                         textIn(context.language, "ذخیره", "Save", "Save"),
                                         context.theme)) {}

// The header is built once and stays; what depends on the program is left to redraw(), which has
// to come last because it needs the name label and the scroll area.
PixelProgramEditor::PixelProgramEditor(Parts parts, const ItemDialogContext& context, QWidget* body,
                                       QToolButton* saveButton)
    : BaseDialogStructure(
          body,
          {.title = textIn(context.language, "ویرایش برنامه", "Edit program", "Edit program"),
           .leftBar = {withTrailingGap(saveButton)},
           .portraitSize = QSizeF(kPixelEditorWidth, kPixelEditorHeight),
           .landscapeSize = QSizeF(kPixelEditorWidth, kPixelEditorHeight)},
          context.theme),
      parts_(std::move(parts)), context_(context), save_(saveButton) {
    // The rows start open, the effects closed.
    for (std::size_t row = 0; row < parts_.pixel->devices.size(); ++row)
        openRows_.insert(row);
    save_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(save_, &QToolButton::clicked, this, [this] { save(); });

    auto* layout = new QVBoxLayout(body);
    auto* header = pixelEditorFrame(context_.theme);
    auto* headerLine = new QHBoxLayout(header);
    name_ = new QPushButton;
    name_->setMinimumHeight(44);
    name_->setCursor(Qt::PointingHandCursor);
    auto* nameLine = new QHBoxLayout(name_);
    nameLine->addWidget(new SymbolView(Symbol::Edit, context_.theme.textColor, kPixelEditorIcon));
    nameLabel_ = new ElidedLabel(QString());
    nameLine->addWidget(nameLabel_, 1);
    connect(name_, &QPushButton::clicked, this, [this] { rename(); });
    addEffect_ = pixelAddEffectButton(context_);
    connect(addEffect_, &QToolButton::clicked, this, [this] { pickRow(); });
    headerLine->addWidget(name_, 1);
    headerLine->addWidget(addEffect_, 1);
    layout->addWidget(header);
    scroll_ = clearScrollArea(new QWidget);
    layout->addWidget(scroll_, 1);
    redraw();
}

// Builds the column anew and keeps the scroll position. Members such as repeat_, end_ and rows_
// point into the old column until the build methods run, so each of those must set its own to null
// or to a new widget.
void PixelProgramEditor::redraw() {
    nameLabel_->setText(QString::fromStdString(parts_.program->name));
    // Read first, since a scroll area starts again at the top when its content is replaced.
    const int scrolled = scroll_->verticalScrollBar()->value();
    // Put aside, not deleted: the press that asked for the redraw may still be running in it.
    if (QWidget* old = scroll_->takeWidget()) {
        // takeWidget() leaves the widget without a parent, so it is hidden here and freed once
        // control is back in the event loop.
        old->hide();
        old->deleteLater();
    }
    auto* column = new QWidget;
    new QVBoxLayout(column);
    buildRepetition(column);
    buildEnd(column);
    buildRows(column);
    static_cast<QVBoxLayout*>(column->layout())->addStretch();
    setClearContent(*scroll_, column);
    // The column needs its full height before the value is set, because the bar clamps to its
    // range; if the column has become shorter, the view stops at its bottom.
    column->adjustSize();
    scroll_->verticalScrollBar()->setValue(scrolled);
}

void PixelProgramEditor::buildRepetition(QWidget* column) {
    const Language language = context_.language;
    PixelProgram& program = *parts_.program;
    auto* line = new QHBoxLayout;
    repeat_ = pixelEditorButton(textIn(language, "تکرار", "Repeat", "تكرار"));
    // The button flips the flag while the switch beside it writes the state it reports; redraw()
    // then replaces both, so they cannot drift apart.
    connect(repeat_, &QPushButton::clicked, this, [this] {
        parts_.program->repeat = !parts_.program->repeat;
        redraw();
    });
    repeatSwitch_ = new ToggleSwitch(context_.theme.accent);
    repeatSwitch_->setChecked(program.repeat);
    connect(repeatSwitch_, &ToggleSwitch::clicked, this, [this](bool on) {
        parts_.program->repeat = on;
        redraw();
    });
    line->addWidget(repeat_, 1);
    line->addWidget(repeatSwitch_);
    static_cast<QVBoxLayout*>(column->layout())->addLayout(line);
    // Cleared before the early return, or it would go on pointing into the column just put aside.
    repetitions_ = nullptr;
    if (!program.repeat) return;
    // An rc of -1 means endless repetition and picks position 0, with 1 as the count for the
    // second label; an rc of 5 picks position 1 and puts 5 in the label. onChanged calls redraw(),
    // which puts this very switch aside, and may then go on to typeRepetitions(); that works
    // because the deletion is deferred.
    repetitions_ = new SegmentedSwitch(
        {.labels = {textIn(language, "بی نهایت", "Infinity", "Infinity"),
                    pixelRepetitionsText(program.rc > 0 ? program.rc : 1, language)},
         .position = program.rc != -1 ? 1 : 0,
         .accent = context_.theme.accent,
         .text = Qt::white,
         .onChanged = [this](int position) {
             if (position == 0) {
                 parts_.program->rc = -1;
                 redraw();
                 return;
             }
             // The second choice shows only once a count has been typed.
             redraw();
             // rc is still unchanged here, so if the dialog is left without an answer, the switch
             // already shows the stored choice.
             typeRepetitions();
         }});
    column->layout()->addWidget(repetitions_);
}

void PixelProgramEditor::typeRepetitions() {
    // The answer arrives later, when the editor may be gone; the guarded pointer is then null and
    // the answer is dropped. The other pickers here use the same guard.
    QPointer<PixelProgramEditor> self(this);
    openPixelCountDialog(
        this,
        textIn(context_.language, "تعداد دفعات تکرار را وارد کنید",
               "Enter the number of repetitions", "Enter the number of repetitions"),
        parts_.program->rc,
        [self](const QString& text) {
            if (!self) return;
            const std::optional<std::int64_t> typed = pixelTypedInteger(text);
            // A text that is no number repeats without end.
            self->parts_.program->rc = typed.value_or(-1);
            if (!typed) showPixelNumberWarning(self->context_);
            self->redraw();
        },
        context_);
}

// With an rc of -1 there is no end state to set and end_ stays null; any other rc gives a colour
// for an rgb strip and a brightness otherwise. The delay depends on program.repeat alone. So with
// repeat on, an rc of -1 shows only the delay and an rc of 3 shows both.
void PixelProgramEditor::buildEnd(QWidget* column) {
    PixelProgram& program = *parts_.program;
    QPointer<PixelProgramEditor> self(this);
    end_ = nullptr;
    delay_ = nullptr;
    if (program.rc != -1) {
        if (parts_.pixel->type == PixelType::rgb) {
            // Reads the program at each call, so the swatch and the picker get the current colour;
            // once the editor is gone it gives an invalid QColor.
            const auto colour = [self] {
                return self ? qColorOf(self->parts_.program->endColor) : QColor();
            };
            end_ = pixelEditorButton(QStringLiteral("رنگ اتمام: "),
                                     pixelEditorSwatch(colour, context_.theme));
            connect(end_, &QPushButton::clicked, this, [this, self, colour] {
                openPixelColorPicker(
                    end_, colour(),
                    [self](const QColor& chosen) {
                        if (!self) return;
                        self->parts_.program->endColor = colorOf(chosen);
                        self->redraw();
                    },
                    context_);
            });
        } else {
            end_ = pixelEditorButton(QStringLiteral("شدت روشنایی اتمام: ") +
                                     percentText(program.endBr));
            connect(end_, &QPushButton::clicked, this, [this, self] {
                openPixelPercentPicker(
                    end_, QStringLiteral("شدت روشنایی اتمام"), parts_.program->endBr,
                    [self](std::int64_t percent) {
                        if (!self) return;
                        self->parts_.program->endBr = percent;
                        self->redraw();
                    },
                    context_);
            });
        }
        column->layout()->addWidget(end_);
    }
    if (!program.repeat) return;
    delay_ = pixelEditorButton(QStringLiteral("تاخیر در تکرار : ") +
                               durationText(program.delay, context_.language));
    connect(delay_, &QPushButton::clicked, this, [this, self] {
        openPixelDurationPicker(
            delay_, parts_.program->delay,
            [self](std::int64_t milliseconds) {
                if (!self) return;
                self->parts_.program->delay = milliseconds;
                self->redraw();
            },
            context_);
    });
    column->layout()->addWidget(delay_);
}

// Makes a card for each strip row and fills the open ones with the effects whose rowId matches, in
// list order. With effects of rows A, B, A in the list, the card of A holds indexes 0 and 2,
// numbered 1 and 2.
void PixelProgramEditor::buildRows(QWidget* column) {
    const Language language = context_.language;
    const std::vector<PixelRow>& devices = parts_.pixel->devices;
    // Drops the pointers into the old column and sizes the vector once, so that the reference
    // `card` stays valid while its card is filled.
    rows_.assign(devices.size(), RowCard());
    for (std::size_t place = 0; place < devices.size(); ++place) {
        const PixelRow& row = devices[place];
        RowCard& card = rows_[place];
        auto* frame = pixelEditorFrame(context_.theme);
        auto* layout = new QVBoxLayout(frame);
        card.title = new QPushButton(pixelRowTitle(place, language));
        card.title->setFlat(true);
        card.title->setCursor(Qt::PointingHandCursor);
        connect(card.title, &QPushButton::clicked, this, [this, place] {
            // erase() returns how many entries it removed; 0 means the row was closed, so it is
            // opened.
            if (!openRows_.erase(place)) openRows_.insert(place);
            redraw();
        });
        layout->addWidget(card.title);
        column->layout()->addWidget(frame);
        if (!openRows_.contains(place)) continue;
        int number = 0;
        for (std::size_t index = 0; index < parts_.program->rows.size(); ++index) {
            if (parts_.program->rows[index].rowId != row.id) continue;
            // The callbacks keep the index, not a reference, since the list may move its elements
            // when it grows. An index holds until the list changes, and the methods that change
            // the list end in a redraw() that makes new cards.
            auto* effect = new PixelEffectCard({.program = parts_.program,
                                                .index = index,
                                                .row = row,
                                                .type = parts_.pixel->type,
                                                .number = ++number,
                                                .open = openEffects_.contains(index),
                                                .changed = [this] { redraw(); },
                                                .toggled =
                                                    [this, index](bool open) {
                                                        if (open)
                                                            openEffects_.insert(index);
                                                        else
                                                            openEffects_.erase(index);
                                                        redraw();
                                                    },
                                                .copy = [this, index] { copyEffect(index); },
                                                .remove = [this, index] { removeEffect(index); }},
                                               context_);
            layout->addWidget(effect);
            card.effects.push_back(effect);
        }
        card.addEffect = pixelAddEffectButton(context_);
        connect(card.addEffect, &QToolButton::clicked, this, [this, place] { addEffect(place); });
        layout->addWidget(card.addEffect);
    }
}

void PixelProgramEditor::rename() {
    QPointer<PixelProgramEditor> self(this);
    DialogRoute::open(this, RenameDialog::forName(
                                QString::fromStdString(parts_.program->name), context_.language,
                                [self](const QString& name) {
                                    if (!self) return;
                                    self->parts_.program->name = name.toStdString();
                                    self->redraw();
                                },
                                context_.snackbar, context_.theme));
}

void PixelProgramEditor::pickRow() {
    QPointer<PixelProgramEditor> self(this);
    // The picker deals in places rather than row ids, because addEffect() expects a place.
    std::vector<std::size_t> places(parts_.pixel->devices.size());
    for (std::size_t place = 0; place < places.size(); ++place)
        places[place] = place;
    openDialog(this,
               new PickerDialog<std::size_t>(
                   textIn(context_.language, "انتخاب ردیف", "Select row", "Select row"), places,
                   [language = context_.language](const std::size_t& place) {
                       return pixelRowTitle(place, language);
                   },
                   [self](const std::size_t& place) {
                       if (self) self->addEffect(place);
                   }),
               context_.theme);
}

// Appends the effect, so the indexes of the others, and with them openEffects_, stay true. at()
// throws for a place outside the strip. The row is opened so that the new effect is seen even when
// pickRow() chose a closed one.
void PixelProgramEditor::addEffect(std::size_t row) {
    const Pixel& pixel = *parts_.pixel;
    parts_.program->rows.push_back(
        PixelRowProgram::over(pixel.devices.at(row), pixel.type == PixelType::dim));
    openRows_.insert(row);
    redraw();
}

// The copy goes to the end of the whole list, not behind its source, which leaves the indexes in
// openEffects_ as they are; the copy itself starts closed. Writing is finished before push_back(),
// which may move the elements.
void PixelProgramEditor::copyEffect(std::size_t index) {
    std::vector<PixelRowProgram>& effects = parts_.program->rows;
    // Through its JSON form, as the board would read it back.
    JsonDocumentWriter out;
    effects.at(index).write(out);
    effects.push_back(PixelRowProgram::fromJson(out.take()));
    const Language language = context_.language;
    context_.snackbar.displaySnackbar(
        textIn(language, "کپی افکت", "Effect copy", "Effect copy").toStdString(),
        textIn(language, "با موفقیت انجام شد", "done successfully", "فعلت بنجاح").toStdString());
    redraw();
}

void PixelProgramEditor::removeEffect(std::size_t index) {
    std::vector<PixelRowProgram>& effects = parts_.program->rows;
    if (index >= effects.size()) return;
    effects.erase(effects.begin() + std::ptrdiff_t(index));
    // The open effects after it move up by one.
    std::set<std::size_t> open;
    // The removed index is dropped, higher ones go down by one and lower ones stay: with 1, 3 and
    // 4 open, removing 3 leaves 1 and 3.
    for (std::size_t place : openEffects_) {
        if (place != index) open.insert(place > index ? place - 1 : place);
    }
    openEffects_ = std::move(open);
    redraw();
}

// onSaved is copied into the callback so that it can run even if the editor has gone in the
// meantime. self is tested only after that call, because onSaved may itself do away with the
// editor.
void PixelProgramEditor::save() {
    QPointer<PixelProgramEditor> self(this);
    parts_.pixel->saveProgram(*parts_.program, [self, onSaved = parts_.onSaved] {
        if (onSaved) onSaved();
        if (self) DialogRoute::closeEnclosing(self);
    });
}

} // namespace halvoro
