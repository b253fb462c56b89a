// Renaming a texture in place in the list, by the rules gralith-cli rename follows.

#include "ui/Vornic.h"

#include "bsp/TextureRename.h"
#include "core/CheckedMath.h"
#include "core/Exception.h"
#include "platform/MessageDialogs.h"
#include "ui_Vornic.h"

#include <set>

namespace {

// Every texture of the directory once (slots that share a miptex are one), and the place among
// them of the one at Header.
std::vector<TNamedTexture> TexturesOnce(const TBspMipHeader& Directory, const uint8_t* Header, size_t& Target) {
    std::vector<TNamedTexture> Textures;
    std::set<const uint8_t*> Seen;
    for (int32_t Index = 0; Index < Directory.NumTex; ++Index) {
        const TBspMipEntry& Entry = Directory.GetEntry(rangeCheck<uint8_t>(Index));
        if (!Seen.insert(Entry.Address).second)
            continue;
        if (Entry.Address == Header)
            Target = Textures.size();
        Textures.push_back({static_cast<size_t>(Index), Entry.NameText()});
    }
    return Textures;
}

} // namespace

void TfVornic::Rename1Click(QObject*) {
    if (!BspLoaded)
        return;
    Form->MipNames->setFocus();
    Form->MipNames->EditItem(CurrentIndex());
}

void TfVornic::MipNamesEdited(QObject*, int Index, const QString& Text) { RenameTexture(Index, Text); }

// The list shows a name's bytes as Latin-1, so a text left as it was is no rename; a new one is
// taken as UTF-8, so that any letter beyond ASCII is refused as the bytes it would be.
void TfVornic::RenameTexture(int Texture, const QString& Text) {
    if (!BspLoaded)
        return;
    const TBspMipEntry& Entry = MipHeader->GetEntry(rangeCheck<uint8_t>(Texture));
    if (Text == QString::fromLatin1(Entry.NameText()))
        return;
    const std::string NewName = Text.toUtf8().toStdString();
    size_t Target = 0;
    const TRenameVerdict Verdict = JudgeRename(TexturesOnce(*MipHeader, Entry.Address, Target), Target, NewName,
                                               NameRulesOf(MipHeader->TexturesCarryPalettes()));
    if (!Verdict.BadName.empty())
        throw Exception(Verdict.BadName);
    if (!Verdict.Clash.empty() &&
        MessageDlg(QString::fromStdString(Verdict.Clash) + QStringLiteral(".\n\nRename it all the same?"),
                   TMsgDlgType::Confirmation, {TModalResult::Yes, TModalResult::No}) != TModalResult::Yes)
        return;
    if (Texture != Form->TrackBar1->Position()) {
        Form->TrackBar1->SetPosition(Texture);
        TrackBar1Change(this);
    }
    EditTexture(QStringLiteral("Rename"), [&] { WriteTextureName(Entry.Address, NewName); });
    ReadTextureHeaderAgain(Texture);
    if (!Verdict.KindChange.empty())
        ShowMessage(QString::fromStdString(Verdict.KindChange) + QStringLiteral("."));
}
