// Key scripts: keys written as text, for --keys, the scenario cases and the
// benchmarks.
//
// Every character stands for the key that types it; `<Name>` is a key by
// its name (key_names.h): `<Ctrl-K>`, `<Shift-F7>`, `<Char-N>`, `<0xHHHH>`,
// `<lt>` for "<". Line ends are ignored. Each key becomes the (character, scan
// code) pair the PC keyboard BIOS reports for it.
#pragma once

#include "base/key_event.h"
#include "platform/key_names.h"

#include <string>
#include <string_view>
#include <vector>

// Appends the script's keys to `keys`, as code page 437 types them. On a bad token returns false
// with `error` naming it and where it starts ("line 2, column 7: unknown key name <Ctrl-Foo>");
// `keys` then holds what came before it.
bool ParseKeyScript(std::string_view script, std::vector<KeyCode>& keys, std::string& error);
// The same with the characters the keys type: under utf8 a character
// beyond ASCII is typed as itself.
bool ParseKeyScript(std::string_view script, std::vector<TypedKey>& keys, std::string& error,
                    bool utf8Text);
