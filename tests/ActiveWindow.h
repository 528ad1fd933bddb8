// Window activation in a test, as the platform performs it: asked for, then reported back through
// the event loop, which is when the toolkit moves the focus between windows.
#pragma once

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

inline void activateWindow(QWidget& window)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}
