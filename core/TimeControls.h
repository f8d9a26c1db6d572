#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The seven controls that show or take the time values.
enum class TimeControl { ETimeH, ETimeM, ETimeS, LTimeH, LTimeM, LTimeS, LTimeMS };

// What the time rules need of the window: a control's text read and written,
// and an entry box's maximum (its Tag). The window implements it; tests use
// a double.
class TimeControls
{
public:
    virtual std::string Text(TimeControl control) const = 0;
    virtual void SetText(TimeControl control, std::string_view text) = 0;
    virtual std::int32_t Tag(TimeControl box) const = 0;

protected:
    ~TimeControls() = default;
};
