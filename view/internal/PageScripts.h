// SPDX-License-Identifier: MIT
#pragma once
// The scripts the view runs in its pages are resources of this library (growth.js,
// find.js, scroll.js, fields.js; print.js for the pages that print; text.js, what a blank
// is, put before find.js and print.js), their functions
// named in PageCall.h. The view's are installed once into the profile: every document of
// the view, and of the prints made with it, gets their functions at its creation, in the
// script world the calls run in, and each call hands its arguments as one JSON object.
class QWebEngineProfile;
class TPrintScripts;

// Installs the view's scripts into profile. A script missing from the resources is a
// build fault: the program stops at once rather than show pages that cannot grow or find.
void InstallPageScripts(QWebEngineProfile *profile);

// What a print runs of these scripts in its pages.
const TPrintScripts &PrintScripts();
