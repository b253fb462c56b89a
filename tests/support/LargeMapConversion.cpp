/*
 * Converts a map by walking its fifteen lumps in index order and appending each one to a new image
 * that begins as a zeroed header. ConvertVersion29Map first builds the table of conversions for
 * the wanted kind, and appendLump looks every lump up in it. A lump with a row goes record by
 * record through a RecordReader and a RecordWriter; one without is copied raw. A lump's directory
 * entry is filled in only after its bytes are appended, since its new size is not known before.
 */
#include "tests/support/LargeMapConversion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <stdexcept>

namespace {

enum Lump : int {
    Nodes = 5,
    Faces = 7,
    Clipnodes = 9,
    Leafs = 10,
    MarkSurfaces = 11,
    Edges = 12,
    LumpCount = 15,
};
// Four bytes of version, then an offset and a size for each lump: 4 + 8 * 15 = 124.
constexpr size_t HeaderSize = 4 + 8 * LumpCount;

// The numbers of one record of a version-29 lump, read in order.
class RecordReader {
public:
    RecordReader(const Bytes& Map, size_t Start) : Source(Map), Next(Start) {}

    int32_t Int32() {
        const int32_t Value = GetInt32(Source, Next);
        Next += 4;
        return Value;
    }
    uint16_t UInt16() {
        // The low byte comes first, and at() throws std::out_of_range when a record runs past the
        // map's end.
        const auto Value = static_cast<uint16_t>(Source.at(Next) | Source.at(Next + 1) << 8);
        Next += 2;
        return Value;
    }
    int16_t Int16() { return static_cast<int16_t>(UInt16()); }
    uint8_t Byte() { return Source.at(Next++); }

private:
    // Held by reference, so the map must outlive the reader.
    const Bytes& Source;
    size_t Next;
};

// The numbers of the converted lumps, appended in order.
class RecordWriter {
public:
    explicit RecordWriter(Bytes& Target) : Output(Target) {}

