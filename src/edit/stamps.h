// The clock InsertDate and InsertTime read; a test sets its own.
#pragma once

#include "platform/dos_files.h"

extern void (*ReadClock)(DateTimeRecord& record);

void InitStamps();
