// SPDX-License-Identifier: MIT
#include "Transcode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Letters and spaces are written as references without their closing ";" ("&#252",
// "&nbsp"), so the byte after one could read as part of it: a digit or ";" after a numeric
// reference, a ";" after "&nbsp". Each piece says which reference it leaves open (opens)
// and which open references its first byte would join (joins); where it would join one,
// a ";" is written before it. CR writes nothing and so leaves open what the bytes before
// it left open: kLookBack sends the writer back past it.
using TOpenReferences = std::uint8_t;  // bit flags of the references below
constexpr TOpenReferences kNone = 0, kNumeric = 1, kNbsp = 2, kLookBack = 4;

// Eight bytes of text so that every piece is written with one 64-bit store.
struct alignas(16) Piece {
    char text[8] = {};
    std::uint8_t size = 0;
    TOpenReferences opens = kNone;  // the reference this piece leaves open
    TOpenReferences joins = kNone;  // the open references its first byte would extend
};

struct Letter {
    unsigned char byte;
    int codePoint;
};

// Device letters: code page 852 except 141 (small z with acute) and 234 (capital omega).
constexpr Letter kLetters[] = {
    {129, 252}, {130, 233}, {131, 226}, {132, 228}, {134, 263}, {136, 322}, {140, 238},
    {141, 378}, {148, 246}, {152, 347}, {157, 321}, {160, 225}, {161, 237}, {162, 243},
    {163, 250}, {165, 261}, {169, 281}, {173, 351}, {182, 194}, {184, 350}, {198, 258},
    {199, 259}, {215, 206}, {221, 354}, {228, 324}, {234, 937}, {238, 355},
};
// The device has 27 letters of its own: a row lost or doubled while editing fails here.
static_assert(std::size(kLetters) == 27);

constexpr Piece Text(const char *text, TOpenReferences opens = kNone) {
    Piece piece;
    while (text[piece.size] != '\0') {
        piece.text[piece.size] = text[piece.size];
        ++piece.size;
    }
    piece.opens = opens;
    return piece;
}

constexpr std::array<Piece, 256> BuildPieces() {
    std::array<Piece, 256> pieces{};
    for (int byte = 0; byte < 256; ++byte) {
        pieces[byte].text[0] = static_cast<char>(byte);
        pieces[byte].size = 1;
    }
    for (int digit = '0'; digit <= '9'; ++digit)
        pieces[digit].joins = kNumeric | kLookBack;
    pieces[';'].joins = kNumeric | kNbsp | kLookBack;
    for (const Letter letter : kLetters) {
        // All code points have three digits, so each piece is five bytes.
        const char reference[] = {'&',
                                  '#',
                                  static_cast<char>('0' + letter.codePoint / 100),
                                  static_cast<char>('0' + letter.codePoint / 10 % 10),
                                  static_cast<char>('0' + letter.codePoint % 10),
                                  '\0'};
        pieces[letter.byte] = Text(reference, kNumeric);
    }
    pieces[' '] = Text("&nbsp", kNbsp);
    pieces['\r'] = Text("", kLookBack);
    pieces['\n'] = Text("<br>");
    pieces['&'] = Text("&amp;");
    pieces['<'] = Text("&lt;");
    pieces['>'] = Text("&gt;");
    return pieces;
}

constexpr std::array<Piece, 256> kPieces = BuildPieces();

// Samples of the table built at compile time, so that a slip in building it fails the
// build: a letter is a five-byte reference ending in its last digit, a byte of no letter
// and NUL stay themselves, CR writes nothing.
static_assert(kPieces[129].size == 5 && kPieces[129].text[4] == '2');
static_assert(kPieces[234].text[2] == '9' && kPieces[234].text[4] == '7');
static_assert(kPieces[133].size == 1 && kPieces[0].size == 1 && kPieces['\r'].size == 0);

