/*
 * Replaces the global operator new with one that counts calls while a flag is set. An
 * AllocationCounter zeroes the count and raises the flag for its lifetime; both are shared
 * globals, so only one instance may be alive at a time.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

bool counting = false;
long allocations = 0;

void* Allocate(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    // malloc(0) may return null, which operator new would take for exhausted memory, so a zero
    // size asks for one byte.
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

// Plain replacements that forward to malloc and free; new[] and delete[] go through these.
void* operator new(std::size_t size) {
    if (void* memory = Allocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

AllocationCounter::AllocationCounter() {
    // Zeroed before counting starts, so each instance begins at 0.
    allocations = 0;
    counting = true;
}

AllocationCounter::~AllocationCounter() {
    counting = false;
}

long AllocationCounter::count() const {
    return allocations;
}
