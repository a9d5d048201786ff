// Every test stores its text in a pool of the system's memory, as the editor
// does: the services are handed to the pool once, before any test runs.
#include "app/system_memory.h"

#include <gtest/gtest.h>

namespace {

class SystemMemoryEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { HandSystemMemoryToPool(); }
};

const ::testing::Environment* const SystemMemory =
    ::testing::AddGlobalTestEnvironment(new SystemMemoryEnvironment);

} // namespace
