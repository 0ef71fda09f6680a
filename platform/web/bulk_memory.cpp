// The page's memset and memcpy as the WebAssembly's own memory.fill and memory.copy (this file
// alone is built with bulk memory). The C library's loops run as the browser's first, unoptimised
// code while the game starts, when its surfaces are zeroed and its pictures copied: some 100 ms
// of the page's thread that the native instructions do in a few.
#include <cstddef>

extern "C" {

void* memset(void* destination, int value, std::size_t size) {
  __builtin_memset(destination, value, size);
  return destination;
}

void* memcpy(void* __restrict destination, const void* __restrict source, std::size_t size) {
  __builtin_memcpy(destination, source, size);
  return destination;
}

void* memmove(void* destination, const void* source, std::size_t size) {
  __builtin_memmove(destination, source, size);
  return destination;
}
}
