#include "app/TForm1.h"

namespace vantreel {

void TForm1::connectScriptCommands() {}

} // namespace vantreel
