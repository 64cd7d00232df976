#pragma once
// A displayed value and its state (0 normal, 1 no data, 2 caution,
// 3 warning, 4 advisory), the pair every display record is made of.
#include <cstdint>

struct DisplayValue {
  float Value;
  int32_t State;
};
static_assert(sizeof(DisplayValue) == 8);
