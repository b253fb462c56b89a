/*
 * Counts the faces on each texture slot by following two links, from face to texinfo and from
 * texinfo to slot. The constructor does all the work: it locates both lumps, turns the texinfos
 * into a table of slot numbers, then walks the faces once and looks each up in that table.
 * Problems in the lumps become findings in Found. Bad references of one kind share a single
 * finding, which gives their number and the first case.
 */
#include "bsp/FaceCounts.h"

#include "bsp/NumberText.h"
#include "core/LittleEndian.h"

#include <utility>

namespace {

constexpr int32_t TexinfoLump = 6;
constexpr int32_t FacesLump = 7;
constexpr int32_t TexinfoBytes = 40;
constexpr int32_t TexinfoSlotField = 32;

std::string Counted(int64_t Count, const std::string& One, const std::string& Many) {
    return std::to_string(Count) + " " + (Count == 1 ? One : Many);
}

} // namespace

// Counts gets its full length of zeros first, so the early returns below still leave one entry per
// slot.
TFaceCounts::TFaceCounts(TBspMemLocation Image, const TMapTextures& Map) : Counts(Map.Lump().Slots().size(), 0) {
    const std::optional<TFaceLayout>& Layout = Map.Reader().FaceLayout();
    if (!Layout)
        return;
    const std::optional<TRecords> Texinfos = RecordsOf(Image, Map.Reader(), TexinfoLump, "texinfo", TexinfoBytes);
    // Both lumps are located before either result is tested, so a map with two misplaced lumps
    // gets both errors.
    const std::optional<TRecords> Faces = RecordsOf(Image, Map.Reader(), FacesLump, "faces", Layout->RecordBytes);
    if (!Texinfos || !Faces)
        return;
    CountsKnown = true;
    CountFaces(*Faces, *Layout, SlotsOfTexinfos(*Texinfos, Map.Lump()));
}

// A lump of size 0 is no lump, wherever its offset points, as for the texture lump.
std::optional<TFaceCounts::TRecords> TFaceCounts::RecordsOf(TBspMemLocation Image, const TMapReader& Reader,
                                                            int32_t Lump, const std::string& LumpName,
                                                            int32_t RecordBytes) {
    const auto [Offset, Size] = Reader.LumpPlace(Image, Lump);
    // An empty result rather than nullopt, so a map without faces has known counts of 0.
    if (Size == 0)
        return TRecords{nullptr, 0, RecordBytes};
    if (!LiesInside(Offset, Size, Image.Size)) {
        AddError("the " + LumpName + " lump lies outside the map file (" + BytesText(Size) + " at offset " +
                 std::to_string(Offset) + ", map is " + BytesText(Image.Size) + "), so no face is counted");
        return std::nullopt;
    }
    // The finding does not stop the count: 100 bytes of 40-byte records are reported, and the
    // first 2 records are still used.
    if (Size % RecordBytes != 0)
        AddError("the " + LumpName + " lump's " + BytesText(Size) + " are not a whole number of its " +
                 std::to_string(RecordBytes) + "-byte records, which the engine refuses");
    return TRecords{Image.Address + Offset, Size / RecordBytes, RecordBytes};
}

std::vector<size_t> TFaceCounts::SlotsOfTexinfos(const TRecords& Texinfos, const TTextureLump& Lump) {
    const size_t SlotCount = Lump.Slots().size();
    // A texinfo that keeps NoSlot is valid to refer to but adds to no count; CountFaces passes
    // over its faces without a second finding.
    std::vector<size_t> SlotOf(static_cast<size_t>(Texinfos.Count), NoSlot);
    int32_t Outside = 0;
    std::string First;
    for (int32_t Texinfo = 0; Texinfo < Texinfos.Count; ++Texinfo) {
        // The multiplication is done in 64 bits. Texinfo 3 has its slot at byte 3 x 40 + 32 = 152
        // of the lump.
        const int32_t Slot = readInt32LE(Texinfos.First + int64_t{Texinfo} * TexinfoBytes + TexinfoSlotField);
        if (Slot >= 0 && static_cast<size_t>(Slot) < SlotCount) {
            SlotOf[static_cast<size_t>(Texinfo)] = static_cast<size_t>(Slot);
        } else if (Outside++ == 0) {
            First = "texinfo " + std::to_string(Texinfo) + " names slot " + std::to_string(Slot);
        }
    }
    if (Outside > 0 && Lump.Lump().Size != 0)
        AddError(Counted(Outside, "texinfo names", "texinfos name") + " a texture slot outside the directory's " +
                 Counted(static_cast<int64_t>(SlotCount), "slot", "slots") + " (the first: " + First +
                 "), which the original engine refuses (\"miptex >= numtextures\")");
    return SlotOf;
}

void TFaceCounts::CountFaces(const TRecords& Faces, const TFaceLayout& Layout,
                             const std::vector<size_t>& SlotOfTexinfo) {
    if (Faces.Count == 0)
        return; // an empty lump has no address to step from
    const auto TexinfoCount = static_cast<int64_t>(SlotOfTexinfo.size());
    // Points at the texinfo field of the first face and moves by whole records, so it stays on the
    // same field of each face.
    const uint8_t* Field = Faces.First + Layout.TexinfoField;
    const bool Short = Layout.TexinfoBytes == 2;
    size_t* PerSlot = Counts.data();
    int32_t Outside = 0;
    std::string First;
    for (int32_t Face = 0; Face < Faces.Count; ++Face, Field += Faces.Bytes) {
        const int64_t Texinfo = Short ? int64_t{readUInt16LE(Field)} : readInt32LE(Field);
        // An index read as 16 bits cannot be negative, but a 32-bit one can, hence both tests
        // before it is used on the table.
        if (Texinfo < 0 || Texinfo >= TexinfoCount) {
            if (Outside++ == 0)
                First = "face " + std::to_string(Face) + " names texinfo " + std::to_string(Texinfo);
            continue;
        }
        if (const size_t Slot = SlotOfTexinfo[static_cast<size_t>(Texinfo)]; Slot != NoSlot)
            ++PerSlot[Slot];
    }
    if (Outside > 0)
        AddError(Counted(Outside, "face names", "faces name") + " a texinfo outside the texinfo lump's " +
                 Counted(TexinfoCount, "record", "records") + " (the first: " + First + ")");
}

void TFaceCounts::AddError(std::string Text) {
    Found.push_back({TTextureFinding::TSeverity::Error, TTextureFinding::WholeMap, std::move(Text)});
}
