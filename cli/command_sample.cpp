#include "car_selection.h"
#include "commands.h"
#include "sample_database.h"

namespace tavo::cli {

Status WriteSample(FileSystem& fs, const std::string& out, int carCount)
{
    const Status written = WriteSampleDatabase(fs, PathFromUtf8(out), carCount);
    if (!written)
        return Located(out, written.error());
    return Ok();
}

} // namespace tavo::cli
