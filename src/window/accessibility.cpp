/*
 * Hooks a factory into Qt's accessibility framework, which calls it when it needs an interface for
 * an object that has none yet.
 */
#include "accessibility.h"

#include "form_accessible.h"
#include "game_status.h"
#include "game_status_accessible.h"
#include "grid_accessible.h"
#include "string_grid.h"
#include "tform1.h"

#include <QAccessible>

namespace brammelot {

namespace {

QAccessibleInterface* makeAccessible(const QString& /*className*/, QObject* object)
{
    if (auto* grid = qobject_cast<StringGrid*>(object))
        return new GridAccessible(grid);
    if (auto* form = qobject_cast<TForm1*>(object))
        return new FormAccessible(form);
    if (auto* status = qobject_cast<GameStatus*>(object))
        return new StatusAccessible(status);
    // Null sends Qt on to its stock interfaces, so other widgets keep theirs.
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // The static initializer runs once however often this is called; the comma gives the void call
    // a value.
    static const bool installed = (QAccessible::installFactory(makeAccessible), true);
    static_cast<void>(installed);
}

} // namespace brammelot
