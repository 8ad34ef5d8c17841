#pragma once
#include <QApplication>

// The one place that catches: an exception escaping any event handler is shown in an
// error box titled with the application name, and the program goes on.
class TScrivetApplication : public QApplication {
    Q_OBJECT
public:
    TScrivetApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // The error text as the box shows it: a period is added when the last character
    // sorts after ".".
    static QString ErrorBoxText(const QString &what);
};
