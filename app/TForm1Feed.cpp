#include "app/TForm1.h"

namespace vantreel {

void TForm1::connectFeedCommands() {}

} // namespace vantreel
