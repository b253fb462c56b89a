// Making sub-mips 2 to 4 again from sub-mip 1.

#include "ui/Vornic.h"

#include "core/CheckedMath.h"
#include "imaging/PaletteBitmap.h"
#include "imaging/SubMipPicture.h"
#include "imaging/SubMipSampling.h"
#include "platform/MessageDialogs.h"
#include "platform/SubMipImage.h"
#include "ui_Vornic.h"

namespace {

const QString SampleQuestion = QStringLiteral("Are you sure you want to sample submips 2 to 4 from submip1?");

} // namespace

void TfVornic::Sample1Click(QObject*) {
    if (MessageDlg(SampleQuestion, TMsgDlgType::Confirmation, {TModalResult::Yes, TModalResult::No}) ==
        TModalResult::No)
        return;
    EditTexture(QStringLiteral("Sample"), [this] { SampleSubMips(); });
}

// What sub-mip 1 looks like: the picture its image holds when that shows the current texture
// (drawn, or a bitmap of its size imported), else the texture's own indices in the game palette.
QImage TfVornic::SubMip1Colors(const TBspMipEntry& Entry) const {
    const TSubMipImage* Image = Form->SubMip1;
    if (Image->Tag == Form->TrackBar1->Position() && Image->Picture().size() == QSize(Entry.Width, Entry.Height))
        return Image->Picture();
    return DrawSubMipPicture(Entry.SubMipAddress(1), Entry.Width, Entry.Height, GamePalette.get(), *Form->ProgressBar1);
}

void TfVornic::SampleSubMips() {
    TBspMipEntry& Entry = CurrentTexture(TTextureUse::Pixels);
    TSampledSubMips Sampled = SampleSubMipColors(SubMip1Colors(Entry), *Form->ProgressBar1);
    // All three sub-mips are written or none: a sub-mip without rows fails before the first one.
    for (int SubMip = 2; SubMip <= 4; ++SubMip)
        checkLoopCount(Entry.SubMipHeight(SubMip));
    ConvertSampled(std::move(Sampled.SubMip2), Form->SubMip2, 2, Entry);
    ConvertSampled(std::move(Sampled.SubMip3), Form->SubMip3, 3, Entry);
    ConvertSampled(std::move(Sampled.SubMip4), Form->SubMip4, 4, Entry);
}

void TfVornic::ConvertSampled(QImage Colors, TSubMipImage* Image, int SubMip, TBspMipEntry& Entry) {
    auto Bitmap = std::make_unique<TPaletteBitmap>(std::move(Colors));
    if (Bitmap->Width() == 0) { // a sub-mip without columns still has its rows
        Bitmap->SetWidth(Entry.SubMipWidth(SubMip));
        Bitmap->SetHeight(Entry.SubMipHeight(SubMip));
    }
    Bitmap->SetPalette(ClonePalette(GamePalette.get()));
    ConvertBitMapToSubMip(std::move(Bitmap), Image, SubMip, Entry);
}
