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
    // prepare runs right after the application exists, for program-wide settings of a test; platform
    // may carry the offscreen platform's options, such as a configuration file with its screens.
    explicit OffscreenApplication(std::function<void(Application&)> prepare = {},
                                  QByteArray platform = "offscreen")
        : prepare_(std::move(prepare)), platform_(std::move(platform))
    {
    }

    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", platform_);
        application_ = std::make_unique<Application>(argc_, argv_);
        if (prepare_)
            prepare_(*application_);
    }
    void TearDown() override { application_.reset(); }

private:
    std::function<void(Application&)> prepare_;
    QByteArray platform_;
    int argc_ = 1;
    char name_[12] = "dovrik-test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<Application> application_;
};
