#include "imaging/NearestColorTable.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <stdexcept>

namespace {

uint64_t NextSerial() {
    static std::atomic<uint64_t> Made{0};
    return ++Made;
}

constexpr QRgb ColorBits = 0x00FFFFFF;
constexpr uint32_t AllChildren = 0xFF;
// A cell holds up to two candidates itself, and a lookup weighs both, so a box with no more has
// nothing to gain from smaller parts.
constexpr int32_t InlineCount = 2;
// Far beyond any difference of squared distances, so a winner with it beats nothing.
constexpr int32_t NeverNearer = 1 << 29;

} // namespace

TNearestColorTable::TNearestColorTable(const QVector<QRgb>& Colors, std::bitset<256> Excluded)
    : Cells(size_t{1} << (3 * GridBits)), Serial(NextSerial()) {
    if (Colors.isEmpty() || Colors.size() > 256)
        throw std::invalid_argument("a nearest-colour table needs 1 to 256 colours");
    for (qsizetype Index = Colors.size(); Index < 256; ++Index)
        Excluded.set(static_cast<size_t>(Index));
    if (Excluded.all())
        throw std::invalid_argument("a nearest-colour table needs an entry it may find");
    for (qsizetype Index = 0; Index < Colors.size(); ++Index) {
        const auto Slot = static_cast<size_t>(Index);
        Reds[Slot] = qRed(Colors[Index]);
        Greens[Slot] = qGreen(Colors[Index]);
        Blues[Slot] = qBlue(Colors[Index]);
        Squares[Slot] = Reds[Slot] * Reds[Slot] + Greens[Slot] * Greens[Slot] + Blues[Slot] * Blues[Slot];
    }
    refine({0, 0, 0, 256}, distinctEntries(Colors, Excluded));
}

// A colour listed twice can never win under its later index, so only its first that may be found
// stays.
TNearestColorTable::TCandidates TNearestColorTable::distinctEntries(const QVector<QRgb>& Colors,
                                                                    std::bitset<256> Excluded) {
    TCandidates Distinct;
    for (qsizetype Index = 0; Index < Colors.size(); ++Index) {
        if (Excluded[static_cast<size_t>(Index)])
            continue;
        const QRgb Color = Colors[Index] & ColorBits;
        bool Seen = false;
        for (qsizetype Earlier = 0; Earlier < Index && !Seen; ++Earlier)
            Seen = !Excluded[static_cast<size_t>(Earlier)] && (Colors[Earlier] & ColorBits) == Color;
        if (!Seen)
            Distinct.Indices[static_cast<size_t>(Distinct.Count++)] = static_cast<uint8_t>(Index);
    }
    return Distinct;
}

// Child bits 2, 1 and 0 choose the upper half along red, green and blue.
inline TNearestColorTable::TBox TNearestColorTable::childOf(const TBox& Box, int32_t Child) {
    const int32_t Half = Box.Side / 2;
    return {Box.Red + (Child >> 2 & 1) * Half, Box.Green + (Child >> 1 & 1) * Half, Box.Blue + (Child & 1) * Half,
            Half};
}

// Only an entry that can be nearest somewhere in the box is among its candidates, and only those
// can be nearest somewhere in a part of it, so each half-size child draws on its parent's list.
void TNearestColorTable::refine(const TBox& Box, const TCandidates& Parent) {
    std::array<TCandidates, 8> Children;
    splitCandidates(Box, Parent, Children);
    for (int32_t Child = 0; Child < 8; ++Child) {
        const TBox ChildBox = childOf(Box, Child);
        const TCandidates& Kept = Children[static_cast<size_t>(Child)];
        if (Kept.Count <= InlineCount || ChildBox.Side == CellSide)
            storeCell(ChildBox, Kept);
        else
            refine(ChildBox, Kept);
    }
}

// A box's candidates, laid out so that a loser is weighed against a block of winners at once. Past
// the candidates, to a whole number of blocks, stand winners that beat nothing.
struct TNearestColorTable::TContenders {
    // One SSE register of 32-bit lanes; most boxes deep down have only a few candidates.
    static constexpr size_t Lanes = 4;

    std::array<int32_t, 256 + Lanes> Reds;
    std::array<int32_t, 256 + Lanes> Greens;
    std::array<int32_t, 256 + Lanes> Blues;
    std::array<int32_t, 256 + Lanes> Indices;
    // The part of the squared distance to a colour of the box that depends on the entry alone.
    std::array<int32_t, 256 + Lanes> Terms;
    size_t Count = 0;
};

// A child keeps each of the parent's candidates that no other one beats all over the child. An
// entry beaten there by one that is itself beaten is beaten by that one's winner as well, so the
// nearest entry at every colour is always kept; ties keep every contender the index does not settle.
void TNearestColorTable::splitCandidates(const TBox& Box, const TCandidates& Parent,
                                         std::array<TCandidates, 8>& Children) const {
    TContenders Contenders;
    fillContenders(Box, Parent, Contenders);
    const int32_t Shift = std::countr_zero(static_cast<uint32_t>(Box.Side));
    for (TCandidates& Child : Children)
        Child.Count = 0;
    for (size_t Loser = 0; Loser < static_cast<size_t>(Parent.Count); ++Loser) {
        uint32_t Beaten = 0;
        for (size_t First = 0; First < Contenders.Count && Beaten != AllChildren; First += TContenders::Lanes)
            Beaten |= childrenBeaten(Contenders, First, Loser, Shift);
        for (uint32_t Kept = ~Beaten & AllChildren; Kept != 0; Kept &= Kept - 1) {
            TCandidates& Child = Children[static_cast<size_t>(std::countr_zero(Kept))];
            Child.Indices[static_cast<size_t>(Child.Count++)] = Parent.Indices[Loser];
        }
    }
}

