#include "BlockSerial.h"

// Placeholder so the foundation links; the termios implementation replaces it.
TBlockSerial::TBlockSerial() = default;
TBlockSerial::~TBlockSerial() { ClosePort(); }
void TBlockSerial::OpenPort(const QByteArray &) { SetError(2); }
void TBlockSerial::ApplyLineSettings(int, int, char, int, bool, bool) {}
QByteArray TBlockSerial::ReadWaiting(int) { SetError(IsOpen() ? ErrTimeout : ErrPortNotOpen); return {}; }
void TBlockSerial::ClosePort() { m_fd = -1; m_errorCode = 0; m_errorText = "OK"; }
QByteArray TBlockSerial::GetErrorDesc(int code) { return code == 0 ? "OK" : QByteArray(); }
QByteArray TBlockSerial::DeviceForPort(const QByteArray &) { return {}; }
void TBlockSerial::SetError(int code) { m_errorCode = code; m_errorText = GetErrorDesc(code); }
