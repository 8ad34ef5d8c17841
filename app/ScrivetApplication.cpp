#include "ScrivetApplication.h"

#include <QIcon>
#include <QMessageBox>
#include <exception>

// The picture lives in this static library's resources, which the linker would leave out
// of the program unless something refers to them.
static void InitResources() {
    Q_INIT_RESOURCE(resources);
}

TScrivetApplication::TScrivetApplication(int &argc, char **argv) : QApplication(argc, argv) {
    // Only the application name: a display name would be appended to every window title.
    setApplicationName(QStringLiteral("Scrivet"));
    setWindowIcon(ProgramIcon());
}

QIcon TScrivetApplication::ProgramIcon() {
    InitResources();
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
        QMessageBox::critical(nullptr, applicationName(),
                              ErrorBoxText(QStringLiteral("Out of memory")));
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, applicationName(),
                              ErrorBoxText(QString::fromLocal8Bit(e.what())));
    }
    return false;
}
