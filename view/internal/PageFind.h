// SPDX-License-Identifier: MIT
#pragma once
// Finding text in the shown page. The browser's own find moves the view to its match
// whenever it is asked again, and the page grows while the user reads it; so the page
// finds by itself, in the script world the view's other scripts use, and the view only
// moves when the user asks for the next or previous match: typing does not pull the view
// away from the end of a printout that is still coming in.
#include <QString>

#include <optional>

class QVariant;

enum class TFindMode {
    // A new text: its first match becomes current; nothing moves.
    Typed,
    // A new text: its first match becomes current and comes into view.
    First,
    // The current match moves on (back), wrapping at the ends, and is brought into view.
    Next,
    Previous,
    // The page grew: the matches are counted again, the current one stays; nothing moves.
    Grown,
    // A new page: counted afresh, the first match current; nothing moves.
    Loaded,
    // The text the find was closed with, again: the match that was current stays current.
    Resumed,
    // The marks go; Close also selects the current match.
    Clear,
    Close,
};

// Runs a find of text on the page, with the find machinery that find.js installs into
// every page. Its answer goes to ReadFindCount.
QString FindScript(const QString &text, TFindMode mode);

// What a find counted: the current match (1-based, 0 for none) and the number of matches.
struct TFindCount {
    int current = 0;
    int total = 0;
};
// The count a find answered; none when the script failed or gave no answer.
std::optional<TFindCount> ReadFindCount(const QVariant &answer);
