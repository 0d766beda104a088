/*
 * Turns a symbol into a picture and puts that picture into widgets. The outline is looked up,
 * wrapped in a one-path SVG document in the wanted colour and rendered into a pixmap, which
 * travels on as a QIcon to a plain view or a tool button. Colour and size are fixed in the pixels
 * from then on, so a new look needs a new icon. Nothing is cached here: each request parses and
 * draws again, so many copies of one look are cheaper built from a single icon, which both a view
 * and a button accept.
 */
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QToolButton>

#include <utility>

namespace halvoro {
namespace {

// Outlines on a 24 × 24 grid.
const char* symbolIconPathOf(Symbol symbol) {
    // There is no default label, so a compiler that checks enum switches can report a new Symbol
    // left without a case. The strings are literals, so the returned pointer stays valid for the
    // whole run and nobody frees it.
    switch (symbol) {
    case Symbol::Edit:
        return "M3 17.25V21h3.75L17.81 9.94l-3.75-3.75L3 17.25zM20.71 7.04a1 1 0 0 0 "
               "0-1.41l-2.34-2.34a1 1 0 0 0-1.41 0l-1.83 1.83 3.75 3.75 1.83-1.83z";
    // The compiler joins the pieces with nothing between them, so a space at a joint counts:
    // without the one ending the first piece, the coordinates 2 and 2 would run together into 22
    // and leave the curve a coordinate short.
    case Symbol::Assignment:
        return "M19 3h-4.18C14.4 1.84 13.3 1 12 1s-2.4.84-2.82 2H5c-1.1 0-2 .9-2 2v14c0 1.1.9 2 "
               "2 2h14c1.1 0 2-.9 2-2V5c0-1.1-.9-2-2-2zm-7 0c.55 0 1 .45 1 1s-.45 1-1 1-1-.45-1-1 "
               ".45-1 1-1zm2 14H7v-2h7v2zm3-4H7v-2h10v2zm0-4H7V7h10v2z";
    case Symbol::Share:
        return "M18 16.08c-.76 0-1.44.3-1.96.77L8.91 12.7c.05-.23.09-.46.09-.7s-.04-.47-.09-.7"
               "l7.05-4.11A2.99 2.99 0 0 0 21 5c0-1.66-1.34-3-3-3s-3 1.34-3 3c0 .24.04.47.09.7"
               "L8.04 9.81A2.99 2.99 0 0 0 3 12a2.99 2.99 0 0 0 5.04 2.19l7.12 4.16c-.05.21-.08"
               ".43-.08.65a2.92 2.92 0 1 0 2.92-2.92z";
    case Symbol::Refresh:
        return "M17.65 6.35A7.96 7.96 0 0 0 12 4a8 8 0 1 0 7.73 10h-2.08A6 6 0 1 1 12 6c1.66 0 "
               "3.14.69 4.22 1.78L13 11h7V4l-2.35 2.35z";
    case Symbol::Add:
        return "M19 13h-6v6h-2v-6H5v-2h6V5h2v6h6v2z";
    case Symbol::Delete:
        return "M6 19c0 1.1.9 2 2 2h8c1.1 0 2-.9 2-2V7H6v12zM19 4h-3.5l-1-1h-5l-1 1H5v2h14V4z";
    // The disc of radius 10 is drawn with sweep flag 0 and the one of radius 8 inside it with 1.
    // Opposite directions cancel under SVG's default nonzero fill rule, which leaves a ring 2
    // units thick; with equal flags it would be a solid disc.
    case Symbol::Help:
        return "M11 18h2v-2h-2v2zm1-16a10 10 0 1 0 0 20 10 10 0 0 0 0-20zm0 18a8 8 0 1 1 0-16 8 "
               "8 0 0 1 0 16zm0-14a4 4 0 0 0-4 4h2c0-1.1.9-2 2-2s2 .9 2 2c0 2-3 1.75-3 5h2c0-2.25 "
               "3-2.5 3-5a4 4 0 0 0-4-4z";
    case Symbol::Backup:
        return "M19.35 10.04A7.49 7.49 0 0 0 12 4C9.11 4 6.6 5.64 5.35 8.04A5.99 5.99 0 0 0 0 "
               "14c0 3.31 2.69 6 6 6h13c2.76 0 5-2.24 5-5 0-2.64-2.05-4.78-4.65-4.96zM14 13v4h-4"
               "v-4H7l5-5 5 5h-3z";
    case Symbol::Apps:
        return "M4 8h4V4H4v4zm6 12h4v-4h-4v4zm-6 0h4v-4H4v4zm0-6h4v-4H4v4zm6 0h4v-4h-4v4zm6-10v4"
               "h4V4h-4zm-6 4h4V4h-4v4zm6 6h4v-4h-4v4zm0 6h4v-4h-4v4z";
    case Symbol::ArrowUp:
        return "M4 12l1.41 1.41L11 7.83V20h2V7.83l5.58 5.59L20 12l-8-8-8 8z";
    case Symbol::ArrowDown:
        return "M20 12l-1.41-1.41L13 16.17V4h-2v12.17l-5.58-5.59L4 12l8 8 8-8z";
    case Symbol::ArrowLeft:
        return "M20 11H7.83l5.59-5.59L12 4l-8 8 8 8 1.41-1.41L7.83 13H20v-2z";
    case Symbol::ArrowRight:
        return "M12 4l-1.41 1.41L16.17 11H4v2h12.17l-5.58 5.59L12 20l8-8z";
    // A lower-case m counts from the start of the shape just closed, not from its last corner: the
    // first bar starts at 6,19, so m8-14 starts the second at 14,5.
    case Symbol::Pause:
        return "M6 19h4V5H6v14zm8-14v14h4V5h-4z";
    case Symbol::OpenInNew:
        return "M19 19H5V5h7V3H5a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h14c1.1 0 2-.9 2-2v-7h-2v7zM14 "
               "3v2h3.59l-9.83 9.83 1.41 1.41L19 6.41V10h2V3h-7z";
    case Symbol::LocationPin:
        return "M12 2C8.13 2 5 5.13 5 9c0 5.25 7 13 7 13s7-7.75 7-13c0-3.87-3.13-7-7-7zm0 9.5a2.5 "
               "2.5 0 0 1 0-5 2.5 2.5 0 0 1 0 5z";
    case Symbol::Terminal:
        return "M20 4H4a2 2 0 0 0-2 2v12c0 1.1.89 2 2 2h16c1.1 0 2-.9 2-2V6a2 2 0 0 0-2-2zm0 "
               "14H4V8h16v10zm-2-1h-6v-2h6v2zM7.5 17l-1.41-1.41L8.67 13l-2.59-2.59L7.5 9l4 4-4 4z";
    case Symbol::Bedtime:
        return "M12.34 2.02C6.59 1.82 2 6.42 2 12c0 5.52 4.48 10 10 10 3.71 0 6.93-2.02 "
               "8.66-5.02-7.51-.25-12.09-8.43-8.32-14.96z";
    case Symbol::Speed:
        return "M20.38 8.57l-1.23 1.85a8 8 0 0 1-.22 7.58H5.07A8 8 0 0 1 15.58 6.85l1.85-1.23A10 "
               "10 0 0 0 3.35 19a2 2 0 0 0 1.72 1h13.85a2 2 0 0 0 1.74-1 10 10 0 0 "
               "0-.27-10.44zm-9.79 6.84a2 2 0 0 0 2.83 0l5.66-8.49-8.49 5.66a2 2 0 0 0 0 2.83z";
    // The bin's inner rectangle, 8 to 16 across and 9 to 19 down, runs clockwise while the body
    // runs the other way, so it is cut out. Drawn in the body's direction it would be filled, and
    // the bin would look like Delete.
    case Symbol::DeleteOutline:
        return "M6 19c0 1.1.9 2 2 2h8c1.1 0 2-.9 2-2V7H6v12zM8 9h8v10H8V9zm7.5-5l-1-1h-5l-1 "
               "1H5v2h14V4z";
    case Symbol::PlayArrow:
        return "M8 5v14l11-7z";
    case Symbol::Stop:
        return "M6 6h12v12H6z";
    case Symbol::Folder:
        return "M10 4H4a2 2 0 0 0-2 2v12c0 1.1.9 2 2 2h16c1.1 0 2-.9 2-2V8c0-1.1-.9-2-2-2h-8l-2-2z";
    case Symbol::Cloud:
        return "M19.35 10.04A7.49 7.49 0 0 0 12 4C9.11 4 6.6 5.64 5.35 8.04A5.99 5.99 0 0 0 0 "
               "14c0 3.31 2.69 6 6 6h13c2.76 0 5-2.24 5-5 0-2.64-2.05-4.78-4.65-4.96z";
    case Symbol::Input:
        return "M21 3H3a2 2 0 0 0-2 2v4h2V5h18v14H3v-4H1v4c0 1.1.9 2 2 2h18c1.1 0 2-.9 2-2V5c0-1.1"
               "-.9-2-2-2zM11 16l4-4-4-4v3H1v2h10v3z";
    case Symbol::Equalizer:
        return "M10 20h4V4h-4v16zm-6 0h4v-8H4v8zM16 9v11h4V9h-4z";
    case Symbol::Repeat:
        return "M7 7h10v3l4-4-4-4v3H5v6h2V7zm10 10H7v-3l-4 4 4 4v-3h12v-6h-2v4z";
    // Repeat's two arrows, unchanged, followed by the figure 1 between them; a change to the
    // arrows has to be made in both cases to keep the pair alike.
    case Symbol::RepeatOne:
        return "M7 7h10v3l4-4-4-4v3H5v6h2V7zm10 10H7v-3l-4 4 4 4v-3h12v-6h-2v4zm-4-2V9h-1l-2 "
               "1v1h1.5v4H13z";
    case Symbol::Shuffle:
        return "M10.59 9.17L5.41 4 4 5.41l5.17 5.17 1.42-1.41zM14.5 4l2.04 2.04L4 18.59 5.41 20 "
               "17.96 7.46 20 9.5V4h-5.5zm.33 9.41l-1.41 1.41 3.13 3.13L14.5 20H20v-5.5l-2.04 "
               "2.04-3.13-3.13z";
    // The disc takes two half-circle arcs, because an SVG arc that ends where it starts draws
    // nothing.
    case Symbol::CheckCircle:
        return "M12 2a10 10 0 1 0 0 20 10 10 0 0 0 0-20zm-2 15l-5-5 1.41-1.41L10 14.17l7.59-7.59"
               "L19 8l-9 9z";
    case Symbol::Timer:
        return "M15 1H9v2h6V1zm-4 13h2V8h-2v6zm8.03-6.61l1.42-1.42c-.43-.51-.9-.99-1.41-1.41l-1.42 "
               "1.42A8.96 8.96 0 0 0 12 4a9 9 0 1 0 9 9c0-2.12-.74-4.07-1.97-5.61zM12 20a7 7 0 1 1 "
               "0-14 7 7 0 0 1 0 14z";
    // One number is cut in two here: v. ends a piece and 44 begins the next, giving v.44. A space
    // added at that joint would break the path.
    case Symbol::TimerOff:
        return "M19.04 4.55l-1.42 1.42A8.96 8.96 0 0 0 12 4c-1.66 0-3.2.45-4.53 1.23l1.46 1.46A6.9 "
               "6.9 0 0 1 12 6a7 7 0 0 1 7 7c0 1.12-.27 2.18-.74 3.12l1.46 1.46A8.94 8.94 0 0 0 21 "
               "13c0-2.12-.74-4.07-1.97-5.61l1.42-1.42-1.41-1.42zM15 1H9v2h6V1zm-4 7.44l2 2V8h-2v."
               "44zM3.02 4L1.75 5.27 4.5 8.03A8.93 8.93 0 0 0 3 13a9 9 0 0 0 14.02 7.47l2.5 2.5 "
               "1.27"
               "-1.27-7.71-7.71L3.02 4zM12 20a7 7 0 0 1-5.99-10.62l9.62 9.62A6.98 6.98 0 0 1 12 "
               "20z";
    case Symbol::Power:
        return "M13 3h-2v10h2V3zm4.83 2.17l-1.42 1.42A6.92 6.92 0 0 1 19 12a7 7 0 1 1-11.42-5.42"
               "L6.17 5.17A8.93 8.93 0 0 0 3 12a9 9 0 0 0 18 0c0-2.74-1.23-5.18-3.17-6.83z";
    case Symbol::Remove:
        return "M19 13H5v-2h14v2z";
    case Symbol::VolumeOff:
        return "M16.5 12A4.5 4.5 0 0 0 14 7.97v2.21l2.45 2.45c.03-.2.05-.41.05-.63zm2.5 0c0 .94-.2 "
               "1.82-.54 2.64l1.51 1.51A8.8 8.8 0 0 0 21 12c0-4.28-2.99-7.86-7-8.77v2.06c2.89.86 5 "
               "3.54 5 6.71zM4.27 3L3 4.27 7.73 9H3v6h4l5 5v-6.73l4.25 4.25c-.67.52-1.42.93-2.25 "
               "1.18v2.06a8.99 8.99 0 0 0 3.69-1.81L19.73 21 21 19.73l-9-9L4.27 3zM12 4L9.91 6.09 "
               "12 8.18V4z";
    case Symbol::Link:
        return "M3.9 12c0-1.71 1.39-3.1 3.1-3.1h4V7H7a5 5 0 0 0 0 10h4v-1.9H7c-1.71 0-3.1-1.39-3.1-"
               "3.1zM8 13h8v-2H8v2zm9-6h-4v1.9h4c1.71 0 3.1 1.39 3.1 3.1s-1.39 3.1-3.1 "
               "3.1h-4V17h4a5 "
               "5 0 0 0 0-10z";
    case Symbol::Copy:
        return "M16 1H4a2 2 0 0 0-2 2v14h2V3h12V1zm3 4H8a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h11a2 2 0 "
               "0 0 2-2V7a2 2 0 0 0-2-2zm0 16H8V7h11v14z";
    case Symbol::Save:
        return "M17 3H5c-1.11 0-2 .9-2 2v14c0 1.1.89 2 2 2h14c1.1 0 2-.9 2-2V7l-4-4zm-5 16c-1.66 "
               "0-3-1.34-3-3s1.34-3 3-3 3 1.34 3 3-1.34 3-3 3zm3-10H5V5h10v4z";
    case Symbol::Tune:
        return "M3 17v2h6v-2H3zM3 5v2h10V5H3zm10 16v-2h8v-2h-8v-2h-2v6h2zM7 9v2H3v2h4v2h2V9H7zm14 "
               "4v-2H11v2h10zm-6-4h2V7h4V5h-4V3h-2v6z";
    case Symbol::SkipPrevious:
        return "M6 6h2v12H6zm3.5 6l8.5 6V6z";
    // SkipPrevious mirrored about x 12: its arrow tip at 9.5 becomes 14.5, and its bar from 6 to 8
    // becomes 16 to 18.
    case Symbol::SkipNext:
        return "M6 18l8.5-6L6 6v12zM16 6v12h2V6h-2z";
    case Symbol::MusicNote:
        return "M12 3v10.55A3.96 3.96 0 0 0 10 13a4 4 0 1 0 4 4V7h4V3h-6z";
    case Symbol::Person:
        return "M12 12a4 4 0 1 0 0-8 4 4 0 0 0 0 8zm0 2c-2.67 0-8 1.34-8 4v2h16v-2c0-2.66-5.33-4-8"
               "-4z";
    case Symbol::QueueMusic:
        return "M15 6H3v2h12V6zm0 4H3v2h12v-2zM3 16h8v-2H3v2zM17 6v8.18A2.99 2.99 0 0 0 13 17a3 "
               "3 0 0 0 6 0V8h3V6h-5z";
    case Symbol::Search:
        return "M15.5 14h-.79l-.28-.27A6.47 6.47 0 0 0 16 9.5 6.5 6.5 0 1 0 9.5 16c1.61 0 3.09-.59"
               " 4.23-1.57l.27.28v.79l5 4.99L20.49 19l-4.99-5zm-6 0a4.5 4.5 0 1 1 0-9 4.5 4.5 0 0 1"
               " 0 9z";
    case Symbol::VolumeUp:
        return "M3 9v6h4l5 5V4L7 9H3zm13.5 3A4.5 4.5 0 0 0 14 7.97v8.05A4.5 4.5 0 0 0 16.5 12zM14 "
               "3.23v2.06c2.89.86 5 3.54 5 6.71s-2.11 5.85-5 6.71v2.06c4.01-.91 7-4.49 7-8.77s-2.99"
               "-7.86-7-8.77z";
    case Symbol::Download:
        return "M19 9h-4V3H9v6H5l7 7 7-7zM5 18v2h14v-2H5z";
    case Symbol::DownloadDone:
        return "M5 18h14v2H5v-2zm4.6-2.7L5 10.7l2-1.9 2.6 2.6L17 4l2 2-9.4 9.3z";
    case Symbol::Favorite:
        return "M12 21.35l-1.45-1.32C5.4 15.36 2 12.28 2 8.5 2 5.42 4.42 3 7.5 3c1.74 0 3.41.81 "
               "4.5 2.09C13.09 3.81 14.76 3 16.5 3 19.58 3 22 5.42 22 8.5c0 3.78-3.4 6.86-8.55 "
               "11.54L12 21.35z";
    case Symbol::Videocam:
        return "M17 10.5V7c0-.55-.45-1-1-1H4c-.55 0-1 .45-1 1v10c0 .55.45 1 1 1h12c.55 0 1-.45 1-1"
               "v-3.5l4 4v-11l-4 4z";
    case Symbol::Dvr:
        return "M21 3H3c-1.1 0-2 .9-2 2v12c0 1.1.9 2 2 2h5v2h8v-2h5c1.1 0 2-.9 2-2V5c0-1.1-.9-2-2"
               "-2zm0 14H3V5h18v12zm-2-9H8v2h11V8zm0 4H8v2h11v-2zM7 8H5v2h2V8zm0 4H5v2h2v-2z";
    case Symbol::QrCode:
        return "M3 11h8V3H3v8zm2-6h4v4H5V5zM3 21h8v-8H3v8zm2-6h4v4H5v-4zM13 3v8h8V3h-8zm6 6h-4V5h4"
               "v4zm0 10h2v2h-2zm-6-6h2v2h-2zm2 2h2v2h-2zm-2 2h2v2h-2zm2 "
               "2h2v2h-2zm2-2h2v2h-2zm0-4h2"
               "v2h-2zm2 2h2v2h-2z";
    case Symbol::ContentPaste:
        return "M19 2h-4.18C14.4.84 13.3 0 12 0s-2.4.84-2.82 2H5c-1.1 0-2 .9-2 2v16c0 1.1.9 2 2 "
               "2h14"
               "c1.1 0 2-.9 2-2V4c0-1.1-.9-2-2-2zm-7 0c.55 0 1 .45 1 1s-.45 1-1 1-1-.45-1-1 .45-1 "
               "1-1z"
               "m7 18H5V4h2v3h10V4h2v16z";
    case Symbol::Calendar:
        return "M20 3h-1V1h-2v2H7V1H5v2H4c-1.1 0-2 .9-2 2v16c0 1.1.9 2 2 2h16c1.1 0 2-.9 "
               "2-2V5c0-1.1"
               "-.9-2-2-2zm0 18H4V8h16v13z";
    case Symbol::GpsFixed:
        return "M12 8a4 4 0 1 0 0 8 4 4 0 0 0 0-8zm8.94 3A9 9 0 0 0 13 3.06V1h-2v2.06A9 9 0 0 0 "
               "3.06 11H1v2h2.06A9 9 0 0 0 11 20.94V23h2v-2.06A9 9 0 0 0 20.94 13H23v-2h-2.06zM12 "
               "19a7 7 0 1 1 0-14 7 7 0 0 1 0 14z";
    // The same outline as Backup, so the two look alike and only the Symbol value tells them
    // apart; Cloud is this shape without the arrow cut out.
    case Symbol::CloudUpload:
        return "M19.35 10.04A7.49 7.49 0 0 0 12 4C9.11 4 6.6 5.64 5.35 8.04A5.99 5.99 0 0 0 0 "
               "14c0 3.31 2.69 6 6 6h13c2.76 0 5-2.24 5-5 0-2.64-2.05-4.78-4.65-4.96zM14 "
               "13v4h-4v-4H7"
               "l5-5 5 5h-3z";
    case Symbol::Archive:
        return "M20.54 5.23l-1.39-1.68C18.88 3.21 18.47 3 18 3H6c-.47 0-.88.21-1.16.55L3.46 "
               "5.23C3.17 5.57 3 6.02 3 6.5V19c0 1.1.9 2 2 2h14c1.1 0 2-.9 2-2V6.5c0-.48-.17-.93"
               "-.46-1.27zM12 17.5L6.5 12H10v-2h4v2h3.5L12 17.5zM5.12 5l.81-1h12l.94 1H5.12z";
    case Symbol::SelectAll:
        return "M3 5h2V3c-1.1 0-2 .9-2 2zm0 8h2v-2H3v2zm4 8h2v-2H7v2zM3 9h2V7H3v2zm10-6h-2v2h2V3z"
               "m6 0v2h2c0-1.1-.9-2-2-2zM5 21v-2H3c0 1.1.9 2 2 2zm-2-4h2v-2H3v2zM9 3H7v2h2V3zm2 "
               "18h2v-2h-2v2zm8-8h2v-2h-2v2zm0 8c1.1 0 2-.9 2-2h-2v2zm0-12h2V7h-2v2zm0 8h2v-2h-2v2"
               "zm-4 4h2v-2h-2v2zm0-16h2V3h-2v2zM7 17h10V7H7v10zm2-8h6v6H9V9z";
    case Symbol::CheckBoxOutlineBlank:
        return "M19 5v14H5V5h14m0-2H5c-1.1 0-2 .9-2 2v14c0 1.1.9 2 2 2h14c1.1 0 2-.9 2-2V5c0-1.1"
               "-.9-2-2-2z";
    case Symbol::Devices:
        return "M4 6h18V4H4c-1.1 0-2 .9-2 2v11H0v3h14v-3H4V6zm19 2h-6c-.55 0-1 .45-1 1v10c0 .55"
               ".45 1 1 1h6c.55 0 1-.45 1-1V9c0-.55-.45-1-1-1zm-1 9h-4v-7h4v7z";
    case Symbol::DevicesOther:
        return "M3 6h18V4H3c-1.1 0-2 .9-2 2v12c0 1.1.9 2 2 2h4v-2H3V6zm10 6H9v1.78c-.61.55-1 "
               "1.33-1 2.22s.39 1.67 1 2.22V20h4v-1.78c.61-.55 1-1.34 1-2.22s-.39-1.67-1-2.22V12z"
               "m-2 5.5c-.83 0-1.5-.67-1.5-1.5s.67-1.5 1.5-1.5 1.5.67 1.5 1.5-.67 1.5-1.5 1.5zM22 "
               "8h-6c-.5 0-1 .5-1 1v10c0 .5.5 1 1 1h6c.5 0 1-.5 1-1V9c0-.5-.5-1-1-1zm-1 10h-4v-8h4"
               "v8z";
    case Symbol::Home:
        return "M10 20v-6h4v6h5v-8h3L12 3 2 12h3v8z";
    case Symbol::ShowChart:
        return "M3.5 18.49l6-6.01 4 4L22 6.92l-1.41-1.41-7.09 7.97-4-4L2 16.99z";
    case Symbol::ViewList:
        return "M3 13h2v-2H3v2zm0 4h2v-2H3v2zm0-8h2V7H3v2zm4 4h14v-2H7v2zm0 4h14v-2H7v2zM7 "
               "7v2h14V7H7z";
    case Symbol::Bluetooth:
        return "M17.71 7.71L12 2h-1v7.59L6.41 5 5 6.41 10.59 12 5 17.59 6.41 19 11 14.41V22h1l5.71"
               "-5.71-4.3-4.29 4.3-4.29zM13 5.83l1.88 1.88L13 9.59V5.83zm1.88 10.46L13 18.17v-3.76"
               "l1.88 1.88z";
    case Symbol::SdCard:
        return "M18 2h-8L4.02 8 4 20c0 1.1.9 2 2 2h12c1.1 0 2-.9 2-2V4c0-1.1-.9-2-2-2zm-6 6h-2V4h2"
               "v4zm3 0h-2V4h2v4zm3 0h-2V4h2v4z";
    case Symbol::Computer:
        return "M20 18a2 2 0 0 0 1.99-2L22 6a2 2 0 0 0-2-2H4a2 2 0 0 0-2 2v10a2 2 0 0 0 2 2H0v2h24"
               "v-2h-4zM4 6h16v10H4V6z";
    case Symbol::MoreVert:
        return "M12 8a2 2 0 1 0 0-4 2 2 0 0 0 0 4zm0 2a2 2 0 1 0 0 4 2 2 0 0 0 0-4zm0 6a2 2 0 1 0 0"
               " 4 2 2 0 0 0 0-4z";
    case Symbol::FavoriteBorder:
        return "M16.5 3c-1.74 0-3.41.81-4.5 2.09C10.91 3.81 9.24 3 7.5 3 4.42 3 2 5.42 2 8.5c0 "
               "3.78 3.4 6.86 8.55 11.54L12 21.35l1.45-1.32C18.6 15.36 22 12.28 22 8.5 22 5.42 "
               "19.58 3 16.5 3zm-4.4 15.55l-.1.1-.1-.1C7.14 14.24 4 11.39 4 8.5 4 6.5 5.5 5 7.5 "
               "5c1.54 0 3.04.99 3.57 2.36h1.87C13.46 5.99 14.96 5 16.5 5c2 0 3.5 1.5 3.5 3.5 0 "
               "2.89-3.14 5.74-7.9 10.05z";
    case Symbol::PlaylistAdd:
        return "M14 10H2v2h12v-2zm0-4H2v2h12V6zm4 8v-4h-2v4h-4v2h4v4h2v-4h4v-2h-4zM2 16h8v-2H2v2z";
    case Symbol::PlaylistRemove:
        return "M14 10H3v2h11v-2zm0-4H3v2h11V6zM3 16h7v-2H3v2zm11.41 6L17 19.41 19.59 22 21 "
               "20.59 18.41 18 21 15.41 19.59 14 17 16.59 14.41 14 13 15.41 15.59 18 13 20.59 "
               "14.41 22z";
    case Symbol::Close:
        return "M19 6.41L17.59 5 12 10.59 6.41 5 5 6.41 10.59 12 5 17.59 6.41 19 12 13.41 17.59 "
               "19 19 17.59 13.41 12z";
    }
    // Reached only by a value that is none of the enumerators, such as a cast integer, since each
    // of them returns above.
    return "";
}

} // namespace

QIcon symbolIcon(Symbol symbol, const QColor& colour, int size) {
    // HexRgb writes #rrggbb and drops the alpha, so the alpha goes in on its own as fill-opacity:
    // red at alpha 128 gives #ff0000 and about 0.502. The plain %2 marker formats the number with
    // a decimal point in any locale, as SVG needs. Each arg fills the lowest marker left, so the
    // three calls must keep this order.
    const QByteArray svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 "
                                          "24 24\"><path fill=\"%1\" fill-opacity=\"%2\" "
                                          "d=\"%3\"/></svg>")
                               .arg(colour.name(QColor::HexRgb))
                               .arg(colour.alphaF())
                               .arg(QLatin1String(symbolIconPathOf(symbol)))
                               .toUtf8();
    QSvgRenderer renderer(svg);
    // Twice the size in both directions: size 24 gives 48 × 48 pixels, sharp on a screen with a
    // pixel ratio of 2 and scaled down on one with a ratio of 1.
    QPixmap pixmap(size * 2, size * 2);
    // Set before the painter opens, so that it works in logical units. Without it the drawing
    // below would cover only the top left quarter of the pixmap.
    pixmap.setDevicePixelRatio(2);
    // A new pixmap's contents are undefined, and the outline covers only part of it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scales the 24-unit grid to the size: at 18 a unit is 0.75 logical or 1.5 real pixels, so
    // Add's 2-unit bars come out 3 real pixels thick.
    renderer.render(&painter, QRectF(0, 0, size, size));
    return QIcon(pixmap);
}

