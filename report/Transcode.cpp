#include "Transcode.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// What a reference written without semicolon goes on reading: digits and ";" extend a
// numeric reference, ";" completes "&nbsp" (and would be swallowed by it).
enum Open : std::uint8_t { kNone = 0, kNumeric = 1, kNbsp = 2 };

// Eight bytes so that every piece is copied with one fixed-size store.
struct Piece {
    char text[8] = {};
    std::uint8_t size = 0;
    std::uint8_t opens = kNone;  // the reference this piece leaves open
    std::uint8_t joins = kNone;  // the open references its first byte would extend
    std::uint8_t keeps = 0;      // 0xff for a piece that writes nothing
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
static_assert(std::size(kLetters) == 27);

constexpr Piece Text(const char *text, std::uint8_t opens = kNone) {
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
        pieces[digit].joins = kNumeric;
    pieces[';'].joins = kNumeric | kNbsp;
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
    pieces['\r'] = Text("");
    pieces['\r'].keeps = 0xff;  // a dropped CR leaves an open reference open
    pieces['\n'] = Text("<br>");
    pieces['&'] = Text("&amp;");
    pieces['<'] = Text("&lt;");
    pieces['>'] = Text("&gt;");
    return pieces;
}

constexpr std::array<Piece, 256> kPieces = BuildPieces();

static_assert(kPieces[129].size == 5 && kPieces[129].text[4] == '2');
static_assert(kPieces[234].text[2] == '9' && kPieces[234].text[4] == '7');
static_assert(kPieces[133].size == 1 && kPieces[0].size == 1 && kPieces['\r'].size == 0);

// Room for the widest piece plus the slack of the fixed-size store.
constexpr qsizetype kMaxPiece = 5;
constexpr qsizetype kSlack = sizeof(Piece::text);

}  // namespace

QByteArray TranscodePrintout(const QByteArray &chunk) {
    if (chunk.isEmpty())
        return {};
    // A closing ";" only ever goes before a one-byte piece, so five bytes per input
    // byte stay enough.
    QByteArray fragment(chunk.size() * kMaxPiece + kSlack, Qt::Uninitialized);
    char *out = fragment.data();
    std::uint8_t open = kNone;
    for (const char ch : chunk) {
        const Piece &piece = kPieces[static_cast<unsigned char>(ch)];
        *out = ';';
        out += (piece.joins & open) != 0;
        std::memcpy(out, piece.text, sizeof piece.text);
        out += piece.size;
        open = (open & piece.keeps) | piece.opens;
    }
    fragment.truncate(out - fragment.constData());
    return fragment;
}

bool JoinsOpenReference(const QByteArray &text, char next) {
    const std::uint8_t joins = kPieces[static_cast<unsigned char>(next)].joins;
    if (joins == kNone)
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
