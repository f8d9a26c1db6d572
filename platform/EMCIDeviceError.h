#pragma once

#include "platform/Exception.h"

// The sound device could not open the alarm's sound file. The message is the
// device's own description of what went wrong.
class EMCIDeviceError : public Exception
{
public:
    using Exception::Exception;
};
