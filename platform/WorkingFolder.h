#pragma once

#include <QString>

namespace vantreel {

// The folder for the program's working files: the executable's own folder, or,
// when the user cannot write there (an installed copy under /usr), Vantreel's
// folder in the user's cache, created private to the user.
[[nodiscard]] QString defaultWorkingFolder();

} // namespace vantreel
