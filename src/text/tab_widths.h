// The tab widths and C-mode flag a buffer gets from its name.
#pragma once

// Sets CurrentBuffer's PhysicalTabWidth, CursorTabWidth and CMode: the
// defaults, then C mode from CModeExtensions (when CModeDetect is on) and
// the widths of the first TabTable entry that names the extension.
void SetTabsForName(const char* name);
