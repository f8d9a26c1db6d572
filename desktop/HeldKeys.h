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
    // X key codes run from 8 to 255.
    using Keys = std::bitset<256>;

    // Notes the keys that the X server has down now (see Hold).
    void HoldKeysDownNow();
    // Keeps the presses and releases of these keys from the program until
    // each is up again.
    void Hold(const Keys& keys);

    // Notes an X event of this type (XCB_KEY_PRESS, XCB_FOCUS_IN, ...), key
    // code and server time; true when it is kept from the program.
    bool Intercept(std::uint8_t type, std::uint8_t keyCode, std::uint32_t time);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    Keys held_;
    // A held key's last release, and its server time. A server that repeats
    // a key by a release and a press stamps both with the same time; a press
    // at another time after a release is the key pressed anew.
    Keys released_;
    std::array<std::uint32_t, 256> releasedAt_{};
};
