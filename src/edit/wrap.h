// Word wrap at the right margin.
#pragma once

// The indent column wrapped and reformatted lines receive; 1 = none.
extern int WrapIndent;

void InitWrap();

// WrapIndent from the cursor line (and the line below it, when asked and
// not blank) under AutoIndent; 1 otherwise, and when it reaches the margin.
void ComputeWrapIndent(bool lookAtNextLine);

enum WrapResult {
    Wrapped = 0, // the text from the break went to the next line
    SplitNoLineBelow = 1,
    NothingToWrap = 2, // no break point past the margin
};

// Breaks the cursor line at the word boundary the margin falls on; the
// cursor keeps its place in the moved text.
WrapResult WrapLine();
