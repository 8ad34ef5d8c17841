// SPDX-License-Identifier: MIT
#include "PortRules.h"

#include <utility>

#include "PortList.h"

// Decides from list texts and device entries which port to connect, remembering one connected and
// one lost port. A port moves from connected to lost when its device goes or a list drops it, and
// waits there until BeginSelection names it again. Connected records the entry that later checks
// compare against.
TPortRules::TPortRules(TPortEntry portEntry) : m_portEntry(std::move(portEntry)) {}

bool TPortRules::ListChanged(const QByteArray &list, const QByteArray &known) const {
    return !list.isEmpty() && (list != known || LostPortIsBack());
}

TPortRules::TChoice TPortRules::Choose(const QByteArray &list, const QByteArray &previous) {
    TChoice choice;
    choice.names = SplitPortList(list);
    // Must precede LostPortIsBack, which reads m_lostPort.
    if (m_connectedPort && !choice.names.contains(m_connectedPort->port))
        m_lostPort = m_connectedPort;
    const bool lostIsBack = LostPortIsBack();
    // No early exit, so the last match wins: "/dev/ttyS0" before and
    // "/dev/ttyS0,/dev/ttyS1,/dev/ttyS2" now gives index 2.
    for (qsizetype k = 0; k < choice.names.size(); ++k) {
        const QByteArray &name = choice.names[k];
        // New unless its name, as the list text writes it, stands in the previous text.
        if (name.isEmpty() || !previous.contains(JoinPortList({name})) ||
            (lostIsBack && name == m_lostPort->port))
            choice.chosen = k;
    }
    // None new: the one listed last, the top of the menu.
    if (choice.chosen < 0)
        choice.chosen = choice.names.size() - 1;
    return choice;
}

// Without a callback both entries are empty and equal, so the name alone decides.
bool TPortRules::KeepsConnection(const TChoice &choice) const {
    return m_connectedPort && choice.chosen >= 0 && choice.chosen < choice.names.size() &&
           choice.names[choice.chosen] == m_connectedPort->port &&
           EntryOf(m_connectedPort->port) == m_connectedPort->entry;
}

QByteArray TPortRules::EntryOf(const QByteArray &port) const {
    return m_portEntry ? m_portEntry(port) : QByteArray();
}

bool TPortRules::LostPortIsBack() const {
    // With no entry recorded at opening, a new device cannot be told from the old one.
    if (!m_lostPort || m_lostPort->entry.isEmpty())
        return false;
    const QByteArray now = EntryOf(m_lostPort->port);
    return !now.isEmpty() && now != m_lostPort->entry;
}

bool TPortRules::DeviceGone() {
    // With nothing connected, this also forgets an earlier lost port.
    m_lostPort = std::exchange(m_connectedPort, std::nullopt);
    return LostPortIsBack();
}

void TPortRules::BeginSelection(const QByteArray &port) {
    m_connectedPort.reset();
    // Another port's loss stays remembered.
    if (m_lostPort && m_lostPort->port == port)
        m_lostPort.reset();
}

void TPortRules::Connected(const QByteArray &port) {
    m_connectedPort = TPortIdentity{port, EntryOf(port)};
}
