// Start values of the editing commands' state, for a fresh editor.
#pragma once

void InitEditing();
