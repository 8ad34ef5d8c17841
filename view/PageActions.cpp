// SPDX-License-Identifier: MIT
#include "PageActions.h"

#include <QAction>

namespace {

// Makes each command once as a QAction owned by the TPageActions object and connects none of them,
// so whoever uses an action connects to it. Find, print, save and open take the platform's own key
// lists, which may hold several keys or none; the find steps and the zoom have fixed keys.
QAction *Make(QObject *parent, const QString &text, const QList<QKeySequence> &keys) {
    auto *action = new QAction(text, parent);
    action->setShortcuts(keys);
    return action;
}

}  // namespace

// Ctrl+= stands beside Ctrl++ because many keyboards have plus on the shifted equals key.
TPageActions::TPageActions(QObject *parent)
    : QObject(parent),
      find(Make(this, tr("Find..."), QKeySequence::keyBindings(QKeySequence::Find))),
      findNext(Make(this, tr("Find Next"), {QKeySequence(Qt::Key_F3)})),
      findPrevious(Make(this, tr("Find Previous"), {QKeySequence(Qt::SHIFT | Qt::Key_F3)})),
      zoomIn(Make(this, tr("Zoom In"),
                  {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)})),
      zoomOut(Make(this, tr("Zoom Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)})),
      zoomReset(Make(this, tr("Actual Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)})),
      print(Make(this, tr("Print..."), QKeySequence::keyBindings(QKeySequence::Print))),
      savePdf(Make(this, tr("Save as PDF..."), QKeySequence::keyBindings(QKeySequence::Save))),
      earlier(
          Make(this, tr("Earlier Printouts..."), QKeySequence::keyBindings(QKeySequence::Open))) {}
