#include "ConfirmBox.h"

#include <QMessageBox>
#include <QPushButton>

void ShowConfirmBox(const QString &text) {
    // No parent: application-modal and centred on the screen.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text);
    box.setObjectName(QStringLiteral("ConfirmBox"));
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}
