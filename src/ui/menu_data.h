// The menu bar and its nine pull-downs as fixed data: the titles across the
// bar, and for each pull-down its labels, hotkeys and the command each item
// runs. Every item is an existing command; the menus add none of their own.
#pragma once

#include "base/command_id.h"
#include "base/settings.h"

#include <cstdint>

constexpr int MenuCount = 9;
constexpr int MenuMaxItems = 12;
constexpr int MenuMaxLabel = 23;

// The hotkey of each title in the bar, menu 1 first.
constexpr char MenuBarHotkeys[] = "FWBSPMEOQ";

struct MenuTitle {
    const char* text;
    int column; // in the bar, counted from its inside left edge; also the pull-down's left
    int width;
};

struct MenuItem {
    const char* label;
    CommandId command;
};

struct MenuDescription {
    MenuTitle title;
    int width;           // the longest label
    const char* hotkeys; // one letter per item: the upper-case letter of its label
    const MenuItem* items;
    int count;
};

extern const MenuDescription MenuDescriptions[MenuCount];

// The labels of the Other menu that name a switch. As stored they end in
// "off"; while the switch is off they read "on " instead, so each label
// names what picking it would do.
struct MenuSwitchLabel {
    int item; // 1-based, in the Other menu
    uint8_t SettingsRecord::*setting;
};

constexpr int OtherMenu = 8;
constexpr int MenuSwitchCount = 6;
extern const MenuSwitchLabel MenuSwitchLabels[MenuSwitchCount];
