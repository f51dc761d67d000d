// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <cstdint>
#include <filesystem>
#include <optional>

class QFileSystemWatcher;

namespace tavo::ui {
inline namespace document {

// The size and time of a file, as a reading or a write left it.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    bool operator==(const FileStamp&) const = default;

    // None when the file cannot be looked at.
    static std::optional<FileStamp> Of(const std::filesystem::path& path);
};

// The watch of the open file for changes by other programs: the stamp of the
// file as the document last read or wrote it, and a signal when the system
// reports the file touched and its size or time differ from that stamp.
class FileWatch : public QObject {
    Q_OBJECT
public:
    explicit FileWatch(QObject* parent);

    // Watches `path` from now on, stamped as it is now; none: nothing.
    void Watch(const std::optional<std::filesystem::path>& path);
    // The file as it is now is the one the document knows.
    void TakeStamp();
    // The file's size or time differ from the stamp.
    bool Changed() const;

signals:
    void touched();

private:
    void FileChanged();
    void WatchPath();

    QFileSystemWatcher* watcher_ = nullptr;
    std::optional<std::filesystem::path> path_;
    std::optional<FileStamp> stamp_;
};

} // namespace document
} // namespace tavo::ui
