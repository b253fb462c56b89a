/*
 * Words each finding for a person or for JSON, and names its slot by index and name, or by an
 * empty name when the texture's header lies outside the lump.
 */
#include "cli/FindingText.h"

std::string SlotName(const TTextureSlot& Slot) { return Slot.HeaderInside ? Slot.Entry.NameText() : std::string(); }

std::string SlotSubject(size_t Slot, const std::string& Name) {
    return "slot " + std::to_string(Slot) + " \"" + PrintableName(Name) + "\"";
}

std::string FindingSubject(const TTextureFinding& Finding, const TTextureLump& Lump) {
    if (Finding.Slot == TTextureFinding::WholeMap)
        return "the map";
    const auto Slot = static_cast<size_t>(Finding.Slot);
    return SlotSubject(Slot, SlotName(Lump.Slots()[Slot]));
}

// Takes each byte as a Latin-1 character and writes it as UTF-8, since the JSON library refuses to
// dump invalid UTF-8. Bytes below 0x80 stay as they are; 0xE9 becomes 0xC3 0xA9.
std::string JsonText(const std::string& Bytes) {
    std::string Text;
    for (const char Letter : Bytes) {
        const auto Code = static_cast<unsigned char>(Letter);
        if (Code < 0x80) {
            Text += Letter;
            continue;
        }
        Text += static_cast<char>(0xC0 | Code >> 6);
        Text += static_cast<char>(0x80 | (Code & 0x3F));
    }
    return Text;
}

nlohmann::json FindingJson(const TTextureFinding& Finding, const TTextureLump& Lump) {
    nlohmann::json Object = {{"severity", SeverityName(Finding.Severity)}};
    if (Finding.Slot == TTextureFinding::WholeMap) {
        Object["slot"] = nullptr;
    } else {
        Object["slot"] = Finding.Slot;
        Object["name"] = JsonText(SlotName(Lump.Slots()[static_cast<size_t>(Finding.Slot)]));
    }
    Object["text"] = JsonText(Finding.Text);
    return Object;
}
