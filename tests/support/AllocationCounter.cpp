/*
 * Replaces the global allocation operators with malloc and free versions that bump a counter while
 * a flag is set. start() zeroes the count before raising the flag, and stop() lowers the flag
 * before reading the count. Both are process-wide, so other threads' allocations count too and
 * measurements can't nest.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace testsupport {
namespace {
// Constant-initialized, so an operator new call during static initialization already finds both
// atomics usable.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
bool AllocationCounter::available() { return false; }
#else
bool AllocationCounter::available() { return true; }
#endif
void AllocationCounter::start() {
    g_allocations = 0;
    g_counting = true;
}
long AllocationCounter::stop() {
    g_counting = false;
    return g_allocations.load();
}
long AllocationCounter::count() { return g_allocations.load(); }

}  // namespace testsupport

#if !defined(__SANITIZE_ADDRESS__)
namespace {
// Out of line so that a debugger can break on it to see who allocated.
__attribute__((noinline)) void counted() {
    if (testsupport::g_counting.load(std::memory_order_relaxed))
        testsupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

void* operator new(std::size_t n) {
    counted();
    // malloc(0) may return null, which would be taken for failure here, so a zero-size request
    // asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The scalar form does the counting, so an array allocation adds one, not two.
void* operator new[](std::size_t n) { return ::operator new(n); }
// The nothrow forms too, so that every plain delete below frees what malloc gave.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    counted();
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
