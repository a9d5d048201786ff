// Settling the Encoding setting: auto becomes utf8 or cp437 by the user's
// locale, the way the C library picks the character set of LC_CTYPE.
#pragma once

// Whether a locale name as LC_ALL, LC_CTYPE or LANG hold it ("en_US.UTF-8",
// "C.utf8", "de_DE.UTF-8@euro") names the UTF-8 character set.
bool LocaleIsUtf8(const char* name);

// The locale name that decides the character set: LC_ALL, else LC_CTYPE,
// else LANG, the first one set and not empty; "" when none is.
const char* CharacterSetLocale();

// Makes an Encoding of auto utf8 or cp437 by CharacterSetLocale; utf8 and
// cp437 stay as they are.
void SettleEncoding();
