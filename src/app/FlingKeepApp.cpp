#include "app/FlingKeepApp.h"

namespace flingkeep {
int RunApplication(int, char**) { return 0; }
}  // namespace flingkeep
