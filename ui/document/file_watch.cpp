// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/document/file_watch.h"

#include "core/io/file_system.h"

#include <QFileSystemWatcher>

namespace tavo::ui {
inline namespace document {

std::optional<FileStamp> FileStamp::Of(const std::filesystem::path& path)
{
    std::error_code code;
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(path, code);
    if (code)
        return std::nullopt;
    stamp.time = std::filesystem::last_write_time(path, code);
    if (code)
        return std::nullopt;
    return stamp;
}

FileWatch::FileWatch(QObject* parent) : QObject(parent), watcher_(new QFileSystemWatcher(this))
{
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &FileWatch::FileChanged);
}

void FileWatch::Watch(const std::optional<std::filesystem::path>& path)
{
    path_ = path;
    stamp_ = path ? FileStamp::Of(*path) : std::nullopt;
    WatchPath();
}

void FileWatch::TakeStamp()
{
    stamp_ = path_ ? FileStamp::Of(*path_) : std::nullopt;
}

bool FileWatch::Changed() const
{
    return path_ && FileStamp::Of(*path_) != stamp_;
}

void FileWatch::WatchPath()
{
    if (!watcher_->files().isEmpty())
        watcher_->removePaths(watcher_->files());
    if (path_)
        watcher_->addPath(QString::fromStdString(PathToUtf8(*path_)));
}

void FileWatch::FileChanged()
{
    // A file replaced by a rename is watched no more: watch the new one.
    if (path_ && watcher_->files().isEmpty())
        WatchPath();
    if (Changed())
        emit touched();
}

} // namespace document
} // namespace tavo::ui
