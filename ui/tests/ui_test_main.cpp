/*
 * Creates the QApplication, offscreen unless asked otherwise and with the window font, then runs
 * the Google Tests.
 */
#include "offscreen_platform.h"
#include "window_font.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    UseOffscreenPlatformUnlessAsked();
    QApplication application(argc, argv);
    UseWindowFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
