#include "bsp/WorldWads.h"

#include <algorithm>
#include <optional>

namespace {

// The quoted strings of the first entity, one after another, from an opening "{" to its "}".
class TEntityText {
public:
    explicit TEntityText(TBspMemLocation Lump) : Next(Lump.Address), End(Lump.Address + std::max(Lump.Size, 0)) {
        Next = std::find(Next, End, '{');
        if (Next != End)
            ++Next;
    }

    // The next quoted string; none at the entity's "}", a zero byte or the lump's end.
    std::optional<std::string> Token() {
        while (Next != End && *Next != '"' && *Next != '}' && *Next != '\0')
            ++Next;
        if (Next == End || *Next != '"')
            return std::nullopt;
        const uint8_t* Start = ++Next;
        Next = std::find(Next, End, '"');
        if (Next == End)
            return std::nullopt;
        return std::string(Start, Next++);
    }

private:
    const uint8_t* Next;
    const uint8_t* End;
};

std::vector<std::string> SplitAtSemicolons(const std::string& List) {
    std::vector<std::string> Parts;
    size_t Start = 0;
    while (Start <= List.size()) {
        const size_t Stop = std::min(List.find(';', Start), List.size());
        if (Stop > Start)
            Parts.push_back(List.substr(Start, Stop - Start));
        Start = Stop + 1;
    }
    return Parts;
}

} // namespace

std::vector<std::string> WorldWads(TBspMemLocation Entities) {
    TEntityText Text(Entities);
    while (const std::optional<std::string> Key = Text.Token()) {
        const std::optional<std::string> Value = Text.Token();
        if (!Value)
            break;
        if (*Key == "wad")
            return SplitAtSemicolons(*Value);
    }
    return {};
}
