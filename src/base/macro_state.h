// Whether a macro plays or is being recorded: read by the command reader,
// the main loop and the status line.
//
// The playback and recording themselves live with the command reader; this
// is the state the rest of the editor looks at.
#pragma once

extern bool MacroPlaying;   // the reader takes commands from a macro
extern bool MacroPaused;    // MacroPause: the user types until Enter or Esc
extern bool MacroRecording; // commands the reader returns are recorded
extern bool MacroJustEnded; // the reader has just delivered a macro's last command

// Start values: nothing plays, nothing is recorded.
void InitMacroFlags();

// Stops a macro that plays (also a paused one); a recording goes on.
void StopMacroPlayback();

// MacroPause, wherever it arrives (the main loop, a prompt): inside a
// playback or a recording that is not paused yet, the pause begins and the
// status line shows it; false otherwise.
bool PauseMacro();
