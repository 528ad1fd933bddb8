// A fixture with a settings file path in a folder of its own, removed after each test.
#pragma once

#include "TempFolderTest.h"

#include <string>

class TempSettingsFileTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        path_ = (dir_ / "dovrik.ini").string();
    }

    void writeFile(const std::string& bytes) const { writeBytes(path_, bytes); }
    std::string readFile() const { return readBytes(path_); }

    std::string path_;
};
