#include "platform/clock.h"

#include <utility>

namespace {
std::function<QDateTime()>& clockFunction() {
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

QDateTime currentDateTime() {
    if (const auto& clock = clockFunction())
        return clock();
    return QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> clock) {
    clockFunction() = std::move(clock);
}
