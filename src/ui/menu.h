// The menu bar: nine titles across the top of the screen, each opening a
// pull-down pick list of commands. A picked item reaches the main loop as
// the next command, as if its key had been pressed.
#pragma once

#include "ui/menu_data.h"
#include "ui/pick_list.h"

extern int LastMenu;        // the menu chosen last: the bar opens on it
extern int MenuIndex;       // the current menu while the bar is open
extern int MenuHighlighted; // the menu whose title shows in MenuSelectColor

// The pull-downs, menu 1 first; each remembers its highlighted item.
extern PickListBox MenuPulldowns[MenuCount];

// Start values: the bar opens on File, every pull-down on its first item.
void InitMenus();

// Rewrites the switch labels of the Other menu from the settings: "...off"
// while the switch is on, "...on " while it is off.
void RewriteSwitchLabels();

// A title's place in the bar: its column, counted from the bar's inside left
// edge, and how much of it shows.
struct BarTitle {
    int column;
    int width;
};

// The titles in a bar `inside` columns wide: where the data puts them when
// they fit, else spread over the width, each cut to the same longest width
// that lets all of them stand one blank apart.
void LayOutMenuBar(int inside, BarTitle (&titles)[MenuCount]);

// After a change of the screen's size: the bar, if open, is laid out anew
// for the new width at its next key, before any pull-down opens.
void MarkMenuBarForLayout();
