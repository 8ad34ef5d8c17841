#pragma once
// The page menu's own items, each a browser action on the page view shows when chosen.
#include <QKeySequence>
#include <QWebEnginePage>

class QAction;
class QMenu;
class QWebEngineContextMenuRequest;
class QWebEngineView;

QAction *AddWebItem(QMenu *menu, QWebEngineView *view, const QString &text,
                    QKeySequence::StandardKey keys, QWebEnginePage::WebAction action,
                    bool enabled = true);

// In a field: the usual editing menu, each item enabled as request allows.
void AddFieldItems(QMenu *menu, QWebEngineView *view, const QWebEngineContextMenuRequest &request);
