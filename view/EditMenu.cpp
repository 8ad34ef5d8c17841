// SPDX-License-Identifier: MIT
#include "EditMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <initializer_list>

namespace {

using Flag = QWebEngineContextMenuRequest;
using Page = QWebEnginePage;

struct TItem {
    const char *text;
    QKeySequence::StandardKey keys;
    Page::WebAction action;
    Flag::EditFlag allowed;
    // A separator goes before the item.
    bool newGroup;
};

void AddItems(QMenu *menu, QWebEngineView *view, const QWebEngineContextMenuRequest *request,
              std::initializer_list<TItem> items) {
    for (const TItem &item : items) {
        if (item.newGroup)
            menu->addSeparator();
        QAction *action = view->page()->action(item.action);
        // The browser's texts differ ("Select all") and it gives its actions no keys: the
        // keys shown are those the page itself answers to.
        action->setText(QCoreApplication::translate("EditMenu", item.text));
        action->setShortcut(item.keys);
        // As the browser's own menu does: the action alone is on whenever the page has the
        // focus (Redo with nothing to redo); the request says what can be done here.
        if (request)
            action->setEnabled(request->editFlags().testFlag(item.allowed));
        menu->addAction(action);
    }
}

}  // namespace

void AddPageItems(QMenu *menu, QWebEngineView *view, const QWebEngineContextMenuRequest *request) {
    AddItems(menu, view, request,
             {
                 {QT_TRANSLATE_NOOP("EditMenu", "Copy"), QKeySequence::Copy, Page::Copy,
                  Flag::CanCopy, false},
                 {QT_TRANSLATE_NOOP("EditMenu", "Select All"), QKeySequence::SelectAll,
                  Page::SelectAll, Flag::CanSelectAll, false},
             });
}

void AddFieldItems(QMenu *menu, QWebEngineView *view, const QWebEngineContextMenuRequest &request) {
    AddItems(menu, view, &request,
             {
                 {QT_TRANSLATE_NOOP("EditMenu", "Undo"), QKeySequence::Undo, Page::Undo,
                  Flag::CanUndo, false},
                 {QT_TRANSLATE_NOOP("EditMenu", "Redo"), QKeySequence::Redo, Page::Redo,
                  Flag::CanRedo, false},
                 {QT_TRANSLATE_NOOP("EditMenu", "Cut"), QKeySequence::Cut, Page::Cut, Flag::CanCut,
                  true},
                 {QT_TRANSLATE_NOOP("EditMenu", "Copy"), QKeySequence::Copy, Page::Copy,
                  Flag::CanCopy, false},
                 {QT_TRANSLATE_NOOP("EditMenu", "Paste"), QKeySequence::Paste, Page::Paste,
                  Flag::CanPaste, false},
                 {QT_TRANSLATE_NOOP("EditMenu", "Select All"), QKeySequence::SelectAll,
                  Page::SelectAll, Flag::CanSelectAll, true},
             });
}
