#pragma once

// Counts heap allocations, frees and mutex locks made by the current thread while a scope is open,
// so that other threads (GoogleTest's own, the message thread) never disturb a count. The global
// operator new and delete of the test binary are replaced for this, and on glibc
// (ZOLT_COUNTS_C_HEAP) so are the C allocation functions and pthread_mutex_lock: JUCE's HeapBlock
// and AudioBuffer allocate through malloc, CriticalSection locks a pthread mutex
// (AllocationCounter.cpp). Under ThreadSanitizer the sanitizer's allocation hooks count the heap,
// and locks go uncounted.
namespace test
{
struct AllocationScope
{
    AllocationScope();
    ~AllocationScope();
    AllocationScope (const AllocationScope&) = delete;
    AllocationScope& operator= (const AllocationScope&) = delete;

    long count() const; // allocations plus frees plus locks since the scope opened
    long locks() const; // the locks alone

    // What this build counts besides operator new and delete.
    static bool seesCHeap();
    static bool seesLocks();
};
} // namespace test
