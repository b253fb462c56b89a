// The sub-mip display of the window: drawing, layout, zoom, visibility and the images' pop-up menu.

#include "ui/Vornic.h"

#include "bsp/TextureKind.h"
#include "core/CheckedMath.h"
#include "imaging/FullBrightCount.h"
#include "imaging/SubMipPicture.h"
#include "platform/Clipboard.h"
#include "platform/SubMipImage.h"
#include "ui_Vornic.h"

#include <QColor>

#include <algorithm>

namespace {

// Takes 1 to 4. Sub-mip 3 gives 1 << 2, which is 4, so with sub-mips 1 and 3 checked ShownSubMips
// returns 1 | 4 = 5.
constexpr uint8_t SubMipBit(int SubMip) { return static_cast<uint8_t>(1 << (SubMip - 1)); }

// A "{" texture's index 255 is a hole the game does not draw: it does not glow.
bool HasHoles(const TBspMipEntry& Entry) { return TextureKindOf(Entry.NameText()) == TTextureKind::Transparent; }

} // namespace

// In order of sub-mip number, so sub-mip N is at N - 1; ClickedSubMip turns a position back into a
// number by the same rule.
std::array<TSubMipImage*, 4> TfVornic::SubMipImages() const {
    return {Form->SubMip1, Form->SubMip2, Form->SubMip3, Form->SubMip4};
}

void TfVornic::HideSubMipImages() {
    for (TSubMipImage* Image : SubMipImages())
        Image->hide();
}

// An image's Tag is the index of the texture whose pixels it holds. CurrentIndex is unsigned, so a
// Tag of -1 matches no selection and forces a new drawing.
void TfVornic::SetSubMipTags(int Tag) {
    for (TSubMipImage* Image : SubMipImages())
        Image->Tag = Tag;
}

uint8_t TfVornic::ShownSubMips() const {
    const QCheckBox* Boxes[] = {Form->ShowSubMip1, Form->ShowSubMip2, Form->ShowSubMip3, Form->ShowSubMip4};
    uint8_t Shown = 0;
    for (int SubMip = 1; SubMip <= 4; ++SubMip)
        if (Boxes[SubMip - 1]->isChecked())
            Shown = static_cast<uint8_t>(Shown | SubMipBit(SubMip));
    return Shown;
}

void TfVornic::ShowMip() {
    ++RunCounts.ShowMip;
    if (!BspLoaded)
        return;
    // A drawing that fails leaves the images drawn before it and Save and Copy as they were.
    try {
        TextureShown = ShowSelectedSubMips();
    } catch (...) {
        UpdateCommandStates();
        throw;
    }
    UpdateCommandStates();
    if (TextureShown)
        UpdateHighlights();
}

// Places the images on every call, as the zoom or the boxes may have changed, but draws only those
// whose Tag is not the selected texture. An edit that leaves the Tag alone must therefore redraw
// the image itself.
bool TfVornic::ShowSelectedSubMips() {
    if (NotEmbeddedSelected()) {
        HideSubMipImages();
        return false;
    }
    const int Selected = CurrentIndex();
    const TBspMipEntry& Entry = CurrentTexture(TTextureUse::Pixels);
    const int32_t W = Entry.Width;
    const int32_t H = Entry.Height;
    const uint8_t Shown = ShownSubMips();
    ArrangeSubMips(W, H, Form->ZoomLevel->Position(), 2, Shown);
    const std::array<TSubMipImage*, 4> Images = SubMipImages();
    for (int SubMip = 1; SubMip <= 4; ++SubMip) {
        if ((Shown & SubMipBit(SubMip)) == 0)
            continue;
        TSubMipImage* Image = Images[static_cast<size_t>(SubMip - 1)];
        // HideSubMipImages may have hidden it for a slot without an embedded texture.
        Image->show();
        if (Image->Tag == Selected)
            continue;
        DrawSubMip(Image, Entry.SubMipAddress(SubMip), Entry.SubMipWidth(SubMip), Entry.SubMipHeight(SubMip));
        // Set only after the drawing succeeded; if DrawSubMip throws, the old Tag stays and the
        // next ShowMip tries this image again.
        Image->Tag = Selected;
    }
    return true;
}

