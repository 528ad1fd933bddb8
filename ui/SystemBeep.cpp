#include "SystemBeep.h"

#include <QApplication>

#include <utility>

namespace dovrik {

namespace {

std::function<void()>& InstalledBeep()
{
    static std::function<void()> beep;
    return beep;
}

} // namespace

void SystemBeep()
{
    if (const auto& beep = InstalledBeep())
        beep();
    else
        QApplication::beep();
}

std::function<void()> SetSystemBeep(std::function<void()> beep)
{
    return std::exchange(InstalledBeep(), std::move(beep));
}

} // namespace dovrik
