#pragma once

#include "bsp/TextureKind.h"
#include "bsp/TextureLump.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which frame of which animation a "+" name makes a texture: "+2slime" is frame 2 of the primary
// set of "slime", "+Bslime" frame 1 of its alternate set (the frame character in either case). By
// Half-Life's rules a "-" name too: "-3stones" is frame 3 of a set of "stones" chosen from at
// random, face by face, not by time.
struct TAnimationFrame {
    enum class TSet { Primary, Alternate };

    std::string Base; // the name from its third character on, compared with case
    TSet Set = TSet::Primary;
    int32_t Number = 0;  // 0 to 9
    bool Random = false; // a "-" frame, whose set is Primary
};

// The frame Name makes; none for a name that does not start with "+" (or "-" by Half-Life's
// rules), or whose frame character the game refuses.
std::optional<TAnimationFrame> AnimationFrameOf(std::string_view Name, TNameRules Rules = TNameRules::Quake);
// "primary", "alternate".
std::string AnimationSetName(TAnimationFrame::TSet Set);

// The animations of a map's textures, sequenced exactly as the game sequences them when it loads
// the map: in directory order, each "+" texture not yet linked starts an animation of every later
// texture of its base name, a later texture of a frame already found taking its place. So a
// frame left out of the place it was found in starts an animation of its own, as in the game.
class TTextureAnimations {
public:
    static constexpr size_t NoSlot = static_cast<size_t>(-1);

    struct TAnimation {
        size_t First = 0;      // the slot that started it: the name the game's messages give
        std::string FirstName; // that slot's name
        // Per set (TSet's order), the slot of each frame 0 ... N - 1; NoSlot where one is missing.
        std::array<std::vector<size_t>, 2> Frames;
        // Why the game refuses the map for this animation, in its own words ("Missing frame 1 of
        // +0slime", "Bad animating texture +xslime"); empty when it takes it.
        std::string Refusal;
    };

    // Names: per directory slot, the name of the texture the game loads there, none for a slot it
    // does not load (a slot of -1, a header that cannot be read); Rules, whose names they are. A
    // "-" animation is sequenced as a "+" one, apart from it.
    explicit TTextureAnimations(const std::vector<std::optional<std::string>>& Names,
                                TNameRules Rules = TNameRules::Quake);
    // The names of Lump's slots as the game loads them.
    static std::vector<std::optional<std::string>> NamesOf(const TTextureLump& Lump);
    // The animations of Lump's slots, by the rules of its names.
    static TTextureAnimations Of(const TTextureLump& Lump) {
        return TTextureAnimations(NamesOf(Lump), Lump.NameRules());
    }

    const std::vector<TAnimation>& Animations() const { return Found; }
    // The animation whose frames the game draws for the texture of slot Slot (the last that linked
    // it); null for a texture that is no animation's.
    const TAnimation* AnimationOf(size_t Slot) const;

private:
    // AnimatedOfItsBase: the "+" slots of Start's base name, in directory order.
    void Sequence(const std::vector<std::optional<std::string>>& Names, size_t Start,
                  const std::vector<size_t>& AnimatedOfItsBase);
    bool IsAnimated(const std::optional<std::string>& Name) const;

    TNameRules Rules;
    std::vector<TAnimation> Found;
    std::vector<size_t> AnimationOfSlot; // index into Found, NoSlot for none
};
