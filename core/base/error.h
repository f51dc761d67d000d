// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {
inline namespace base {

// What went wrong, so that callers can react without reading the sentence.
enum class ErrorKind {
    Io,            // a file could not be opened, read, written, flushed or renamed
    Malformed,     // a file's content does not have the layout the game uses
    InvalidValue,  // a value typed by the user does not fit its field
    Unsupported,   // the command does not apply to this car (type, choice, no car)
    Changed,       // another program changed the file since the program read it
};

// The operations of the file layer.
enum class FileOperation { Open, Create, Read, Write, Sync, Close, Remove, SyncFolder, Rename, CopyPermissions };

// The two characteristic blocks of a car entry.
enum class Block { First, Second };

// Why Save refuses a value.
enum class ValueFault {
    TooLong,        // a number of more than 9 characters, a text of more than 16
    NotANumber,     // not of the number form
    DoesNotFit,     // a number, but outside the range of its field
    NotInCodePage,  // a text holding a character that Windows-1251 cannot hold
    TooSmall,       // a number other than zero, too close to zero for a Single
    HoldsNul,       // a text holding the character NUL, which would cut it
    LineBreak,      // a text holding a line break: a value is one line
};

// Every failure the program reports, each with one sentence (ErrorMessage) and
// a name for scripts (ProblemName). The list is written once, here.
#define TAVO_PROBLEMS(X)                                                                                              \
    /* the file layer */                                                                                              \
    X(FileOperationFailed, Io)                                                                                        \
    X(FileShorterThanRead, Malformed)                                                                                 \
    X(FileTooLarge, Malformed)                                                                                        \
    X(ReadPastEndOfData, Malformed)                                                                                   \
    /* the crash-safe rewrite */                                                                                      \
    X(PieceOutsideSource, Malformed)                                                                                  \
    X(NoTemporaryFile, Io)                                                                                            \
    X(LinkLeadsNowhere, Io)                                                                                           \
    X(FileReadOnly, Io)                                                                                               \
    X(FileInUse, Io)                                                                                                  \
    X(ReplacementNotConfirmed, Io)                                                                                    \
    X(FileChangedWhileWriting, Changed)                                                                               \
    X(SourceChangedWhileReading, Changed)                                                                             \
    /* the index scan of vehicles.bin */                                                                              \
    X(DatabaseShorterThanHeader, Malformed)                                                                           \
    X(EntryStartsBeyond2GB, Malformed)                                                                                \
    X(FileEndsBeforeEntry, Malformed)                                                                                 \
    X(NegativeEntrySize, Malformed)                                                                                   \
    X(EntryPastEndOfFile, Malformed)                                                                                  \
    X(EntryEndsBeyond2GB, Malformed)                                                                                  \
    X(NamePastEndOfFile, Malformed)                                                                                   \
    /* a car's entry and its blocks */                                                                                \
    X(EntryPositionInvalid, Malformed)                                                                                \
    X(TypeFieldPastEndOfFile, Malformed)                                                                              \
    X(TypeFieldPastEntry, Malformed)                                                                                  \
    X(NegativeFirstBlockSize, Malformed)                                                                              \
    X(EntrySizeChanged, Changed)                                                                                      \
    X(CarTypeChanged, Changed)                                                                                        \
    X(FirstBlockSizeChanged, Changed)                                                                                 \
    X(CharacteristicChanged, Changed)                                                                                 \
    X(IndexChanged, Changed)                                                                                          \
    X(FileChangedElsewhere, Changed)                                                                                  \
    X(CarMoved, Changed)                                                                                              \
    X(SizeFieldPastEntry, Malformed)                                                                                  \
    X(SizeFieldPastEndOfFile, Malformed)                                                                              \
    X(BlockShorterThanRecord, Malformed)                                                                              \
    X(BlockPastEntry, Malformed)                                                                                      \
    X(BlockPastEndOfFile, Malformed)                                                                                  \
    X(EntrySizeMismatch, Malformed)                                                                                   \
    X(EntrySizeOverflow, Malformed)                                                                                   \
    X(DatabaseWouldExceed2GB, Unsupported)                                                                            \
    X(UnsupportedCarType, Unsupported)                                                                                \
    X(NoSecondCharacteristic, Unsupported)                                                                            \
    X(AlreadyTwoCharacteristics, Unsupported)                                                                         \
    X(CharacteristicNotLoaded, Unsupported)                                                                           \
    X(ExportOntoDatabase, Unsupported)                                                                                \
    X(ValueRefused, InvalidValue)                                                                                     \
    /* the .tavc characteristic file */                                                                               \
    X(NotACharacteristicFile, Malformed)                                                                              \
    X(CharacteristicFileShorterThanHeader, Malformed)                                                                 \
    X(CharacteristicEntrySizeBelow40, Malformed)                                                                      \
    X(CharacteristicBlockShorterThanRecord, Malformed)                                                                \
    X(CharacteristicBlockSizeMismatch, Malformed)                                                                     \
    X(CharacteristicFileTruncated, Malformed)                                                                         \
    /* finding a car by what the user typed */                                                                        \
    X(NoCarAtPosition, Unsupported)                                                                                   \
    X(NoCarNamed, Unsupported)                                                                                        \
    X(CarNameShared, Unsupported)                                                                                     \
    /* patches and the merge of two mods */                                                                           \
    X(EditsOverlap, Malformed)                                                                                        \
    X(TooManyCars, Unsupported)                                                                                       \
    X(ModRemovesCar, Unsupported)                                                                                     \
    X(ModChangesCarType, Unsupported)                                                                                 \
    X(PatchCarMissing, Unsupported)                                                                                   \
    X(OutputIsInput, Unsupported)                                                                                     \
    /* the workbooks of tables */                                                                                     \
    X(WorkbookUnreadable, Malformed)                                                                                  \
    X(WorkbookNotWritten, Io)                                                                                         \
    X(WorkbookOverDatabase, InvalidValue)                                                                             \
    X(TableOverDatabase, InvalidValue)

enum class Problem {
#define TAVO_PROBLEM_ENUM(name, kind) name,
    TAVO_PROBLEMS(TAVO_PROBLEM_ENUM)
#undef TAVO_PROBLEM_ENUM
};

// The problems that only a program built on the core meets (the command
// line's tables and demo file, the window's empty page) are that program's:
// it numbers them from here in a catalogue of its own, which writes their
// sentences and names and hands every other problem to the functions below.
inline constexpr int FirstProgramProblem = 1000;
inline constexpr bool IsProgramProblem(Problem problem)
{
    return static_cast<int>(problem) >= FirstProgramProblem;
}

// A car as the user finds it: its place in the list and its name.
struct CarRef {
    std::size_t position = 0;           // from 0; the user reads position + 1
    std::string name;                   // the system name, UTF-8; may be empty
    std::optional<std::string> previous;  // the car before it, where the car's own name is unknown
};

// A failure of a command, as facts; ErrorMessage writes the sentence. The core
// never throws into its callers and never prints.
struct Error {
    explicit Error(Problem problem);
    // A program's own problem, whose kind its catalogue gives.
    Error(Problem problem, ErrorKind kind);

    ErrorKind kind;
    Problem problem;
    std::string file;       // the file the sentence is about, UTF-8 (may be empty)
    std::string otherFile;  // the second file: the target of a rename, the folder of a temporary file
    std::optional<CarRef> car;
    std::optional<Block> block;
    std::optional<int> row;  // parameter index, 0..99
    std::string label;       // the row's label, where the sentence names it beside the number
    std::optional<std::uint64_t> offset;
    std::optional<std::int64_t> size;   // the size, count or length found
    std::optional<std::int64_t> limit;  // what it was measured against
    std::string value;                  // the text at fault (a value, a car as typed, a type byte)
    std::optional<ValueFault> fault;
    std::string character;              // a character Windows-1251 cannot hold
    std::vector<std::size_t> positions;  // the cars that share a name, from 0
    std::optional<FileOperation> operation;
    int systemCode = 0;
    std::string systemText;  // the system's reason, in the chosen language for the common causes
    std::string strayFile;   // a temporary file that could not be removed

    Error& InFile(std::string path);
    Error& OfCar(CarRef car);
    Error& InBlock(Block block);
    Error& AtRow(int index);
    Error& At(std::uint64_t offset);
    Error& Sized(std::int64_t size);
    Error& Against(std::int64_t limit);
    Error& WithValue(std::string value);
    Error& Because(int code, std::string text);
};

// The problem's name for scripts: "block_past_entry".
std::string ProblemName(Problem problem);
// "BlockPastEntry" as "block_past_entry".
std::string SnakeCaseName(std::string_view camel);

} // namespace base
} // namespace tavo
