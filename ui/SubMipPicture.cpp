#include "ui/SubMipPicture.h"

#include "bsp/CheckedMath.h"
#include "platform/PaletteBitmap.h"
#include "ui/GamePalette.h"

#include <cstring>

namespace {

// Ends a progress bar's loop on every way out of a scope, failures included.
class TProgressFinishedOnExit {
public:
    explicit TProgressFinishedOnExit(TProgressBar& Bar) : Progress(Bar) {}
    ~TProgressFinishedOnExit() { Progress.Finish(); }
    TProgressFinishedOnExit(const TProgressFinishedOnExit&) = delete;
    TProgressFinishedOnExit& operator=(const TProgressFinishedOnExit&) = delete;

private:
    TProgressBar& Progress;
};

} // namespace

QImage DrawSubMipPicture(const uint8_t* Pixels, int32_t Width, int32_t Height, const TPalette* Palette,
                         TProgressBar& Progress) {
    TPaletteBitmap Bitmap;
    Bitmap.SetWidth(Width);
    Bitmap.SetHeight(Height);
    Bitmap.SetPalette(ClonePalette(Palette));
    Progress.Start(static_cast<int>(rangeCheck(checkedSub(Height, 1), 0, 65535)));
    const TProgressFinishedOnExit FinishProgress(Progress);
    for (int32_t Row = 0; Row < Height; ++Row) {
        Progress.SetPosition(Row);
        if (Row == 0)
            rangeCheck(checkedSub(Width, 1), 0, 65535);
        std::memcpy(Bitmap.IndexRow(Row), Pixels + static_cast<ptrdiff_t>(Row) * Width, static_cast<size_t>(Width));
    }
    return Bitmap.Image();
}
