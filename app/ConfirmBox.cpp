#include "ConfirmBox.h"

#include <QMessageBox>
#include <QPixmapCache>
#include <QPushButton>
#include <QScopeGuard>

void ShowConfirmBox(const QString &text) {
    // Qt's pixmap cache keeps every icon picture a widget draws under the key of that
    // picture; the box's pictures die with it, their entries are never found again and stay
    // until the cache is full at 10 MB. Dropped with the box.
    const auto dropPictures = qScopeGuard([] { QPixmapCache::clear(); });
    // No parent: application-modal and centred on the screen.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text);
    box.setObjectName(QStringLiteral("ConfirmBox"));
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}
