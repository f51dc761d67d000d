// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/app/cli_app.h"

#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Utf8Of(const wchar_t* wide)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    text.pop_back();  // the terminating NUL
    return text;
}

// The arguments in UTF-8, as the rest of the program reads them: the argv that
// Windows hands to main is in the ANSI code page, which cannot hold every name.
// "/?", which no path can be, asks for the help as in every Windows program.
std::vector<std::string> Utf8Arguments()
{
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return arguments;
    for (int i = 0; i < count; ++i) {
        std::string argument = Utf8Of(wide[i]);
        arguments.push_back(i > 0 && argument == "/?" ? "--help" : std::move(argument));
    }
    LocalFree(wide);
    return arguments;
}

// Writes the program's UTF-8 text to a console window as UTF-16, which every
// console shows whatever its code page; UTF-8 bytes written to a console are
// read in its code page by some consoles. A character cut by the end of the
// buffer waits for its remaining bytes.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) { setp(buffer_, buffer_ + sizeof buffer_); }
    ~ConsoleBuffer() override { sync(); }

protected:
    int_type overflow(int_type c) override
    {
        if (!WriteOut())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    int sync() override { return WriteOut() ? 0 : -1; }

private:
    // The length of the text before a UTF-8 sequence that the buffer cuts.
    static std::size_t CompleteLength(std::string_view text)
    {
        std::size_t start = text.size();
        for (int back = 0; back < 4 && start > 0; ++back) {
            const auto byte = static_cast<unsigned char>(text[start - 1]);
            if ((byte & 0xC0) != 0x80) {  // the lead byte of the last sequence, or ASCII
                const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
                return text.size() - (start - 1) >= length ? text.size() : start - 1;
            }
            --start;
        }
        return text.size();
    }

    bool WriteOut()
    {
        const std::string_view text(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        const std::size_t complete = CompleteLength(text);
        bool written = true;
        if (complete > 0) {
            const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(complete), nullptr, 0);
            std::wstring wide(static_cast<std::size_t>(units), L'\0');
            MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(complete), wide.data(), units);
            DWORD done = 0;
            written = WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &done, nullptr) != 0;
        }
        const std::string rest(text.substr(complete));
        setp(buffer_, buffer_ + sizeof buffer_);
        sputn(rest.data(), static_cast<std::streamsize>(rest.size()));
        return written;
    }

    HANDLE console_;
    char buffer_[4096];
};

// While it lives, a stream of a standard handle that is a console window writes
// through a ConsoleBuffer; a file or a pipe gets the UTF-8 bytes as they are.
class ConsoleStream {
public:
    ConsoleStream(std::ostream& stream, DWORD standardHandle) : stream_(stream)
    {
        HANDLE handle = GetStdHandle(standardHandle);
        DWORD mode = 0;
        if (handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode))
            original_ = stream.rdbuf(&buffer_.emplace(handle));
    }
    ~ConsoleStream()
    {
        if (!buffer_)
            return;
        stream_.flush();
        stream_.rdbuf(original_);
    }
    ConsoleStream(const ConsoleStream&) = delete;
    ConsoleStream& operator=(const ConsoleStream&) = delete;

private:
    std::ostream& stream_;
    std::optional<ConsoleBuffer> buffer_;
    std::streambuf* original_ = nullptr;
};

int RunWithUtf8Arguments(int argc, char** argv)
{
    // The output is written byte for byte: a text-mode stdout would turn the
    // CR LF that ends every CSV record into CR CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    const ConsoleStream out(std::cout, STD_OUTPUT_HANDLE);
    const ConsoleStream err(std::cerr, STD_ERROR_HANDLE);
    const std::vector<std::string> arguments = Utf8Arguments();
    if (arguments.empty())
        return tavo::cli::RunCli(argc, argv, std::cout, std::cerr);
    std::vector<const char*> utf8;
    for (const std::string& argument : arguments)
        utf8.push_back(argument.c_str());
    utf8.push_back(nullptr);
    return tavo::cli::RunCli(static_cast<int>(arguments.size()), utf8.data(), std::cout, std::cerr);
}

} // namespace
#endif

int main(int argc, char** argv)
{
    // One buffered stream, not synchronised with C stdio: large listings stay
    // fast. First, as it gives the streams new buffers.
    std::ios::sync_with_stdio(false);
#ifdef _WIN32
    return RunWithUtf8Arguments(argc, argv);
#else
    return tavo::cli::RunCli(argc, argv, std::cout, std::cerr);
#endif
}
