#pragma once
// Where things lie on the 1024 x 768 window.
#include "platform/picture.h"

// The opponent's portrait: one 90 x 106 cell of its sheet, drawn two pixels wider.
constexpr int kPortraitCellWidth = 90, kPortraitCellHeight = 106;
inline constexpr TRect kPortrait{54, 280, 146, 386};
// The big board's area, blanked under the results.
inline constexpr TRect kResultsArea{250, 256, 570, 576};
