/*
 * Joins message parts in one shared buffer, emptied first, so no part may view it.
 */
#include "screen/messages.h"

std::string MessageBuffer;

void InitMessages()
{
    MessageBuffer.clear();
}

const char* JoinMessage(std::initializer_list<std::string_view> parts)
{
    MessageBuffer.clear();
    for (std::string_view part : parts)
        MessageBuffer += part;
    return MessageBuffer.c_str();
}
