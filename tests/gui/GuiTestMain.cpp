// The window's tests share one QApplication, titled as the program titles it at start.

#include <QApplication>
#include <gtest/gtest.h>

#include "app/Application.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    kavinor::SetApplicationTitle();
    return RUN_ALL_TESTS();
}
