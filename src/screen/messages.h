// Telling the user things: status-line messages, error boxes, "Out of
// memory", and the buffer messages are joined in.
#pragma once

#include "screen/refresh.h" // KeepMessage, ScreenUpdatesOff

#include <initializer_list>
#include <string>
#include <string_view>

// Where joined messages are built; valid until the next join. It grows to
// hold what is joined, so a long file name never overruns it.
extern std::string MessageBuffer;

void InitMessages();

// Empties MessageBuffer, appends the parts in order and returns its text.
const char* JoinMessage(std::initializer_list<std::string_view> parts);
