#pragma once
// The executive's page objects as the page tests reach them through the
// driver.
#include <cstdint>

#include "tests/support/mcdu_driver/McduDriver.h"

// The page object that serves the id on the driver's side when it is of that
// class, else null.
template <class Page>
Page* DriverPage(const McduDriver& driver, int32_t id) {
  return dynamic_cast<Page*>(driver.Manager().GetPageObject(id));
}
