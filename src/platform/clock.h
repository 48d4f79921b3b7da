#pragma once

#include <QDateTime>

#include <functional>

// The current local date and time, replaceable in tests.
QDateTime currentDateTime();

// Test seam: an empty function restores the system clock.
void setClock(std::function<QDateTime()> clock);
