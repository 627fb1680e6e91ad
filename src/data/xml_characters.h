#pragma once

#include <QByteArray>
#include <QString>

// Checks the characters of a design file's XML text before it is parsed, because the
// toolkit's parser silently replaces invalid UTF-8, keeps characters XML forbids and cuts
// character references above U+FFFF to 16 bits. References above U+FFFF are replaced by
// their UTF-8 bytes, which mean the same character. Returns the line (from 1) of the first
// fault with its message, or 0 when the text is sound.
int xml_character_fault(QByteArray& xml, QString& message);

// The message for the first character of a parsed text that XML forbids, or an empty text.
// Entities can still bring in references the check above did not see.
QString xml_text_fault(const QString& text);

// The toolkit's parser gathers a whole start tag before it hands on its attributes, so a
// tag of millions costs seconds and gigabytes before it can be refused. Returns the line
// (from 1) at which a start tag passes `limit` attributes, with the tag's name, or 0.
int xml_crowded_element(const QByteArray& xml, int limit, QString& name);

// The toolkit's parser expands entities without bound, so a file of a few kilobytes that
// declares one can unpack into gigabytes; the writer never declares any. Returns the line
// (from 1) of a document type declaration that holds an internal subset, with its
// message, or 0.
int xml_entity_declaration(const QByteArray& xml, QString& message);

// The toolkit's parser recurses once per level of nesting. Returns the line (from 1) of
// the first start tag nested deeper than `limit`, or 0.
int xml_deep_element(const QByteArray& xml, int limit);