SymbolView::SymbolView(Symbol symbol, const QColor& colour, int size, QWidget* parent)
    : SymbolView(symbol, symbolIcon(symbol, colour, size), size, parent) {}

// Nothing checks that the icon really shows the symbol; symbol() just repeats what was passed, so
// the caller has to keep the two matched.
SymbolView::SymbolView(Symbol symbol, QIcon icon, int size, QWidget* parent)
    : QWidget(parent), symbol_(symbol), icon_(std::move(icon)) {
    setFixedSize(size, size);
    // Presses and hovering pass through to the widget underneath, so a symbol laid over a
    // clickable row does not block it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Painted in the default Normal mode, so disabling the view does not grey the symbol. An icon
    // smaller than the view is centred, not enlarged.
    icon_.paint(&painter, rect());
}

// Draws a fresh icon on every call and leaves the button itself to sheetlessSymbolButton; only the
// style sheet is added here.
QToolButton* symbolButton(Symbol symbol, const QColor& colour, int size,
                          std::function<void()> action) {
    QToolButton* button =
        sheetlessSymbolButton(symbolIcon(symbol, colour, size), size, std::move(action));
    // The constant holds the braces alone, so the selector goes in front. The 6 px of padding
    // surround the icon, so size 24 asks for a button of at least 36 px.
    button->setStyleSheet(QStringLiteral("QToolButton ") + QLatin1String(kFlatSymbolButtonRule));
    return button;
}

QToolButton* sheetlessSymbolButton(const QIcon& icon, int size, std::function<void()> action) {
    // Made without a parent, so the caller must give it one, directly or through a widget's
    // layout; until then nothing deletes it.
    auto* button = new QToolButton;
    button->setIcon(icon);
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // The button is the connection's context, so the connection and the stored action end with it.
    // Whatever the action refers to must live at least as long as the button. The signal comes on
    // release over the button, or from the keyboard, and its checked flag is dropped.
    QObject::connect(button, &QToolButton::clicked, button, [action = std::move(action)] {
        // Calling an empty std::function throws, so a button given no action does nothing when
        // clicked.
        if (action) action();
    });
    return button;
}

} // namespace halvoro
