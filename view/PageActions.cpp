#include "PageActions.h"

#include <QAction>

namespace {

QAction *Make(QObject *parent, const QString &text, const QList<QKeySequence> &keys) {
    auto *action = new QAction(text, parent);
    action->setShortcuts(keys);
    return action;
}

}  // namespace

TPageActions::TPageActions(QObject *parent)
    : QObject(parent),
      find(Make(this, QStringLiteral("Find..."), QKeySequence::keyBindings(QKeySequence::Find))),
      findNext(Make(this, QStringLiteral("Find Next"), {QKeySequence(Qt::Key_F3)})),
      findPrevious(
          Make(this, QStringLiteral("Find Previous"), {QKeySequence(Qt::SHIFT | Qt::Key_F3)})),
      zoomIn(Make(this, QStringLiteral("Zoom In"),
                  {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)})),
      zoomOut(Make(this, QStringLiteral("Zoom Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)})),
      zoomReset(Make(this, QStringLiteral("Actual Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)})),
      print(Make(this, QStringLiteral("Print..."), QKeySequence::keyBindings(QKeySequence::Print))),
      savePdf(Make(this, QStringLiteral("Save as PDF..."),
                   QKeySequence::keyBindings(QKeySequence::Save))),
      earlier(Make(this, QStringLiteral("Earlier Printouts..."),
                   QKeySequence::keyBindings(QKeySequence::Open))) {}
