#pragma once

#include "core/TimeControls.h"

#include <array>
#include <string>
#include <vector>

// The seven time controls as plain strings, with a log of every write so a
// test can tell a rewritten box from an untouched one.
class FakeTimeControls final : public TimeControls
{
public:
    std::string Text(TimeControl control) const override { return texts_[Index(control)]; }

    void SetText(TimeControl control, std::string_view text) override
    {
        texts_[Index(control)] = std::string(text);
        writes.push_back(control);
    }

    std::int32_t Tag(TimeControl box) const override { return box == TimeControl::ETimeH ? 23 : 59; }

    void Put(TimeControl control, std::string text) { texts_[Index(control)] = std::move(text); }

    std::vector<TimeControl> writes;

private:
    static std::size_t Index(TimeControl control) { return static_cast<std::size_t>(control); }
    std::array<std::string, 7> texts_{"0", "0", "0", "00", "00", "00", "00"};
};
