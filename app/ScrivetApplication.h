// SPDX-License-Identifier: MIT
#pragma once
#include <QApplication>

class QIcon;
class QProcessEnvironment;

// The one place that catches: an exception escaping any event handler is shown in an
// error box titled with the application name, and the program goes on. Every window,
// the boxes and the print preview included, carries the program's icon. Pictures that
// widgets draw are kept in no cache, which would hold those of every closed dialog.
class TScrivetApplication : public QApplication {
    Q_OBJECT
public:
    TScrivetApplication(int &argc, char **argv);

    // Must run before the application object: what the web engine reads from the
    // environment when it starts. As root the engine refuses to start with its sandbox on,
    // so unless the sandbox was configured otherwise it is turned off, and one line on
    // standard error says so. Qt's shader disk cache is turned off (TurnsShaderCacheOff).
    static void PrepareEnvironment();
    // True when a program run by the user euid in env has to turn the sandbox off itself:
    // root, with neither QTWEBENGINE_DISABLE_SANDBOX set nor --no-sandbox among the
    // engine's flags.
    static bool TurnsSandboxOff(unsigned euid, const QProcessEnvironment &env);
    // The line that says so.
    static const char kSandboxOffNote[];
    // True when the program turns Qt's shader disk cache off in env: the program draws no
    // Qt Quick, and the cache would sync its files on the window's thread at a first start
    // (seconds on a slow disk). A user who set the cache's own variables keeps them.
    static bool TurnsShaderCacheOff(const QProcessEnvironment &env);
    bool notify(QObject *receiver, QEvent *event) override;

    // The error text as the box shows it: a period is added when the last character
    // sorts after ".".
    static QString ErrorBoxText(const QString &what);

    // The window's language: the first of languages (most wanted first, as
    // QLocale::uiLanguages gives them) that the program is translated into, with Qt's own
    // translation of its dialogs for it where the system has one. English, the language
    // the program is written in, ends the search: it needs no translation. Returns the
    // language taken, empty for English.
    QString LoadTranslations(const QStringList &languages);
    // The icon theme's org.scrivet.Scrivet where one has it (an installed program),
    // else the picture built into the program.
    static QIcon ProgramIcon();
};
