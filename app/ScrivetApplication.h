#pragma once
#include <QApplication>

class QIcon;

// The one place that catches: an exception escaping any event handler is shown in an
// error box titled with the application name, and the program goes on. Every window,
// the boxes and the print preview included, carries the program's icon. Pictures that
// widgets draw are kept in no cache, which would hold those of every closed dialog.
class TScrivetApplication : public QApplication {
    Q_OBJECT
public:
    TScrivetApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // The error text as the box shows it: a period is added when the last character
    // sorts after ".".
    static QString ErrorBoxText(const QString &what);

    // The icon theme's org.scrivet.Scrivet where one has it (an installed program),
    // else the picture built into the program.
    static QIcon ProgramIcon();
};
