#include "SettingsLocation.h"

#include "FileReading.h"
#include "SafeFileWriter.h"
#include "SettingsFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace dovrik {

namespace {

const std::string configFolderName = "dovrik";

std::string fileNameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isInstalledCopy(const SettingsEnvironment& environment)
{
    struct stat status {};
    return !environment.installMark.empty() && ::stat(environment.installMark.c_str(), &status) == 0;
}

bool canCreateBeside(const std::string& path)
{
    try {
        // Never committed: its destructor removes the temporary file again.
        const SafeFileWriter probe(path);
        return true;
    } catch (const FileCreateError&) {
        return false;
    }
}

// Creates every missing folder of the path's parent; an existing one is left as it is.
bool createParentFolders(const std::string& path)
{
    for (auto slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool readRegularFile(const std::string& path, std::string& content)
{
    // Non-blocking, so that a named pipe in the seed's place cannot hold the start.
    const FileDescriptor file = openForReading(path, O_NONBLOCK);
    struct stat status {};
    return file.isOpen() && ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode) &&
           readToEnd(file.get(), content) == ReadStatus::Complete;
}

} // namespace

std::string configHome(const SettingsEnvironment& environment)
{
    if (environment.xdgConfigHome.starts_with('/'))
        return environment.xdgConfigHome;
    return environment.home + "/.config";
}

std::string chooseSettingsPath(const SettingsEnvironment& environment)
{
    std::string beside = settingsPathFor(environment.executablePath);
    if (!isInstalledCopy(environment) && canCreateBeside(beside))
        return beside;
    return configHome(environment) + '/' + configFolderName + '/' + fileNameOf(beside);
}

std::vector<std::string> seedPaths(const SettingsEnvironment& environment)
{
    const std::string beside = settingsPathFor(environment.executablePath);
    std::vector<std::string> seeds{beside};
    const std::string inFolder = '/' + configFolderName + '/' + fileNameOf(beside);
    const std::string dirs = environment.xdgConfigDirs.empty() ? "/etc/xdg" : environment.xdgConfigDirs;
    std::size_t start = 0;
    while (start <= dirs.size()) {
        auto end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        // Relative folders are ignored, as the base directory rules ask.
        if (dir.starts_with('/'))
            seeds.push_back(dir + inFolder);
        start = end + 1;
    }
    return seeds;
}

void prepareSettingsFile(const std::string& path, const std::vector<std::string>& seeds)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 || errno != ENOENT || !createParentFolders(path))
        return;
    for (const std::string& seed : seeds) {
        std::string content;
        if (!readRegularFile(seed, content))
            continue;
        try {
            SafeFileWriter writer(path);
            writer.write(content);
            writer.commit();
        } catch (const std::exception&) {
            // Left to the first start, which writes the start values or reports why it cannot.
        }
        return;
    }
}

} // namespace dovrik
