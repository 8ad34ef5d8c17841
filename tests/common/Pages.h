#pragma once
// The two page forms as the report composes them, for tests of the view alone.
#include <QByteArray>

inline const QByteArray kPlainHead = QByteArrayLiteral(
    "<HTML><HEAD><style type='text/css'>body{font-family: 'Courier New', Courier, "
    "monospace;line-height:1.2;}</style></HEAD><BODY>");
// The logo page's head with its picture (absent here), heading and the three fields.
inline const QByteArray kLogoHead = QByteArrayLiteral(
    "<HTML><HEAD><style type='text/css'>body{font-family: 'Courier New', Courier, "
    "monospace;line-height:1.2;}</style></HEAD><BODY><img src=\"file:///nowhere/"
    "logo.bmp\" /></br></br>RX730 - Battery Test Result</br><input id=\"u\" size=\"80\" "
    "style=\"border-style:solid none none none;\" readonly></br>Technicians Name&nbsp&nbsp "
    "<input id=\"a\" size=\"40\" style=\"border-style:solid; border-width:1px;\"></br>Vehicle "
    "Reg Number <input id=\"b\" size=\"40\" style=\"border-style:solid; "
    "border-width:1px;\"></br>Date Tested&nbsp&nbsp&nbsp&nbsp&nbsp&nbsp&nbsp <input id=\"c\" "
    "size=\"20\" style=\"border-style:solid; border-width:1px;\"></br></br>");
inline const QByteArray kFoot = QByteArrayLiteral("</BODY></HTML>");
