#pragma once

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <deque>

#include "fixtures.h"
#include "state/document_switch.h"
#include "state/globals.h"
#include "state/netlist.h"

// Schematic sheets written in words and registered as the project's sheets. Sheets are
// separated by "|"; the words of a sheet: "R1.2=a" pin 2 of component R1 on node a,
// ">GND=a" a port and "^GND=a" a power symbol on node a, "a-b" a wire, "U1[3;VCC;4]" U1's
// ungated pins. A component named on several sheets is one component of several parts.
struct test_project {
  std::deque<test_document> sheets;
  QHash<QString, int> idstamps;

  explicit test_project(const QString& text)
  {
    for (const QString& sheet : text.split('|')) {
      sheets.emplace_back(true);
      sheet_views.append(&sheets.back().view);
      const document_switch building(&sheets.back().view, &sheets.back().scene);
      for (const QString& word : sheet.split(' ', Qt::SkipEmptyParts))
        add_word(record_builder(sheets.back().view), word);
    }
  }
  ~test_project() { sheet_views.clear(); }
  test_project(const test_project&) = delete;
  test_project& operator=(const test_project&) = delete;

  static QPoint at(QChar node) { return QPoint((node.unicode() - 'a') * 10000, 0); }

  // The component of this ident on the sheet, made if the sheet has none; the parts of one
  // ident share an id stamp.
  myComponent* component(int sheet, const QString& ident)
  {
    myGraphicsView& view = sheets[size_t(sheet)].view;
    for (myComponent* c : view.components)
      if (c->name == ident)
        return c;
    myComponent* c = record_builder(view).component(ident);
    if (!idstamps.contains(ident))
      idstamps.insert(ident, idstamps.size() + 1);
    c->idstamp = idstamps[ident];
    return c;
  }

private:
  void add_word(record_builder b, const QString& word)
  {
    const int sheet = int(sheets.size()) - 1;
    const QRegularExpressionMatch pin = QRegularExpression("^(\\w+)\\.(\\d+)=(\\w)$").match(word);
    const QRegularExpressionMatch ungated = QRegularExpression("^(\\w+)\\[(.*)\\]$").match(word);
    if (pin.hasMatch())
      b.pin(component(sheet, pin.captured(1)), at(pin.captured(3)[0]), 'L', pin_line,
            pin.captured(2).toInt(), "");
    else if (ungated.hasMatch())
      component(sheet, ungated.captured(1))->ungatedpins = ungated.captured(2);
    else if (word[0] == '>' || word[0] == '^')
      b.labelled(word[0] == '>' ? type_port : type_power, at(word.back()), 'L', 0,
                 word.mid(1, word.size() - 3));
    else
      b.track(at(word[0]), at(word[2]), 100, layer_wire);
  }
};

// The rows of netlist_table: "R1.2=n" for a pin, "U1.3:VCC=n" for a named pin row and
// "GND=n" for a port or power symbol, with the row's current name.
inline QString netlist_rows()
{
  QStringList out;
  for (const netlist_entry& row : netlist_table) {
    QString word = row.component ? row.component->name + "." + QString::number(row.pin) : "";
    if (!row.name.isEmpty())
      word += (word.isEmpty() ? "" : ":") + row.name;
    out << word + "=" + QString::number(row.net);
  }
  return out.join(' ');
}
