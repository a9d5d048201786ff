// Key scripts: keys written as text, for --keys, the scenario cases and the
// benchmarks.
//
// Every character stands for the key that types it; `<Name>` is a named key
// with any of the prefixes Ctrl-, Alt- and Shift-; `<Char-N>` is character N
// typed on the numeric keypad with Alt; `<0xHHHH>` is a raw key code; `<lt>`
// types "<". Line ends are ignored. Each key becomes the (character, scan
// code) pair the PC keyboard BIOS reports for it.
#pragma once

#include "base/key_event.h"

#include <string>
#include <string_view>
#include <vector>

// The key code of one name as written between "<" and ">", or -1 when the
// notation knows no such key or the keyboard reports nothing for it (Alt
// with keypad 0 is the BIOS's character entry, not a key).
int KeyCodeOfName(std::string_view name);

// Appends the script's keys to `keys`. On a bad token returns false with
// `error` naming it and where it starts ("line 2, column 7: unknown key name
// <Ctrl-Foo>"); `keys` then holds what came before it.
bool ParseKeyScript(std::string_view script, std::vector<KeyCode>& keys, std::string& error);
