/*
 * Checks that the command table can be indexed by command id: row i holds id i, a handler and a
 * name no other row has. The reserved ids must run and return 0.
 */
#include "core/command_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

TEST(CommandTable, RowsAreInIdOrderWithUniqueNames)
{
    std::set<std::string> names;
    for (int i = 0; i < CommandCount; ++i) {
        EXPECT_EQ(int(CommandTable[i].id), i);
        ASSERT_NE(CommandTable[i].handler, nullptr) << CommandTable[i].name;
        // The second member is false when the name was already in the set.
        EXPECT_TRUE(names.insert(CommandTable[i].name).second) << CommandTable[i].name;
    }
}

TEST(CommandTable, ReservedIdsDoNothing)
{
    for (CommandId id : {CommandId::Reserved54, CommandId::Reserved65, CommandId::Reserved81,
                         CommandId::Reserved119, CommandId::Reserved163, CommandId::Reserved164,
                         CommandId::Reserved165, CommandId::NoCommand})
        EXPECT_EQ(RunCommand(id), 0) << CommandTable[uint8_t(id)].name;
}
