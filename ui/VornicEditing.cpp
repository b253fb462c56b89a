// Pictures into sub-mips, and the export and import of BMP and MIP files.

#include "ui/Vornic.h"

#include "bsp/BspExceptions.h"
#include "bsp/TextureKind.h"
#include "core/CheckedMath.h"
#include "core/InputFile.h"
#include "core/SafeFileWriter.h"
#include "imaging/NewPalette.h"
#include "imaging/PaletteBitmap.h"
#include "imaging/PictureFile.h"
#include "imaging/SubMipConversion.h"
#include "imaging/SubMipPicture.h"
#include "imaging/SubMipRemaking.h"
#include "platform/FileNames.h"
#include "platform/MessageDialogs.h"
#include "platform/SubMipImage.h"
#include "ui_Vornic.h"
#include "wad/MipTexBytes.h"
#include "wad/MipTexProblem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

const QString SizeQuestion = QStringLiteral("The Bitmap does not have the same size as the SubMip texture.\r\n"
                                            "Would you like to use the upper left corner?");

// The types of texture file, numbered as the dialogs' filters count them: the window's own two
// first, the pictures after them (the export dialog offers all but the last).
enum TTextureFileType { NoType, BmpFilter, MipFilter, PngFilter, TgaFilter, AnyPictureFilter };

std::string LocalPath(const QString& FileName) { return QFile::encodeName(FileName).toStdString(); }

// The picture format of a type, for the pictures read and written through TPictureFile; none for
// a MIP file or a picture of any format.
std::optional<TPictureFormat> PictureFormatOf(int FilterIndex) {
    switch (FilterIndex) {
    case BmpFilter:
        return TPictureFormat::Bmp;
    case PngFilter:
        return TPictureFormat::Png;
    case TgaFilter:
        return TPictureFormat::Tga;
    default:
        return std::nullopt;
    }
}

int FilterOfFormat(TPictureFormat Format) {
    for (const int FilterIndex : {BmpFilter, PngFilter, TgaFilter})
        if (PictureFormatOf(FilterIndex) == Format)
            return FilterIndex;
    return NoType;
}

// The extension an export of the type chosen in the dialog writes, in capitals as the window has
// always written it; none for a type there is not.
QString ExportExtension(int FilterIndex) {
    if (FilterIndex == MipFilter)
        return QStringLiteral(".MIP");
    const std::optional<TPictureFormat> Format = PictureFormatOf(FilterIndex);
    if (!Format)
        return {};
    return QStringLiteral(".") + QString::fromStdString(TPictureFile::Extension(*Format)).toUpper();
}

} // namespace

void TfVornic::ConvertBitMapToSubMip(std::unique_ptr<TPaletteBitmap> Bitmap, TSubMipImage* Image, int SubMip,
                                     TBspMipEntry& Entry) {
    if (SubMip < 1 || SubMip > 4)
        throw Exception("Error calling TfVornic.ConvertBitMapToSubMip()");
    uint8_t* Pixels = Entry.SubMipAddress(SubMip);
    const int32_t Width = Entry.SubMipWidth(SubMip);
    const int32_t Height = Entry.SubMipHeight(SubMip);
    int32_t CopyWidth = Width;
    int32_t CopyHeight = Height;
    const bool Partial = Bitmap->Width() != Width || Bitmap->Height() != Height;
    if (Partial) {
        if (MessageDlg(SizeQuestion, TMsgDlgType::Confirmation, {TModalResult::Yes, TModalResult::No}) ==
            TModalResult::No)
            return;
        CopyWidth = std::min(Bitmap->Width(), Width);
        CopyHeight = std::min(Bitmap->Height(), Height);
    }
    const TPalette Palette = CurrentPalette();
    Bitmap->SetPalette(ClonePalette(&Palette));
    const bool NewPalette = SubMip == 1 && NewPaletteImports1->isEnabled() && NewPaletteImports1->isChecked();
    const TPictureImport Import =
        NewPalette ? ImportWithNewPalette(Bitmap->Image(), CopyWidth, CopyHeight, Entry)
                   : WritePictureIndices(Bitmap->Image(), CopyWidth, CopyHeight, Pixels, Width, *Bitmap->Palette(),
                                         ImportRulesOf(Entry), *Form->ProgressBar1);
    ShowWrittenSubMip(Image, Entry, SubMip);
    if (Partial || NewPalette) {
        SetSubMipTags(-1);
        btShowClick(this);
    }
    if (SubMip == 1 && RemakeSubMips1->isChecked() && !NewPalette)
        SampleSubMips();
    UpdateHighlights();
    if (Import.DroppedAlpha > 0)
        MessageDlg(QStringLiteral("The picture ") + QString::fromStdString(DroppedAlphaText(Import.DroppedAlpha)) +
                       QStringLiteral("."),
                   TMsgDlgType::Warning, {TModalResult::OK});
}

