#include "input/macro_table.h"

#include "base/command_id.h"
#include "input/input_errors.h"
#include "input/macro_record.h"

#include <cstring>

uint8_t MacroTable[MacroTableSize];
size_t MacroTableFree = MacroTableSize;
uint8_t BuiltinMacroTable[BuiltinMacroTableSize];

namespace {

constexpr uint8_t Id(CommandId id)
{
    return uint8_t(id);
}

constexpr uint8_t Type = Id(CommandId::InsertChar);
constexpr uint8_t Menu = Id(CommandId::MainMenu);

// The default records: key, then code.
constexpr uint8_t DefaultCode[] = {
    // Ctrl-] (284): edit the file whose name is under the cursor.
    7,
    0,
    28,
    1,
    149,
    58,
    48,
    150,
    67,
    60,
    44,
    // Alt-B (48): the Block menu.
    3,
    0,
    48,
    0,
    Menu,
    Type,
    'b',
    // Alt-C (46): copy the block to the cursor, then unmark it.
    2,
    0,
    46,
    0,
    49,
    64,
    // Alt-F (33): the File menu.
    3,
    0,
    33,
    0,
    Menu,
    Type,
    'f',
    // Alt-M (50): move the block to the cursor, then unmark it.
    2,
    0,
    50,
    0,
    59,
    64,
    // Alt-P (25): the Print menu.
    3,
    0,
    25,
    0,
    Menu,
    Type,
    'p',
    // Alt-Q (16): the Quit menu.
    3,
    0,
    16,
    0,
    Menu,
    Type,
    'q',
    // Alt-= (131): search for the word under the cursor.
    6,
    0,
    131,
    0,
    58,
    48,
    107,
    60,
    44,
    44,
};

constexpr std::array<uint8_t, BuiltinMacroTableSize> MakeBuiltinMacros()
{
    std::array<uint8_t, BuiltinMacroTableSize> table{};
    for (uint8_t& byte : table)
        byte = 0xFF;
    for (size_t i = 0; i < sizeof DefaultCode; ++i)
        table[i] = DefaultCode[i];
    return table;
}

} // namespace

constexpr std::array<uint8_t, BuiltinMacroTableSize> DefaultBuiltinMacros = MakeBuiltinMacros();

void InitMacroTables()
{
    ClearMacroTable();
    std::memcpy(BuiltinMacroTable, DefaultBuiltinMacros.data(), BuiltinMacroTableSize);
}

void ClearMacroTable()
{
    std::memset(MacroTable, 0xFF, sizeof MacroTable);
    MacroTableFree = MacroTableSize;
}

const uint8_t* FindRecord(const uint8_t* table, size_t size, KeyIndex key)
{
    size_t at = 0;
    while (at + MacroHeaderSize <= size) {
        const uint8_t* record = table + at;
        uint16_t length = RecordLength(record);
        if (length == TableEndMark || at + MacroHeaderSize + length > size)
            return nullptr;
        if (RecordKey(record) == key)
            return record;
        at += MacroHeaderSize + length;
    }
    return nullptr;
}

int FindMacro(KeyIndex key, const uint8_t*& record)
{
    record = FindRecord(MacroTable, MacroTableSize - MacroTableFree, key);
    if (record != nullptr)
        return UserMacro;
    record = FindRecord(BuiltinMacroTable, BuiltinMacroTableSize, key);
    return record != nullptr ? BuiltinMacro : NoMacro;
}

namespace {

// Takes the record of key out of the user table, closing the gap.
void RemoveUserMacro(KeyIndex key)
{
    size_t used = MacroTableSize - MacroTableFree;
    const uint8_t* record = FindRecord(MacroTable, used, key);
    if (record == nullptr)
        return;
    size_t at = size_t(record - MacroTable);
    size_t size = MacroHeaderSize + RecordLength(record);
    std::memmove(MacroTable + at, MacroTable + at + size, used - at - size);
    std::memset(MacroTable + used - size, 0xFF, size);
    MacroTableFree += size;
}

} // namespace

int16_t StoreRecording()
{
    KeyIndex key = RecordKey(RecordBuffer);
    if (key == ScrapKey)
        return 0;
    RemoveUserMacro(key);
    size_t size = MacroHeaderSize + RecordLength(RecordBuffer);
    if (size + MacroTableReserve > MacroTableFree) {
        ReportInputError("Macro table full");
        return 0;
    }
    std::memcpy(MacroTable + MacroTableSize - MacroTableFree, RecordBuffer, size);
    MacroTableFree -= size;
    return 1;
}
