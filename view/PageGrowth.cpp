// SPDX-License-Identifier: MIT
#include "PageGrowth.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

#include <cstring>
#include <string_view>
#include <vector>

#include "PageCall.h"
#include "PageTemplate.h"
#include "ReportPart.h"

// A report's part lets go of whole blocks of lines, which the page then lets go of in place.
static_assert(kBlockLines == kPartLines);

namespace {

constexpr auto kFoot = kPageFoot;

// The length of the line break tag at page[at], 0 when there is none.
qsizetype LineBreakAt(const QByteArray &page, qsizetype at) {
    const QByteArrayView rest = QByteArrayView(page).sliced(at);
    return rest.startsWith("<br>") ? 4 : rest.startsWith("</br>") ? 5 : 0;
}

// Where the parse of text may restart: behind page[at - 1] the tokenizer reads text
// afresh, and what it made of the bytes before is not changed by the bytes after. Behind
// a letter or digit a character reference may go on, behind "&" or "#" one starts, behind
// "<" or "</" a tag, and a CR is joined with the LF after it.
bool TextRestartsAt(const QByteArray &page, qsizetype at) {
    const char c = page.at(at - 1);
    const bool alphanumeric =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return !alphanumeric && c != '&' && c != '#' && c != '<' && c != '\r' &&
           !(c == '/' && page.at(at - 2) == '<');
}

// The length of the longest common prefix of a[0, size) and b[0, size).
qsizetype CommonPrefix(const char *a, const char *b, qsizetype size) {
    // Whole blocks by memcmp, which is many times faster than a loop over bytes.
    constexpr qsizetype kBlock = 4096;
    qsizetype at = 0;
    while (at + kBlock <= size && std::memcmp(a + at, b + at, kBlock) == 0)
        at += kBlock;
    while (at < size && a[at] == b[at])
        ++at;
    return at;
}

}  // namespace

TPageGrowth PlanGrowth(const QByteArray &shown, const TPageShape &shape, const QByteArray &next) {
    TPageGrowth growth;
    if (!shape.known || shape.footAt + qsizetype(kFoot.size()) != shown.size() ||
        next.size() < shown.size() || !EndsWithFoot(next))
        return growth;
    // The first byte in which the pages differ, at most the start of the shown foot.
    const qsizetype limit = shape.footAt;
    const qsizetype same = CommonPrefix(shown.constData(), next.constData(), limit);
    if (same < shape.textFrom)
        return growth;
    // The last line break that ends at or before it: in the text region a "<" opens a
    // line break or stands for itself.
    qsizetype restart = shape.textFrom;
    for (qsizetype before = same; before > shape.textFrom;) {
        const qsizetype open = shown.lastIndexOf('<', before - 1);
        if (open < shape.textFrom)
            break;
        const qsizetype length = LineBreakAt(shown, open);
        if (length > 0 && open + length <= same) {
            restart = open + length;
            break;
        }
        before = open;
    }
    // The tails travel to the page as one script: a long one is a read of its own, which a
    // whole load streams to the browser instead. Where the line before the change is that
    // long, the tails start inside its text instead.
    qsizetype from = restart;
    if (next.size() - restart > kMaxGrowthTail) {
        from = same;
        while (from > restart && !TextRestartsAt(shown, from))
            --from;
        if (from == restart || next.size() - from > kMaxGrowthTail)
            return growth;
    }
    const qsizetype nextFoot = next.size() - qsizetype(kFoot.size());
    std::vector<qsizetype> after;
    if (!TextRegion(shown, from, shape.footAt, &after) ||
        !TextRegion(next, from, nextFoot, nullptr))
        return growth;
    growth.possible = true;
    growth.restartAt = from;
    growth.withinText = from > restart;
    growth.anchorTag = restart > shape.textFrom ? QByteArray("BR") : shape.anchorTag;
    growth.elementsAfter = int(after.size());
    growth.shownTail = shown.mid(from);
    growth.nextTail = next.mid(from);
    growth.nextShape = shape;
    growth.nextShape.footAt = nextFoot;
    return growth;
}

TPageGrowth PlanCutGrowth(const QByteArray &shown, const TPageShape &shape, qsizetype reportAt,
                          qsizetype dropped, const QByteArray &next) {
    if (!shape.known || reportAt < shape.textFrom || dropped <= 0 ||
        reportAt + dropped > shape.footAt)
        return {};
    // Whole lines, then the start of the next line's text where one line is longer than the
    // part holds: text alone, cut where the parser reads the rest afresh, or before a
    // character reference (which ends any reference before it).
    const QByteArrayView gone = QByteArrayView(shown).sliced(reportAt, dropped);
    const qsizetype lastBreak = gone.lastIndexOf(QByteArrayView("<br>"));
    const qsizetype lineBytes = lastBreak < 0 ? 0 : lastBreak + 4;
    const QByteArrayView text = gone.sliced(lineBytes);
    const qsizetype cutAt = reportAt + dropped;
    if (text.contains('<') ||
        (!text.isEmpty() && !TextRestartsAt(shown, cutAt) && shown.at(cutAt) != '&'))
        return {};
    std::vector<qsizetype> before, lines;
    if (!TextRegion(shown, shape.textFrom, reportAt, &before) ||
        !TextRegion(shown, reportAt, reportAt + lineBytes, &lines) ||
        (lineBytes > 0 && lines.back() != reportAt + lineBytes))
        return {};
    QByteArray cut;
    cut.reserve(shown.size() - dropped);
    cut.append(shown.constData(), reportAt)
        .append(QByteArrayView(shown).sliced(reportAt + dropped));
    TPageShape cutShape = shape;
    cutShape.footAt -= dropped;
    TPageGrowth growth = PlanGrowth(cut, cutShape, next);
    if (growth.possible) {
        growth.dropAfter = int(before.size());
        growth.dropLines = int(lines.size());
        growth.dropText = text.toByteArray();
    }
    return growth;
}

