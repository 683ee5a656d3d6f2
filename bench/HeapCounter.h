#pragma once
// The bench binary replaces operator new and delete to count the bytes held,
// so that a loader's peak can be set against the data it delivers.
#include <cstdint>

namespace heap_counter {

// Starts counting from zero.
void Start();
void Stop();
// The most bytes held at once since Start.
int64_t Peak();

}  // namespace heap_counter
