#pragma once

#include "platform/Application.h"
#include "platform/Exception.h"

#include <concepts>
#include <utility>

class QObject;

// Wraps an event handler so that an Exception leaving it is shown in the
// standard error box right where the handler was called, and the event loop
// goes on. (The application object's notify catches what still gets through,
// but by then it has passed Qt's own frames.)
template <class Handler>
requires std::invocable<Handler&>
auto Guarded(Handler handler)
{
    return [handler = std::move(handler)]() mutable {
        try {
            handler();
        } catch (const Exception& error) {
            TApplication::Instance().ShowException(error);
        }
    };
}

// The same for a handler that is given its sender.
template <class Handler>
requires std::invocable<Handler&, QObject*>
auto Guarded(Handler handler)
{
    return [handler = std::move(handler)](QObject* sender) mutable {
        try {
            handler(sender);
        } catch (const Exception& error) {
            TApplication::Instance().ShowException(error);
        }
    };
}
