/*
 * Lowers only the soft limit, so the destructor can raise it again without privileges before
 * restoring the old signal handler.
 */
#include "tests/support/FileSizeLimit.h"

#include <csignal>

FileSizeLimit::FileSizeLimit(rlim_t Limit) {
    getrlimit(RLIMIT_FSIZE, &Saved);
    OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Limited = Saved;
    Limited.rlim_cur = Limit;
    setrlimit(RLIMIT_FSIZE, &Limited);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, OldHandler);
}
