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
    using Flag = QWebEngineContextMenuRequest;
    using Page = QWebEnginePage;
    static const struct {
        const char *text;
        QKeySequence::StandardKey keys;
        Page::WebAction action;
        Flag::EditFlag allowed;
        // A separator goes before the item.
        bool newGroup;
    } kItems[] = {
        {"Undo", QKeySequence::Undo, Page::Undo, Flag::CanUndo, false},
        {"Redo", QKeySequence::Redo, Page::Redo, Flag::CanRedo, false},
        {"Cut", QKeySequence::Cut, Page::Cut, Flag::CanCut, true},
        {"Copy", QKeySequence::Copy, Page::Copy, Flag::CanCopy, false},
        {"Paste", QKeySequence::Paste, Page::Paste, Flag::CanPaste, false},
        {"Select All", QKeySequence::SelectAll, Page::SelectAll, Flag::CanSelectAll, true},
    };
    const auto flags = request.editFlags();
    for (const auto &item : kItems) {
        if (item.newGroup)
            menu->addSeparator();
        AddWebItem(menu, view, QString::fromLatin1(item.text), item.keys, item.action,
                   flags.testFlag(item.allowed));
    }
}
