// Arbitrary bytes as a BMP file through our own plain decoder: the header checks, then the
// decoding of every file they pass, into rows of the picture's size padded to whole words. Only
// our own errors may come out, each a sentence that ends in one full stop; an indexed picture has
// a colour table of at most 256 entries.

#include "core/Exception.h"
#include "imaging/BmpDecoder.h"

#include <cstdlib>
#include <vector>

namespace {

bool IsSentence(const std::string& Message) {
    return Message.size() > 1 && Message.back() == '.' && Message[Message.size() - 2] != '.';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    try {
        const TBmpDecoder Decoder(Data, Size);
        const TBmpHeaders& Headers = Decoder.Headers();
        if (Headers.Indexed() && Headers.Colors().size() > 256)
            std::abort();
        const size_t RowWords = (static_cast<size_t>(Headers.Width()) * Decoder.PixelBytes() + 3) / 4;
        std::vector<uint32_t> Rows(RowWords * static_cast<size_t>(Headers.Height()));
        Decoder.DecodeInto(reinterpret_cast<uint8_t*>(Rows.data()), 4 * RowWords);
    } catch (const Exception& Error) {
        if (!IsSentence(Error.Message()))
            std::abort();
    }
    return 0;
}
