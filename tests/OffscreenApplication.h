// The one Qt application of a test program, on the offscreen platform so that tests need no display,
// created before the first test and destroyed after the last.
#pragma once

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

template <typename Application> class OffscreenApplication : public testing::Environment {
public:
    // prepare runs right after the application exists, for program-wide settings of a test.
    explicit OffscreenApplication(std::function<void(Application&)> prepare = {})
        : prepare_(std::move(prepare))
    {
    }

    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<Application>(argc_, argv_);
        if (prepare_)
            prepare_(*application_);
    }
    void TearDown() override { application_.reset(); }

private:
    std::function<void(Application&)> prepare_;
    int argc_ = 1;
    char name_[12] = "dovrik-test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<Application> application_;
};
