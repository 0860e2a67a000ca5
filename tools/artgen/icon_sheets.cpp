// The program's icon: the game's own picked die, gold with a G, at every size a desktop asks for.
#include <string>

#include "sheets.h"

namespace art {

std::vector<TSheet> IconSheets() {
  std::vector<TSheet> icons;
  for (int size : kIconSizes) {
    TImage img(size, size);
    img.ClearTransparent();  // the corners outside the die's rounded rim show the desktop
    DrawTile(img, 0, 0, size, DiceStyle(2), 'G', false);
    icons.push_back({"icons/" + std::to_string(size) + ".png", std::move(img), true});
  }
  return icons;
}

}  // namespace art
