#include "files/loader.h"

#include "base/command_runner.h"
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "base/text_utils.h"
#include "files/file_commands.h"
#include "files/line_splitter.h"
#include "files/pick_file.h"
#include "files/text_reader.h"
#include "platform/backend.h"
#include "platform/dos_files.h"
#include "platform/dos_find.h"
#include "platform/path_utils.h"
#include "platform/safe_replace.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_list.h"
#include "ui/messages.h"

#include <cctype>
#include <cstring>

char LastFileNames[PATH_MAX];
bool AllFilesRunning;
uint8_t ScrapMacroImage[ScrapMacroImageSize];
size_t ScrapMacroImageLength;

bool (*MacroFileLoader)(const char* name) = nullptr;

void InitLoader()
{
    LastFileNames[0] = '\0';
    AllFilesRunning = false;
    ScrapMacroImageLength = 0;
    InitTextReader();
    ReadUnloadedFile = [] { PrepareCurrentFile(); };
}

namespace {

// What the words of one list have left behind.
struct ListState {
    LoadSource source;
    int32_t gotoLine = 0;          // from -N; 0 = stay on line 1
    bool opened = false;           // a buffer was opened for a word
    char firstFile[PATH_MAX] = {}; // the name of the first one ("" for standard input)
};

// -E: the scrap macro's record, as its file holds it. A file that cannot be
// read is passed over in silence.
void ReadScrapMacroImage(const char* name)
{
    int handle = -1;
    if (DosOpen(name, 'r', handle) != 0)
        return;
    size_t got = 0;
    if (DosRead(handle, ScrapMacroImage, ScrapMacroImageSize, got) != 0)
        got = 0;
    ScrapMacroImageLength = got;
    DosClose(handle);
}

void TakeOption(const char* text, ListState& list)
{
    const char* value = text + 2;
    switch (std::toupper(static_cast<unsigned char>(text[1]))) {
    case 'E':
        ReadScrapMacroImage(value);
        break;
    case 'N':
        list.gotoLine = ParseNumber(value);
        break;
    case 'L':
        if (MacroFileLoader != nullptr)
            MacroFileLoader(value);
        break;
    default:
        break;
    }
}

void RememberName(const char* name)
{
    const size_t length = std::strlen(LastFileNames);
    const size_t added = std::strlen(name);
    if (length + added + 2 >= sizeof LastFileNames)
        return;
    if (length > 0)
        LastFileNames[length] = ' ';
    std::memcpy(LastFileNames + length + (length > 0 ? 1 : 0), name, added + 1);
}

// Opens (or finds) the buffer of one file; false when memory ran out.
bool AddFileBuffer(const char* path, uint16_t attributes, bool newFile, ListState& list)
{
    if (OpenBuffer(FileKind, path) == 0)
        return false;
    CurrentBuffer.FileAttributes = attributes;
    if (newFile)
        CurrentBuffer.NewFile = 1;
    if (!list.opened)
        std::strcpy(list.firstFile, path);
    list.opened = true;
    return true;
}

// The text read from standard input: a new buffer without a name, read at
// once, since the text is nowhere else. It counts as changed, so that
// quitting asks first; saving asks for a name. False when memory ran out
// before the buffer could be made; a text only partly read stays, marked so.
bool OpenStandardInput(const LoadToken& token, ListState& list)
{
    if (!AddFileBuffer("", 0, true, list))
        return false;
    const int result = ReadTextBytes(reinterpret_cast<const uint8_t*>(token.text), token.length);
    if (result != 0)
        CurrentBuffer.PartialLoad = 1;
    CurrentBuffer.CrLfLineEnds = LastReadLineEnds == CrLfLineEnds;
    CurrentBuffer.ByteOrderMark = LastReadByteOrderMark;
    const bool anyText = CurrentBuffer.lineCount > 0;
    if (!anyText && !InsertLineAfter(0, nullptr))
        return false;
    CurrentBuffer.Modified = anyText ? 1 : 0;
    CurrentBuffer.Loaded = 1;
    LineGoto(1);
    return true;
}

bool JoinPath(const char* directory, const char* name, char (&path)[PATH_MAX])
{
    const size_t length = std::strlen(directory);
    if (length + std::strlen(name) >= sizeof path)
        return false;
    std::memcpy(path, directory, length);
    std::strcpy(path + length, name);
    return true;
}

// Proves that a new file of this name can be made: creates it exclusively
// and deletes it again, so no file of the user's is ever touched. A symbolic
// link that leads to no file yet names a new file too: the one it leads to,
// which a save then writes through the link.
bool CanCreate(const char* path)
{
    char target[PATH_MAX];
    int error = 0;
    int handle = -1;
    if (!SaveTargetPath(path, target, sizeof target, error) ||
        DosCreateExclusive(target, 0600, handle) != 0)
        return false;
    DosClose(handle);
    DosDelete(target);
    return true;
}

// The first of the default extensions under which the name exists.
bool TryDefaultExtensions(const ResolvedPath& resolved, ListState& list, bool& added)
{
    for (const auto& slot : Settings.DefaultExtensions) {
        if (slot[0] != '.')
            break;
        char candidate[PATH_MAX];
        const size_t length = std::strlen(resolved.pattern);
        const size_t extension = strnlen(slot, sizeof slot);
        if (length + extension >= sizeof candidate)
            continue;
        std::memcpy(candidate, resolved.pattern, length);
        std::memcpy(candidate + length, slot, extension);
        candidate[length + extension] = '\0';
        if (DosFindFirst(candidate, FindFiles) != nullptr) {
            added = true;
            return AddFileBuffer(candidate, DosFoundAttributes(), false, list);
        }
    }
    return true;
}

// One name of the list; false when memory ran out and the list must stop.
bool OpenName(const char* typed, ListState& list)
{
    ResolvedPath resolved;
    if (!ResolvePath(typed, resolved, list.source == LoadSource::Prompt)) {
        ShowErrorBox("Open error.");
        return true;
    }
    const bool wildcard = HasWildcard(resolved.pattern);
    const bool loadAll =
        IsOn(list.source == LoadSource::CommandLine ? Settings.LoadAllMatchesCmdLine
                                                    : Settings.LoadAllMatchesPrompt);
    if (wildcard && !(HasWildcard(typed) && loadAll)) {
        // A directory, no name at all, or a pattern to choose from: exactly
        // the file chosen from the directory pick list, or none.
        char chosen[PATH_MAX];
        uint16_t attributes = 0;
        if (!PickFile(resolved.pattern, chosen))
            return true;
        if (DosGetAttributes(chosen, attributes) != 0) {
            ShowErrorBox("Open error.");
            return true;
        }
        return AddFileBuffer(chosen, attributes, false, list);
    }

    bool added = false;
    for (const char* name = DosFindFirst(resolved.pattern, FindFiles); name; name = DosFindNext()) {
        char path[PATH_MAX];
        if (!JoinPath(resolved.directory, name, path))
            continue;
        if (!AddFileBuffer(path, DosFoundAttributes(), false, list))
            return false;
        added = true;
        if (!wildcard)
            break;
    }
    if (added)
        return true;
    if (!wildcard && ExtensionPosition(resolved.pattern) == 0) {
        if (!TryDefaultExtensions(resolved, list, added))
            return false;
        if (added)
            return true;
    }
    // A pattern that matched nothing names no file that could be made.
    if (wildcard || !CanCreate(resolved.pattern)) {
        ShowErrorBox("Open error.");
        return true;
    }
    return AddFileBuffer(resolved.pattern, 0, true, list);
}

// The option rule of the prompt: more than two characters, "-", and one of
// the option letters.
bool IsOptionWord(const char* word)
{
    if (word[0] != '-' || std::strlen(word) <= 2)
        return false;
    const int letter = std::toupper(static_cast<unsigned char>(word[1]));
    return letter == 'E' || letter == 'L' || letter == 'N';
}

} // namespace

