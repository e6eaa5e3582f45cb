#include "app/ProgramIdentity.h"

#include <QApplication>
#include <QIcon>

namespace vantreel {

QIcon programIcon() {
    return QIcon(QStringLiteral(":/icons/vantreel.svg"));
}

void setProgramIdentity() {
    // The X11 window class is the application name; the desktop entry's
    // StartupWMClass says the same.
    QApplication::setApplicationName(QStringLiteral("Vantreel"));
    QApplication::setDesktopFileName(QStringLiteral("vantreel"));
    QApplication::setWindowIcon(programIcon());
}

} // namespace vantreel