TPictureImport TfVornic::ImportWithNewPalette(const QImage& Picture, int32_t CopyWidth, int32_t CopyHeight,
                                              TBspMipEntry& Entry) {
    TNoProgress Quietly;
    const TPalette Old = CurrentPalette();
    QImage Whole = DrawSubMipPicture(Entry.SubMipAddress(1), Entry.Width, Entry.Height, &Old, Quietly)
                       .convertToFormat(QImage::Format_ARGB32);
    const TImportRules Rules = ImportRulesOf(Entry);
    if (Rules.Holes)
        for (int32_t Y = 0; Y < Entry.Height; ++Y)
            for (int32_t X = 0; X < Entry.Width; ++X)
                if (Entry.SubMipAddress(1)[Y * Entry.Width + X] == HoleIndex)
                    Whole.setPixel(X, Y, 0);
    const QImage Corner = Picture.copy(0, 0, CopyWidth, CopyHeight).convertToFormat(QImage::Format_ARGB32);
    for (int32_t Y = 0; Y < CopyHeight; ++Y)
        std::memcpy(Whole.scanLine(Y), Corner.constScanLine(Y), static_cast<size_t>(CopyWidth) * 4);
    const TTexturePalette Made = NewPaletteFor(Whole, Entry.Width, Entry.Height, Rules.Holes);
    WriteOwnPalette(MipHeader->OwnPalette(CurrentIndex()), Made);
    const TPalette New = PaletteObjectOf(Made);
    const TPictureImport Import = WritePictureIndices(Whole, Entry.Width, Entry.Height, Entry.SubMipAddress(1),
                                                      Entry.Width, New, Rules, *Form->ProgressBar1);
    RemakeSubMips(Entry, SmallerSubMips(), New, Rules, *Form->ProgressBar1);
    return Import;
}

TImportRules TfVornic::ImportRulesOf(const TBspMipEntry& Entry) const {
    return ImportRulesFor(Entry.NameText(),
                          FullBrightImports1->isChecked() ? TPaletteEntries::All : TPaletteEntries::LitOnly);
}

// The image shows the sub-mip as it now is in the map, in the palette's colours, not the picture
// it came from: what is seen is what is copied and saved.
void TfVornic::ShowWrittenSubMip(TSubMipImage* Image, const TBspMipEntry& Entry, int SubMip) {
    if (Entry.SubMipWidth(SubMip) == 0) // no texels to draw
        Image->SetPicture(QImage());
    else
        DrawSubMip(Image, Entry.SubMipAddress(SubMip), Entry.SubMipWidth(SubMip), Entry.SubMipHeight(SubMip));
}

// The texture's name as a file name in the folder of the last export. A name that holds a
// slash would otherwise point into another folder.
QString TfVornic::ProposedExportName(const TBspMipEntry& Entry) const {
    QString Name = QString::fromLatin1(Entry.NameText());
    Name.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (SaveTextureFile.FileName.contains(QLatin1Char('/')))
        return QFileInfo(SaveTextureFile.FileName).dir().filePath(Name);
    return Name;
}

void TfVornic::SaveBMP1Click(QObject*) {
    const TBspMipEntry& Entry = CurrentTexture(TTextureUse::Pixels);
    SaveTextureFile.FileName = ProposedExportName(Entry);
    if (!SaveTextureFile.Execute())
        return;
    const QString Extension = ExportExtension(SaveTextureFile.FilterIndex);
    if (Extension.isEmpty())
        return;
    const QString Target = ChangeFileExt(SaveTextureFile.FileName, Extension);
    if (!MayReplaceFile(Target))
        return;
    switch (SaveTextureFile.FilterIndex) {
    case BmpFilter:
        TPictureFile::Save(LocalPath(Target), ClickedImage()->Picture(), TPictureFormat::Bmp);
        return;
    case MipFilter:
        if (MipHeader->TexturesCarryPalettes())
            WriteFileSafely(LocalPath(Target), MipTexBytes(Entry, MipHeader->OwnPalette(CurrentIndex())));
        else
            Entry.SaveToFile(LocalPath(Target));
        return;
    default: { // the sub-mip's own indices, so that full-brights and entries of one colour survive
        const TPictureFormat Format = *PictureFormatOf(SaveTextureFile.FilterIndex);
        const TPalette Palette = CurrentPalette();
        TPictureFile::Save(LocalPath(Target), SubMipFilePicture(Entry, ClickedSubMip(), &Palette, Format), Format);
    }
    }
}

void TfVornic::Load1Click(QObject*) {
    if (LoadTextureFile.Execute())
        ImportTextureFile(LoadTextureFile.FileName, LoadTextureFile.FilterIndex);
}

