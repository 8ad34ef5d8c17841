// SPDX-License-Identifier: MIT
#pragma once
// The preview's own toolbar buttons, first to last: what each one is, says and does by key.
#include <QIcon>
#include <QKeySequence>
#include <QList>

// One button of the toolbar: its text (translated where it is shown, in TPrintPreview's
// context), its icon's name (Qt's own preview names its pictures as the icon themes do), its
// keys, and the group of buttons of which one is on. The one without a text stands for the
// page field and the page count.
struct TPreviewButton {
    const char *id;
    const char *text;
    const char *icon;
    QList<QKeySequence> keys;
    const char *group = nullptr;
};

QList<TPreviewButton> PreviewButtons();

// The theme's icon of that name, else the picture Qt's own preview has under it.
QIcon ButtonIcon(const char *name);
