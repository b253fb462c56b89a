#pragma once

// The system clipboard as the window sees it.
class TClipboard {
public:
    // True when the clipboard holds a picture that can be pasted (any image format).
    static bool HasBitmap();
};
