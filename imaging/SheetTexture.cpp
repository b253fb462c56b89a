/*
 * Turns the slots of a map's texture directory into records for the sheet's cells, then works from
 * those records alone to order, scale and label the cells. SheetTexturesOf comes first: it settles
 * once per slot how much of the texture can be read, and the sorting and the texts test those
 * flags, not the map. Sorting yields indices and leaves the records in place. SheetPictureSide
 * needs the scale SheetScaleOf gave for the same texture.
 */
#include "imaging/SheetTexture.h"

#include "bsp/NumberText.h"
#include "bsp/PrintableName.h"
#include "bsp/TextureNames.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <tuple>

namespace {

// In the order of TSheetSort's enumerators: a sort is cast to an index here, and an index found
// here back to a sort.
constexpr std::array<const char*, 4> SortNames = {"order", "name", "size", "faces"};

TSheetTexture SheetTextureOf(const TTextureSlot& Slot, size_t Index, const TFaceCounts* Faces, TNameRules Rules,
                             const TTexturePalette& MapPalette) {
    TSheetTexture Texture;
    Texture.Slot = Index;
    Texture.Embedded = Slot.Embedded();
    // Each flag implies the one before, so a drawable texture has a header; without one, name,
    // kind and palette keep their defaults.
    Texture.HeaderKnown = Texture.Embedded && Slot.HeaderInside;
    Texture.Drawable = Texture.HeaderKnown && Slot.PixelsInside;
    if (Texture.HeaderKnown) {
        Texture.Entry = Slot.Entry;
        Texture.Name = Slot.Entry.NameText();
        Texture.Kind = TextureKindOf(Texture.Name, Rules);
        Texture.InWad = Slot.HeaderOnly;
        Texture.Palette = PaletteOfTexture(Slot.Palette, MapPalette);
    }
    if (Faces != nullptr && Faces->Known())
        Texture.Faces = Faces->PerSlot()[Index];
    return Texture;
}

int64_t TexelsOf(const TSheetTexture& Texture) { return int64_t{Texture.Entry.Width} * Texture.Entry.Height; }

// Whether A comes before B in Sort's order; both have a header where Sort needs one. By name, the
// names are compared as Lowered holds them, without case.
bool Before(const TSheetTexture& A, const TSheetTexture& B, TSheetSort Sort, const std::vector<std::string>& Lowered) {
    switch (Sort) {
    case TSheetSort::Name:
        // Names equal but for case are told apart by their bytes, so "WALL" comes before "wall".
        return std::tie(Lowered[A.Slot], A.Name) < std::tie(Lowered[B.Slot], B.Name);
    case TSheetSort::Size:
        return std::make_tuple(TexelsOf(A), A.Entry.Width) > std::make_tuple(TexelsOf(B), B.Entry.Width);
    case TSheetSort::Faces:
        return A.Faces.value_or(0) > B.Faces.value_or(0);
    case TSheetSort::Order:
        break;
    }
    return false;
}

bool NeedsHeader(TSheetSort Sort) { return Sort == TSheetSort::Name || Sort == TSheetSort::Size; }

} // namespace

std::vector<TSheetTexture> SheetTexturesOf(const TTextureLump& Lump, const TFaceCounts* Faces,
                                           const TTexturePalette& MapPalette) {
    std::vector<TSheetTexture> Textures;
    Textures.reserve(Lump.Slots().size());
    for (size_t Index = 0; Index < Lump.Slots().size(); ++Index)
        Textures.push_back(SheetTextureOf(Lump.Slots()[Index], Index, Faces, Lump.NameRules(), MapPalette));
    return Textures;
}

std::string SheetSortName(TSheetSort Sort) { return SortNames[static_cast<size_t>(Sort)]; }

std::optional<TSheetSort> SheetSortNamed(std::string_view Name) {
    for (size_t Index = 0; Index < SortNames.size(); ++Index)
        if (Name == SortNames[Index])
            return static_cast<TSheetSort>(Index);
    return std::nullopt;
}

std::vector<size_t> SheetOrder(const std::vector<TSheetTexture>& Textures, TSheetSort Sort) {
    std::vector<size_t> Order(Textures.size());
    std::iota(Order.begin(), Order.end(), size_t{0});
    std::vector<std::string> Lowered;
    if (Sort == TSheetSort::Name)
        for (const TSheetTexture& Texture : Textures) {
            // Lowered is indexed by slot, as Before reads it, so Textures may be a part of the
            // directory or in another order.
            Lowered.resize(std::max(Lowered.size(), Texture.Slot + 1));
            Lowered[Texture.Slot] = LowerCase(Texture.Name);
        }
    std::stable_sort(Order.begin(), Order.end(), [&](size_t A, size_t B) {
        const TSheetTexture& First = Textures[A];
        const TSheetTexture& Second = Textures[B];
        // Settles the pairs where a header is missing, so that Before compares real names and
        // sizes only; two slots without one count as equal and keep their directory order.
        if (NeedsHeader(Sort) && First.HeaderKnown != Second.HeaderKnown)
            return First.HeaderKnown;
        if (NeedsHeader(Sort) && !First.HeaderKnown)
            return false;
        return Before(First, Second, Sort, Lowered);
    });
    return Order;
}

TSheetScale SheetScaleOf(int32_t Width, int32_t Height, int32_t Cell) {
    const int32_t Largest = std::max(Width, Height);
    if (Largest <= 0 || Cell <= 0)
        return {};
    if (Largest <= Cell)
        return {0, 1, Cell / Largest};
    int32_t Shift = 0;
    while ((Largest >> Shift) > Cell)
        ++Shift;
    // Sub-mip 4 is the smallest, so the rest of the shift becomes Step, and a side that would
    // vanish lowers Level. With 1024 x 4 texels in a cell of 128, Shift is 3, but 4 >> 3 is 0, so
    // Level is 2 and Step 2.
    int32_t Level = std::min(Shift, 3);
    while (Level > 0 && ((Width >> Level) == 0 || (Height >> Level) == 0))
        --Level;
    return {Level, int32_t{1} << (Shift - Level), 1};
}

int32_t SheetPictureSide(int32_t Side, const TSheetScale& Scale) {
    // For 1024 x 4 at Level 2 and Step 2, the sides are 128 and 1: the short one, 1 / 2 = 0, is
    // raised to 1.
    return std::max(1, (Side >> Scale.Level) / Scale.Step) * Scale.Zoom;
}

TSheetCellText SheetCellTextOf(const TSheetTexture& Texture) {
    TSheetCellText Text;
    if (!Texture.Embedded)
        Text.Name = "(not embedded)";
    else if (!Texture.HeaderKnown)
        Text.Name = "-";
    else
        Text.Name = PrintableName(Texture.Name);
    if (Texture.HeaderKnown)
        Text.Size = SizeText(Texture.Entry.Width, Texture.Entry.Height) + " " + TextureKindName(Texture.Kind);
    Text.Faces = "slot " + std::to_string(Texture.Slot);
    if (Texture.Faces)
        Text.Faces += ", " + std::to_string(*Texture.Faces) + (*Texture.Faces == 1 ? " face" : " faces");
    return Text;
}

std::string SheetCellProblem(const TSheetTexture& Texture) {
    if (Texture.InWad)
        return "(in a WAD)";
    return Texture.Embedded && !Texture.Drawable ? "(cannot be drawn)" : "";
}
