#include "cli/FindingText.h"

#include "cli/ShownNames.h"

std::string FindingSubject(const TTextureFinding& Finding, const TTextureLump& Lump) {
    if (Finding.Slot == TTextureFinding::WholeMap)
        return "the map";
    const auto Slot = static_cast<size_t>(Finding.Slot);
    return SlotSubject(Slot, SlotName(Lump.Slots()[Slot]));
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
