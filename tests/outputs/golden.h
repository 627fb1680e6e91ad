#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QtTest>

#include "test_support.h"

// The program's version in a written file, which changes with every release.
inline QByteArray scrub_version(QByteArray text)
{
  const QRegularExpression produced("(produced by Vimaro )[^*\n]*");
  return QString::fromUtf8(text).replace(produced, "\\1VERSION").toUtf8();
}

// Compares a whole written file with tests/outputs/golden/<name>. The text written is kept
// in the build folder as written/<name>, to look at and to take over once checked.
inline bool matches_golden(const QString& name, const QByteArray& written)
{
  const QByteArray actual = scrub_version(written);
  const QString folder = test_build_dir() + "/written";
  QDir().mkpath(folder);
  QFile out(folder + "/" + name);
  if (out.open(QIODevice::WriteOnly))
    out.write(actual);
  QFile golden(QStringLiteral(VIMARO_SOURCE_DIR) + "/tests/outputs/golden/" + name);
  if (!golden.open(QIODevice::ReadOnly)) {
    qWarning("missing golden file %s", qPrintable(golden.fileName()));
    return false;
  }
  const QByteArray expected = golden.readAll();
  if (expected == actual)
    return true;
  const QList<QByteArray> a = actual.split('\n');
  const QList<QByteArray> e = expected.split('\n');
  for (int i = 0; i < std::max(a.size(), e.size()); ++i) {
    const QByteArray x = i < a.size() ? a[i] : "(end)";
    const QByteArray y = i < e.size() ? e[i] : "(end)";
    if (x != y) {
      qWarning("%s line %d: written \"%s\", expected \"%s\"", qPrintable(name), i + 1,
               x.constData(), y.constData());
      break;
    }
  }
  return false;
}
