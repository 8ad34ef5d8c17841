#pragma once
// The scripts the view runs in its pages are resources of this library (growth.js,
// find.js, scroll.js), installed once into the profile: every document of the view gets
// their functions at its creation, in the script world the view's calls run in, and each
// call hands its arguments as one JSON object.
class QWebEngineProfile;

// Installs the scripts into profile. A script missing from the resources is a build
// fault: the program stops at once rather than show pages that cannot grow or find.
void InstallPageScripts(QWebEngineProfile *profile);
