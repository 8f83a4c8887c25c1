#pragma once
// Counts heap allocations (every form of global operator new) made between start() and
// stop(), for the tests that hold a steady frame to "allocates nothing". Linking this
// library replaces the program's operator new; under the address sanitizer, which owns
// operator new, nothing is replaced and available() is false (skip the test then).
namespace testsupport {

class AllocationCounter {
public:
    static bool available();
    /// Starts counting from zero.
    static void start();
    /// Stops counting; returns the allocations seen since start().
    static long stop();
    /// The count so far (counting goes on).
    static long count();
};

}  // namespace testsupport
