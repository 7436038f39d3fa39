#pragma once

// Counts the calls of the global operator new made while an instance is alive (the test binary
// replaces operator new with a counting one). Not for use across threads.
class AllocationCounter {
  public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    long count() const;
};
