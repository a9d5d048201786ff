#include "ui/menu.h"

#include <cstring>

int LastMenu = 1;
int MenuIndex = 1;
int MenuHighlighted = 1;
PickListBox MenuPulldowns[MenuCount];

namespace {

// Each pull-down's items as the pick list takes them: a length byte, then
// the label. The switch labels are rewritten here in place.
constexpr size_t MenuTextCapacity = MenuMaxItems * (1 + MenuMaxLabel);
char MenuTexts[MenuCount][MenuTextCapacity];

// The pull-downs hang from the bar's bottom border.
constexpr int PulldownTop = 4;

void FillItems(const MenuDescription& menu, char* texts)
{
    for (int i = 0; i < menu.count; ++i) {
        size_t length = std::strlen(menu.items[i].label);
        *texts++ = char(length);
        std::memcpy(texts, menu.items[i].label, length);
        texts += length;
    }
}

// Item `number` of the Other menu, where its text starts.
char* OtherLabel(int number, size_t& length)
{
    char* text = MenuTexts[OtherMenu - 1];
    for (int n = 1; n < number; ++n)
        text += 1 + uint8_t(*text);
    length = uint8_t(*text);
    return text + 1;
}

} // namespace

void InitMenus()
{
    LastMenu = 1;
    MenuIndex = 1;
    MenuHighlighted = 1;
    for (int k = 0; k < MenuCount; ++k) {
        const MenuDescription& menu = MenuDescriptions[k];
        FillItems(menu, MenuTexts[k]);
        MenuPulldowns[k] = PickListBox{
            nullptr, menu.title.column, PulldownTop,          menu.width, MenuTexts[k], menu.count,
            0,       menu.hotkeys,      CommandId::NoCommand, 1,          true};
    }
}

void RewriteSwitchLabels()
{
    for (const MenuSwitchLabel& label : MenuSwitchLabels) {
        size_t length = 0;
        char* text = OtherLabel(label.item, length);
        bool on = Settings.*label.setting != 0;
        text[length - 2] = on ? 'f' : 'n';
        text[length - 1] = on ? 'f' : ' ';
    }
}
