// SPDX-License-Identifier: MIT
#pragma once
// When a new page is the shown one grown at the end of its body, the view changes only
// the tail of the live document. This is the part that needs no browser: which pages the
// view can reason about, and what of the live document an update replaces.
//
// The HTML parser's state at a point of a page depends only on the bytes before it. So
// where two pages agree up to a point at which the parser of the shown page is in its
// plainest state (inside the body, no element open but html and body, reading text), the
// new page's document is the shown one up to there, plus what the browser's own parser
// makes of the new bytes from there on in the context of the body.
#include <QByteArray>
#include <QString>

#include <string_view>

#include "PagePart.h"
#include "PageShape.h"

class QVariant;

// How the live document of the shown page becomes that of the next one.
struct TPageGrowth {
    bool possible = false;
    // Where the pages' parse restarts: right behind a "<br>" or "</br>" of the shown page
    // (or at its textFrom), before the first byte in which the pages differ.
    qsizetype restartAt = 0;
    // False: restartAt is right behind a line break or at textFrom. True: it is inside the
    // text that follows one (a line longer than a tail may carry: a device that ends its
    // lines with CR alone prints one line), at a byte behind which the parser reads text
    // afresh, so that the shown page's last text is its text up to there plus the tail's.
    bool withinText = false;
    // The element before the text restartAt is in: "BR", or the shape's anchorTag.
    QByteArray anchorTag;
    // The "<br>" and "</br>" of the shown page from restartAt on: the elements that follow
    // the anchor in the live document.
    int elementsAfter = 0;
    // Both pages from restartAt to their end, foot included.
    QByteArray shownTail;
    QByteArray nextTail;
    // The shape of the next page once shown.
    TPageShape nextShape;
    // Lines that go from the front first (PlanCutGrowth): dropLines lines after the first
    // dropAfter lines of the text region; none when 0. Then the bytes dropText make go from
    // the start of the text after them (one line longer than the part holds); none when
    // empty.
    int dropAfter = 0;
    int dropLines = 0;
    QByteArray dropText;
};

// The longest tail, from the restart point to the end, that a growth carries: a tick's
// printout is well under it.
constexpr qsizetype kMaxGrowthTail = qsizetype(256) * 1024;

// The growth from shown (of the given shape) to next, possible when next is shown grown
// at the end of its body: the same up to a point inside the text region, the rest text,
// "<br>" and "</br>", and not shorter; and the new tail at most kMaxGrowthTail long, from
// the last line break before the first changed byte or, where that is further back, from
// inside the text after it.
TPageGrowth PlanGrowth(const QByteArray &shown, const TPageShape &shape, const QByteArray &next);

// The growth from shown to next where next's report is shown's without the dropped bytes
// that start its report at reportAt (whole lines, a line break their last bytes, then
// maybe the start of the next line's text, without markup, up to a byte behind which the
// parser reads afresh), grown at the end: the same head, shown's report from reportAt +
// dropped on, then the growth. The live document lets go of those lines and that text in
// place, then grows.
TPageGrowth PlanCutGrowth(const QByteArray &shown, const TPageShape &shape, qsizetype reportAt,
                          qsizetype dropped, const QByteArray &next);

// The growth from the shown page to the next, each with where its report's part stands:
// PlanCutGrowth when the next part let go of lines (its report starting where the shown
// one's does), PlanGrowth when neither did, else none.
TPageGrowth PlanNextPage(const QByteArray &shown, const TPageShape &shape,
                         const TPagePart &shownPart, const QByteArray &next,
                         const TPagePart &nextPart);

// A long page's early lines are laid out in blocks of their own (see growth.js): kBlockLines
// lines a block, while at least kFlatLines stay after the last one as they came. A growth
// lays out the blocks as they stand and the lines after them: 250 of each keeps a new
// line's time at a page of some MiB close to that at 10 KB.
constexpr qsizetype kBlockLines = 250;
constexpr qsizetype kFlatLines = 250;
// A block's markup: kBlockOpen, its lines with their breaks, kBlockClose. The element after
// the block ends the line the block stands on (see growth.js).
inline constexpr std::string_view kBlockOpen = "<div style=\"display:inline-block;width:100%\">";
inline constexpr std::string_view kBlockClose = "</div><span></span>";
// The blocks stand together in one box, kBoxOpen before the first and kBoxClose after the
// last, so that the body's own line holds only the lines after them (see growth.js).
inline constexpr std::string_view kBoxOpen = "<section style=\"position:relative\">";
inline constexpr std::string_view kBoxClose = "</section>";

// The blocks' sizes and markup as growth.js reads them, the statement put before it.
QString BlockDefinitions();

// The page as the view serves it for a whole load: the lines of a long one in the blocks
// growth.js puts them into as the page grows, in the same places, so that the browser lays
// them out once and a growth finds the document it would have made. Any other page is
// served as it is.
QByteArray WithLinesInBlocks(const QByteArray &page, const TPageShape &shape);

// The call, run in the page, of growth.js's function that turns the live document of the
// shown page into the next page's. It first checks that the document's tail is what the
// shown bytes make of it and changes nothing when it is not. It keeps the nodes that stay
// as they are (and so a selection in them), resets the input fields as a fresh load leaves
// them, and keeps the end of the page in view when it was in view.
QString GrowthCall(const TPageGrowth &growth);

// Whether the growth call answered that the live document is the next page's; false
// when nothing was changed.
bool ReadGrowthAnswer(const QVariant &answer);

// The call that scrolls the page to its end.
QString ScrollToEndCall();

// Whether the answer of the end-in-view call says the end of the page is in view.
bool ReadEndInView(const QVariant &answer);