void LoadCommandLine(const std::vector<StartToken>& tokens)
{
    if (tokens.empty())
        return;
    std::vector<LoadToken> list;
    list.reserve(tokens.size());
    for (const StartToken& token : tokens)
        list.push_back({token.text.c_str(), token.option, token.standardInput, token.text.size()});
    OpenFileTokens(list.data(), list.size(), LoadSource::CommandLine);
}

int OpenFileList(char* text)
{
    std::vector<LoadToken> list;
    char* position = text;
    while (char* word = NextWord(position))
        list.push_back({word, IsOptionWord(word)});
    if (list.empty())
        list.push_back({"", false});
    return OpenFileTokens(list.data(), list.size(), LoadSource::Prompt);
}

int OpenFileTokens(const LoadToken* tokens, size_t count, LoadSource source)
{
    ListState list;
    list.source = source;
    bool outOfMemory = false;
    for (size_t i = 0; i < count && !outOfMemory; ++i) {
        if (tokens[i].option) {
            TakeOption(tokens[i].text, list);
            continue;
        }
        if (tokens[i].standardInput) {
            outOfMemory = !OpenStandardInput(tokens[i], list);
            continue;
        }
        if (source == LoadSource::CommandLine)
            RememberName(tokens[i].text);
        outOfMemory = !OpenName(tokens[i].text, list);
    }
    if (!list.opened)
        return outOfMemory ? LoadOutOfMemory : LoadNothingOpened;
    FindBuffer(list.firstFile);
    const int result = PrepareCurrentFile();
    if (list.gotoLine != 0 && result != LoadCannotOpen) {
        MoveToLine(list.gotoLine);
        RunCommand(CommandId::ScrollToCenter);
    }
    return outOfMemory ? LoadOutOfMemory : result;
}

int PrepareCurrentFile()
{
    TextDirty = true;
    StatusDirty = true;
    if (CurrentBuffer.Loaded) {
        LoadLine();
        return 0;
    }
    int result = 0;
    if (!CurrentBuffer.NewFile) {
        if (AllFilesRunning)
            return 1;
        result = ReadTextFile(CurrentBuffer.FileName);
        if (result == LoadCannotOpen) {
            QuitNow();
            return LoadCannotOpen;
        }
        // A file only partly read must never be written over the whole one:
        // a read error stops saving as surely as a lack of memory.
        if (result != 0)
            CurrentBuffer.PartialLoad = 1;
        CurrentBuffer.CrLfLineEnds = LastReadLineEnds == CrLfLineEnds;
        CurrentBuffer.ByteOrderMark = LastReadByteOrderMark;
        CurrentBuffer.DiskFile = LastReadIdentity;
        if (CurrentBuffer.FileAttributes & ReadOnlyAttribute) {
            ShowStatusMessage("File is READONLY");
            KeepMessage = true;
        }
    }
    if (CurrentBuffer.lineCount == 0 && !InsertLineAfter(0, nullptr))
        result = LoadOutOfMemory;
    CurrentBuffer.Modified = 0;
    LineGoto(1);
    if (CurrentBuffer.NewFile) {
        // Known not to be there: one that appears before the save is another
        // program's.
        CurrentBuffer.DiskFile = IdentityOfPath(CurrentBuffer.FileName);
        ShowStatusMessage(JoinMessage({"Editing new file: ", CurrentBuffer.FileName}));
        KeepMessage = true;
    }
    CurrentBuffer.Loaded = 1;
    LoadLine();
    return result;
}
