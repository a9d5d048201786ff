#include "base/text_char.h"

#include "base/utf8.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace {

// Every cluster seen in the run, by number, and each one's number. A
// cluster is never dropped: its number may stand in any column, cell or
// buffer, and there are no more of them than different ones in the texts.
// A deque, so the code points of a cluster stay where they are when others
// are added.
struct ClusterTable {
    std::deque<std::u32string> codes;
    std::unordered_map<std::u32string, uint32_t> numbers;
};

ClusterTable& Clusters()
{
    static ClusterTable table;
    return table;
}

} // namespace

TextChar MakeCluster(const char32_t* codes, int count)
{
    ClusterTable& table = Clusters();
    std::u32string key(codes, size_t(count));
    auto [entry, added] = table.numbers.try_emplace(key, uint32_t(table.codes.size()));
    if (added)
        table.codes.push_back(std::move(key));
    return ClusterBase + entry->second;
}

int ClusterLength(TextChar cluster)
{
    return int(Clusters().codes[cluster - ClusterBase].size());
}

const char32_t* ClusterCodes(TextChar cluster)
{
    return Clusters().codes[cluster - ClusterBase].data();
}

char32_t BaseOf(TextChar c)
{
    if (IsCodePoint(c))
        return c;
    return IsCluster(c) ? ClusterCodes(c)[0] : 0;
}

int EncodeTextChar(TextChar c, uint8_t* out)
{
    if (IsCodePoint(c))
        return EncodeUtf8(c, out);
    if (IsBadByte(c)) {
        out[0] = BadByteValue(c);
        return 1;
    }
    if (!IsCluster(c))
        return 0;
    int length = 0;
    const char32_t* codes = ClusterCodes(c);
    for (int i = 0, n = ClusterLength(c); i < n; ++i)
        length += EncodeUtf8(codes[i], out + length);
    return length;
}
