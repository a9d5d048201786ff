// Settings lines: each line either changes the one setting it names or is
// refused with a reason, leaving the record exactly as it was.
#include "base/settings.h"
#include "base/settings_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InitSettings();
    SettingsRecord record = Settings;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const SettingsRecord before = record;
        std::string error;
        if (!ApplySettingLine(text.substr(start, end - start), record, error)) {
            if (error.empty() || std::memcmp(&before, &record, sizeof record) != 0)
                std::abort();
        }
        start = end + 1;
    }
    return 0;
}
