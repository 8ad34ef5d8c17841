// SPDX-License-Identifier: MIT
#pragma once
// The shape of a page the view shows: whether it is of the one form the view reasons about
// (the template's head, then text and line breaks, the logo and the fields), and where its
// text region lies. See PageGrowth.h for what the view does with it.
#include <QByteArray>

#include <vector>

// What the view knows of the parse of a page it shows.
struct TPageShape {
    // False: the page holds something the view does not reason about; it is only ever
    // replaced by a whole new load.
    bool known = false;
    // From here up to footAt the body holds text and the tags "<br>" and "</br>" only:
    // every "<" there opens one of them or is text (not followed by a letter, "!", "/" or "?"). At
    // textFrom the parser reads text in the body with only html and body open: it is right behind
    // "<BODY>" or a void element's tag.
    qsizetype textFrom = 0;
    // Where the foot "</BODY></HTML>" starts; the page ends with it.
    qsizetype footAt = 0;
    // The tag name of the element right before textFrom ("IMG", "INPUT"), empty when
    // textFrom is the start of the body.
    QByteArray anchorTag;
    // The elements of the body before textFrom: the only ones that can be fields.
    int headElements = 0;
};

// The shape of page: known for a page of the form
//   <HTML><HEAD>[<style ...>...</style>]...</HEAD><BODY ...>items</BODY></HTML>
// where the items are text (any bytes but "<"), <br>, </br>, <img ...> and <input ...>.
TPageShape ScanPage(const QByteArray &page);

// True when page ends with the template's foot.
bool EndsWithFoot(const QByteArray &page);

// A "<" not followed by a letter, "!", "/" or "?" opens no tag: the tokenizer reads it as
// text.
bool IsTextLess(const QByteArray &page, qsizetype at, qsizetype end);

// True when page[from, end) holds only text, "<br>" and "</br>". Adds where each of the tags
// ends to breakEnds (when given).
bool TextRegion(const QByteArray &page, qsizetype from, qsizetype end,
                std::vector<qsizetype> *breakEnds);
