// Telling the user things: status-line messages, error boxes, "Out of
// memory", and the buffer messages are joined in.
#pragma once

#include "display/refresh.h" // KeepMessage, ScreenUpdatesOff
#include "display/status_message.h"
#include "display/video.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Where joined messages are built; valid until the next join. It grows to
// hold what is joined, so a long file name never overruns it.
extern std::string MessageBuffer;

// Start values; also makes the text layer report "Out of memory" here, and
// the command reader its errors.
void InitMessages();

// Empties MessageBuffer, appends the parts in order and returns its text.
const char* JoinMessage(std::initializer_list<std::string_view> parts);

// Shows text + " - Press <Esc>" in a box at the top of the screen (or on the
// status line when no box can be opened), beeps when Sound is on, swallows
// every key until Esc, and returns 0: a command's whole failure path.
int16_t ShowErrorBox(const char* text);
int16_t ShowOutOfMemory();
