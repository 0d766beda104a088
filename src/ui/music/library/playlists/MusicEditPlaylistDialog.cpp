/*
 * Asks for a playlist's name and visibility and sends them to the music manager, for a new
 * playlist or an existing one. The private constructor builds the form, the switch keeps isPublic_
 * current, and savePlaylist() checks the name and starts the request. While the request runs,
 * saving_ is set and the progress ring stands in for the button. Any reply closes the dialog, a
 * failed one too, and the result then goes to the `saved` callback.
 */
#include "ui/music/library/playlists/MusicEditPlaylistDialog.h"

#include "ui/music/library/MusicLibraryParts.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/SegmentedSwitch.h"
#include "ui/toolkit/frames/MessageBoxParts.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

BaseDialogStructure::Options editPlaylistFrame(Language language) {
    BaseDialogStructure::Options options;
    options.title = textIn(language, "افزودن پلی لیست", "Add playlist");
    return options;
}

} // namespace

// Makes the body here and delegates, so that the private constructor can both hand it to the base
// class and lay it out through the same pointer.
MusicEditPlaylistDialog::MusicEditPlaylistDialog(const MusicLibraryParts& parts,
                                                 std::optional<Playlist> playlist,
                                                 std::function<void(bool saved)> saved)
    : MusicEditPlaylistDialog(parts, std::move(playlist), std::move(saved), new QWidget) {}

// isPublic_ is set from the member playlist_, since the parameter has been moved from by then.
// This depends on playlist_ being declared before isPublic_. Without a playlist the new one starts
// as not public.
MusicEditPlaylistDialog::MusicEditPlaylistDialog(const MusicLibraryParts& parts,
                                                 std::optional<Playlist> playlist,
                                                 std::function<void(bool)> saved, QWidget* body)
    : BaseDialogStructure(body, editPlaylistFrame(parts.language), parts.theme), parts_(parts),
      playlist_(std::move(playlist)), saved_(std::move(saved)),
      isPublic_(playlist_ && playlist_->isPublic) {
    const Language language = parts.language;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 4, 16, 8);
    column->setAlignment(Qt::AlignCenter);

    name_ = new QLineEdit(playlist_ ? QString::fromStdString(playlist_->name) : QString());
    name_->setPlaceholderText(textIn(language, "نام پلی لیست", "Playlist name"));
    column->addWidget(name_);
    error_ = new QLabel(textIn(language, "نام پلی لیست را وارد کنید", "Enter the playlist name"));
    error_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(parts.theme.errorText)));
    error_->hide();
    column->addWidget(error_);
    // Typing can hide the message but does not bring it back: emptying the field again shows
    // nothing until the next save.
    connect(name_, &QLineEdit::textChanged, this, [this] {
        if (!name_->text().isEmpty()) error_->hide();
    });

    // Position 0 means public and 1 means not public. The starting position and onChanged must use
    // the same mapping, or the switch would show the opposite of what is saved.
    public_ =
        new SegmentedSwitch({.labels = {textIn(language, "عمومی", "General"), QString()},
                             .position = isPublic_ ? 0 : 1,
                             .accent = QColor(0x21, 0x96, 0xF3),
                             .text = Qt::white,
                             .onChanged = [this](int position) { isPublic_ = position == 0; }});
    // The second segment was given an empty label, and this icon is what marks it.
    public_->segment(1)->setIcon(symbolIcon(Symbol::Close, Qt::white, 20));
    column->addWidget(public_, 0, Qt::AlignHCenter);

    save_ = messageBox::button(textIn(language, "ذخیره پلی لیست", "Save playlist"),
                               parts.theme.simpleButtonStyle);
    connect(save_, &QPushButton::clicked, this, &MusicEditPlaylistDialog::savePlaylist);
    column->addWidget(save_, 0, Qt::AlignHCenter);
    // Takes turns with the save button: hidden now, shown by savePlaylist() and hidden again by
    // the reply.
    progress_ = new CircularProgress(32, parts.theme.accent);
    progress_->hide();
    column->addWidget(progress_, 0, Qt::AlignHCenter);
}

// A window of 400 by 800 gives 360 by 250, and one of 1000 by 200 gives 450 by 180.
QSizeF MusicEditPlaylistDialog::dialogSize(QSizeF window) {
    return QSizeF(qMin(0.9 * window.width(), 450.0), qMin(0.9 * window.height(), 250.0));
}

QRect MusicEditPlaylistDialog::placement(QSize area) const {
    return placed(area, dialogSize(area));
}

void MusicEditPlaylistDialog::savePlaylist() {
    // One request at a time: until a reply clears saving_, a further call returns here and does
    // not create the playlist twice.
    if (saving_) return;
    const std::string name = name_->text().toStdString();
    if (name.empty()) {
        error_->show();
        return;
    }
    // The state is switched before the request goes out, so a reply that came during the call
    // itself would still find something to undo.
    saving_ = true;
    save_->hide();
    progress_->show();
    QPointer<MusicEditPlaylistDialog> self = this;
    // A reply after the dialog was closed by hand is dropped: its opener has moved on.
    parts_.manager().createPlaylist(name, isPublic_,
                                    playlist_ ? std::optional(playlist_->id) : std::nullopt,
                                    [self](std::optional<std::string> savedName) {
                                        // The QPointer turns null once the dialog is destroyed, so
                                        // this must come before any use of a member.
                                        if (!self) return;
                                        self->saving_ = false;
                                        self->progress_->hide();
                                        self->save_->show();
                                        // Copied out because closing may destroy the dialog, after
                                        // which saved_ could no longer be read. From the close on,
                                        // the local copy is used and no member.
                                        const std::function<void(bool)> saved = self->saved_;
                                        DialogRoute::closeEnclosing(self);
                                        // A name in the reply means the playlist was saved, and no
                                        // name means it was not. The callback may be empty.
                                        if (saved) saved(savedName.has_value());
                                    });
}

// Pass no playlist to make a new one; a given one lends its name and visibility to the form and
// its id to the request.
MusicEditPlaylistDialog* openMusicEditPlaylistDialog(QWidget* from, const MusicLibraryParts& parts,
                                                     std::optional<Playlist> playlist,
                                                     std::function<void(bool saved)> saved) {
    auto* dialog = new MusicEditPlaylistDialog(parts, std::move(playlist), std::move(saved));
    DialogRoute::open(from, dialog);
    return dialog;
}

} // namespace halvoro
