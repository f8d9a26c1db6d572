#pragma once

#include <QAbstractNativeEventFilter>
#include <bitset>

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
    // Whether the key is down now, by the server's own keyboard state: a
    // key repeated by a server that sends a release before each repeated
    // press is still down at that release.
    static bool IsDown(unsigned keyCode);

    // X key codes run from 8 to 255.
    std::bitset<256> held_;
};
