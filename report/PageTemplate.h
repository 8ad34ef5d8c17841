// SPDX-License-Identifier: MIT
#pragma once
// The complete HTML page around the report body: the plain page, and the logo page
// used when "logo.bmp" lies in the program folder.
#include <QByteArray>
#include <QString>

#include <string_view>

// The folder of the running program with its trailing "/".
QString ProgramFolder();

// The logo's file in programFolder: the one path the page template shows and the view
// lets the page load.
QString LogoFile(const QString &programFolder = ProgramFolder());

// The most a logo may take decoded, at 4 bytes a pixel as the browser holds a picture:
// 128 MiB, 33.5 million pixels. A 6000 x 4000 photo (96 MB) is well inside it; a header
// that claims more would take the machine's memory and stall printing for minutes.
inline constexpr qint64 kMaxLogoDecodedBytes = qint64(128) * 1024 * 1024;

// Whether the file at path is a BMP whose header declares a picture that decodes within
// kMaxLogoDecodedBytes; reads the header only. Anything else is not shown, as a broken
// picture is not: a file that is no BMP, a header the browser would not draw, a size of 0.
bool LogoWithinBound(const QString &path);

// The ids of the logo page's "Vehicle Reg Number" and "Date Tested" fields, whose values
// name a saved PDF.
inline constexpr char kVehicleFieldId[] = "b";
// The read-only rule line under the heading, and "Technicians Name".
inline constexpr char kRuleFieldId[] = "u";
inline constexpr char kTechnicianFieldId[] = "a";
inline constexpr char kDateFieldId[] = "c";

// The end of every page, right after the body.
inline constexpr std::string_view kPageFoot = "</BODY></HTML>";

// The plain head, the body unchanged, the foot.
QByteArray ComposePlainPage(const QByteArray &body);

// The logo page of the body when programFolder + "logo.bmp" is a file (tested afresh on
// every call), else the plain page.
QByteArray ComposePage(const QByteArray &body, const QString &programFolder = ProgramFolder());

// The folder as it stands in the logo's image source: unchanged for an ordinary path;
// bytes that would end the attribute, open markup or change the URL are percent-encoded.
QByteArray LogoFolderForUrl(const QString &programFolder);
