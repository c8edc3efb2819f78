// The window's tests share one QApplication, titled and translated as the program does it at
// start. They keep their settings in a folder of their own, never in the user's, and use Qt's own
// file dialog, which they can drive.

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/Application.h"

int main(int argc, char** argv)
{
    const QTemporaryDir settings;
    if (!settings.isValid()) return 1;
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
        QSettings::setPath(QSettings::NativeFormat, scope, settings.path());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    kavinor::SetApplicationTitle();
    kavinor::InstallQtRussian(application);
    return RUN_ALL_TESTS();
}
