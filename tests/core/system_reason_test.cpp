#include "core/internal/file_system_platform.h"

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

struct ReasonCase {
    int code;            // the platform's: errno on POSIX, a Win32 error code on Windows
    const char* reason;  // nullptr: the system's own text
};

void PrintTo(const ReasonCase& row, std::ostream* out)
{
    *out << "code " << row.code;
}

const char* const OwnWords[] = {"файл или папка не найдены", "доступ запрещён", "диск доступен только для чтения",
                                "на диске нет места", "файл занят другой программой", "это папка, а не файл",
                                "часть пути — файл, а не папка", "ошибка ввода-вывода"};

class SystemReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(SystemReason, CommonCausesHaveRussianWordsAndTheRestTheSystemsText)
{
    const ReasonCase& row = GetParam();
    const std::string text = detail::SystemReasonText(row.code);
    EXPECT_EQ(detail::ReasonOf(std::error_code(row.code, std::system_category())), text);
    if (row.reason != nullptr) {
        EXPECT_EQ(text, row.reason);
        return;
    }
    EXPECT_FALSE(text.empty());
    for (const char* words : OwnWords)
        EXPECT_NE(text, words);
}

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
    ReasonCase{ERROR_INVALID_FUNCTION, nullptr},
    ReasonCase{ERROR_NOT_ENOUGH_MEMORY, nullptr},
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
    ReasonCase{E2BIG, nullptr},
    ReasonCase{EINVAL, nullptr},
#endif
};

INSTANTIATE_TEST_SUITE_P(Codes, SystemReason, ::testing::ValuesIn(Cases));

// The C runtime's errno values reach the file layer on every platform (through
// std::filesystem's generic category).
TEST(SystemReasonOfErrno, CommonCausesHaveRussianWords)
{
    EXPECT_EQ(detail::ReasonOf(std::make_error_code(std::errc::no_such_file_or_directory)), "файл или папка не найдены");
    EXPECT_EQ(detail::ReasonOf(std::make_error_code(std::errc::permission_denied)), "доступ запрещён");
    EXPECT_EQ(detail::ReasonOf(std::make_error_code(std::errc::no_space_on_device)), "на диске нет места");
    EXPECT_EQ(detail::ReasonOf(std::make_error_code(std::errc::is_a_directory)), "это папка, а не файл");
    EXPECT_EQ(detail::ReasonOf(std::make_error_code(std::errc::argument_list_too_long)),
              std::generic_category().message(E2BIG));
}

TEST(SystemReasonOfErrno, AFileInUseIsToldFromOtherFailures)
{
    EXPECT_TRUE(detail::IsInUse(
        detail::FileError(FileOperation::Rename, "a.tmp", detail::InUseReason, "vehicles.bin")));
    EXPECT_FALSE(detail::IsInUse(
        detail::FileError(FileOperation::Rename, "a.tmp", detail::AccessDeniedReason, "vehicles.bin")));
}

} // namespace
} // namespace tavo
