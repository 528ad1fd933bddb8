// Where the desktop program keeps its settings file. A build tree or a portable copy keeps the file
// beside itself, as the program always has; an installed copy keeps it in the user's configuration
// folder, whoever runs it and whatever they may write. Plain C++ over POSIX.
#pragma once

#include <string>
#include <vector>

namespace dovrik {

// What the choice depends on, gathered by the caller so that tests can set every part of it.
struct SettingsEnvironment {
    std::string executablePath;
    // Where an install lays down its mark for this executable (installed copies are known by it,
    // not by whether they could write beside themselves: root can write /usr/bin).
    std::string installMark;
    std::string xdgConfigHome; // as set; empty when unset
    std::string xdgConfigDirs; // as set, ':'-separated; empty when unset
    std::string home;          // the user's home folder
};

// For a copy without the install mark, the settings file beside the executable (settingsPathFor)
// when a file can be created in its folder, found out by creating and removing the temporary file a
// save would write, since permission bits tell root and read-only mounts nothing. Otherwise, and
// always for an installed copy, the file of the same name in the "dovrik" folder of the user's
// configuration folder.
std::string chooseSettingsPath(const SettingsEnvironment& environment);

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::string configHome(const SettingsEnvironment& environment);

// Where a first settings file in the configuration folder is copied from, in order: the file beside
// the executable, then the same name in the "dovrik" folder of each absolute folder of
// $XDG_CONFIG_DIRS (/etc/xdg when unset or empty).
std::vector<std::string> seedPaths(const SettingsEnvironment& environment);

// When nothing stands at path yet, creates its missing folders (mode 0700, as for any configuration
// folder) and copies the first regular, readable file among seeds there, byte for byte, through
// the safe writer. Without a seed, or when a step fails, the first start writes the start values,
// or reports that it cannot, as it does for any settings file.
void prepareSettingsFile(const std::string& path, const std::vector<std::string>& seeds);

} // namespace dovrik
