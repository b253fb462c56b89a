#include "cli/FindingText.h"

#include <QJsonValue>

#include <cstdio>

std::string PrintableName(const std::string& Name) {
    std::string Shown;
    for (const char Letter : Name) {
        const auto Code = static_cast<unsigned char>(Letter);
        if (Code >= 0x20 && Code < 0x7F && Letter != '\\') {
            Shown += Letter;
            continue;
        }
        char Escape[8];
        std::snprintf(Escape, sizeof Escape, "\\x%02X", static_cast<unsigned>(Code));
        Shown += Escape;
    }
    return Shown;
}

std::string SlotName(const TTextureSlot& Slot) { return Slot.HeaderInside ? Slot.Entry.NameText() : std::string(); }

std::string FindingSubject(const TTextureFinding& Finding, const TTextureLump& Lump) {
    if (Finding.Slot == TTextureFinding::WholeMap)
        return "the map";
    const TTextureSlot& Slot = Lump.Slots()[static_cast<size_t>(Finding.Slot)];
    return "slot " + std::to_string(Finding.Slot) + " \"" + PrintableName(SlotName(Slot)) + "\"";
}

QString JsonText(const std::string& Bytes) {
    return QString::fromLatin1(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
}

QJsonObject FindingJson(const TTextureFinding& Finding, const TTextureLump& Lump) {
    QJsonObject Object;
    Object.insert(QStringLiteral("severity"), JsonText(SeverityName(Finding.Severity)));
    if (Finding.Slot == TTextureFinding::WholeMap) {
        Object.insert(QStringLiteral("slot"), QJsonValue(QJsonValue::Null));
    } else {
        Object.insert(QStringLiteral("slot"), Finding.Slot);
        Object.insert(QStringLiteral("name"), JsonText(SlotName(Lump.Slots()[static_cast<size_t>(Finding.Slot)])));
    }
    Object.insert(QStringLiteral("text"), JsonText(Finding.Text));
    return Object;
}