// The term is Entry² - 2 * Entry · Low for the box's low corner Low: a difference of two of them
// is a difference of squared distances at Low.
void TNearestColorTable::fillContenders(const TBox& Box, const TCandidates& Candidates, TContenders& Contenders) const {
    const auto Count = static_cast<size_t>(Candidates.Count);
    for (size_t Slot = 0; Slot < Count; ++Slot) {
        const uint8_t Entry = Candidates.Indices[Slot];
        Contenders.Reds[Slot] = Reds[Entry];
        Contenders.Greens[Slot] = Greens[Entry];
        Contenders.Blues[Slot] = Blues[Entry];
        Contenders.Indices[Slot] = Entry;
        Contenders.Terms[Slot] =
            Squares[Entry] - 2 * (Reds[Entry] * Box.Red + Greens[Entry] * Box.Green + Blues[Entry] * Box.Blue);
    }
    Contenders.Count = (Count + TContenders::Lanes - 1) / TContenders::Lanes * TContenders::Lanes;
    for (size_t Slot = Count; Slot < Contenders.Count; ++Slot) {
        Contenders.Reds[Slot] = 0;
        Contenders.Greens[Slot] = 0;
        Contenders.Blues[Slot] = 0;
        Contenders.Indices[Slot] = 0;
        Contenders.Terms[Slot] = NeverNearer;
    }
}

// A bit per child of the box in which one of the block of winners from First on is nearer than Loser, or
// as near with a lower index, at every colour; never for an entry against itself. The difference of
// their squared distances, Loser² - Winner² - 2 * colour · (Loser - Winner), is linear in the
// colour, so it is least where each term of the product is greatest: along an axis, at the child's
// low end, plus Half - 1 where Loser - Winner is positive. A child in the upper half along an axis
// takes off twice Half times the difference there, and 2 * Half is the box's side, 1 << Shift.
uint32_t TNearestColorTable::childrenBeaten(const TContenders& Contenders, size_t First, size_t Loser, int32_t Shift) {
    const int32_t LoserRed = Contenders.Reds[Loser];
    const int32_t LoserGreen = Contenders.Greens[Loser];
    const int32_t LoserBlue = Contenders.Blues[Loser];
    const int32_t LoserIndex = Contenders.Indices[Loser];
    const int32_t LoserTerm = Contenders.Terms[Loser];
    uint32_t Beaten = 0;
    for (size_t Lane = 0; Lane < TContenders::Lanes; ++Lane) {
        const size_t Winner = First + Lane;
        const int32_t Red = LoserRed - Contenders.Reds[Winner];
        const int32_t Green = LoserGreen - Contenders.Greens[Winner];
        const int32_t Blue = LoserBlue - Contenders.Blues[Winner];
        const int32_t Rising = std::max(Red, 0) + std::max(Green, 0) + std::max(Blue, 0);
        // The least difference over the lowest child, less what a tie needs.
        const int32_t Margin = LoserTerm - Contenders.Terms[Winner] - ((Rising << Shift) - 2 * Rising) -
                               (Contenders.Indices[Winner] < LoserIndex ? 0 : 1);
        const int32_t Steps = Margin >> Shift; // rounds down
        Beaten |= static_cast<uint32_t>(0 <= Steps) | static_cast<uint32_t>(Blue <= Steps) << 1 |
                  static_cast<uint32_t>(Green <= Steps) << 2 | static_cast<uint32_t>(Green + Blue <= Steps) << 3 |
                  static_cast<uint32_t>(Red <= Steps) << 4 | static_cast<uint32_t>(Red + Blue <= Steps) << 5 |
                  static_cast<uint32_t>(Red + Green <= Steps) << 6 |
                  static_cast<uint32_t>(Red + Green + Blue <= Steps) << 7;
    }
    return Beaten;
}

// Most boxes are single cells; a larger one has no more candidates than a cell holds.
void TNearestColorTable::fillCells(const TBox& Box, uint32_t Cell) {
    if (Box.Side == CellSide) {
        Cells[cellOf(Box.Red, Box.Green, Box.Blue)] = Cell;
        return;
    }
    const int32_t Span = Box.Side >> CellShift;
    for (int32_t Red = 0; Red < Span; ++Red)
        for (int32_t Green = 0; Green < Span; ++Green) {
            const auto First =
                Cells.begin() + cellOf(Box.Red + (Red << CellShift), Box.Green + (Green << CellShift), Box.Blue);
            std::fill(First, First + Span, Cell);
        }
}

// One or two candidates live in the cell itself, so most lookups read nothing else.
void TNearestColorTable::storeCell(const TBox& Box, const TCandidates& Candidates) {
    const uint32_t First = Candidates.Indices[0];
    if (Candidates.Count <= InlineCount) {
        fillCells(Box, First | uint32_t{Candidates.Indices[static_cast<size_t>(Candidates.Count - 1)]} << 8);
        return;
    }
    fillCells(Box, ListFlag | static_cast<uint32_t>(Lists.size()));
    Lists.push_back(static_cast<uint8_t>(Candidates.Count - 1));
    Lists.insert(Lists.end(), Candidates.Indices.begin(), Candidates.Indices.begin() + Candidates.Count);
}

uint8_t TNearestColorTable::nearestInList(uint32_t Offset, QRgb Color) const {
    const uint8_t* List = Lists.data() + Offset;
    const int32_t Count = List[0] + 1;
    uint32_t Best = UINT32_MAX;
    for (int32_t Slot = 1; Slot <= Count; ++Slot) {
        const uint32_t Key = keyOf(List[Slot], Color);
        Best = Key < Best ? Key : Best;
    }
    return static_cast<uint8_t>(Best);
}
