/*
 * Checks that the command table can be indexed by command number and that the numbers keep their
 * meaning. Row i must carry id i, a handler and a name of its own; fixed pairs of number and name
 * pin the order. The last test compares handler pointers, to see which commands share one handler
 * and which have DoNothing.
 */
#include "app/command_table.h"
#include "base/command_runner.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>

TEST(CommandTable, RowsAreInIdOrderWithUniqueNames)
{
    std::set<std::string> names;
    // Other code here finds a row by using the id as the index, so a row out of place would give a
    // command another one's handler and name.
    for (int i = 0; i < CommandCount; ++i) {
        EXPECT_EQ(int(CommandTable[i].id), i);
        ASSERT_NE(CommandTable[i].handler, nullptr) << CommandTable[i].name;
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate shows.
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

// Macros and macro files store these numbers: a few anchors across the list
// catch any shift of the numbering.
TEST(CommandTable, NumberingIsTheStoredOne)
{
    // A row added ahead of 40, for example, would move InsertChar to 41 and fail here, along with
    // the anchors after it.
    const std::pair<int, const char*> anchors[] = {
        {0, "BeginFile"},      {3, "CursorDown"},   {40, "InsertChar"},
        {43, "Literal"},       {44, "Return"},      {67, "Load"},
        {92, "PlayMacro"},     {94, "MacroRecord"}, {118, "Escape"},
        {127, "Prefix"},       {128, "NoCommand"},  {133, "ExecuteScrap"},
        {156, "JumpIfFailed"}, {159, "RepeatCmd"},  {174, "ScreenUpdatesOffCmd"},
        {182, "IfInBlock"},
    };
    for (const auto& [id, name] : anchors)
        EXPECT_STREQ(CommandTable[id].name, name) << id;
}

TEST(CommandTable, SharedHandlersServeTheirWholeGroup)
{
    // Row 3 is CursorDown, as anchored above; 4 to 6 must point to the very same function.
    for (int id : {4, 5, 6})
        EXPECT_EQ(CommandTable[id].handler, CommandTable[3].handler) << id;
    for (int id : {90, 153})
        EXPECT_EQ(CommandTable[id].handler, CommandTable[85].handler) << id;
    // The reserved ids and those the reader handles before dispatch.
    for (int id : {43, 54, 65, 81, 92, 119, 127, 128, 163, 164, 165})
        EXPECT_EQ(CommandTable[id].handler, &DoNothing) << id;
}
