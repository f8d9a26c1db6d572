/*
 * Normalises a copy of the argument's first three bytes, then compares it whole.
 */
#include "app/SwitchRule.h"

#include <string>

bool IsFixedStepSwitch(std::string_view firstArgument)
{
    // An argument shorter than three bytes, even empty, is taken as it is.
    std::string head(firstArgument.substr(0, 3));
    for (char& byte : head) {
        if (byte >= 'a' && byte <= 'z')
            byte = static_cast<char>(byte - 'a' + 'A');
    }
    if (!head.empty() && head[0] == '/')
        head[0] = '-';
    return head == "-NT";
}
