// The folder search needs an event loop on the test thread, where its hand-overs run.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "scan_test_app.h"

int main(int argc, char** argv) {
  plenwick::testing::ScanTestApp app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
