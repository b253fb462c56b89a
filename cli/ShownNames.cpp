/*
 * Turns the raw bytes of texture names into text for JSON and for messages.
 */
#include "cli/ShownNames.h"

#include "bsp/TextureNames.h"

std::string JsonText(const std::string& Bytes) {
    std::string Text;
    for (const char Letter : Bytes) {
        // Unsigned first, since char may be signed and bytes from 0x80 would compare as negative.
        const auto Code = static_cast<unsigned char>(Letter);
        if (Code < 0x80) {
            Text += Letter;
            continue;
        }
        // Two UTF-8 bytes: 0xE9 becomes 0xC3 0xA9.
        Text += static_cast<char>(0xC0 | Code >> 6);
        Text += static_cast<char>(0x80 | (Code & 0x3F));
    }
    return Text;
}

std::string SlotName(const TTextureSlot& Slot) { return Slot.HeaderInside ? Slot.Entry.NameText() : std::string(); }

std::string SlotSubject(size_t Slot, const std::string& Name) {
    return "slot " + std::to_string(Slot) + " \"" + PrintableName(Name) + "\"";
}
