#pragma once

#include <QRgb>
#include <QVector>

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

// The exact nearest colour among a fixed list of 1 to 256 colours: the entry of least squared RGB
// distance, the lowest index among equally near ones; alpha plays no part. Built once per list;
// a lookup then weighs only the few entries that can be nearest somewhere in the small cell of
// RGB space its colour falls in, instead of all of them.
class TNearestColorTable {
public:
    // Entries set in Excluded are never found (a palette's full-brights, a fence's hole); at
    // least one entry must be left.
    explicit TNearestColorTable(const QVector<QRgb>& Colors, std::bitset<256> Excluded = {});

    uint8_t NearestIndex(QRgb Color) const;
    // Tells this table apart from every other one of the run, even one made later at the same
    // address: what remembers a table's answers keys them by this.
    uint64_t Identity() const { return Serial; }

private:
    // A cube of RGB values, Side values along each axis from its low corner.
    struct TBox {
        int32_t Red = 0;
        int32_t Green = 0;
        int32_t Blue = 0;
        int32_t Side = 0;
    };

    // Entries that can be nearest somewhere in one box, in rising index order; only the first
    // Count indices are set.
    struct TCandidates {
        std::array<uint8_t, 256> Indices;
        int32_t Count = 0;
    };

    struct TContenders;

    static constexpr int32_t CellShift = 2;
    static constexpr int32_t CellSide = 1 << CellShift;
    static constexpr int32_t GridBits = 8 - CellShift;
    static constexpr uint32_t ListFlag = 0x80000000U;

    static uint32_t cellOf(QRgb Color);
    static uint32_t cellOf(int32_t Red, int32_t Green, int32_t Blue);
    static TCandidates distinctEntries(const QVector<QRgb>& Colors, std::bitset<256> Excluded);
    static TBox childOf(const TBox& Box, int32_t Child);

    void refine(const TBox& Box, const TCandidates& Parent);
    void splitCandidates(const TBox& Box, const TCandidates& Parent, std::array<TCandidates, 8>& Children) const;
    void fillContenders(const TBox& Box, const TCandidates& Candidates, TContenders& Contenders) const;
    static uint32_t childrenBeaten(const TContenders& Contenders, size_t First, size_t Loser, int32_t Shift);
    void fillCells(const TBox& Box, uint32_t Cell);
    void storeCell(const TBox& Box, const TCandidates& Candidates);
    uint32_t keyOf(uint32_t Entry, QRgb Color) const;
    uint8_t nearestInList(uint32_t Offset, QRgb Color) const;

    std::array<int32_t, 256> Reds{};
    std::array<int32_t, 256> Greens{};
    std::array<int32_t, 256> Blues{};
    std::array<int32_t, 256> Squares{}; // each entry's squared distance from black
    // Per cell: the indices of its one or two candidates in the low two bytes (the same one twice
    // when alone), or ListFlag with the offset in Lists of its longer list.
    std::vector<uint32_t> Cells;
    // Lists one after another: the count less one, then the indices.
    std::vector<uint8_t> Lists;
    uint64_t Serial;
};

// A key orders by distance, then by index; its low byte is the index. Inline, since a conversion
// calls this once per pixel.
inline uint8_t TNearestColorTable::NearestIndex(QRgb Color) const {
    const uint32_t Cell = Cells[cellOf(Color)];
    if ((Cell & ListFlag) != 0)
        return nearestInList(Cell & ~ListFlag, Color);
    const uint32_t First = keyOf(Cell & 0xFF, Color);
    const uint32_t Second = keyOf(Cell >> 8 & 0xFF, Color);
    return static_cast<uint8_t>(Second < First ? Second : First);
}

inline uint32_t TNearestColorTable::cellOf(QRgb Color) { return cellOf(qRed(Color), qGreen(Color), qBlue(Color)); }

inline uint32_t TNearestColorTable::cellOf(int32_t Red, int32_t Green, int32_t Blue) {
    return static_cast<uint32_t>((Red >> CellShift) << (2 * GridBits) | (Green >> CellShift) << GridBits |
                                 Blue >> CellShift);
}

inline uint32_t TNearestColorTable::keyOf(uint32_t Entry, QRgb Color) const {
    const int32_t Red = Reds[Entry] - qRed(Color);
    const int32_t Green = Greens[Entry] - qGreen(Color);
    const int32_t Blue = Blues[Entry] - qBlue(Color);
    return static_cast<uint32_t>(Red * Red + Green * Green + Blue * Blue) << 8 | Entry;
}