void TfVornic::UpdateHighlights() {
    const bool Wanted = HighlightFullBrights1->isChecked() && BspLoaded;
    const int Selected = Form->TrackBar1->Position();
    const std::array<TSubMipImage*, 4> Images = SubMipImages();
    for (int SubMip = 1; SubMip <= 4; ++SubMip) {
        TSubMipImage* Image = Images[static_cast<size_t>(SubMip - 1)];
        // An image that still holds another texture's pixels loses its marks, since marks worked
        // out for the selected texture would not fit them.
        if (!Wanted || Image->Tag != Selected) {
            Image->SetMarks({}, {});
            continue;
        }
        const TBspMipEntry& Entry = CurrentTexture(TTextureUse::Pixels);
        const TPalette Palette = CurrentPalette();
        const QSize Size(Entry.SubMipWidth(SubMip), Entry.SubMipHeight(SubMip));
        const uint8_t* Texels = Entry.SubMipAddress(SubMip);
        // One byte for each texel, row after row like the indices: a sub-mip of 32 x 32 has 1024.
        std::vector<uint8_t> Marked(static_cast<size_t>(Size.width()) * static_cast<size_t>(Size.height()));
        const bool Holes = HasHoles(Entry);
        std::transform(Texels, Texels + Marked.size(), Marked.begin(), [&](uint8_t Index) {
            return static_cast<uint8_t>(TexelGlows(Palette.FullBrights(), Index, Holes));
        });
        Image->SetMarks(Size, std::move(Marked));
    }
}

QString TfVornic::TexelDescription(int SubMip, QPoint Texel) {
    const TSubMipImage* Image = SubMipImages()[static_cast<size_t>(SubMip - 1)];
    if (!BspLoaded || Image->Tag != Form->TrackBar1->Position())
        return {};
    const TBspMipEntry& Entry = CurrentTexture(TTextureUse::Pixels);
    const int W = Entry.SubMipWidth(SubMip);
    // Keeps the index below inside the sub-mip; a position outside it gets an empty description.
    if (Texel.x() < 0 || Texel.y() < 0 || Texel.x() >= W || Texel.y() >= Entry.SubMipHeight(SubMip))
        return {};
    // Rows follow each other without gaps: in a sub-mip 32 wide, texel 5, 2 is at 2 * 32 + 5 = 69.
    const uint8_t Index = Entry.SubMipAddress(SubMip)[Texel.y() * W + Texel.x()];
    const TPalette Palette = CurrentPalette();
    const QString Colour = QColor(Palette.Entry(Index)).name(QColor::HexRgb).toUpper();
    return QStringLiteral("Texel %1, %2: index %3, %4%5")
        .arg(Texel.x())
        .arg(Texel.y())
        .arg(Index)
        .arg(Colour,
             TexelGlows(Palette.FullBrights(), Index, HasHoles(Entry)) ? QStringLiteral(", full-bright") : QString());
}

void TfVornic::DrawSubMip(TSubMipImage* Image, const uint8_t* Pixels, int32_t Width, int32_t Height) {
    const TPalette Palette = CurrentPalette();
    Image->SetPicture(DrawSubMipPicture(Pixels, Width, Height, &Palette, *Form->ProgressBar1));
}

void TfVornic::PlaceImage(TSubMipImage* Image, int32_t Left, int32_t Top, int32_t W, int32_t H, int32_t Z) {
    Image->setGeometry(Left, Top, checkedMul(Z, W), checkedMul(Z, H));
}

// Out of view, above and left of the content, by the size of SubMip1 whichever image is parked.
void TfVornic::ParkImage(TSubMipImage* Image) {
    // With SubMip1 at 128 x 64 pixels, the parked image goes to -138, -74.
    const TSubMipImage* First = Form->SubMip1;
    Image->move(checkedSub(-First->width(), 10), checkedSub(-First->height(), 10));
}

