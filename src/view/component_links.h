#pragma once

#include <QSet>

struct myComponent;
class tool_host;

// Makes the links between sheet components and their footprints again, as opening a project
// pairs them, after components left a document or came back: a link never leads to a
// component out of the project. The board's nets are due for renumbering then.
void relink_counterparts(tool_host* host);

// The first component of the project linked to one of the records, or null.
const myComponent* component_linked_to(const QSet<myComponent*>& records);