int TfVornic::TextureFileType(const QString& FileName) {
    const QString Suffix = QFileInfo(FileName).suffix().toLower();
    if (Suffix == QStringLiteral("mip"))
        return MipFilter;
    if (const std::optional<TPictureFormat> Format = TPictureFile::FormatOfFileName(LocalPath(FileName)))
        return FilterOfFormat(*Format);
    return QImageReader::supportedImageFormats().contains(Suffix.toLatin1()) ? AnyPictureFilter : NoType;
}

void TfVornic::ImportTextureFile(const QString& FileName, int FilterIndex) {
    TBspMipEntry& Entry = CurrentTexture(TTextureUse::Pixels);
    if (FilterIndex == MipFilter) {
        // Marked changed before the redraw, which a texture too flat for sub-mip 4 fails.
        EditTexture(QStringLiteral("Load"), [&] { ImportMipFile(FileName, Entry); });
        btRefreshClick(this);
    } else if (FilterIndex >= BmpFilter && FilterIndex <= AnyPictureFilter) {
        EditTexture(QStringLiteral("Load"), [&] { ImportPictureFile(FileName, PictureFormatOf(FilterIndex), Entry); });
    }
}

void TfVornic::ImportPictureFile(const QString& FileName, std::optional<TPictureFormat> Format, TBspMipEntry& Entry) {
    auto Bitmap = std::make_unique<TPaletteBitmap>(TPictureFile::Load(LocalPath(FileName), Format));
    ConvertBitMapToSubMip(std::move(Bitmap), ClickedImage(), ClickedSubMip(), Entry);
}

// Replaces the texture's whole block, header included, by a MIP file's block of the same size. A
// texture with a palette of its own takes a MIP file with one, as gralith-cli replace reads it: its
// name, its four sub-mips and its palette.
void TfVornic::ImportMipFile(const QString& FileName, TBspMipEntry& Entry) {
    if (MipHeader->TexturesCarryPalettes()) {
        ImportPalettedMipFile(FileName, Entry);
        return;
    }
    TBspMipEntry Source;
    const TMemoryBlock SourceBlock = Source.LoadFromFile(LocalPath(FileName));
    TBspMemLocation From;
    TBspMemLocation To;
    Source.GiveMemLocation(From);
    Entry.GiveMemLocation(To);
    if (From.Size != To.Size)
        throw EBspMipEntryException::SizesDiffer();
    std::memcpy(To.Address, From.Address, static_cast<size_t>(To.Size));
    ReadTextureHeaderAgain(CurrentIndex());
}

void TfVornic::ImportPalettedMipFile(const QString& FileName, TBspMipEntry& Entry) {
    const TMemoryBlock File = TInputFile(LocalPath(FileName)).ReadWhole();
    TBspMipEntry Source;
    TMipTexPalette Palette;
    ReadMipFile(LocationOf(File), Source, &Palette);
    if (Source.Width != Entry.Width || Source.Height != Entry.Height)
        throw EBspMipEntryException::SizesDiffer();
    std::memcpy(Entry.Address, Source.Name.data(), TBspMipEntry::NameSize);
    for (int SubMip = 1; SubMip <= 4; ++SubMip)
        std::memcpy(Entry.SubMipAddress(SubMip), Source.SubMipAddress(SubMip),
                    static_cast<size_t>(Entry.SubMipByteCount(SubMip)));
    std::memcpy(MipHeader->OwnPalette(CurrentIndex()).Rgb, Palette.Rgb, TMipTexPalette::RgbBytes);
    ReadTextureHeaderAgain(CurrentIndex());
}

// The texture's header in the map may have changed (a MIP import, a rename, or their undoing): the
// entry, the list and the labels take it, so that drawing and later imports follow the header in
// the map. Slots that share the texture's miptex take it too.
void TfVornic::ReadTextureHeaderAgain(int Texture) {
    const auto Index = rangeCheck<uint8_t>(Texture);
    uint8_t* const Header = MipHeader->GetEntry(Index).Address;
    for (int32_t Slot = 0; Slot < MipHeader->NumTex; ++Slot) {
        TBspMipEntry& Entry = MipHeader->GetEntry(rangeCheck<uint8_t>(Slot));
        if (Entry.Address != Header)
            continue;
        uint8_t* Cursor = Header;
        Entry.ReadFromMemory(Cursor);
        const QString Name = QString::fromLatin1(Entry.NameText());
        if (QListWidgetItem* Item = Form->MipNames->item(Slot); Item != nullptr && Item->text() != Name)
            Item->setText(Name);
    }
    MipHeader->CheckInsideImage(Index);
    const TBspMipEntry& Entry = MipHeader->GetEntry(Index);
    if (Texture != Form->TrackBar1->Position())
        return;
    Form->MipEntryX->SetCaption(QString::number(Entry.Width));
    Form->MipEntryY->SetCaption(QString::number(Entry.Height));
}
