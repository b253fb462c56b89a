#pragma once

#include <string>

// libpng, under Qt's PNG reader, prints what it finds wrong with a broken file on standard error
// itself ("libpng error: IHDR: CRC error"), as a line of its own, and Qt gives no hook to take it.
// Once this is called, lines that begin "libpng " written through the C library's stderr are kept
// instead of shown, the last error one per thread, for the reader's error to give; everything else
// written there goes to standard error as before, at once. Called once, before any other thread
// starts (it sets the C library's stderr, as the GNU C library allows).
void KeepPictureLibraryMessages();

// What libpng last said of an error on this thread since the last call; empty when nothing.
std::string TakePictureLibraryMessage();
