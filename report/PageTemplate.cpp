// SPDX-License-Identifier: MIT
#include "PageTemplate.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// The literals joined, at compile time, into one array without their terminating zeros.
template <std::size_t... N>
constexpr auto Join(const char (&...parts)[N]) {
    std::array<char, ((N - 1) + ...)> joined{};
    auto at = joined.begin();
    ((at = std::copy_n(parts, N - 1, at)), ...);
    return joined;
}
constexpr std::string_view View(const auto &joined) {
    return {joined.data(), joined.size()};
}

constexpr auto kHeadStart = "<HTML><HEAD>"sv;
constexpr auto kStyle =
    "<style type='text/css'>body{font-family: 'Courier New', Courier, monospace;"
    "line-height:1.2;}</style></HEAD>"sv;
constexpr auto kBodyStart = "<BODY>"sv;
constexpr auto kLogoStart = "<BODY><img src=\"file://"sv;
constexpr auto kLogoEnd = "logo.bmp\" /></br></br>"sv;
constexpr auto kHeading = "RX730 - Battery Test Result</br>"sv;
constexpr auto kRuleFieldText =
    Join("<input id=\"", kRuleFieldId,
         "\" size=\"80\" style=\"border-style:solid none none none;\" readonly></br>");
constexpr auto kRuleField = View(kRuleFieldText);
constexpr auto kTechnicianFieldText =
    Join("Technicians Name&nbsp&nbsp <input id=\"", kTechnicianFieldId,
         "\" size=\"40\" "
         "style=\"border-style:solid; border-width:1px;\"></br>");
constexpr auto kTechnicianField = View(kTechnicianFieldText);
constexpr auto kVehicleFieldText = Join("Vehicle Reg Number <input id=\"", kVehicleFieldId,
                                        "\" size=\"40\" "
                                        "style=\"border-style:solid; border-width:1px;\"></br>");
constexpr auto kVehicleField = View(kVehicleFieldText);
constexpr auto kDateFieldText =
    Join("Date Tested&nbsp&nbsp&nbsp&nbsp&nbsp&nbsp&nbsp <input id=\"", kDateFieldId,
         "\" size=\"20\" "
         "style=\"border-style:solid; border-width:1px;\"></br></br>");
constexpr auto kDateField = View(kDateFieldText);
constexpr auto kFoot = kPageFoot;

// Each piece is exact, its length in bytes included: a slip while editing one (a lost
// &nbsp, a quote, a blank) fails the build here instead of quietly changing the page the
// program has always shown and printed. The plain head is the first three joined.
static_assert(kHeadStart.size() + kStyle.size() + kBodyStart.size() == 125);
static_assert(kHeadStart.size() == 12 && kStyle.size() == 107);
static_assert(kLogoStart.size() == 23 && kLogoEnd.size() == 22 && kHeading.size() == 32);
static_assert(kRuleField.size() == 81 && kTechnicianField.size() == 102);
static_assert(kVehicleField.size() == 94 && kDateField.size() == 127 && kFoot.size() == 14);

void Append(QByteArray &page, std::string_view piece) {
    page.append(piece.data(), qsizetype(piece.size()));
}

// Bytes that may not stand raw in a double-quoted file URL: they would end the
// attribute, start markup or a character reference, or cut the path short.
bool NeedsEncoding(unsigned char c) {
    return c < 0x20 || c >= 0x7f || c == '"' || c == '&' || c == '<' || c == '>' || c == '#' ||
           c == '?' || c == '%';
}

// The BMP file header (14 bytes) and the start of the info header that follows it.
constexpr qsizetype kBmpFileHeader = 14;
constexpr qsizetype kBmpHeaderRead = kBmpFileHeader + 16;

}  // namespace

bool LogoWithinBound(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(kBmpHeaderRead);
    if (head.size() < kBmpFileHeader + 12 || !head.startsWith("BM"))
        return false;
    const auto *info = reinterpret_cast<const uchar *>(head.constData()) + kBmpFileHeader;
    const quint32 infoSize = qFromLittleEndian<quint32>(info);
    qint64 width = 0, height = 0;
    quint16 bits = 0;
    if (infoSize == 12) {
        // The old OS/2 header: 16-bit sizes.
        width = qFromLittleEndian<qint16>(info + 4);
        height = qFromLittleEndian<qint16>(info + 6);
        bits = qFromLittleEndian<quint16>(info + 10);
    } else if (infoSize >= 16 && head.size() >= kBmpHeaderRead) {
        width = qFromLittleEndian<qint32>(info + 4);
        // Negative for a picture stored top row first.
        height = qAbs(qint64(qFromLittleEndian<qint32>(info + 8)));
        bits = qFromLittleEndian<quint16>(info + 14);
    } else {
        return false;
    }
    // Bit depth 0 hands the size to an embedded JPEG or PNG, which the header does not tell.
    if (width <= 0 || height <= 0 || bits == 0 || bits > 32)
        return false;
    return width * height <= kMaxLogoDecodedBytes / 4;
}

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath() + u'/';
}

QString LogoFile(const QString &programFolder) {
    return programFolder + QStringLiteral("logo.bmp");
}

QByteArray LogoFolderForUrl(const QString &programFolder) {
    const QByteArray raw = programFolder.toUtf8();
    QByteArray out;
    out.reserve(raw.size());
    for (const char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
        if (NeedsEncoding(c)) {
            constexpr char kHex[] = "0123456789ABCDEF";
            out.append('%').append(kHex[c >> 4]).append(kHex[c & 15]);
        } else {
            out.append(ch);
        }
    }
    return out;
}

QByteArray ComposePlainPage(const QByteArray &body) {
    QByteArray page;
    page.reserve(qsizetype(kHeadStart.size() + kStyle.size() + kBodyStart.size() + kFoot.size()) +
                 body.size());
    Append(page, kHeadStart);
    Append(page, kStyle);
    Append(page, kBodyStart);
    page.append(body);
    Append(page, kFoot);
    return page;
}

QByteArray ComposePage(const QByteArray &body, const QString &programFolder) {
    if (!QFileInfo(LogoFile(programFolder)).isFile())
        return ComposePlainPage(body);

    const QByteArray folder = LogoFolderForUrl(programFolder);
    QByteArray page;
    page.reserve(700 + folder.size() + body.size());
    for (auto piece : {kHeadStart, kStyle, kLogoStart})
        Append(page, piece);
    page.append(folder);
    for (auto piece : {kLogoEnd, kHeading, kRuleField, kTechnicianField, kVehicleField, kDateField})
        Append(page, piece);
    page.append(body);
    Append(page, kFoot);
    return page;
}
