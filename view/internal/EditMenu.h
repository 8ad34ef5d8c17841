// SPDX-License-Identifier: MIT
#pragma once
// The page menu's editing items: the browser's own actions of the page a view shows, under
// the usual texts and keys, each enabled as the menu's request allows.
class QMenu;
class QWebEngineContextMenuRequest;
class QWebEngineView;

// Outside a field: "Copy" and "Select All"; without a request, as the page's actions are.
void AddPageItems(QMenu *menu, QWebEngineView *view, const QWebEngineContextMenuRequest *request);
// In a field: the usual editing menu.
void AddFieldItems(QMenu *menu, QWebEngineView *view, const QWebEngineContextMenuRequest &request);
