/*
 * Subtracts client size and margin from the screen size: 1920x1080 with 312x214 gives left 1572,
 * top 818.
 */
#include "app/PlacementRule.h"

namespace
{
constexpr int kBottomMargin = 48;
constexpr int kRightMargin = 36;
} // namespace

WindowPlace PlaceWindow(int screenWidth, int screenHeight, int clientWidth, int clientHeight)
{
    return WindowPlace{screenWidth - clientWidth - kRightMargin, screenHeight - clientHeight - kBottomMargin};
}
