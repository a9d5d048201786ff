/*
 * Gathers the texts and options of a search or replace, then hands over to FindMatch or
 * ReplaceRun. The kind is recorded before the first prompt, so after Esc SearchNext already
 * repeats the new kind, with the strings and flags in place by then.
 */
#include "search/search_commands.h"

#include "base/settings.h"
#include "search/find_match.h"
#include "search/replace_run.h"
#include "search/search_prompts.h"
#include "search/search_state.h"

int16_t Search()
{
    LastSearchKind = FindSearch;
    if (!AskSearchString())
        return 0;
    if (!AskOptions("Options [BGLIW] (Back Global Local Ignore-case Whole-words):",
                    Settings.SearchOptions, sizeof Settings.SearchOptions))
        return 0;
    return FindMatch(1, false);
}

int16_t Replace()
{
    LastSearchKind = ReplaceSearch;
    if (!AskSearchString() || !AskReplaceString())
        return 0;
    if (!AskOptions("Options [BGLIWN] (Back Global Local Ignore-case Whole-words No-prompting):",
                    Settings.ReplaceOptions, sizeof Settings.ReplaceOptions))
        return 0;
    return ReplaceRun(false);
}

int16_t SearchNext()
{
    // An empty answer to the search prompt leaves the length at 0, so this asks anew.
    if (SearchLength == 0)
        return Search();
    if (LastSearchKind == ReplaceSearch)
        return ReplaceRun(true);
    if (LastSearchKind == FindSearch)
        return FindMatch(1, true);
    return Search();
}
