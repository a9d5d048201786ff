/*
 * Sets up the editor's small fixed pick lists and asks the Yes/No/Cancel question through one of
 * them. The boxes are shared globals that keep their highlight and last key between uses, so
 * InitQuestions has to fill them before a list is shown. YesNoCancel then adjusts its box for each
 * question and turns PickList's result into an answer.
 */
#include "ui/questions.h"

#include "display/popups.h"

#include <cstring>

PickListBox YesNoCancelBox;
PickListBox ChooseBox;
PickListBox BoxStyleBox;
PickListBox LoadedFilesBox;

namespace {

// Length-prefixed items, in the order they are listed.
constexpr char YesNoCancelItems[] = "\x03Yes\x02No\x06"
                                    "Cancel";
// Each length byte counts the text after it: \x15 is 21, for "Overlay existing file". The literal
// is split after \x0e because a hex escape takes in every hex digit that follows, so "\x0eA" would
// become the single byte 0xEA.
constexpr char ChooseItems[] = "\x15Overlay existing file\x0e"
                               "Append to file";
constexpr char BoxStyleItems[] = "\x06Single\x0a"
                                 "double Top\x0b"
                                 "douBle side\x06"
                                 "Double\x06"
                                 "Eraser";

// The 1-based place of "Cancel" in YesNoCancelItems; the two must change together.
constexpr int CancelAnswer = 3;

} // namespace

void InitQuestions()
{
    YesNoCancelBox = PickListBox{.title = "",
                                 .left = 10,
                                 .top = 1,
                                 .width = 0,
                                 .items = YesNoCancelItems,
                                 .count = 3,
                                 .itemLength = 0,
                                 .hotkeys = "YNC",
                                 .lastCommand = CommandId::NoCommand,
                                 .selected = 1,
                                 .wrap = true};
    ChooseBox = PickListBox{.title = "Choose",
                            .left = 10,
                            .top = 2,
                            .width = 21,
                            .items = ChooseItems,
                            .count = 2,
                            .itemLength = 0,
                            .hotkeys = "OA",
                            .lastCommand = CommandId::NoCommand,
                            .selected = 1,
                            .wrap = true};
    // Hotkeys go by item position: T, B and D pick items 2, 3 and 4, matching the capitals in
    // their texts. The width is that of "douBle side", 11.
    BoxStyleBox = PickListBox{.title = "Box Style",
                              .left = 10,
                              .top = 1,
                              .width = 11,
                              .items = BoxStyleItems,
                              .count = 5,
                              .itemLength = 0,
                              .hotkeys = "STBDE",
                              .lastCommand = CommandId::NoCommand,
                              .selected = 1,
                              .wrap = true};
    // Starts empty: items, count and width have to be set before the list is shown.
    LoadedFilesBox = PickListBox{.title = "File List",
                                 .left = 10,
                                 .top = 1,
                                 .width = 0,
                                 .items = "",
                                 .count = 0,
                                 .itemLength = 0,
                                 .hotkeys = nullptr,
                                 .lastCommand = CommandId::NoCommand,
                                 .selected = 1,
                                 .wrap = false};
}

int YesNoCancel(const char* question)
{
    // Only the pointer is kept, so the text must stay valid while the list is open.
    YesNoCancelBox.title = question;
    YesNoCancelBox.width = int(std::strlen(question));
    // The box is five rows high: placing it as a four-row box would put its
    // bottom frame over the cursor line it is meant to sit beside.
    YesNoCancelBox.top = PopupTopRow(3);
    // PickList leaves the last highlight here; without the reset, a question could open on the
    // previous answer.
    YesNoCancelBox.selected = 1;
    int answer = PickList(YesNoCancelBox);
    // Cancel's 3 joins the 0 of Esc; 1 and 2 pass through.
    return answer == CancelAnswer ? 0 : answer;
}
