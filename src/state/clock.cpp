/*
 * Gives the title-block day: the fixed day when one is set, else the system date, and its text.
 */
#include "state/clock.h"

#include <QLocale>

QDate fixed_today;

QDate today()
{
  return fixed_today.isValid() ? fixed_today : QDate::currentDate();
}

QString today_date_text()
{
  return QLocale::system().toString(today(), "d MMMM yyyy");
}

void reset_clock()
{
  fixed_today = QDate();
}
