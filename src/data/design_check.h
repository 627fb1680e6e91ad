#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QWidget;

// The writer's last guard: the reader's limits applied to what a save would write. Gives
// the first record that breaks them, named by its ident or by its type and position, with
// the value, or the reader's own text for a structure it refuses; empty when the reader
// would take every record. A project's settings are checked as the settings table holds
// them, and its info texts by the rich text each will be written with.
QString design_limits_fault(const QList<QWidget*>& documents, bool project,
                            const QHash<const QWidget*, QString>& info_html);
