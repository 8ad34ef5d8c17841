// SPDX-License-Identifier: MIT
#pragma once
// The two page forms as the report must compose them, written out here once for every
// test that expects one (never computed with the code under test).
#include <QByteArray>

inline const QByteArray kPlainHead = QByteArrayLiteral(
    "<HTML><HEAD><style type='text/css'>body{font-family: 'Courier New', Courier, "
    "monospace;line-height:1.2;}</style></HEAD><BODY>");
// The logo page's head: its picture from folder (as the URL has it, with its trailing
// "/"), the heading and the three fields.
inline QByteArray LogoHead(const QByteArray &folder) {
    return kPlainHead + "<img src=\"file://" + folder +
           "logo.bmp\" /></br></br>RX730 - Battery Test Result</br><input id=\"u\" size=\"80\" "
           "style=\"border-style:solid none none none;\" readonly></br>Technicians "
           "Name&nbsp&nbsp <input id=\"a\" size=\"40\" style=\"border-style:solid; "
           "border-width:1px;\"></br>Vehicle Reg Number <input id=\"b\" size=\"40\" "
           "style=\"border-style:solid; border-width:1px;\"></br>Date "
           "Tested&nbsp&nbsp&nbsp&nbsp&nbsp&nbsp&nbsp <input id=\"c\" size=\"20\" "
           "style=\"border-style:solid; border-width:1px;\"></br></br>";
}
// For the view's tests: a logo page whose picture is absent.
inline const QByteArray kLogoHead = LogoHead("/nowhere/");
inline const QByteArray kFoot = QByteArrayLiteral("</BODY></HTML>");