// What the page shows for each byte, as the browser reads the page (windows-1252, the
// charset it is served with): a device letter as itself, a blank as the no-break space
// its reference stands for, a tab as the space it is laid out as, LF as a line end; CR nothing, and
// NUL too, which the HTML parser drops (kDropped). Made from the pieces above, so that the text is
// that of the page the transcoder writes.
constexpr char16_t kDropped = 0xffff;
// windows-1252 at 0x80..0x9f, as the browser decodes it; its five holes stand for
// themselves.
constexpr char16_t kCp1252High[32] = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
};
constexpr std::array<char16_t, 256> BuildShown() {
    std::array<char16_t, 256> shown{};
    for (int byte = 0; byte < 256; ++byte) {
        const Piece &piece = kPieces[byte];
        if (piece.size == 0) {
            shown[byte] = kDropped;
        } else if (piece.size == 1) {
            shown[byte] = byte >= 0x80 && byte < 0xa0 ? kCp1252High[byte - 0x80]
                                                      : static_cast<char16_t>(byte);
        }
    }
    shown[0] = kDropped;
    for (const Letter letter : kLetters)
        shown[letter.byte] = static_cast<char16_t>(letter.codePoint);
    shown[' '] = u'\u00a0';
    // The page's white space collapses: a tab reads as a blank.
    shown['\t'] = u' ';
    shown['\n'] = u'\n';
    shown['&'] = u'&';
    shown['<'] = u'<';
    shown['>'] = u'>';
    return shown;
}
constexpr std::array<char16_t, 256> kShown = BuildShown();
// Every byte is given its text above: a piece added to the transcoder without one fails
// here.
static_assert(std::none_of(kShown.begin(), kShown.end(), [](char16_t c) { return c == 0; }));
static_assert(kShown[0x96] == 0x2013 && kShown[0x81] == 252 && kShown['\r'] == kDropped);

// Room for the widest piece plus the slack of the fixed-size store.
constexpr qsizetype kMaxPiece = 5;
constexpr qsizetype kSlack = sizeof(Piece::text);

// The reference left open before chunk[at]: that of the last byte before it that is not
// a CR.
TOpenReferences OpenBefore(const char *chunk, qsizetype at) {
    while (at > 0 && chunk[at - 1] == '\r')
        --at;
    return at > 0 ? kPieces[static_cast<unsigned char>(chunk[at - 1])].opens : kNone;
}

}  // namespace

QByteArray TranscodePrintout(const QByteArray &chunk) {
    if (chunk.isEmpty())
        return {};
    // A closing ";" only ever goes before a one-byte piece, so five bytes per input
    // byte stay enough.
    QByteArray fragment(chunk.size() * kMaxPiece + kSlack, Qt::Uninitialized);
    char *out = fragment.data();
    const char *const in = chunk.constData();
    const char *const end = in + chunk.size();
    TOpenReferences before = kNone;  // what the previous byte left open
    for (const char *at = in; at != end; ++at) {
        const Piece &piece = kPieces[static_cast<unsigned char>(*at)];
        TOpenReferences joins = piece.joins & before;
        if (joins & kLookBack) [[unlikely]]
            joins = piece.joins & OpenBefore(in, at - in);
        // The piece itself, or ";" and the piece (only one-byte pieces join).
        const bool close = joins != 0;
        std::uint64_t text;
        std::memcpy(&text, piece.text, sizeof text);
        if (close) [[unlikely]]
            text = text << 8 | ';';
        std::memcpy(out, &text, sizeof text);
        out += piece.size + close;
        before = piece.opens;
    }
    fragment.truncate(out - fragment.constData());
    return fragment;
}

bool JoinsOpenReference(const QByteArray &text, char next) {
    const TOpenReferences joins = kPieces[static_cast<unsigned char>(next)].joins;
    if (!(joins & (kNumeric | kNbsp)))
        return false;
    if ((joins & kNbsp) && text.endsWith("&nbsp"))
        return true;
    if (!(joins & kNumeric))
        return false;
    qsizetype at = text.size();
    while (at > 0 && text.at(at - 1) >= '0' && text.at(at - 1) <= '9')
        --at;
    return at < text.size() && at >= 2 && text.at(at - 1) == '#' && text.at(at - 2) == '&';
}

QString TranscodeToText(const QByteArray &chunk) {
    QString text(chunk.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype length = 0;
    for (const char byte : chunk) {
        const char16_t shown = kShown[static_cast<unsigned char>(byte)];
        // NUL is kept here, as the fragment keeps it, so that the "Sto-red" repair sees
        // what it sees in the fragment.
        if (byte == 0)
            out[length++] = 0;
        else if (shown != kDropped)
            out[length++] = shown;
    }
    text.truncate(length);
    return text;
}
