/*
 * Prepares Qt and the allocator for the whole process in one call.
 */
#include "cli/PictureProgramSetUp.h"

#include "imaging/PictureLibraryMessages.h"

#include <QCoreApplication>

#include <malloc.h>

void SetUpPictureCode() {
    QCoreApplication::setLibraryPaths({});
    KeepPictureLibraryMessages();
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    // Free memory at the heap's top goes back to the system only beyond 256 MiB.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}
