#pragma once

// Counts heap allocations and frees made by the current thread while a scope is open. The global
// operator new and delete of the test binary are replaced for this (AllocationCounter.cpp).
namespace test
{
struct AllocationScope
{
    AllocationScope();
    ~AllocationScope();
    AllocationScope (const AllocationScope&) = delete;
    AllocationScope& operator= (const AllocationScope&) = delete;

    long count() const; // allocations plus frees since the scope opened
};
} // namespace test
