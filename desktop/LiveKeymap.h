#pragma once

#include "desktop/KeyLetters.h"
#include "desktop/XkbHandles.h"

#include <QAbstractNativeEventFilter>
#include <cstdint>

class QKeyEvent;
struct xcb_connection_t;

// The keymap the X server gives the application's keyboard now, however it
// was loaded (setxkbmap, xkbcomp, xmodmap), read once at start and again
// whenever the server reports a new keyboard or a changed map; a key press
// asks the server nothing. One for the whole application, watching its X
// display as a native event filter; elsewhere the keymap is not known.
class LiveKeymap : public QAbstractNativeEventFilter
{
public:
    LiveKeymap();
    ~LiveKeymap() override;
    LiveKeymap(const LiveKeymap&) = delete;
    LiveKeymap& operator=(const LiveKeymap&) = delete;

    // The letter or digit the key of this event acts by (see KeyLetters):
    // none for a key that gave a Latin letter, or that came with no key code
    // (a synthetic one).
    QChar LetterOf(const QKeyEvent& event) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void Renew();

    XkbContext context_;
    std::uint8_t firstXkbEvent_ = 0;
    // Null where the display is no X one or its server has no XKB.
    xcb_connection_t* connection_;
    std::int32_t device_;
    KeyLetters letters_;
};
