#pragma once

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStringList>
#include <QTest>

namespace vantreel::test {

// What a screen reader reads from a status bar: the bar's own name and the
// names of its shown parts, through the accessible interfaces it is given.
inline QStringList readStatusBar(QStatusBar *bar) {
    QStringList names;
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(bar);
    if (!face)
        return names;
    if (!face->text(QAccessible::Name).isEmpty())
        names << face->text(QAccessible::Name);
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface *part = face->child(i);
        if (part && !part->state().invisible && !part->text(QAccessible::Name).isEmpty())
            names << part->text(QAccessible::Name);
    }
    return names;
}

// Opens a menu of the bar with the mouse and moves the pointer onto one of its
// items, as a user does on the way to a command; the menu stays open.
inline void pointAtMenuItem(QMenuBar *bar, QMenu *menu, QAction *item) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (QTest::qWaitForWindowExposed(menu))
        QTest::mouseMove(menu, menu->actionGeometry(item).center());
}

} // namespace vantreel::test
