#pragma once

#include "platform/Exception.h"

// The sound device could not open the alarm's sound file, or the sound output
// stopped answering while it opened or played (kNoResponseText). The message
// is the device's own description of what went wrong.
class EMCIDeviceError : public Exception
{
public:
    using Exception::Exception;
};

// The error when the sound output stopped answering while it opened or
// played, and was left behind.
inline constexpr const char* kNoResponseText = "The sound output stopped responding, so the alarm was cut short";
