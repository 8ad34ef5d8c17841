// SPDX-License-Identifier: MIT
#include "ScrivetApplication.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPixmapCache>
#include <QProcessEnvironment>
#include <QTranslator>
#include <cstdio>
#include <exception>

#include <unistd.h>

#include "ConfirmBox.h"

namespace {

QtMessageHandler g_nextHandler = nullptr;

// The engine's own note when its sandbox is off: the program's line has said so already,
// with the reason.
void DropSandboxNote(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtInfoMsg && text == QLatin1String("Sandboxing disabled by user."))
        return;
    if (g_nextHandler)
        g_nextHandler(type, context, text);
}

}  // namespace

const char TScrivetApplication::kSandboxOffNote[] =
    "Scrivet: running as root, so the web engine's sandbox is off "
    "(QTWEBENGINE_DISABLE_SANDBOX=1); run Scrivet as your own user to keep it on.";

bool TScrivetApplication::TurnsSandboxOff(unsigned euid, const QProcessEnvironment &env) {
    if (euid != 0 || env.contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")))
        return false;
    const QStringList flags =
        env.value(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")).split(u' ', Qt::SkipEmptyParts);
    return !flags.contains(QStringLiteral("--no-sandbox"));
}

bool TScrivetApplication::TurnsShaderCacheOff(const QProcessEnvironment &env) {
    for (const char *name : {"QT_DISABLE_SHADER_DISK_CACHE", "QSG_RHI_DISABLE_DISK_CACHE",
                             "QSG_RHI_PIPELINE_CACHE_SAVE", "QSG_RHI_PIPELINE_CACHE_LOAD"}) {
        if (env.contains(QString::fromLatin1(name)))
            return false;
    }
    return true;
}

void TScrivetApplication::PrepareEnvironment() {
    if (TurnsShaderCacheOff(QProcessEnvironment::systemEnvironment())) {
        qputenv("QT_DISABLE_SHADER_DISK_CACHE", "1");
        qputenv("QSG_RHI_DISABLE_DISK_CACHE", "1");
    }
    if (TurnsSandboxOff(::geteuid(), QProcessEnvironment::systemEnvironment())) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        std::fprintf(stderr, "%s\n", kSandboxOffNote);
        g_nextHandler = qInstallMessageHandler(DropSandboxNote);
    }
}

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
    // The engine's dump of its set-up (GL, surface, flags) at every start is for those
    // who ask for it in QT_LOGGING_RULES, whose rules come after these and so win; its
    // warnings and errors still show.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

QString TScrivetApplication::LoadTranslations(const QStringList &languages) {
    for (const QString &language : languages) {
        const QString name = QLocale(language).name();
        if (name.startsWith(QLatin1String("en")) || name == u'C')
            return {};
        // "de_AT" falls back to scrivet_de by itself.
        auto *own = new QTranslator(this);
        if (!own->load(QStringLiteral("scrivet_") + name, QStringLiteral(":/i18n"))) {
            delete own;
            continue;
        }
        installTranslator(own);
        // Qt's texts: the dialogs, the buttons of the boxes, the page setup.
        auto *qt = new QTranslator(this);
        if (qt->load(QStringLiteral("qtbase_") + name,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            installTranslator(qt);
        else
            delete qt;
        return own->language();
    }
    return {};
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
        QMessageBox::critical(BoxOwner(), applicationName(), ErrorBoxText(tr("Out of memory")));
    } catch (const std::exception &e) {
        QMessageBox::critical(BoxOwner(), applicationName(),
                              ErrorBoxText(QString::fromLocal8Bit(e.what())));
    }
    return false;
}
