// SPDX-License-Identifier: MIT
#pragma once
// What the web engine reads from the environment when it starts, set before the
// application exists; a value the user set stays.

// The engine's Linux accessibility (a screen reader sees the page) and the page scripts'
// own garbage collection.
void SetEngineEnvironment();
