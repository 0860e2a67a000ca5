// Which dice touch.
#include "rules/board.h"

// The last cell itself, at offset 0, 0, is refused; board edges are not checked.
bool IsNeighbour(int c, int r, int lastCol, int lastRow) {
  int dc = c - lastCol, dr = r - lastRow;
  return dc >= -1 && dc <= 1 && dr >= -1 && dr <= 1 && (dc != 0 || dr != 0);
}
