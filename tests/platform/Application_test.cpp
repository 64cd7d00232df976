/*
 * Sets the application up twice, which must be harmless, then checks that numbers still print with
 * a decimal point.
 */
#include "platform/Application.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

TEST(Application, CreatedOnceAndKeepsTheCLocaleForNumbers) {
  platform::EnsureApplication();
  platform::EnsureApplication();
  EXPECT_TRUE(platform::HasApplication());
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", 113.6);
  EXPECT_STREQ(text, "113.60");
}
