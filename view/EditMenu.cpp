#include "EditMenu.h"

#include <QAction>
#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineView>

QAction *AddWebItem(QMenu *menu, QWebEngineView *view, const QString &text,
                    QKeySequence::StandardKey keys, QWebEnginePage::WebAction action,
                    bool enabled) {
    QAction *item = menu->addAction(text);
    item->setShortcut(keys);
    item->setEnabled(enabled);
    QObject::connect(item, &QAction::triggered, view,
                     [view, action] { view->page()->triggerAction(action); });
    return item;
}

void AddFieldItems(QMenu *menu, QWebEngineView *view, const QWebEngineContextMenuRequest &request) {
    const auto flags = request.editFlags();
    using Flag = QWebEngineContextMenuRequest;
    using Page = QWebEnginePage;
    AddWebItem(menu, view, QStringLiteral("Undo"), QKeySequence::Undo, Page::Undo,
               flags & Flag::CanUndo);
    AddWebItem(menu, view, QStringLiteral("Redo"), QKeySequence::Redo, Page::Redo,
               flags & Flag::CanRedo);
    menu->addSeparator();
    AddWebItem(menu, view, QStringLiteral("Cut"), QKeySequence::Cut, Page::Cut,
               flags & Flag::CanCut);
    AddWebItem(menu, view, QStringLiteral("Copy"), QKeySequence::Copy, Page::Copy,
               flags & Flag::CanCopy);
    AddWebItem(menu, view, QStringLiteral("Paste"), QKeySequence::Paste, Page::Paste,
               flags & Flag::CanPaste);
    menu->addSeparator();
    AddWebItem(menu, view, QStringLiteral("Select All"), QKeySequence::SelectAll, Page::SelectAll,
               flags & Flag::CanSelectAll);
}
