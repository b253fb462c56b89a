#pragma once

// What the picture code needs of the process before any picture is read or written, on any
// thread: the picture program runs it first, and so do the tests of its commands.
//
// PNG and BMP are built into Qt, so no picture plugin is loaded: a plugin loaded by a worker
// thread would be torn down at exit after that thread's data is gone. A broken PNG's error says
// what libpng found, on no line of libpng's own. Pictures allocated and freed on many threads at
// once are kept in the heap, which spares each of them the mapping, the page faults and the
// unmapping that stall every other thread.
void SetUpPictureCode();
