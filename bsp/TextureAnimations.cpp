#include "bsp/TextureAnimations.h"

#include <algorithm>
#include <map>

namespace {

using TSet = TAnimationFrame::TSet;

constexpr size_t SetCount = 2;
constexpr int32_t MaxFrames = 10;

// The second character, its lower-case letters made capitals, as the game reads it.
char FrameCharacter(std::string_view Name) {
    if (Name.size() < 2)
        return '\0';
    const char Frame = Name[1];
    return Frame >= 'a' && Frame <= 'z' ? static_cast<char>(Frame - 'a' + 'A') : Frame;
}

std::string_view BaseOf(std::string_view Name) { return Name.size() > 2 ? Name.substr(2) : std::string_view(); }

// The frames of one animation: its leading "+" (or Half-Life's "-") and its base name.
std::string GroupOf(std::string_view Name) { return std::string(Name.substr(0, 1)) + std::string(BaseOf(Name)); }

// Where the frames of one animation were found so far, per set.
class TFrameTable {
public:
    explicit TFrameTable(TNameRules NameRules) : Rules(NameRules) {
        for (auto& Set : Slots)
            Set.fill(TTextureAnimations::NoSlot);
    }

    // False for a frame character the game refuses.
    bool Place(const std::string& Name, size_t Slot) {
        const std::optional<TAnimationFrame> Frame = AnimationFrameOf(Name, Rules);
        if (!Frame)
            return false;
        const auto Set = static_cast<size_t>(Frame->Set);
        Slots[Set][static_cast<size_t>(Frame->Number)] = Slot;
        Counts[Set] = std::max(Counts[Set], static_cast<size_t>(Frame->Number) + 1);
        return true;
    }

    std::vector<size_t> Frames(size_t Set) const {
        return {Slots[Set].begin(), Slots[Set].begin() + static_cast<std::ptrdiff_t>(Counts[Set])};
    }

private:
    TNameRules Rules;
    std::array<std::array<size_t, MaxFrames>, SetCount> Slots{};
    std::array<size_t, SetCount> Counts{};
};

std::string MissingFrame(const TTextureAnimations::TAnimation& Animation) {
    for (const std::vector<size_t>& Set : Animation.Frames) {
        const auto Gap = std::find(Set.begin(), Set.end(), TTextureAnimations::NoSlot);
        if (Gap != Set.end())
            return "Missing frame " + std::to_string(Gap - Set.begin()) + " of " + Animation.FirstName;
    }
    return {};
}

} // namespace

std::optional<TAnimationFrame> AnimationFrameOf(std::string_view Name, TNameRules Rules) {
    const char Frame = FrameCharacter(Name);
    const std::string Base(BaseOf(Name));
    if (Rules == TNameRules::HalfLife && Name.starts_with('-'))
        return Frame >= '0' && Frame <= '9' ? std::optional(TAnimationFrame{Base, TSet::Primary, Frame - '0', true})
                                            : std::nullopt;
    if (!Name.starts_with('+'))
        return std::nullopt;
    if (Frame >= '0' && Frame <= '9')
        return TAnimationFrame{Base, TSet::Primary, Frame - '0'};
    if (Frame >= 'A' && Frame <= 'J')
        return TAnimationFrame{Base, TSet::Alternate, Frame - 'A'};
    return std::nullopt;
}

std::string AnimationSetName(TSet Set) { return Set == TSet::Primary ? "primary" : "alternate"; }

bool TTextureAnimations::IsAnimated(const std::optional<std::string>& Name) const {
    return Name && (Name->starts_with('+') || (Rules == TNameRules::HalfLife && Name->starts_with('-')));
}

TTextureAnimations::TTextureAnimations(const std::vector<std::optional<std::string>>& Names, TNameRules NameRules)
    : Rules(NameRules), AnimationOfSlot(Names.size(), NoSlot) {
    // The game looks at every later texture for each animation it starts; those of other base
    // names (or, by Half-Life's rules, of the other leading character) are never frames, so only
    // the ones of its own are looked at, which keeps a map of thousands of animations from taking
    // time that grows with their square.
    std::map<std::string, std::vector<size_t>> AnimatedOfBase;
    for (size_t Slot = 0; Slot < Names.size(); ++Slot)
        if (IsAnimated(Names[Slot]))
            AnimatedOfBase[GroupOf(*Names[Slot])].push_back(Slot);
    for (size_t Start = 0; Start < Names.size(); ++Start)
        if (IsAnimated(Names[Start]) && AnimationOfSlot[Start] == NoSlot)
            Sequence(Names, Start, AnimatedOfBase[GroupOf(*Names[Start])]);
}

// The game skips a texture of width or height 0 at load, as one left out: it is no frame either.
std::vector<std::optional<std::string>> TTextureAnimations::NamesOf(const TTextureLump& Lump) {
    std::vector<std::optional<std::string>> Names;
    for (const TTextureSlot& Slot : Lump.Slots()) {
        const bool Loaded = Slot.Embedded() && Slot.HeaderInside && Slot.Entry.Width != 0 && Slot.Entry.Height != 0;
        Names.push_back(Loaded ? std::optional(Slot.Entry.NameText()) : std::nullopt);
    }
    return Names;
}

// The game stops at the first fault it meets: a frame character it refuses, while it looks for the
// frames, else the first gap, primary set first. Past a fault the search goes on as if that
// texture were not there, so that one fault is told once.
void TTextureAnimations::Sequence(const std::vector<std::optional<std::string>>& Names, size_t Start,
                                  const std::vector<size_t>& AnimatedOfItsBase) {
    TAnimation Animation;
    Animation.First = Start;
    Animation.FirstName = *Names[Start];
    TFrameTable Table(Rules);
    const size_t Index = Found.size();
    AnimationOfSlot[Start] = Index;
    const bool BadStart = !Table.Place(Animation.FirstName, Start);
    bool BadFrame = BadStart;
    const auto Later = std::upper_bound(AnimatedOfItsBase.begin(), AnimatedOfItsBase.end(), Start);
    for (auto Next = Later; !BadStart && Next != AnimatedOfItsBase.end(); ++Next)
        if (const size_t Slot = *Next; !Table.Place(*Names[Slot], Slot)) {
            BadFrame = true;
            AnimationOfSlot[Slot] = Index; // the refusal it caused is this animation's
        }
    for (size_t Set = 0; Set < SetCount; ++Set)
        Animation.Frames[Set] = Table.Frames(Set);
    Animation.Refusal = BadFrame ? "Bad animating texture " + Animation.FirstName : MissingFrame(Animation);
    for (const std::vector<size_t>& Set : Animation.Frames)
        for (const size_t Slot : Set)
            if (Slot != NoSlot)
                AnimationOfSlot[Slot] = Index;
    Found.push_back(std::move(Animation));
}

const TTextureAnimations::TAnimation* TTextureAnimations::AnimationOf(size_t Slot) const {
    return Slot < AnimationOfSlot.size() && AnimationOfSlot[Slot] != NoSlot ? &Found[AnimationOfSlot[Slot]] : nullptr;
}