TPageGrowth PlanNextPage(const QByteArray &shown, const TPageShape &shape,
                         const TPagePart &shownPart, const QByteArray &next,
                         const TPagePart &nextPart) {
    const qint64 dropped = nextPart.earlierBytes - shownPart.earlierBytes;
    if (dropped == 0)
        return PlanGrowth(shown, shape, next);
    if (dropped < 0 || shownPart.reportAt < 0 || nextPart.reportAt != shownPart.reportAt)
        return {};
    return PlanCutGrowth(shown, shape, shownPart.reportAt, qsizetype(dropped), next);
}

QByteArray WithLinesInBlocks(const QByteArray &page, const TPageShape &shape) {
    std::vector<qsizetype> breakEnds;
    if (!shape.known || !TextRegion(page, shape.textFrom, shape.footAt, &breakEnds))
        return page;
    const qsizetype count = qsizetype(breakEnds.size());
    // Behind a field or the logo the first block starts with the line after the next break.
    const qsizetype from = shape.headElements > 0 ? 1 : 0;
    if (from + kBlockLines > count - kFlatLines)
        return page;
    const auto markup = [](QByteArray &to, std::string_view piece) {
        to.append(piece.data(), qsizetype(piece.size()));
    };
    QByteArray served;
    served.reserve(page.size() + qsizetype(kBoxOpen.size() + kBoxClose.size()) +
                   (count / kBlockLines) * qsizetype(kBlockOpen.size() + kBlockClose.size()));
    qsizetype copied = from ? breakEnds.front() : shape.textFrom;
    served.append(page.constData(), copied);
    markup(served, kBoxOpen);
    for (qsizetype end = from + kBlockLines - 1; end < count - kFlatLines; end += kBlockLines) {
        markup(served, kBlockOpen);
        served.append(page.constData() + copied, breakEnds[size_t(end)] - copied);
        markup(served, kBlockClose);
        copied = breakEnds[size_t(end)];
    }
    markup(served, kBoxClose);
    served.append(page.constData() + copied, page.size() - copied);
    return served;
}

QString GrowthCall(const TPageGrowth &growth) {
    // The tails go as base64: the page's own decoder reads them as the served page.
    return PageCall(
        PageFunction::kGrow,
        {
            {QStringLiteral("anchorTag"), QString::fromLatin1(growth.anchorTag)},
            {QStringLiteral("elementsAfter"), growth.elementsAfter},
            {QStringLiteral("withinText"), growth.withinText},
            {QStringLiteral("shownTail"), QString::fromLatin1(growth.shownTail.toBase64())},
            {QStringLiteral("nextTail"), QString::fromLatin1(growth.nextTail.toBase64())},
            {QStringLiteral("headElements"), growth.nextShape.headElements},
            {QStringLiteral("dropAfter"), growth.dropAfter},
            {QStringLiteral("dropLines"), growth.dropLines},
            {QStringLiteral("dropText"), QString::fromLatin1(growth.dropText.toBase64())},
        });
}

QString BlockDefinitions() {
    const auto text = [](std::string_view markup) {
        return QString::fromLatin1(markup.data(), qsizetype(markup.size()));
    };
    const QJsonObject blocks{
        {QStringLiteral("open"), text(kBlockOpen)},  {QStringLiteral("close"), text(kBlockClose)},
        {QStringLiteral("boxOpen"), text(kBoxOpen)}, {QStringLiteral("boxClose"), text(kBoxClose)},
        {QStringLiteral("lines"), int(kBlockLines)}, {QStringLiteral("flatLines"), int(kFlatLines)},
    };
    return QStringLiteral("const scrivetBlocks = %1;\n")
        .arg(QString::fromUtf8(QJsonDocument(blocks).toJson(QJsonDocument::Compact)));
}

bool ReadGrowthAnswer(const QVariant &answer) {
    const std::optional<QVariantMap> named = AnswerMap(PageFunction::kGrow, answer);
    if (!named)
        return false;
    const std::optional<QVariant> grown =
        AnswerField(PageFunction::kGrow, *named, QStringLiteral("grown"), QMetaType::Bool);
    return grown && grown->toBool();
}

QString ScrollToEndCall() {
    return PageCall(PageFunction::kScrollToEnd);
}

bool ReadEndInView(const QVariant &answer) {
    const std::optional<QVariantMap> named = AnswerMap(PageFunction::kEndInView, answer);
    if (!named)
        return false;
    const std::optional<QVariant> inView =
        AnswerField(PageFunction::kEndInView, *named, QStringLiteral("inView"), QMetaType::Bool);
    return inView && inView->toBool();
}
