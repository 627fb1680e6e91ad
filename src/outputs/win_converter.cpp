/*
 * Shows one value converted into every unit of converter_unit_table at once. The text in the edit,
 * taken in the combo's unit, is turned into micrometres, then divided by each unit's micrometres
 * to fill that unit's label. The labels are made in two groups by table row. Every edit of the
 * value and every unit choice recomputes all of them.
 */
#include "outputs/win_converter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>

#include "data/settings_tables.h"
#include "data/units.h"
#include "state/globals.h"

win_converter::win_converter(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
  setWindowTitle(tr("Length Unit Converter"));
  setModal(true);

  value_edit = new QLineEdit("1", this);
  value_edit->setValidator(new QRegExpValidator(rx_converter_value, value_edit));
  value_edit->setAlignment(Qt::AlignRight);
  connect(value_edit, &QLineEdit::textEdited, this, &win_converter::T_edited);

  unit_combo = new QComboBox(this);
  for (const converter_unit& u : converter_unit_table)
    unit_combo->addItem(u.name);
  // Preselects the unit named like the current measure unit; when no name matches, findText gives
  // -1 and row 0 is used.
  const int preselected = unit_combo->findText(length_unit_table[measure_unit].name);
  unit_combo->setCurrentIndex(std::max(preselected, 0));
  connect(unit_combo, QOverload<int>::of(&QComboBox::activated), this, &win_converter::U_change);

  auto* ok = new QPushButton(tr("Ok"), this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);

  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->addWidget(value_edit, 0, 0);
  grid->addWidget(unit_combo, 0, 1);
  // T_edited writes a label for every row below converter_unit_count, so each such row needs its
  // label made from one of these two lists.
  grid->addWidget(unit_group(tr("Metric System"), {0, 1, 4, 5, 6}), 2, 0, 1, 2);
  grid->addWidget(unit_group(tr("Imperial System"), {2, 3, 7, 8}), 3, 0, 1, 2);
  grid->addLayout(buttons, 5, 0, 1, 2);

  // Fills the labels once for the starting value "1".
  T_edited(QString());
}

QGroupBox* win_converter::unit_group(const QString& title, const QList<int>& rows)
{
  auto* group = new QGroupBox(title, this);
  auto* grid = new QGridLayout(group);
  for (int i = 0; i < rows.size(); ++i) {
    const int row = rows[i];
    value_labels[row] = new QLabel(group);
    value_labels[row]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* name = new QLabel(converter_unit_table[row].name, group);
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(value_labels[row], i, 0);
    grid->addWidget(name, i, 1);
  }
  return group;
}

void win_converter::T_edited(const QString&)
{
  // A comma is the decimal point here as in every other length input.
  const QString text = value_edit->text().replace(',', '.');
  const float m = text.toFloat() * converter_unit_table[unit_combo->currentIndex()].micrometres;
  // For example, 1 in a unit of 1000 micrometres gives m = 1000, and a row of 25400 micrometres
  // then shows 1000 / 25400.
  for (int row = 0; row < converter_unit_count; ++row)
    value_labels[row]->setText(
        QString("%1").arg(double(m) / double(converter_unit_table[row].micrometres)));
}

// The chosen index is ignored because T_edited reads the combo itself.
void win_converter::U_change(int)
{
  T_edited(QString());
}
