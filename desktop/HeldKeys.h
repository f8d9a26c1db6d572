#pragma once

#include <QAbstractNativeEventFilter>
#include <array>
#include <bitset>
#include <cstdint>

// Keys held down through a spell in which the program took no input (the
// alarm's sound): a key pressed meanwhile and still down when it ends must
// not act on the idle window, neither by the presses the keyboard repeats
// nor by its release. Watches the window's X display for it; elsewhere it
// holds nothing back.
class HeldKeys : public QAbstractNativeEventFilter
{
public:
    // Notes the keys that are down now; their presses and releases are
    // kept from the program until each is up again.
    void HoldKeysDownNow();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // X key codes run from 8 to 255.
    std::bitset<256> held_;
    // A held key's last release, and its server time. A server that repeats
    // a key by a release and a press stamps both with the same time; a press
    // at another time after a release is the key pressed anew.
    std::bitset<256> released_;
    std::array<std::uint32_t, 256> releasedAt_{};
};
