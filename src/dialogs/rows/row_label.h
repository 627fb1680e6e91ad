#pragma once

#include <QString>

class QLabel;
class QWidget;

// A caption before an input widget: right-aligned and vertically centred, as every row has.
QLabel* row_label(const QString& text, QWidget* parent = nullptr);
