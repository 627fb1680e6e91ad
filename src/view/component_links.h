#pragma once

#include <QList>

struct myComponent;

// Keeps the links between sheet components and their footprints on records that are in the
// project, after the given components left or came back: a link to a component that is not
// in its document is dropped, and a component without a link takes the one of the other side
// whose idstamp it shares, as opening a project pairs them.
void relink_counterparts(const QList<myComponent*>& changed);
