#pragma once

#include <QByteArray>
#include <QFile>
#include <QLineEdit>
#include <QString>
#include <QtTest>

#include "outputs/output_options.h"

// The bytes of a file the dialogs wrote, or none when it cannot be read.
inline QByteArray read_file(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An old file in the way of the dialogs' output.
inline void write_file(const QString& path, const QByteArray& text)
{
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(text);
}

// The root name "amp" in the folder given.
inline void fill_output_options(const output_options& options, const QString& dir)
{
  options.name_edit->setText("amp");
  options.directory_edit->setText(dir);
}
