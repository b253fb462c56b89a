// Choosing a texture with the slider or the list, and the texture chosen.

#include "ui/Vornic.h"

#include "core/CheckedMath.h"
#include "ui_Vornic.h"

// The slider's position is the selection itself; the list only follows it. It must fit a uint8_t,
// so 0 to 255.
uint8_t TfVornic::CurrentIndex() const { return rangeCheck<uint8_t>(Form->TrackBar1->Position()); }

// Size needs just the directory entry, so a texture whose texels lie outside the image can still
// be selected and its size shown; Pixels adds the check that reading or writing them needs.
TBspMipEntry& TfVornic::CurrentTexture(TTextureUse Use) {
    const uint8_t Index = CurrentIndex();
    TBspMipEntry& Entry = MipHeader->GetEntry(Index);
    if (Use == TTextureUse::Pixels)
        MipHeader->CheckInsideImage(Index);
    return Entry;
}

bool TfVornic::NotEmbeddedSelected() const {
    const int Position = Form->TrackBar1->Position();
    // While another map's directory replaces the open one, the slider may still point past it.
    return BspLoaded && Position < static_cast<int>(MipHeader->Entries.size()) &&
           !MipHeader->Embedded(rangeCheck<uint8_t>(Position));
}

void TfVornic::TrackBar1Change(QObject* Sender) {
    if (!FollowSelection(Sender))
        UpdateCommandStates();
}

// Returns true only when it went as far as ShowMip; on the other returns TrackBar1Change refreshes
// the commands, and on an exception the handler here does so before passing it on.
bool TfVornic::FollowSelection(QObject* Sender) {
    const int Position = Form->TrackBar1->Position();
    Form->lDragvalue->SetCaption(QString::number(Position));
    TextureShown = false;
    UpdatePaletteLine();
    if (!BspLoaded)
        return false;
    try {
        const TBspMipEntry& Entry = CurrentTexture(TTextureUse::Size);
        // When the list itself is the sender its row is already current, so it is left alone.
        if (qobject_cast<TListBox*>(Sender) == nullptr)
            Form->MipNames->SetItemIndex(Position);
        const bool HasSize = !NotEmbeddedSelected();
        Form->MipEntryX->SetCaption(HasSize ? QString::number(Entry.Width) : QString());
        Form->MipEntryY->SetCaption(HasSize ? QString::number(Entry.Height) : QString());
    } catch (...) {
        UpdateCommandStates();
        throw;
    }
    // Tag holds the position last followed. With Tag at 5 and the slider still at 5, the captions
    // are refreshed but the images are neither hidden nor drawn again.
    if (Position == Form->TrackBar1->Tag)
        return false;
    Form->TrackBar1->Tag = Position;
    HideSubMipImages();
    if (!Form->AutoShow->isChecked())
        return false;
    ShowMip();
    return true;
}

void TfVornic::MipNamesClick(QObject* Sender) {
    // A call that comes from the slider is dropped, as the slider already has the position this
    // would set.
    if (qobject_cast<TTrackBar*>(Sender) != nullptr)
        return;
    Form->TrackBar1->SetPosition(Form->MipNames->ItemIndex());
    TrackBar1Change(Form->MipNames);
}

void TfVornic::MipNamesDblClick(QObject*) { ShowMip(); }
