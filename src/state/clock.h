#pragma once

#include <QDate>
#include <QString>

// The day title blocks show. Tests fix it, so that what is written does not depend on the
// day they run.
extern QDate fixed_today;

// fixed_today when set, else the system clock's day.
QDate today();
// Today as a title block shows it: "d MMMM yyyy" with the system locale's month name.
QString today_date_text();
void reset_clock();
