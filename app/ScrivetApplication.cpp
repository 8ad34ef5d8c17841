#include "ScrivetApplication.h"

#include <QIcon>
#include <QMessageBox>
#include <QPixmapCache>
#include <exception>

#include "ConfirmBox.h"

TScrivetApplication::TScrivetApplication(int &argc, char **argv) : QApplication(argc, argv) {
    // Only the application name: a display name would be appended to every window title.
    setApplicationName(QStringLiteral("Scrivet"));
    setWindowIcon(ProgramIcon());
    // No pixmap cache. Qt files every icon picture a widget draws under the key of that
    // picture; a dialog's pictures die with it, yet their entries stay until the cache is
    // full at 10 MB, and their keys for good: about 45 KB for each print preview, which
    // an hour's printing turned into megabytes. The program's few widgets draw their
    // pictures afresh at no cost that shows.
    QPixmapCache::setCacheLimit(0);
}

QIcon TScrivetApplication::ProgramIcon() {
    return QIcon::fromTheme(QStringLiteral("org.scrivet.Scrivet"),
                            QIcon(QStringLiteral(":/scrivet.png")));
}

QString TScrivetApplication::ErrorBoxText(const QString &what) {
    if (!what.isEmpty() && what.back() > u'.')
        return what + u'.';
    return what;
}

bool TScrivetApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc &) {
        QMessageBox::critical(BoxOwner(), applicationName(),
                              ErrorBoxText(QStringLiteral("Out of memory")));
    } catch (const std::exception &e) {
        QMessageBox::critical(BoxOwner(), applicationName(),
                              ErrorBoxText(QString::fromLocal8Bit(e.what())));
    }
    return false;
}
