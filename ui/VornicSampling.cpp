// Making sub-mips 2 to 4 again from sub-mip 1.

#include "ui/Vornic.h"

#include "imaging/SubMipRemaking.h"
#include "platform/MessageDialogs.h"
#include "ui_Vornic.h"

namespace {

const QString SampleQuestion = QStringLiteral("Are you sure you want to sample submips 2 to 4 from submip1?");

} // namespace

void TfVornic::Sample1Click(QObject*) {
    if (MessageDlg(SampleQuestion, TMsgDlgType::Confirmation, {TModalResult::Yes, TModalResult::No}) ==
        TModalResult::No)
        return;
    // Run inside EditTexture, which keeps the texture's bytes from before: all three sub-mips are
    // undone as one step, and a failure partway is still recorded.
    EditTexture(QStringLiteral("Sample"), [this] { SampleSubMips(); });
}

void TfVornic::SampleSubMips() {
    // Asking for Pixels has the texture checked against the image before any sub-mip is read or
    // overwritten.
    TBspMipEntry& Entry = CurrentTexture(TTextureUse::Pixels);
    RemakeSubMips(Entry, SmallerSubMips(), CurrentPalette(), ImportRulesOf(Entry), *Form->ProgressBar1);
    ShowWrittenSubMip(Form->SubMip2, Entry, 2);
    ShowWrittenSubMip(Form->SubMip3, Entry, 3);
    ShowWrittenSubMip(Form->SubMip4, Entry, 4);
}
