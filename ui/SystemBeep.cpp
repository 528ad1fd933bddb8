/*
 * Calls the function in one static slot, or QApplication's beep while that is empty; setSystemBeep
 * returns the former function, so it can be restored.
 */
#include "SystemBeep.h"

#include <QApplication>

#include <utility>

namespace dovrik {

namespace {

std::function<void()>& installedBeep()
{
    static std::function<void()> beep;
    return beep;
}

} // namespace

void systemBeep()
{
    if (const auto& beep = installedBeep())
        beep();
    else
        QApplication::beep();
}

std::function<void()> setSystemBeep(std::function<void()> beep)
{
    return std::exchange(installedBeep(), std::move(beep));
}

} // namespace dovrik
