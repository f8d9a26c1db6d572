// Any bytes typed (or pasted) into an entry box must read as a value within
// the box's range, and the box is rewritten exactly when the text stood for a
// number outside it.
#include "core/EntryReading.h"
#include "core/TimeDisplay.h"
#include "tests/core/FakeTimeControls.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const TimeControl box : {TimeControl::ETimeH, TimeControl::ETimeM, TimeControl::ETimeS}) {
        FakeTimeControls controls;
        controls.Put(box, text);
        const std::int32_t maximum = controls.Tag(box);
        const std::int32_t parsed = ParseEnteredNumber(text);
        const std::int32_t value = ReadTimeEdit(controls, box);
        if (value < 0 || value > maximum)
            std::abort();
        const bool outOfRange = parsed < 0 || parsed > maximum;
        if (outOfRange != !controls.writes.empty())
            std::abort();
        if (outOfRange && controls.Text(box) != std::to_string(value))
            std::abort();
        if (!outOfRange && controls.Text(box) != text)
            std::abort();
    }
    return 0;
}
