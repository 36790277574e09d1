// The entry of a widget test program: one application object that reports
// the errors event handlers raise, for the whole run.

#include <gtest/gtest.h>

#include "tests/support/ErrorReportingApplication.h"

int main(int argc, char** argv) {
    ErrorReportingApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