    void Int32(int32_t Value) {
        // The room is made first, because PutInt32 refuses to write past the end.
        Output.resize(Output.size() + 4);
        PutInt32(Output, Output.size() - 4, Value);
    }
    void Int16(int16_t Value) {
        Output.push_back(static_cast<uint8_t>(Value));
        Output.push_back(static_cast<uint8_t>(static_cast<uint16_t>(Value) >> 8));
    }
    // Stores the float's bit pattern, not its value rounded to an integer.
    void Float(float Value) { Int32(std::bit_cast<int32_t>(Value)); }
    void Byte(uint8_t Value) { Output.push_back(Value); }

private:
    Bytes& Output;
};

struct LumpPlace {
    size_t Offset;
    size_t Size;
};

LumpPlace lumpOf(const Bytes& Map, int Index) {
    const int32_t Offset = GetInt32(Map, LumpOffsetField(Index));
    const int32_t Size = GetInt32(Map, LumpSizeField(Index));
    // The signs are checked before the casts, and the sum is taken in size_t, where two int32_t
    // values cannot overflow.
    if (Offset < 0 || Size < 0 || static_cast<size_t>(Offset) + static_cast<size_t>(Size) > Map.size())
        throw std::runtime_error("lump " + std::to_string(Index) + " lies outside the map");
    return {static_cast<size_t>(Offset), static_cast<size_t>(Size)};
}

size_t recordCount(const Bytes& Map, int Index, size_t RecordSize) {
    const LumpPlace Place = lumpOf(Map, Index);
    if (Place.Size % RecordSize != 0)
        throw std::runtime_error("lump " + std::to_string(Index) + " is not whole records");
    return Place.Size / RecordSize;
}

// A 16-bit child index: below Count a node or clipnode of its lump, otherwise what lies below it
// (a leaf -1 - n, or a content), negative as the engine reads it.
int32_t widenedChild(uint16_t Child, size_t Count) { return Child < Count ? int32_t{Child} : int32_t{Child} - 65536; }

using RecordConversion = std::function<void(RecordReader&, RecordWriter&, const Bytes& Map)>;

// One row per lump that changes; RecordSize must equal the bytes Convert reads from each record.
struct WidenedLump {
    int Index;
    size_t RecordSize; // in the version-29 map
    RecordConversion Convert;
};

// Reads six 16-bit numbers, 12 bytes, and writes 24 bytes for BSP2 or the same 12 for 2PSB.
void bounds(RecordReader& In, RecordWriter& Out, MapKind Kind) {
    for (int Side = 0; Side < 6; ++Side) {
        const int16_t Bound = In.Int16();
        if (Kind == MapKind::Bsp2)
            Out.Float(Bound);
        else
            Out.Int16(Bound);
    }
}

// Every read stands in its own statement, which fixes the order of the fields. A node reads 4 + 2
// + 2 + 12 + 2 + 2 = 24 bytes and becomes 44 in BSP2 or 32 in 2PSB; a face goes from 20 to 28.
std::vector<WidenedLump> widenedLumps(MapKind Kind) {
    return {
        {Nodes, 24,
         [Kind](RecordReader& In, RecordWriter& Out, const Bytes& Map) {
             // The meaning of a child depends on the size of the whole lump, which is why Convert
             // gets the map. With 40000 nodes, child 39999 stays as it is, while 65535 becomes -1.
             const size_t Count = recordCount(Map, Nodes, 24);
             Out.Int32(In.Int32());
             Out.Int32(widenedChild(In.UInt16(), Count));
             Out.Int32(widenedChild(In.UInt16(), Count));
             bounds(In, Out, Kind);
             Out.Int32(In.UInt16());
             Out.Int32(In.UInt16());
         }},
        {Faces, 20,
         [](RecordReader& In, RecordWriter& Out, const Bytes&) {
             Out.Int32(In.UInt16());
             // Read as signed, so the sign is extended into the upper 16 bits.
             Out.Int32(In.Int16());
             Out.Int32(In.Int32());
             Out.Int32(In.UInt16());
             Out.Int32(In.UInt16());
             for (int Style = 0; Style < 4; ++Style)
                 Out.Byte(In.Byte());
             Out.Int32(In.Int32());
         }},
        {Clipnodes, 8,
         [](RecordReader& In, RecordWriter& Out, const Bytes& Map) {
             // The limit here is the number of clipnodes, not of nodes.
             const size_t Count = recordCount(Map, Clipnodes, 8);
             Out.Int32(In.Int32());
             Out.Int32(widenedChild(In.UInt16(), Count));
             Out.Int32(widenedChild(In.UInt16(), Count));
         }},
        {Leafs, 28,
         [Kind](RecordReader& In, RecordWriter& Out, const Bytes&) {
             Out.Int32(In.Int32());
             Out.Int32(In.Int32());
             bounds(In, Out, Kind);
             Out.Int32(In.UInt16());
             Out.Int32(In.UInt16());
             for (int Level = 0; Level < 4; ++Level)
                 Out.Byte(In.Byte());
         }},
        {MarkSurfaces, 2, [](RecordReader& In, RecordWriter& Out, const Bytes&) { Out.Int32(In.UInt16()); }},
        {Edges, 4,
         [](RecordReader& In, RecordWriter& Out, const Bytes&) {
             Out.Int32(In.UInt16());
             Out.Int32(In.UInt16());
         }},
    };
}

void appendLump(const Bytes& Map, int Index, const std::vector<WidenedLump>& Widened, Bytes& Target) {
    const LumpPlace Place = lumpOf(Map, Index);
    const auto Found =
        std::find_if(Widened.begin(), Widened.end(), [&](const WidenedLump& W) { return W.Index == Index; });
    if (Found == Widened.end()) {
        Target.insert(Target.end(), Map.begin() + static_cast<ptrdiff_t>(Place.Offset),
                      Map.begin() + static_cast<ptrdiff_t>(Place.Offset + Place.Size));
        return;
    }
    RecordWriter Out(Target);
    // The count is taken before the first record is converted, so a lump that is not whole records
    // throws before it adds anything.
    for (size_t Record = 0; Record < recordCount(Map, Index, Found->RecordSize); ++Record) {
        RecordReader In(Map, Place.Offset + Record * Found->RecordSize);
        Found->Convert(In, Out, Map);
    }
}

} // namespace

Bytes ConvertVersion29Map(const Bytes& Map, MapKind Kind) {
    if (Kind != MapKind::Bsp2 && Kind != MapKind::TwoPsb)
        throw std::invalid_argument("a version-29 map converts to BSP2 or 2PSB only");
    // The size is tested first, so a short map gets this error and not GetInt32's.
    if (Map.size() < HeaderSize || GetInt32(Map, 0) != 29)
        throw std::runtime_error("not a version-29 map");
    const std::vector<WidenedLump> Widened = widenedLumps(Kind);
    Bytes Converted(HeaderSize, 0);
    std::copy_n(Kind == MapKind::Bsp2 ? "BSP2" : "2PSB", 4, Converted.begin());
    for (int Index = 0; Index < LumpCount; ++Index) {
        // Pads before Start is taken, so the padding belongs to no lump's size: 125 bytes grow to
        // 128, and 128 stay 128.
        Converted.resize((Converted.size() + 3) / 4 * 4);
        const size_t Start = Converted.size();
        appendLump(Map, Index, Widened, Converted);
        PutInt32(Converted, LumpOffsetField(Index), static_cast<int32_t>(Start));
        PutInt32(Converted, LumpSizeField(Index), static_cast<int32_t>(Converted.size() - Start));
    }
    return Converted;
}
