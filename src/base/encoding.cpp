/*
 * Replaces an automatic encoding by a definite one, judged by the codeset part of the deciding
 * locale name.
 */
#include "base/encoding.h"

#include "base/settings.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <strings.h>

bool LocaleIsUtf8(const char* name)
{
    const char* codeset = std::strchr(name, '.');
    if (codeset == nullptr)
        return false;
    ++codeset;
    // The codeset stops before a modifier: "de_DE.UTF-8@euro" leaves "UTF-8", length 5. Without an
    // "@" it runs to the end of the name.
    const size_t length = std::strcspn(codeset, "@");
    // "UTF-8" and the C library's own spelling "utf8", in any case.
    return (length == 5 && strncasecmp(codeset, "utf-8", 5) == 0) ||
           (length == 4 && strncasecmp(codeset, "utf8", 4) == 0);
}

const char* CharacterSetLocale()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, so the next one is tried.
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "";
}

void SettleEncoding()
{
    if (Settings.Encoding == EncodingAuto)
        Settings.Encoding = LocaleIsUtf8(CharacterSetLocale()) ? EncodingUtf8 : EncodingCp437;
}
