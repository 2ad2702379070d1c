#include <QApplication>
#include <gtest/gtest.h>

// Window tests need a QApplication. Without a display any Qt program aborts,
// and test discovery runs this binary at build time, so default to offscreen.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
