#pragma once

#include <QString>

namespace vantreel {

// The text with HTML's character references replaced by their characters:
// the entities HTML 4.01 names ("&nbsp;" a no-break space, "&amp;" "&") and
// the numeric forms "&#38;" and "&#x26;". A reference that names no character,
// or lacks its closing ';', stays as written.
[[nodiscard]] QString withHtmlEntitiesDecoded(const QString &text);

} // namespace vantreel
