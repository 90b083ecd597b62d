#include <gmock/gmock.h>

#include "support/fixtures.h"

int main(int argc, char** argv) {
  qx::test::SetTimeZone("UTC0");
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
