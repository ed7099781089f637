// Entry point of the widget tests: one QApplication with the translators the
// program installs for the environment's language, then every test.
#include "widgets/translations.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    karvel::InstallTranslations(&app);
    return RUN_ALL_TESTS();
}
