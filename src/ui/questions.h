// The small fixed pick lists: the Yes/No/Cancel question, the Overlay/Append
// choice of Writeblock, the box styles of box drawing, and the list of the
// loaded files.
#pragma once

#include "ui/pick_list.h"

extern PickListBox YesNoCancelBox;
extern PickListBox ChooseBox;      // "Choose": "Overlay existing file" or "Append to file"
extern PickListBox BoxStyleBox;    // "Box Style": the five styles of box drawing
extern PickListBox LoadedFilesBox; // "File List": its items are made for each use

// Every list back at its start values: item 1 selected, no key seen yet.
void InitQuestions();

// Asks the question beside the cursor line: 1 Yes, 2 No, 0 Cancel or Esc.
int YesNoCancel(const char* question);

// The answers of the Choose list.
constexpr int ChooseOverlay = 1;
constexpr int ChooseAppend = 2;
