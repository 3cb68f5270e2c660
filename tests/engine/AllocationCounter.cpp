#include "engine/AllocationCounter.h"

#include <cstdlib>
#include <new>

// ThreadSanitizer brings its own operator new and delete and must stay in charge of malloc from
// its first moment, so under it the counter replaces nothing and listens to the sanitizer's
// allocation hooks instead, which hear the C heap and operator new alike (but no locks).
#if defined(__SANITIZE_THREAD__)
#define ZOLT_COUNTS_THROUGH_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZOLT_COUNTS_THROUGH_SANITIZER 1
#endif
#endif
#ifndef ZOLT_COUNTS_THROUGH_SANITIZER
#define ZOLT_COUNTS_THROUGH_SANITIZER 0
#endif

#if ZOLT_COUNTS_THROUGH_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

#ifndef ZOLT_COUNTS_C_HEAP
#define ZOLT_COUNTS_C_HEAP 0
#endif

#if ZOLT_COUNTS_C_HEAP
#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <pthread.h>
#endif

namespace
{
// Plain thread-locals: reading them allocates nothing, so the replaced malloc may touch them.
thread_local bool counting = false;
thread_local long events = 0;
thread_local long lockEvents = 0;

void countEvent()
{
    if (counting)
        ++events;
}

#if ZOLT_COUNTS_THROUGH_SANITIZER
// The sanitizer calls these on the allocating thread, for every allocation and every free of a
// block (never for a null pointer).
void heardAllocation (const volatile void*, std::size_t) { countEvent(); }
void heardFree (const volatile void*) { countEvent(); }

const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks (heardAllocation, heardFree) != 0;
#endif
} // namespace

#if ZOLT_COUNTS_C_HEAP
// The test binary defines the C allocation functions and pthread_mutex_lock itself, so that every
// call in the process lands here (link-time wrapping would miss the calls in link-time optimised
// code). They count, then hand over to the C library's own functions, or to the sanitizer's, which
// then stays in charge of the heap.
extern "C"
{
#if defined(__SANITIZE_ADDRESS__)
void* __interceptor_malloc (std::size_t);
void* __interceptor_calloc (std::size_t, std::size_t);
void* __interceptor_realloc (void*, std::size_t);
void __interceptor_free (void*);
void* __interceptor_memalign (std::size_t, std::size_t);
#else
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void __libc_free (void*);
void* __libc_memalign (std::size_t, std::size_t);
#endif
}

namespace
{
#if defined(__SANITIZE_ADDRESS__)
void* rawMalloc (std::size_t size) { return __interceptor_malloc (size); }
void* rawCalloc (std::size_t count, std::size_t size) { return __interceptor_calloc (count, size); }
void* rawRealloc (void* p, std::size_t size) { return __interceptor_realloc (p, size); }
void rawFree (void* p) { __interceptor_free (p); }
void* rawAlignedAlloc (std::size_t alignment, std::size_t size) { return __interceptor_memalign (alignment, size); }
#else
void* rawMalloc (std::size_t size) { return __libc_malloc (size); }
void* rawCalloc (std::size_t count, std::size_t size) { return __libc_calloc (count, size); }
void* rawRealloc (void* p, std::size_t size) { return __libc_realloc (p, size); }
void rawFree (void* p) { __libc_free (p); }
void* rawAlignedAlloc (std::size_t alignment, std::size_t size) { return __libc_memalign (alignment, size); }
#endif

using MutexLock = int (*) (pthread_mutex_t*);

// Looked up at the first lock, without a guarded static (whose guard may itself take a lock).
MutexLock libraryMutexLock()
{
    static std::atomic<MutexLock> lock { nullptr };
    auto found = lock.load (std::memory_order_relaxed);
    if (found == nullptr)
    {
        found = reinterpret_cast<MutexLock> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
        lock.store (found, std::memory_order_relaxed);
    }
    return found;
}
} // namespace

extern "C"
{
void* malloc (std::size_t size) noexcept
{
    countEvent();
    return rawMalloc (size);
}

void* calloc (std::size_t count, std::size_t size) noexcept
{
    countEvent();
    return rawCalloc (count, size);
}

void* realloc (void* p, std::size_t size) noexcept
{
    countEvent();
    return rawRealloc (p, size);
}

void free (void* p) noexcept
{
    if (p != nullptr)
        countEvent();
    rawFree (p);
}

int posix_memalign (void** p, std::size_t alignment, std::size_t size) noexcept
{
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    countEvent();
    *p = rawAlignedAlloc (alignment, size);
    return *p != nullptr || size == 0 ? 0 : ENOMEM;
}

void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
{
    countEvent();
    return rawAlignedAlloc (alignment, size);
}

int pthread_mutex_lock (pthread_mutex_t* mutex) noexcept
{
    if (counting)
    {
        ++events;
        ++lockEvents;
    }
    return libraryMutexLock() (mutex);
}
}
#else
namespace
{
void* rawMalloc (std::size_t size) { return std::malloc (size); }
void* rawAlignedAlloc (std::size_t alignment, std::size_t size) { return std::aligned_alloc (alignment, size); }
void rawFree (void* p) { std::free (p); }
} // namespace
#endif

namespace
{
void* allocate (std::size_t size)
{
    countEvent();
    if (auto* p = rawMalloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    countEvent();
    const auto align = static_cast<std::size_t> (alignment);
    const auto rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
    if (auto* p = rawAlignedAlloc (align, rounded))
        return p;
    throw std::bad_alloc();
}

void release (void* p) noexcept
{
    if (p != nullptr)
        countEvent();
    rawFree (p);
}
} // namespace

namespace test
{
AllocationScope::AllocationScope()
{
    events = 0;
    lockEvents = 0;
    counting = true;
}

AllocationScope::~AllocationScope()
{
    counting = false;
}

long AllocationScope::count() const
{
    return events;
}

long AllocationScope::locks() const
{
    return lockEvents;
}

bool AllocationScope::seesCHeap()
{
#if ZOLT_COUNTS_THROUGH_SANITIZER
    return hooksInstalled;
#else
    return ZOLT_COUNTS_C_HEAP != 0;
#endif
}

bool AllocationScope::seesLocks()
{
    return ZOLT_COUNTS_C_HEAP != 0;
}
} // namespace test

#if ! ZOLT_COUNTS_THROUGH_SANITIZER
void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }

void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
#endif
