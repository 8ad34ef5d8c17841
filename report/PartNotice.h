// SPDX-License-Identifier: MIT
#pragma once
// What a page says above the part of a report it holds, when that is not the whole report.
#include <QString>

#include "ReportPart.h"

// Empty when the page holds the report whole; else that the rest is only in the report's
// file, and where to open it. In the window's language (the texts are the main window's,
// under its context TForm1).
QString PartNotice(const TReportPart &part);
