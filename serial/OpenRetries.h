// SPDX-License-Identifier: MIT
#pragma once
// A port that has just appeared may not open at once (udev is still setting it up): its
// open is tried again a few times, the window's events handled in between.
#include <QByteArray>
#include <functional>

class TBlockSerial;

inline constexpr int kOpenRetries = 5;
inline constexpr unsigned long kOpenRetryDelayMs = 200;

// Opens name on port again, at most retries times, until it opens; before each attempt the
// pending events are handled and then delayMs waited. Returns false as soon as superseded()
// says, after such events, that another selection ran meanwhile: port may be gone by then
// and is not touched again. Else true, with port's ErrorCode() telling the last attempt's.
bool RetryOpen(TBlockSerial &port, const QByteArray &name, const std::function<bool()> &superseded,
               int retries = kOpenRetries, unsigned long delayMs = kOpenRetryDelayMs);
