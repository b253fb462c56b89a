#include "wad/MipTexBytes.h"

#include "core/LittleEndian.h"

#include <algorithm>
#include <cstring>

std::vector<uint8_t> MipTexBytes(const TBspMipEntry& Entry) {
    TBspMemLocation Rule;
    Entry.GiveMemLocation(Rule);
    std::vector<uint8_t> Bytes(static_cast<size_t>(Rule.Size), 0);
    std::copy(Entry.Name.begin(), Entry.Name.end(), Bytes.begin());
    writeInt32LE(Bytes.data() + 16, Entry.Width);
    writeInt32LE(Bytes.data() + 20, Entry.Height);
    for (int32_t SubMip = 1; SubMip <= 4; ++SubMip) {
        const auto Offset = static_cast<int32_t>(Entry.SizeRuleOffset(SubMip)); // inside Rule.Size
        writeInt32LE(Bytes.data() + 20 + 4 * SubMip, Offset);
        std::memcpy(Bytes.data() + Offset, Entry.SubMipAddress(SubMip),
                    static_cast<size_t>(Entry.SubMipByteCount(SubMip)));
    }
    return Bytes;
}
