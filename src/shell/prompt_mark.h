// The mark a shell started from the editor shows in its prompt.
#pragma once

// When PROMPT is in the environment, appends "[TA] " to it, so that every
// child started later shows the user that the editor is still running.
// Without PROMPT nothing is added.
void MarkPromptInEnvironment();
