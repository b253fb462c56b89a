/*
 * Checks the codes and exact texts of the runtime error classes. The input/output cases build an
 * error through one of three factories, from an errno value, a short read or a file mode, and read
 * it back through ErrorCode() and what().
 */
#include "core/RunErrors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

TEST(RunErrors, FixedTexts) {
    EXPECT_STREQ(ERangeError().what(), "Range check error");
    EXPECT_STREQ(EIntOverflow().what(), "Integer overflow");
    EXPECT_STREQ(EListError().what(), "List index out of bounds");
    EXPECT_STREQ(EOutOfMemory().what(), "Out of memory");
}

// Several codes may share a text, but each error keeps the code it was made from: EFBIG gives
// "Disk full" and still reports EFBIG. The last two rows show the fallback, which puts the number
// itself in the text.
TEST(RunErrors, InputOutputErrorsCarryTheSystemCodeAndItsText) {
    const struct {
        int Code;
        const char* Text;
    } Cases[] = {
        {ENOENT, "File not found"},
        {EACCES, "File access denied"},
        {EPERM, "File access denied"},
        {EROFS, "File access denied"},
        {EISDIR, "The file is a folder, not a regular file"},
        {ENOSPC, "Disk full"},
        {EFBIG, "Disk full"},
        {EDQUOT, "Disk full"},
        {EIO, "I/O error 5"},
        {ENOTDIR, "I/O error 20"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        const EInOutError Error = EInOutError::FromErrno(Case.Code);
        EXPECT_EQ(Error.ErrorCode(), Case.Code);
        EXPECT_STREQ(Error.what(), Case.Text);
    }
}

// No system call sets errno for a short read, so the class's own constant serves as the code.
TEST(RunErrors, AShortReadIsReadBeyondEndOfFile) {
    const EInOutError Error = EInOutError::ShortRead();
    EXPECT_STREQ(Error.what(), "Read beyond end of file");
    EXPECT_EQ(Error.ErrorCode(), EInOutError::ReadBeyondEndOfFile);
}

// The modes carry permission bits as well as the file type, and only the type may decide the text.
TEST(RunErrors, AFileThatIsNotRegularIsNamedByItsKind) {
    const struct {
        mode_t Mode;
        const char* Text;
    } Cases[] = {
        {S_IFIFO | 0644, "The file is a named pipe, not a regular file"},
        {S_IFCHR | 0666, "The file is a character device, not a regular file"},
        {S_IFBLK | 0660, "The file is a block device, not a regular file"},
        {S_IFSOCK | 0755, "The file is a socket, not a regular file"},
        {S_IFDIR | 0755, "The file is a folder, not a regular file"},
        {S_IFLNK | 0777, "The file is a symbolic link; not followed"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        const EInOutError Error = EInOutError::NotARegularFile(Case.Mode);
        EXPECT_EQ(Error.ErrorCode(), EInOutError::WrongFileType);
        EXPECT_STREQ(Error.what(), Case.Text);
    }
}

} // namespace
