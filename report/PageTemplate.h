#pragma once
// The complete HTML page around the report body: the plain page, and the logo page
// used when "logo.bmp" lies in the program folder.
#include <QByteArray>
#include <QString>

// The folder of the running program with its trailing "/".
QString ProgramFolder();

// The logo's file in programFolder: the one path the page template shows and the view
// lets the page load.
QString LogoFile(const QString &programFolder = ProgramFolder());

// The plain head, the body unchanged, the foot.
QByteArray ComposePlainPage(const QByteArray &body);

// The logo page of the body when programFolder + "logo.bmp" is a file (tested afresh on
// every call), else the plain page.
QByteArray ComposePage(const QByteArray &body, const QString &programFolder = ProgramFolder());

// The folder as it stands in the logo's image source: unchanged for an ordinary path;
// bytes that would end the attribute, open markup or change the URL are percent-encoded.
QByteArray LogoFolderForUrl(const QString &programFolder);