// For W 64, H 32, Z 2 and Gap 2, counted from PaletteImage's corner: sub-mip 1 takes 128 x 64 at
// 0, 0. As it is wider than high, Y becomes 66 and sub-mip 2, 64 x 32, goes to 0, 66; then sub-mip
// 3 to 66, 66 and sub-mip 4 to 100, 66.
void TfVornic::ArrangeSubMips(int32_t W, int32_t H, int32_t Z, int32_t Gap, uint8_t Shown) {
    int32_t X = Form->PaletteImage->x();
    int32_t Y = Form->PaletteImage->y();
    const std::array<TSubMipImage*, 4> Images = SubMipImages();
    for (int SubMip = 1; SubMip <= 4; ++SubMip) {
        TSubMipImage* Image = Images[static_cast<size_t>(SubMip - 1)];
        // A parked image leaves X and Y alone, so the next one shown takes its place without a
        // hole.
        if ((Shown & SubMipBit(SubMip)) == 0) {
            ParkImage(Image);
            continue;
        }
        PlaceImage(Image, X, Y, TBspMipEntry::SubMipSide(W, SubMip), TBspMipEntry::SubMipSide(H, SubMip), Z);
        // Sub-mips 2 to 4 follow each other to the right; sub-mip 1 sends them to its right when
        // the texture is higher than wide, below it otherwise.
        if (SubMip == 1 && W >= H)
            Y = checkedAdd(checkedAdd(Image->y(), Image->height()), Gap);
        else
            X = checkedAdd(checkedAdd(Image->x(), Image->width()), Gap);
    }
}

void TfVornic::btShowClick(QObject*) { ShowMip(); }

void TfVornic::btRefreshClick(QObject*) {
    // Without this, ShowMip would take the images for up to date and only place them again.
    SetSubMipTags(-1);
    btShowClick(this);
}

void TfVornic::ZoomLevelClick(QObject*, TUpDown::TButton) {
    if (BspLoaded)
        ShowMip();
}

// Runs for both directions of the box, but only checking it shows the texture; clearing it leaves
// the display as it is.
void TfVornic::AutoShowClick(QObject*) {
    if (BspLoaded && Form->AutoShow->isChecked())
        btShowClick(this);
}

// The set of sub-mips shown is the boxes' own; a click on one shows the set it makes.
void TfVornic::ShowChosenSubMips() {
    if (BspLoaded)
        ShowMip();
}

void TfVornic::ShowSubMip1Click(QObject*) { ShowChosenSubMips(); }
void TfVornic::ShowSubMip2Click(QObject*) { ShowChosenSubMips(); }
void TfVornic::ShowSubMip3Click(QObject*) { ShowChosenSubMips(); }
void TfVornic::ShowSubMip4Click(QObject*) { ShowChosenSubMips(); }

// A Sender that is no TSubMipImage makes PopupImage null; ClickedImage and ClickedSubMip then fall
// back to sub-mip 1, while Copy1Click does nothing.
void TfVornic::SubMip1MouseDown(QObject* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    PopupImage = qobject_cast<TSubMipImage*>(Sender);
}

void TfVornic::PopupMenu1Popup(QObject*) {
    // Read before UpdateCommandStates, which enables Paste by it.
    ClipboardHoldsPicture = TClipboard::HasBitmap();
    UpdateCommandStates();
}

// The image the pop-up menu was opened on; sub-mip 1's before any image was pressed.
TSubMipImage* TfVornic::ClickedImage() const { return PopupImage != nullptr ? PopupImage : Form->SubMip1; }

// A null PopupImage is not found and gives 1, in step with ClickedImage; SubMip3 is found at
// position 2 and gives 3.
int TfVornic::ClickedSubMip() const {
    const std::array<TSubMipImage*, 4> Images = SubMipImages();
    const auto Found = std::find(Images.begin(), Images.end(), PopupImage);
    return Found == Images.end() ? 1 : static_cast<int>(Found - Images.begin()) + 1;
}
