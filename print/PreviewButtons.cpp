// SPDX-License-Identifier: MIT
#include "PreviewButtons.h"

#include <QCoreApplication>
#include <QString>

// Holds the preview toolbar as a table and finds the icons for it. TPrintPreview's constructor
// walks the table in order, makes a QAction of each entry with a text and keeps it under its id.
// Slots and button states are later looked up by those same ids, so an id renamed here must be
// renamed there too: the lookup gives null for an unknown one. Entries with the same group string
// share one QActionGroup and become checkable.
QList<TPreviewButton> PreviewButtons() {
    using K = QKeySequence;
    // The texts are only marked here; tr() translates them when the actions are made. The first
    // key of a list is the one the tooltip shows, so Zoom In names Ctrl and Plus while Ctrl and
    // Equal works as well.
    return {
        {"fitWidth",
         QT_TRANSLATE_NOOP("TPrintPreview", "Fit Width"),
         "zoom-fit-width",
         {K(Qt::ALT | Qt::Key_W)},
         "fit"},
        {"fitPage",
         QT_TRANSLATE_NOOP("TPrintPreview", "Fit Page"),
         "zoom-fit-page",
         {K(Qt::ALT | Qt::Key_F)},
         "fit"},
        {"zoomIn",
         QT_TRANSLATE_NOOP("TPrintPreview", "Zoom In"),
         "zoom-in",
         {K(Qt::CTRL | Qt::Key_Plus), K(Qt::CTRL | Qt::Key_Equal)}},
        {"zoomOut",
         QT_TRANSLATE_NOOP("TPrintPreview", "Zoom Out"),
         "zoom-out",
         {K(Qt::CTRL | Qt::Key_Minus)}},
        {"portrait",
         QT_TRANSLATE_NOOP("TPrintPreview", "Portrait"),
         "layout-portrait",
         {K(Qt::ALT | Qt::Key_O)},
         "orientation"},
        {"landscape",
         QT_TRANSLATE_NOOP("TPrintPreview", "Landscape"),
         "layout-landscape",
         {K(Qt::ALT | Qt::Key_L)},
         "orientation"},
        {"firstPage",
         QT_TRANSLATE_NOOP("TPrintPreview", "First Page"),
         "go-first",
         {K(Qt::CTRL | Qt::Key_Home)}},
        {"previousPage",
         QT_TRANSLATE_NOOP("TPrintPreview", "Previous Page"),
         "go-previous",
         {K(Qt::Key_PageUp)}},
        {"page", nullptr, nullptr, {}},
        {"nextPage",
         QT_TRANSLATE_NOOP("TPrintPreview", "Next Page"),
         "go-next",
         {K(Qt::Key_PageDown)}},
        {"lastPage",
         QT_TRANSLATE_NOOP("TPrintPreview", "Last Page"),
         "go-last",
         {K(Qt::CTRL | Qt::Key_End)}},
        {"singlePage",
         QT_TRANSLATE_NOOP("TPrintPreview", "Single Page"),
         "view-pages-single",
         {K(Qt::ALT | Qt::Key_1)},
         "view"},
        {"facingPages",
         QT_TRANSLATE_NOOP("TPrintPreview", "Facing Pages"),
         "view-pages-facing",
         {K(Qt::ALT | Qt::Key_2)},
         "view"},
        {"allPages",
         QT_TRANSLATE_NOOP("TPrintPreview", "All Pages"),
         "view-pages-overview",
         {K(Qt::ALT | Qt::Key_3)},
         "view"},
        {"pageSetup",
         QT_TRANSLATE_NOOP("TPrintPreview", "Page Setup..."),
         "page-setup",
         {K(Qt::ALT | Qt::Key_U)}},
    };
}

// The theme's icon of that name, else the picture Qt's own preview has under it.
QIcon ButtonIcon(const char *name) {
    // %1 takes the icon's name and %2 the size: "zoom-in" gives zoom-in-24.png and zoom-in-32.png.
    const QString qt =
        QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/%1-%2.png");
    QIcon fallback;
    for (const int size : {24, 32})
        fallback.addFile(qt.arg(QLatin1String(name)).arg(size), QSize(size, size));
    // The fallback is used only when the theme has no icon of that name.
    return QIcon::fromTheme(QLatin1String(name), fallback);
}
