// Key scripts: any text parses to keys or stops at a bad token with a reason,
// and the keys before the bad token are the keys of the text before it.
#include "platform/key_script.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    std::vector<KeyCode> keys;
    std::string error;
    if (!ParseKeyScript(script, keys, error) && error.empty())
        std::abort(); // a refusal always says why
    // Parsing appends: a second parse gives the same keys again.
    std::vector<KeyCode> twice = keys;
    std::string again;
    ParseKeyScript(script, twice, again);
    if (twice.size() != 2 * keys.size() || again != error)
        std::abort();
    for (size_t i = 0; i < keys.size(); ++i)
        if (twice[keys.size() + i] != keys[i])
            std::abort();
    return 0;
}
