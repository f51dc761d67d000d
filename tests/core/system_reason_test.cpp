// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/internal/file_system_platform.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace tavo {
namespace {

// Checks the Russian text given for system error codes. Each table row pairs a platform code with
// its expected text and goes through both SystemReasonText, which takes the bare number, and
// ReasonOf, which takes an error_code; the two must agree. The later tests reach ReasonOf through
// the generic category instead, and check that IsInUse can tell errors built by FileError apart.
// The table is picked by platform at compile time, so a row added to one branch is not run on the
// other.
struct ReasonCase {
    int code;            // the platform's: errno on POSIX, a Win32 error code on Windows
    const char* reason;  // nullptr: a code without words of its own
};

class SystemReason : public ::testing::TestWithParam<tavo::testing::NamedRow<ReasonCase>> {};

// Every reason is Russian: the common causes in words, any other code named by
// its number, never the system's own text (English on most systems).
TEST_P(SystemReason, IsRussianWordsOrTheCodeNamedInRussian)
{
    const ReasonCase& row = GetParam();
    const std::string text = detail::SystemReasonText(row.code);
    // The system category takes the number as the platform's own, so on Windows the row holds a
    // Win32 code here, not an errno value.
    EXPECT_EQ(detail::ReasonOf(std::error_code(row.code, std::system_category())), text);
    // A null reason must not reach the first comparison, since comparing a std::string with a null
    // pointer is undefined. It selects the fallback instead: a row {7, nullptr} expects the fixed
    // words followed by "7".
    if (row.reason != nullptr)
        EXPECT_EQ(text, row.reason);
    else
        EXPECT_EQ(text, "системная ошибка с кодом " + std::to_string(row.code));
}

// Several codes may share one text, as ENOSPC and EDQUOT do, so a text cannot be turned back into
// its code. The nullptr rows pin the fallback: once such a code gets words of its own, its row
// here fails until the text is filled in.
const ReasonCase Cases[] = {
#ifdef _WIN32
    ReasonCase{ERROR_FILE_NOT_FOUND, "файл или папка не найдены"},
    ReasonCase{ERROR_PATH_NOT_FOUND, "файл или папка не найдены"},
    ReasonCase{ERROR_ACCESS_DENIED, "доступ запрещён"},
    ReasonCase{ERROR_WRITE_PROTECT, "диск доступен только для чтения"},
    ReasonCase{ERROR_DISK_FULL, "на диске нет места"},
    ReasonCase{ERROR_HANDLE_DISK_FULL, "на диске нет места"},
    ReasonCase{ERROR_SHARING_VIOLATION, "файл занят другой программой"},
    ReasonCase{ERROR_LOCK_VIOLATION, "файл занят другой программой"},
    ReasonCase{ERROR_DIRECTORY, "часть пути — файл, а не папка"},
    ReasonCase{ERROR_CRC, "ошибка ввода-вывода"},
    ReasonCase{ERROR_IO_DEVICE, "ошибка ввода-вывода"},
    ReasonCase{ERROR_CANT_RESOLVE_FILENAME, "символические ссылки пути ведут по кругу или их слишком много"},
    ReasonCase{ERROR_FILENAME_EXCED_RANGE, "слишком длинное имя файла или пути"},
    ReasonCase{ERROR_INVALID_NAME, "недопустимое имя файла"},
    ReasonCase{ERROR_ALREADY_EXISTS, "файл с таким именем уже существует"},
    ReasonCase{ERROR_FILE_EXISTS, "файл с таким именем уже существует"},
    ReasonCase{ERROR_TOO_MANY_OPEN_FILES, "открыто слишком много файлов"},
    ReasonCase{ERROR_NOT_ENOUGH_MEMORY, "не хватает памяти"},
    ReasonCase{ERROR_NOT_SAME_DEVICE, "файлы лежат на разных дисках"},
    ReasonCase{ERROR_NOT_READY, "диск или устройство недоступно"},
    ReasonCase{ERROR_INVALID_FUNCTION, "файловая система не поддерживает это действие"},
    ReasonCase{ERROR_DIR_NOT_EMPTY, "папка не пуста"},
    ReasonCase{ERROR_UNEXP_NET_ERR, "сетевой диск недоступен"},
    ReasonCase{ERROR_INVALID_PARAMETER, "система отвергла запрос как недопустимый"},
    ReasonCase{ERROR_BAD_ENVIRONMENT, nullptr},
    ReasonCase{ERROR_INVALID_ORDINAL, nullptr},
#else
    ReasonCase{ENOENT, "файл или папка не найдены"},
    ReasonCase{EACCES, "доступ запрещён"},
    ReasonCase{EPERM, "доступ запрещён"},
    ReasonCase{EROFS, "диск доступен только для чтения"},
    ReasonCase{ENOSPC, "на диске нет места"},
    ReasonCase{EDQUOT, "на диске нет места"},
    ReasonCase{ETXTBSY, "файл занят другой программой"},
    ReasonCase{EBUSY, "файл занят другой программой"},
    ReasonCase{EAGAIN, "файл занят другой программой"},
    ReasonCase{EISDIR, "это папка, а не файл"},
    ReasonCase{ENOTDIR, "часть пути — файл, а не папка"},
    ReasonCase{EIO, "ошибка ввода-вывода"},
    ReasonCase{ELOOP, "символические ссылки пути ведут по кругу или их слишком много"},
    ReasonCase{ENAMETOOLONG, "слишком длинное имя файла или пути"},
    ReasonCase{EEXIST, "файл с таким именем уже существует"},
    ReasonCase{EMFILE, "открыто слишком много файлов"},
    ReasonCase{ENOMEM, "не хватает памяти"},
    ReasonCase{EFBIG, "файл слишком велик для этого диска"},
    ReasonCase{EXDEV, "файлы лежат на разных дисках"},
    ReasonCase{ENODEV, "диск или устройство недоступно"},
    ReasonCase{EOPNOTSUPP, "файловая система не поддерживает это действие"},
    ReasonCase{EMLINK, "у файла слишком много жёстких ссылок"},
    ReasonCase{ENOTEMPTY, "папка не пуста"},
    ReasonCase{EINTR, "действие прервано"},
    ReasonCase{ETIMEDOUT, "истекло время ожидания"},
    ReasonCase{ESTALE, "сетевой диск недоступен"},
    ReasonCase{EINVAL, "система отвергла запрос как недопустимый"},
    ReasonCase{EBADF, "файл не открыт для этого действия"},
    ReasonCase{E2BIG, nullptr},
    ReasonCase{ECHILD, nullptr},
#endif
};

INSTANTIATE_TEST_SUITE_P(Codes, SystemReason,
                         ::testing::ValuesIn(tavo::testing::NameRows(
                             Cases, [](const ReasonCase& c) { return "code " + std::to_string(c.code); })));

// The C runtime's errno values reach the file layer on every platform (through
// std::filesystem's generic category).
TEST(SystemReasonOfErrno, CommonCausesHaveRussianWords)
{
    // make_error_code gives an errno value in the generic category, so on Windows the number alone
    // is not enough to choose the text: permission denied is 13 as errno but 5 as a Win32 code.
    EXPECT_EQ(detail::ReasonOf(std::make_error_code(std::errc::no_such_file_or_directory)), "файл или папка не найдены");
    EXPECT_EQ(detail::ReasonOf(std::make_error_code(std::errc::permission_denied)), "доступ запрещён");
    EXPECT_EQ(detail::ReasonOf(std::make_error_code(std::errc::no_space_on_device)), "на диске нет места");
    // The Windows table above has no row with this text, so there it is checked only by this line.
    EXPECT_EQ(detail::ReasonOf(std::make_error_code(std::errc::is_a_directory)), "это папка, а не файл");
    EXPECT_EQ(detail::ReasonOf(std::make_error_code(std::errc::too_many_symbolic_link_levels)),
              "символические ссылки пути ведут по кругу или их слишком много");
    // The errc value equals the errno macro, so the expected number is built from E2BIG and holds
    // whatever the platform's value is.
    EXPECT_EQ(detail::ReasonOf(std::make_error_code(std::errc::argument_list_too_long)),
              "системная ошибка с кодом " + std::to_string(E2BIG));
}

TEST(SystemReasonOfErrno, AFileInUseIsToldFromOtherFailures)
{
    // Both errors have the same operation and the same two paths and differ only in the reason, so
    // the answer of IsInUse has to come from the reason.
    EXPECT_TRUE(detail::IsInUse(
        detail::FileError(FileOperation::Rename, "a.tmp", detail::InUseReason, "vehicles.bin")));
    EXPECT_FALSE(detail::IsInUse(
        detail::FileError(FileOperation::Rename, "a.tmp", detail::AccessDeniedReason, "vehicles.bin")));
}

} // namespace
} // namespace tavo
