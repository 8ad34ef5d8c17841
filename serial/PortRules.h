// SPDX-License-Identifier: MIT
#pragma once
// Which port the poll tick connects, without a window: when a port list calls for a new
// choice, which of its ports that is, and the connected and lost ports that decide it.
#include <QByteArray>
#include <QByteArrayList>
#include <functional>
#include <optional>

// A port and the system entry it had when it was opened.
struct TPortIdentity {
    QByteArray port;
    QByteArray entry;
};

class TPortRules {
public:
    // The identity of the system's entry for a listed port, which changes when its device
    // goes and another comes under the same name; empty when unknown. May be unset: a
    // device that went away is then connected again only by a list change.
    using TPortEntry = std::function<QByteArray(const QByteArray &)>;

    explicit TPortRules(TPortEntry portEntry = {});

    // What a list-changed step shows and selects: the listed names in list order, and
    // the index of the one to connect.
    struct TChoice {
        QByteArrayList names;
        qsizetype chosen = -1;
    };

    // True when list calls for a list-changed step: it is not empty, and it differs from
    // known or the lost port is listed again as a new device. An empty list changes nothing.
    bool ListChanged(const QByteArray &list, const QByteArray &known) const;
    // The list-changed step's choice, from list and the list text seen before it: the
    // new port listed last, else the one listed last. A connected port the list no longer
    // holds counts as lost. list must not be empty.
    TChoice Choose(const QByteArray &list, const QByteArray &previous);
    // True when choice selects the connected port, still the device it was when opened:
    // the connection can stay as it is.
    bool KeepsConnection(const TChoice &choice) const;
    // True when the port of a connection whose device went away is listed again as a new
    // device: its entry is known and differs from the one it had when it was opened.
    bool LostPortIsBack() const;
    // The read said the connected port's device is gone for good: the port waits for a
    // new device. True when one is already there, to be selected now.
    bool DeviceGone();
    // A port is being chosen, by the user or the tick: nothing is connected until it
    // opens, and whatever becomes of it, it no longer waits for its device to come back.
    void BeginSelection(const QByteArray &port);
    // The chosen port opened: it is connected with the entry it has now.
    void Connected(const QByteArray &port);

    const std::optional<TPortIdentity> &ConnectedPort() const { return m_connectedPort; }
    const std::optional<TPortIdentity> &LostPort() const { return m_lostPort; }

private:
    QByteArray EntryOf(const QByteArray &port) const;

    TPortEntry m_portEntry;
    // The port of the open connection, and the port of a connection whose device went
    // away (the read said so, or the list dropped it) until it is chosen again: when it
    // is listed again as a new device it counts as new, however the list reads.
    std::optional<TPortIdentity> m_connectedPort;
    std::optional<TPortIdentity> m_lostPort;
};
